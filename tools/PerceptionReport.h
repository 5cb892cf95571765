// SPDX-License-Identifier: MIT
#pragma once
// What a palette does to the eye, in figures: how its lightness runs, how even its steps
// are, and what survives of it for readers with a colour-vision deficiency.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/DeficiencySimulation.h"
#include "tools/ToolsExport.h"

namespace tesmo {

// Neighbouring steps are measured on the palette resampled to this many words, so palettes
// of different lengths give comparable figures.
inline constexpr int kPerceptionSteps = 256;

// Lightness changes smaller than this (in L*) do not count as a reversal.
inline constexpr double kLightnessTolerance = 1.0;

enum class LightnessTrend { Increasing, Decreasing, No };

struct StepFigures {
  double min = 0;
  double mean = 0;
  double max = 0;
  double ratio = 1;  // max / mean; 1 when every step is the same (also when all are zero)
};

struct DeficiencyFigures {
  double minDeltaE = 0;   // smallest CIEDE2000 between neighbours as seen with it
  double endsDeltaE = 0;  // between the first and last word as seen with it
  // Of the pairs among kConfusionSamples evenly spread words that normal vision tells clearly
  // apart (CIEDE2000 at least kClearlyApart), the smallest difference as seen with it; -1
  // when no pair is that far apart. Small values mean separate parts of the palette merge.
  double closestApartPair = -1;
};

inline constexpr int kConfusionSamples = 32;
inline constexpr double kClearlyApart = 20.0;

// A palette of a few flat bands (a qualitative map, a map in classes) is a set of colours: it
// is judged by how far apart its colours are, not by its steps. It is one when it is at
// least two bands, each band on average at least two words long, at most kMaxSetColours
// distinct colours, and neighbouring bands on average at least kSetBandContrast apart
// (CIEDE2000): a smooth map at more words than its 8-bit levels also has runs of equal words,
// about a level apart, while a set may hold a few close neighbours among far ones.
inline constexpr int kMaxSetColours = 256;
inline constexpr double kSetBandContrast = 3.0;

struct SetFigures {
  int colours = 0;  // distinct colours; 0 when the palette is not a set
  // The smallest CIEDE2000 between two of its distinct colours, with normal vision and as
  // seen with each Deficiency at severity 1.
  double minDeltaE = 0;
  std::array<double, 3> deficiencies{};
};

struct PerceptionReport {
  std::vector<double> lightness;  // L* of every word
  double lightnessMin = 0;
  double lightnessMax = 0;
  LightnessTrend trend = LightnessTrend::Increasing;
  int firstReversal = -1;  // index of the first word that goes back; -1 for none
  StepFigures steps;       // CIEDE2000 between neighbours
  double endsDeltaE = 0;   // between the first and last word
  std::array<DeficiencyFigures, 3> deficiencies;  // by Deficiency, at severity 1
  SetFigures set;                                 // for a set of colours, its distinctness
  bool IsSet() const { return set.colours > 0; }
};

// The trend is the direction of the first lightness change larger than the tolerance (for a
// palette that never changes that much, the sign of last minus first, ties rising). A word
// reverses it when its L* lies more than the tolerance below the highest L* before it
// (above the lowest, for a falling palette).
TESMO_TOOLS_EXPORT PerceptionReport AnalysePalette(std::span<const std::uint32_t> palette);

// "increasing", "decreasing", "no".
const char* TrendName(LightnessTrend trend);

// What the verdict says, one phrase at a time, and the English of each.
enum class VerdictPhraseKind {
  EmptyPalette,            // "empty palette"
  SetOfColours,            // "set of <colours> colours, closest pair <figure> apart"
  ColoursHardToTellApart,  // "some colours hard to tell apart"
  LightnessConstant,       // "lightness constant"
  LightnessRises,          // "lightness rises steadily"
  LightnessFalls,          // "lightness falls steadily"
  LightnessReverses,       // "lightness reverses at <figure>%"
  UnevenSteps,             // "uneven steps: largest <figure>x mean"
  // "red-green confusion: <parts|colours> indistinguishable with <protanopia|deuteranopia|
  // protanopia and deuteranopia>"
  RedGreenConfusion,
  // "blue-yellow confusion: <parts|colours> indistinguishable with tritanopia"
  BlueYellowConfusion,
};

// Who tells a confusion's red and green apart no more.
enum class RedGreenReaders { Protan, Deutan, ProtanAndDeutan };

// One phrase of the verdict with the figures it quotes, so that each writer words the same
// judgement in its own language.
struct VerdictPhrase {
  VerdictPhraseKind kind = VerdictPhraseKind::EmptyPalette;
  // SetOfColours: the closest pair's CIEDE2000; LightnessReverses: where, in whole percent of
  // the palette; UnevenSteps: the largest step over the mean. Written with one decimal, the
  // percentage with none; 0 for the other kinds.
  double figure = 0;
  int colours = 0;         // SetOfColours: how many
  bool ofColours = false;  // a confusion of a set's colours, not of a map's parts
  RedGreenReaders readers = RedGreenReaders::Protan;  // RedGreenConfusion: with what
};

// The verdict's phrases in the order it says them. For a set of colours: SetOfColours, then
// ColoursHardToTellApart when two of them are close; for a map: one of LightnessConstant,
// LightnessRises, LightnessFalls and LightnessReverses, then UnevenSteps when steps are
// uneven; then RedGreenConfusion and BlueYellowConfusion where they apply. An empty report
// says EmptyPalette alone.
TESMO_TOOLS_EXPORT std::vector<VerdictPhrase> PerceptionVerdictPhrases(
    const PerceptionReport& report);

// The phrases in English, joined by "; ": "lightness rises steadily", "lightness reverses at
// 37%", "uneven steps: largest 3.1x mean", "red-green confusion: parts indistinguishable with
// deuteranopia", ...; for a set of colours "set of 9 colours, closest pair 12.3 apart",
// "red-green confusion: colours indistinguishable with deuteranopia", ...
TESMO_TOOLS_EXPORT std::string PerceptionVerdict(const PerceptionReport& report);

}  // namespace tesmo
