// SPDX-License-Identifier: MIT
#include "tools/PerceptionReport.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <utility>

#include "palette/PaletteBuffers.h"

namespace tesmo {

namespace {

// Steps this much more than the mean step make a palette read unevenly. Lower ratios are
// common in well-made 8-bit tables, whose rounding alone makes neighbouring steps differ.
constexpr double kUnevenRatio = 2.5;
// Two parts of a palette that normal vision tells clearly apart merge when a deficiency
// brings them closer than this (CIEDE2000).
constexpr double kMerged = 5.0;

// Works in two phases over one index: the first loop runs until the range seen so far exceeds the
// tolerance, which fixes the direction, and the second goes on from the next word looking for a
// reversal. Both share lo and hi, so a slow drift counts just as a sudden jump does.
void FindTrend(PerceptionReport& report) {
  const std::vector<double>& l = report.lightness;
  if (l.empty()) return;
  double lo = l[0];
  double hi = l[0];
  std::size_t i = 1;
  bool decided = false;
  for (; i < l.size() && !decided; ++i) {
    lo = std::min(lo, l[i]);
    hi = std::max(hi, l[i]);
    if (hi - lo > kLightnessTolerance) {
      // Only the current word can have pushed the range over the tolerance, so it is the new
      // highest or the new lowest. Lightness 50, 50.6, 49.5 spans 1.1 at the third word, which is
      // the lowest: decreasing.
      report.trend = l[i] == hi ? LightnessTrend::Increasing : LightnessTrend::Decreasing;
      decided = true;
    }
  }
  if (!decided) {
    report.trend = l.back() >= l.front() ? LightnessTrend::Increasing : LightnessTrend::Decreasing;
    return;
  }
  const bool rising = report.trend == LightnessTrend::Increasing;
  for (; i < l.size(); ++i) {
    hi = std::max(hi, l[i]);
    lo = std::min(lo, l[i]);
    // The comparison is with the extreme so far, not with the previous word, so many small steps
    // back add up. After a high of 80 in a rising palette, 79.2 passes and 78.9 is a reversal.
    const bool back = rising ? l[i] < hi - kLightnessTolerance : l[i] > lo + kLightnessTolerance;
    if (back) {
      report.trend = LightnessTrend::No;
      report.firstReversal = static_cast<int>(i);
      return;
    }
  }
}

StepFigures MeasureSteps(std::span<const Lab> labs) {
  StepFigures f;
  if (labs.size() < 2) return f;
  double sum = 0;
  // The first pair only seeds the minimum and maximum; the loop measures it again so that it also
  // enters the sum.
  f.min = DeltaE2000(labs[0], labs[1]);
  f.max = f.min;
  for (std::size_t i = 1; i < labs.size(); ++i) {
    const double d = DeltaE2000(labs[i - 1], labs[i]);
    f.min = std::min(f.min, d);
    f.max = std::max(f.max, d);
    sum += d;
  }
  f.mean = sum / static_cast<double>(labs.size() - 1);
  // A palette of one colour has a mean of 0, and the guard keeps that from becoming 0 / 0.
  f.ratio = f.mean > 0 ? f.max / f.mean : 1.0;
  return f;
}

// The set figures of a palette of a few flat bands; nothing (colours 0) for any other.
SetFigures MeasureSet(std::span<const std::uint32_t> palette) {
  SetFigures set;
  const std::size_t n = palette.size();
  std::vector<std::uint32_t> bands;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t w = palette[i] & 0xFFFFFFu;
    if (bands.empty() || bands.back() != w) {
      bands.push_back(w);
      if (2 * bands.size() > n) return set;
    }
  }
  if (bands.size() < 2) return set;
  std::vector<std::uint32_t> colours = bands;
  std::sort(colours.begin(), colours.end());
  colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
  if (colours.size() > static_cast<std::size_t>(kMaxSetColours)) return set;
  double contrast = 0;
  Lab before = WordToLab(bands[0]);
  for (std::size_t b = 1; b < bands.size(); ++b) {
    const Lab lab = WordToLab(bands[b]);
    contrast += DeltaE2000(before, lab);
    before = lab;
  }
  if (contrast < kSetBandContrast * static_cast<double>(bands.size() - 1)) return set;

  std::vector<LinearRgb> linear(colours.size());
  std::vector<Lab> labs(colours.size());
  for (std::size_t i = 0; i < colours.size(); ++i) {
    linear[i] = WordToLinear(colours[i]);
    labs[i] = LinearToLab(linear[i]);
  }
  const auto closest = [](std::span<const Lab> seen) {
    double d = -1;
    for (std::size_t j = 1; j < seen.size(); ++j) {
      for (std::size_t k = 0; k < j; ++k) {
        const double e = DeltaE2000(seen[k], seen[j]);
        if (d < 0 || e < d) d = e;
      }
    }
    return d;
  };
  set.colours = static_cast<int>(colours.size());
  set.minDeltaE = closest(labs);
  std::vector<Lab> seen(labs.size());
  for (const Deficiency kind : kDeficiencies) {
    const DeficiencyMatrix m = DeficiencyMatrixAt(kind, 1.0);
    for (std::size_t i = 0; i < linear.size(); ++i) {
      seen[i] = LinearToLab(SimulateLinear(m, linear[i]));
    }
    set.deficiencies[static_cast<std::size_t>(kind)] = closest(seen);
  }
  return set;
}

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

}  // namespace

PerceptionReport AnalysePalette(std::span<const std::uint32_t> palette) {
  PerceptionReport report;
  report.lightness.reserve(palette.size());
  for (const std::uint32_t w : palette) report.lightness.push_back(WordLightness(w));
  if (palette.empty()) return report;
  const auto [lo, hi] = std::minmax_element(report.lightness.begin(), report.lightness.end());
  report.lightnessMin = *lo;
  report.lightnessMax = *hi;
  FindTrend(report);

  std::vector<std::uint32_t> resampled(kPerceptionSteps);
  ResamplePalette(palette, resampled);
  std::vector<LinearRgb> linear(resampled.size());
  std::vector<Lab> labs(resampled.size());
  for (std::size_t i = 0; i < resampled.size(); ++i) {
    linear[i] = WordToLinear(resampled[i]);
    labs[i] = LinearToLab(linear[i]);
  }
  report.steps = MeasureSteps(labs);
  const LinearRgb first = WordToLinear(palette.front());
  const LinearRgb last = WordToLinear(palette.back());
  report.endsDeltaE = DeltaE2000(LinearToLab(first), LinearToLab(last));

  // Neighbouring steps cannot show that, say, the red and the green part of a rainbow
  // look alike; pairs of words spread over the whole palette can.
  std::vector<std::size_t> spread(kConfusionSamples);
  for (std::size_t k = 0; k < spread.size(); ++k) {
    spread[k] = k * (labs.size() - 1) / (spread.size() - 1);
  }
  std::vector<std::pair<std::size_t, std::size_t>> apart;
  for (std::size_t j = 1; j < spread.size(); ++j) {
    for (std::size_t k = 0; k < j; ++k) {
      if (DeltaE2000(labs[spread[k]], labs[spread[j]]) >= kClearlyApart) {
        apart.emplace_back(spread[k], spread[j]);
      }
    }
  }

  std::vector<Lab> seen(linear.size());
  for (const Deficiency kind : kDeficiencies) {
    const DeficiencyMatrix m = DeficiencyMatrixAt(kind, 1.0);
    for (std::size_t i = 0; i < linear.size(); ++i) {
      seen[i] = LinearToLab(SimulateLinear(m, linear[i]));
    }
    DeficiencyFigures& f = report.deficiencies[static_cast<std::size_t>(kind)];
    f.minDeltaE = MeasureSteps(seen).min;
    f.endsDeltaE =
        DeltaE2000(LinearToLab(SimulateLinear(m, first)), LinearToLab(SimulateLinear(m, last)));
    for (const auto& [k, j] : apart) {
      const double d = DeltaE2000(seen[k], seen[j]);
      if (f.closestApartPair < 0 || d < f.closestApartPair) f.closestApartPair = d;
    }
  }
  report.set = MeasureSet(palette);
  return report;
}

const char* TrendName(LightnessTrend trend) {
  switch (trend) {
    case LightnessTrend::Increasing:
      return "increasing";
    case LightnessTrend::Decreasing:
      return "decreasing";
    case LightnessTrend::No:
      break;
  }
  return "no";
}

std::vector<VerdictPhrase> PerceptionVerdictPhrases(const PerceptionReport& report) {
  const std::size_t n = report.lightness.size();
  if (n == 0) return {VerdictPhrase{}};
  std::vector<VerdictPhrase> phrases;
  const auto say = [&phrases](VerdictPhraseKind kind, double figure = 0) {
    VerdictPhrase p;
    p.kind = kind;
    p.figure = figure;
    phrases.push_back(p);
    return &phrases.back();
  };
  // A set's colours stand for separate things: what matters is that each can be told from
  // every other, by everyone.
  auto confused = [&](Deficiency kind) {
    const auto k = static_cast<std::size_t>(kind);
    const double d =
        report.IsSet() ? report.set.deficiencies[k] : report.deficiencies[k].closestApartPair;
    return d >= 0 && d < kMerged;
  };
  if (report.IsSet()) {
    say(VerdictPhraseKind::SetOfColours, report.set.minDeltaE)->colours = report.set.colours;
    if (report.set.minDeltaE < kMerged) say(VerdictPhraseKind::ColoursHardToTellApart);
  } else if (n > 1 && report.lightnessMax - report.lightnessMin <= kLightnessTolerance) {
    say(VerdictPhraseKind::LightnessConstant);
  } else if (report.trend == LightnessTrend::Increasing) {
    say(VerdictPhraseKind::LightnessRises);
  } else if (report.trend == LightnessTrend::Decreasing) {
    say(VerdictPhraseKind::LightnessFalls);
  } else {
    const double at = n > 1 ? 100.0 * report.firstReversal / static_cast<double>(n - 1) : 0.0;
    say(VerdictPhraseKind::LightnessReverses, std::round(at));
  }
  if (!report.IsSet() && report.steps.ratio >= kUnevenRatio)
    say(VerdictPhraseKind::UnevenSteps, report.steps.ratio);

  const bool protan = confused(Deficiency::Protan);
  const bool deutan = confused(Deficiency::Deutan);
  if (protan || deutan) {
    VerdictPhrase* p = say(VerdictPhraseKind::RedGreenConfusion);
    p->ofColours = report.IsSet();
    p->readers = protan && deutan ? RedGreenReaders::ProtanAndDeutan
                 : protan         ? RedGreenReaders::Protan
                                  : RedGreenReaders::Deutan;
  }
  if (confused(Deficiency::Tritan))
    say(VerdictPhraseKind::BlueYellowConfusion)->ofColours = report.IsSet();
  return phrases;
}

namespace {

std::string English(const VerdictPhrase& p) {
  const std::string things = p.ofColours ? "colours" : "parts";
  switch (p.kind) {
    case VerdictPhraseKind::EmptyPalette:
      break;
    case VerdictPhraseKind::SetOfColours:
      return "set of " + std::to_string(p.colours) + " colours, closest pair " +
             Fixed(p.figure, 1) + " apart";
    case VerdictPhraseKind::ColoursHardToTellApart:
      return "some colours hard to tell apart";
    case VerdictPhraseKind::LightnessConstant:
      return "lightness constant";
    case VerdictPhraseKind::LightnessRises:
      return "lightness rises steadily";
    case VerdictPhraseKind::LightnessFalls:
      return "lightness falls steadily";
    case VerdictPhraseKind::LightnessReverses:
      return "lightness reverses at " + Fixed(p.figure, 0) + "%";
    case VerdictPhraseKind::UnevenSteps:
      return "uneven steps: largest " + Fixed(p.figure, 1) + "x mean";
    case VerdictPhraseKind::RedGreenConfusion: {
      const std::string with = p.readers == RedGreenReaders::ProtanAndDeutan
                                   ? "protanopia and deuteranopia"
                                   : std::string(DeficiencyName(p.readers == RedGreenReaders::Protan
                                                                    ? Deficiency::Protan
                                                                    : Deficiency::Deutan));
      return "red-green confusion: " + things + " indistinguishable with " + with;
    }
    case VerdictPhraseKind::BlueYellowConfusion:
      return "blue-yellow confusion: " + things + " indistinguishable with tritanopia";
  }
  return "empty palette";
}

}  // namespace

std::string PerceptionVerdict(const PerceptionReport& report) {
  std::string text;
  for (const VerdictPhrase& p : PerceptionVerdictPhrases(report)) {
    if (!text.empty()) text += "; ";
    text += English(p);
  }
  return text;
}

}  // namespace tesmo
