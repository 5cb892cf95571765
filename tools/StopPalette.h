// SPDX-License-Identifier: MIT
#pragma once
// Palettes made from a few colour stops: interpolation in a chosen colour space, re-spacing
// into equal perceptual steps, classes, and the way back, a few stops fitted to any palette.

#include <cstdint>
#include <exception>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/ColourSpaces.h"
#include "tools/ToolsExport.h"

namespace tesmo {

struct ColourStop {
  double position = 0;  // 0..1
  TColourWord colour = 0;
  friend bool operator==(const ColourStop&, const ColourStop&) = default;
};

struct PaletteRecipe {
  // Positions never decrease. Two stops at one position make a hard edge: the left one's
  // colour below it, the right one's from it on. Before the first stop the palette has the
  // first colour, from the last on the last colour.
  std::vector<ColourStop> stops;
  ColourSpace space = ColourSpace::Srgb;
  // Re-spaced along its own curve so that equal runs of words cover equal CIEDE2000 lengths.
  bool uniform = false;
  // 0 for a continuous palette, otherwise K >= 2 equal bands, each the colour at its centre.
  int classes = 0;
};

// The most stops a palette is made from: far beyond any colour map (a few hundred), and a
// bound on what a recipe's curve and its equal steps keep.
inline constexpr std::size_t kMaxStops = 4096;

// A recipe MakePalette cannot make. what() is one line naming the problem.
class StopsError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Throws StopsError for fewer than two stops or more than kMaxStops, a position outside 0..1
// (or not a number), decreasing positions, or classes that are neither 0 nor at least 2.
void CheckRecipe(const PaletteRecipe& recipe);

// The colour of the stops at t, each channel clamped to 0..1 but not rounded. Needs at
// least one stop; hue in HSV is interpolated as a number, in CIELCh and Oklch the short way
// round, a grey stop taking the hue of the stop it meets.
SrgbColour StopsColourAt(std::span<const ColourStop> stops, ColourSpace space, double t);

// Word k of out is the recipe's colour at t = k / (out.size() - 1) (t = 0 for one word),
// each channel rounded to the nearest 8-bit value. Throws StopsError as CheckRecipe.
TESMO_TOOLS_EXPORT void MakePalette(const PaletteRecipe& recipe, std::span<std::uint32_t> out);
TESMO_TOOLS_EXPORT std::vector<std::uint32_t> MakePalette(const PaletteRecipe& recipe, int size);

// The CIEDE2000 length of the path through the words' unrounded colours from word first to
// word last (neighbour to neighbour); used to check that uniform palettes are even.
double PathLength(std::span<const SrgbColour> colours);

// The unrounded colours MakePalette rounds, for checks of the arithmetic.
std::vector<SrgbColour> MakeUnroundedPalette(const PaletteRecipe& recipe, int size);

struct StopsFit {
  std::vector<ColourStop> stops;
  double largestDeltaE = 0;  // the worst word of the palette the stops make
};

inline constexpr double kDefaultFitTolerance = 1.0;
inline constexpr int kMaxFittedStops = 64;

// Hears how far a fit has come, a share 0..1 that never goes back, at least once for every
// pass over the palette's words and at the end with 1; returning false stops the fit.
using FitProgress = std::function<bool(double done)>;

// Thrown out of FitStops when its progress says to stop.
class StopsFitCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "fitting stops cancelled"; }
};

// The fewest stops, at most maxStops (and kMaxStops), at word positions of palette, whose palette
// in space (at the same length) reproduces every word within tolerance (CIEDE2000). When no such
// set of maxStops stops exists, the one with the smallest tolerance that does fit. Positions are
// rounded to the six decimals FormatStops prints, and checked that way.
// A long palette can take seconds: progress, when given, hears how far the fit has come and
// may stop it (StopsFitCancelled).
TESMO_TOOLS_EXPORT StopsFit FitStops(std::span<const std::uint32_t> palette, ColourSpace space,
                                     double tolerance = kDefaultFitTolerance,
                                     int maxStops = kMaxFittedStops,
                                     const FitProgress& progress = {});

// The largest CIEDE2000 difference between words at the same index.
double LargestDeltaE(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b);

// "#rrggbb@P,..." with positions of up to six decimals, read back by ParseStops. Throws
// StopsError for a position outside 0..1 or not a number, which no text could give back.
TESMO_TOOLS_EXPORT std::string FormatStops(std::span<const ColourStop> stops);

// Comma-separated colours #rrggbb, each optionally followed by @P (0..1). Stops without a
// position are spread evenly between their neighbours that have one (the first defaults to
// 0, the last to 1), so a list without positions is evenly spaced. Throws StopsError, for
// more than kMaxStops before reading them.
std::vector<ColourStop> ParseStops(std::string_view text);

// ParseStops of a stops list or of a whole line that FitStops' users print, "NAME<tab>STOPS"
// (the name, up to the first tab, is skipped), with or without its line end. Throws
// StopsError, also for a tab after the name's.
TESMO_TOOLS_EXPORT std::vector<ColourStop> ParseStopsLine(std::string_view text);

}  // namespace tesmo
