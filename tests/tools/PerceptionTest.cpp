// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "palette/ColourWord.h"
#include "tests/tools/PerceptionReference.h"
#include "tests/tools/VerdictCases.h"
#include "tools/ColourMaps.h"
#include "tools/Colourimetry.h"
#include "tools/DeficiencySimulation.h"
#include "tools/PerceptionReport.h"
#include "tools/PerceptionReportText.h"

namespace tesmo {
namespace {

using Words = std::vector<std::uint32_t>;

// Pads to six digits but does not cut to six: 0xAB123456 prints as ten characters, which with the
// closing null still fit the buffer. Comparing two Hex strings therefore still shows a stray top
// byte, and a failure prints a readable colour.
std::string Hex(std::uint32_t w) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06X", w);
  return text;
}

// Sharma, Wu and Dalal, "The CIEDE2000 color-difference formula: implementation notes,
// supplementary test data, and mathematical observations", Color Res. Appl. 30 (2005),
// table 1: every pair with its published difference (four decimals).
TEST(PerceptionTest, DeltaE2000MatchesThePublishedTestData) {
  // Several rows sit on purpose beside a jump in the formula. With b of the second colour at
  // 0.0010 the two hues are 180 degrees apart and the result is 7.1792; at 0.0011 they are just
  // over 180, the mean hue switches to the other side and the result is 7.2195. A wrong comparison
  // at that point fails here and hardly anywhere else.
  const struct {
    Lab x, y;
    double want;
  } pairs[] = {
      {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
      {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
      {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
      {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
      {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
      {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
      {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
      {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
      {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
      {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
      {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
      {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
      {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
      {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
      {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
      {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
      {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
      {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
      {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
      {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
      {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
      {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
      {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
      {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
      {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
      {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
      {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
      {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
      {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
      {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
      {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
      {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  int pair = 0;
  for (const auto& p : pairs) {
    ++pair;
    // The tolerance is half a unit of the fourth decimal, which is as much as rounding can have
    // moved a published value.
    EXPECT_NEAR(DeltaE2000(p.x, p.y), p.want, 0.5e-4) << "pair " << pair;
    EXPECT_NEAR(DeltaE2000(p.y, p.x), p.want, 0.5e-4) << "pair " << pair << " reversed";
  }
  // Equal colours make each difference term zero, so the result must be exactly 0 and not merely
  // small. The flat palette further down relies on this when it expects a largest step of exactly
  // 0.
  EXPECT_EQ(DeltaE2000({50, 2.5, 0}, {50, 2.5, 0}), 0.0);
}

TEST(PerceptionTest, LabMatchesTheReferenceTable) {
  for (const reference::Colour& c : reference::kColours) {
    // Lightness is reached by two routes, the full Lab conversion and WordLightness alone. Both
    // are held to the same table value, so the two cannot drift apart unnoticed.
    const Lab lab = WordToLab(c.word);
    EXPECT_NEAR(lab.L, c.L, 1e-9) << Hex(c.word);
    EXPECT_NEAR(lab.a, c.a, 1e-9) << Hex(c.word);
    EXPECT_NEAR(lab.b, c.b, 1e-9) << Hex(c.word);
    EXPECT_NEAR(WordLightness(c.word), c.L, 1e-9) << Hex(c.word);
  }
}

TEST(PerceptionTest, SimulationsMatchTheReferenceTable) {
  Words src;
  // The sources carry a non-zero top byte while the expected words come straight from the table,
  // so a simulation that let this byte into the colour would fail.
  for (const reference::Colour& c : reference::kColours) src.push_back(c.word | 0xAB000000u);
  for (const Deficiency kind : kDeficiencies) {
    for (std::size_t s = 0; s < std::size(reference::kSeverities); ++s) {
      const double severity = reference::kSeverities[s];
      // Filled with ones so that a word the simulation skipped shows up: Hex prints it as
      // 0xFFFFFFFF, which differs even from white, 0xFFFFFF.
      Words dst(src.size(), 0xFFFFFFFFu);
      SimulateDeficiency(src, dst, kind, severity);
      for (std::size_t i = 0; i < src.size(); ++i) {
        const reference::Colour& c = reference::kColours[i];
        // The table is indexed by the numeric value of the kind and by the position of the
        // severity, so reordering the Deficiency enumerators means reordering the table as well.
        EXPECT_EQ(Hex(dst[i]), Hex(c.simulated[static_cast<int>(kind)][s]))
            << DeficiencyName(kind) << " at " << severity << " of " << Hex(c.word);
      }
    }
  }
}

TEST(PerceptionTest, SeverityRunsFromNormalVisionToTheFullDeficiency) {
  const Words src = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xC0FFEE};
  for (const Deficiency kind : kDeficiencies) {
    Words none(src.size());
    SimulateDeficiency(src, none, kind, 0.0);
    // Severity 0 has to return the words bit for bit. A path that goes through linear light and
    // back must therefore land on the same 8-bit values.
    EXPECT_EQ(none, src) << DeficiencyName(kind);
    // Outside 0..1 the nearest end holds, and a severity that is no number is normal vision.
    Words below(src.size());
    SimulateDeficiency(src, below, kind, -3.0);
    EXPECT_EQ(below, src);
    Words nan(src.size());
    SimulateDeficiency(src, nan, kind, std::nan(""));
    EXPECT_EQ(nan, src);
    Words full(src.size());
    Words above(src.size());
    SimulateDeficiency(src, full, kind, 1.0);
    SimulateDeficiency(src, above, kind, 7.0);
    EXPECT_EQ(above, full);
    // In place gives the same words.
    Words inPlace = src;
    // Source and result are the same words here, so each word has to be read in full before its
    // result is stored over it.
    SimulateDeficiency(inPlace, inPlace, kind, 1.0);
    EXPECT_EQ(inPlace, full);
  }
  // Halfway between two tenths is the mean of their matrices.
  const DeficiencyMatrix lo = DeficiencyMatrixAt(Deficiency::Deutan, 0.5);
  const DeficiencyMatrix hi = DeficiencyMatrixAt(Deficiency::Deutan, 0.6);
  const DeficiencyMatrix mid = DeficiencyMatrixAt(Deficiency::Deutan, 0.55);
  // At 0.55 the weights are one half each, which makes the plain mean the expected value. The
  // small tolerance is for 0.55 and the tenths having no exact binary form.
  for (std::size_t i = 0; i < mid.size(); ++i) EXPECT_NEAR(mid[i], (lo[i] + hi[i]) / 2, 1e-12);
  // These three pin a first coefficient for each kind at a tabulated severity, where no blending
  // may change it. The last one is above 1, so code using the matrices must not assume
  // coefficients within 0..1.
  EXPECT_DOUBLE_EQ(lo[0], 0.547494);
  EXPECT_DOUBLE_EQ(DeficiencyMatrixAt(Deficiency::Protan, 1.0)[0], 0.152286);
  EXPECT_DOUBLE_EQ(DeficiencyMatrixAt(Deficiency::Tritan, 1.0)[0], 1.255528);
}

TEST(PerceptionTest, GreyKeepsLightness) {
  Words src;
  for (const reference::Colour& c : reference::kColours) src.push_back(c.word);
  Words grey(src.size());
  GreyByLightness(src, grey);
  for (std::size_t i = 0; i < src.size(); ++i) {
    // Green and blue are both compared with red, which is enough to show that all three channels
    // agree.
    EXPECT_EQ(RedOf(grey[i]), GreenOf(grey[i])) << Hex(src[i]);
    EXPECT_EQ(RedOf(grey[i]), BlueOf(grey[i])) << Hex(src[i]);
    // One 8-bit grey step is at most 1.2 L* (near black); half of it is the rounding.
    EXPECT_NEAR(WordLightness(grey[i]), WordLightness(src[i]), 0.6) << Hex(src[i]);
  }
  // A grey stays itself.
  for (int g = 0; g < 256; ++g) {
    const std::uint32_t w = MakeColourWord(g, g, g);
    // The result needs room for one word. The source in the next call is a temporary, which lives
    // until that call has returned.
    Words out(1);
    GreyByLightness(Words{w}, out);
    EXPECT_EQ(Hex(out[0]), Hex(w));
  }
}

// A palette whose words have the given L* (greys of that lightness).
Words GreysOf(const std::vector<double>& lightness) {
  Words words;
  for (const double L : lightness) {
    // Rounding to an 8-bit channel means the word has only about the lightness asked for. Two
    // values closer together than one grey step can end up as the same word, so test cases need
    // dips clearly on one side of the one L* limit.
    const std::uint8_t g = LinearToSrgb8(LightnessToLinearGrey(L));
    words.push_back(MakeColourWord(g, g, g));
  }
  return words;
}

// Both ends are included, hence the division by n - 1: Ramp(100, 10, 90) climbs by 80 / 99, about
// 0.81 L* a word. n must be at least 2, since a single word would divide zero by zero.
Words Ramp(int n, double from, double to) {
  std::vector<double> l;
  for (int i = 0; i < n; ++i) l.push_back(from + (to - from) * i / (n - 1));
  return GreysOf(l);
}

TEST(PerceptionTest, LightnessTrendAndFirstReversal) {
  // The reversal is the index of the first word that has gone back by more than one L* from the
  // extreme so far, or -1 if there is none. In the slow slide the peak is 40 at index 1; 39.6 and
  // 39.2 are still within one L*, and 38.8 at index 4 is 1.2 below it. A palette without a clear
  // change counts as Increasing.
  const struct {
    const char* what;
    Words palette;
    LightnessTrend trend;
    int reversal;
  } cases[] = {
      {"rising ramp", Ramp(100, 10, 90), LightnessTrend::Increasing, -1},
      {"falling ramp", Ramp(100, 90, 10), LightnessTrend::Decreasing, -1},
      // Wobbles within one L* are noise, not reversals.
      {"rise with a small dip", GreysOf({10, 20, 30, 29.4, 40, 50}), LightnessTrend::Increasing,
       -1},
      {"rise with a real dip", GreysOf({10, 20, 30, 28, 40, 50}), LightnessTrend::No, 3},
      // The dip is measured from the highest word so far, not from the previous one.
      {"slow slide back", GreysOf({10, 40, 39.6, 39.2, 38.8, 60}), LightnessTrend::No, 4},
      {"fall then rise", GreysOf({80, 60, 40, 45, 30}), LightnessTrend::No, 3},
      // A diverging map: light in the middle, dark at both ends.
      {"up and down", GreysOf({20, 50, 80, 50, 20}), LightnessTrend::No, 3},
      // The direction is that of the first clear change, even after a small first wobble.
      {"noise then fall", GreysOf({50, 50.6, 50, 40, 30}), LightnessTrend::Decreasing, -1},
      {"flat", GreysOf({50, 50, 50}), LightnessTrend::Increasing, -1},
      {"one word", GreysOf({50}), LightnessTrend::Increasing, -1},
  };
  for (const auto& c : cases) {
    const PerceptionReport r = AnalysePalette(c.palette);
    // Names are compared instead of enumerators so that a failure prints words. Making one side a
    // std::string compares the text and not two pointers.
    EXPECT_EQ(TrendName(r.trend), std::string(TrendName(c.trend))) << c.what;
    EXPECT_EQ(r.firstReversal, c.reversal) << c.what;
    // There is one lightness for each word of the palette as given, whatever its length, unlike
    // the steps, which are taken from 256 samples.
    ASSERT_EQ(r.lightness.size(), c.palette.size()) << c.what;
  }
}

TEST(PerceptionTest, LightnessAndRangeOfEveryWord) {
  const Words palette = {0x000000, 0xFFFFFF, 0xFF0000, 0x808080};
  const PerceptionReport r = AnalysePalette(palette);
  ASSERT_EQ(r.lightness.size(), 4u);
  EXPECT_NEAR(r.lightness[0], 0.0, 1e-12);
  // White comes out slightly under 100, so code that looks for white or a full range must not
  // compare with exactly 100.
  EXPECT_NEAR(r.lightness[1], 99.99833859065517, 1e-9);
  EXPECT_NEAR(r.lightness[2], 53.23138711200437, 1e-9);
  EXPECT_NEAR(r.lightnessMin, 0.0, 1e-12);
  EXPECT_NEAR(r.lightnessMax, 99.99833859065517, 1e-9);
}

TEST(PerceptionTest, StepsAreMeasuredAt256Words) {
  // A 256-word palette is its own resampling: its steps are its neighbours.
  const Words ramp = Ramp(256, 0, 100);
  const PerceptionReport r = AnalysePalette(ramp);
  double sum = 0;
  // Starts far above any colour difference so that the first step replaces it.
  double lo = 1e9;
  double hi = 0;
  for (std::size_t i = 1; i < ramp.size(); ++i) {
    const double d = DeltaE2000(WordToLab(ramp[i - 1]), WordToLab(ramp[i]));
    sum += d;
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  // 256 words have 255 steps between them, so the mean divides by 255.
  EXPECT_NEAR(r.steps.mean, sum / 255, 1e-12);
  EXPECT_NEAR(r.steps.min, lo, 1e-12);
  EXPECT_NEAR(r.steps.max, hi, 1e-12);
  EXPECT_NEAR(r.steps.ratio, hi / (sum / 255), 1e-12);

  // The same ramp at 1024 words reads every fourth word, so its figures hardly change.
  const PerceptionReport longer = AnalysePalette(Ramp(1024, 0, 100));
  EXPECT_NEAR(longer.steps.mean, r.steps.mean, 0.02);

  // Two words stretched to 256: one real step among 255, the rest nothing.
  const Words two = {0x000000, 0xFFFFFF};
  const PerceptionReport t = AnalysePalette(two);
  const double step = DeltaE2000(WordToLab(0x000000), WordToLab(0xFFFFFF));
  // Samples repeat a word and do not blend the two. That leaves a single black to white step and
  // 254 steps of zero, so the mean is step / 255 and the ratio of largest to mean is 255.
  EXPECT_EQ(t.steps.min, 0.0);
  EXPECT_NEAR(t.steps.max, step, 1e-12);
  EXPECT_NEAR(t.steps.mean, step / 255, 1e-12);
  EXPECT_NEAR(t.steps.ratio, 255, 1e-9);
  EXPECT_NEAR(t.endsDeltaE, step, 1e-12);

  // All steps zero: perfectly even.
  const PerceptionReport flat = AnalysePalette(Words(10, 0x336699));
  EXPECT_EQ(flat.steps.max, 0.0);
  // Largest over mean would be 0 / 0 here, so an even palette without steps is defined to have the
  // ratio 1.
  EXPECT_EQ(flat.steps.ratio, 1.0);
}

TEST(PerceptionTest, DeficiencyFiguresUseTheFullDeficiency) {
  // Red to green through yellow: the ends look alike to a deuteranope, unlike to a
  // tritanope; a grey ramp looks the same to everyone.
  Words redGreen(256);
  for (int i = 0; i < 256; ++i) {
    // Index 0 is pure red (255, 0). Index 127 gives (255, 254) and index 128 gives (254, 255), so
    // the two halves meet at yellow, and index 255 is pure green (0, 255). Both values stay within
    // 0..255, so the casts below lose nothing.
    const int t = i < 128 ? i * 2 : 255;
    const int u = i < 128 ? 255 : (255 - i) * 2;
    redGreen[i] = MakeColourWord(static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(t), 0);
  }
  const PerceptionReport r = AnalysePalette(redGreen);
  const auto& deutan = r.deficiencies[static_cast<int>(Deficiency::Deutan)];
  const auto& tritan = r.deficiencies[static_cast<int>(Deficiency::Tritan)];
  const DeficiencyMatrix m = DeficiencyMatrixAt(Deficiency::Deutan, 1.0);
  // The expected value stays in linear light from the matrix to Lab. With a tolerance of 1e-12 the
  // report must do the same: going through the 8-bit words of SimulateDeficiency would add
  // rounding and fail.
  const double ends = DeltaE2000(LinearToLab(SimulateLinear(m, WordToLinear(redGreen.front()))),
                                 LinearToLab(SimulateLinear(m, WordToLinear(redGreen.back()))));
  EXPECT_NEAR(deutan.endsDeltaE, ends, 1e-12);
  EXPECT_LT(deutan.endsDeltaE, tritan.endsDeltaE);

  // Red and green merge for a deuteranope, not for a tritanope.
  EXPECT_GE(deutan.closestApartPair, 0.0);
  // This figure is the smallest simulated difference among pairs that are clearly apart in normal
  // vision. The check for at least 0 before it matters, because -1 means that no such pair exists
  // and would pass this line too.
  EXPECT_LT(deutan.closestApartPair, 5.0);
  EXPECT_GT(tritan.closestApartPair, 5.0);

  const Words grey = Ramp(256, 0, 100);
  const PerceptionReport g = AnalysePalette(grey);
  for (const Deficiency kind : kDeficiencies) {
    const auto& f = g.deficiencies[static_cast<int>(kind)];
    // The simulation leaves greys nearly but not exactly as they were, hence half a unit of
    // tolerance.
    EXPECT_NEAR(f.endsDeltaE, g.endsDeltaE, 0.5) << DeficiencyName(kind);
    EXPECT_NEAR(f.minDeltaE, g.steps.min, 0.5) << DeficiencyName(kind);
    // Greys stay as far apart as they were.
    EXPECT_GE(f.closestApartPair, kClearlyApart - 0.5) << DeficiencyName(kind);
  }

  // Nothing clearly apart: nothing to merge.
  const PerceptionReport near = AnalysePalette(Ramp(256, 50, 55));
  // The whole ramp spans only 5 L*, so no pair reaches kClearlyApart and each kind reports -1.
  for (const auto& f : near.deficiencies) EXPECT_EQ(f.closestApartPair, -1.0);
}

TEST(PerceptionTest, VerdictInPlainWords) {
  Words uneven = Ramp(256, 20, 60);
  for (int i = 200; i < 256; ++i) uneven[i] = 0xFFFFFF;  // one big jump to white
  // From a red to a green that deuteranopia sees alike, smoothly: parts of a map merge.
  Words redGreen;
  for (int i = 0; i < 128; ++i) {
    redGreen.push_back(MakeColourWord(static_cast<std::uint8_t>(200 - 120 * i / 127),
                                      static_cast<std::uint8_t>(60 + 80 * i / 127), 40));
  }
  const struct {
    const char* what;
    Words palette;
    std::string want;
  } cases[] = {
      {"rising", Ramp(256, 10, 90), "lightness rises steadily"},
      {"falling", Ramp(256, 90, 10), "lightness falls steadily"},
      {"diverging", GreysOf({20, 35, 50, 65, 80, 65, 50, 35, 20}), "lightness reverses at 63%"},
      {"jump", uneven, "lightness rises steadily; uneven steps: largest "},
      {"flat", Words(16, 0x808080), "lightness constant"},
      {"empty", Words{}, "empty palette"},
  };
  for (const auto& c : cases) {
    const std::string verdict = PerceptionVerdict(AnalysePalette(c.palette));
    EXPECT_EQ(verdict.substr(0, c.want.size()), c.want) << c.what << ": " << verdict;
  }
  const std::string jump = PerceptionVerdict(AnalysePalette(uneven));
  EXPECT_NE(jump.find("x mean"), std::string::npos) << jump;

  const std::string rg = PerceptionVerdict(AnalysePalette(redGreen));
  EXPECT_NE(rg.find("red-green confusion: parts indistinguishable with "), std::string::npos) << rg;
  EXPECT_NE(rg.find("deuteranopia"), std::string::npos) << rg;
  EXPECT_EQ(rg.find("blue-yellow"), std::string::npos) << rg;

  const ColourMap* viridis = FindColourMap("viridis");
  ASSERT_NE(viridis, nullptr);
  EXPECT_EQ(PerceptionVerdict(AnalysePalette(SampleColourMap(*viridis, 256))),
            "lightness rises steadily");
}

// The verdict's every phrase, word for word as the command line's analyze writes it, and the
// same judgement as data, with the figures it quotes, for writers in other languages.
TEST(PerceptionTest, VerdictWordForWordAndPhraseByPhrase) {
  for (const testing::VerdictCase& c : testing::VerdictCases()) {
    SCOPED_TRACE(c.what);
    const PerceptionReport r = AnalysePalette(c.palette);
    EXPECT_EQ(PerceptionVerdict(r), c.verdict);
    // The text report's first line ends in it.
    const std::string text = PerceptionReportText({"f", 2, ""}, r);
    EXPECT_EQ(text.substr(0, text.find('\n')), std::string("f row 2: ") + c.verdict);

    const std::vector<VerdictPhrase> phrases = PerceptionVerdictPhrases(r);
    std::vector<VerdictPhraseKind> kinds;
    for (const VerdictPhrase& p : phrases) kinds.push_back(p.kind);
    EXPECT_EQ(kinds, c.kinds);
    for (const VerdictPhrase& p : phrases) {
      switch (p.kind) {
        case VerdictPhraseKind::SetOfColours:
          EXPECT_EQ(p.colours, r.set.colours);
          EXPECT_EQ(p.figure, r.set.minDeltaE);
          break;
        case VerdictPhraseKind::LightnessReverses:
          EXPECT_EQ(p.figure, std::round(100.0 * r.firstReversal /
                                         static_cast<double>(c.palette.size() - 1)));
          break;
        case VerdictPhraseKind::UnevenSteps:
          EXPECT_EQ(p.figure, r.steps.ratio);
          break;
        case VerdictPhraseKind::RedGreenConfusion:
        case VerdictPhraseKind::BlueYellowConfusion:
          EXPECT_EQ(p.ofColours, r.IsSet());
          EXPECT_EQ(p.figure, 0.0);
          break;
        default:
          EXPECT_EQ(p.figure, 0.0);
          break;
      }
    }
  }
  // Who confuses red with green.
  const struct {
    std::uint32_t from, to;
    RedGreenReaders readers;
  } redGreen[] = {
      {0x656342, 0xF8605D, RedGreenReaders::Protan},
      {0xF5384E, 0x84CF6C, RedGreenReaders::Deutan},
      {0x184328, 0xE92624, RedGreenReaders::ProtanAndDeutan},
  };
  for (const auto& c : redGreen) {
    const std::vector<VerdictPhrase> phrases =
        PerceptionVerdictPhrases(AnalysePalette(testing::TwoColourRamp(c.from, c.to, 64)));
    ASSERT_EQ(phrases.back().kind, VerdictPhraseKind::RedGreenConfusion) << Hex(c.from);
    EXPECT_EQ(phrases.back().readers, c.readers) << Hex(c.from);
  }
}

// The brute-force figures of a set: its distinct colours, the smallest CIEDE2000 between two
// of them, and the same as seen with each deficiency.
SetFigures SetOf(const Words& colours) {
  SetFigures f;
  f.colours = static_cast<int>(colours.size());
  f.minDeltaE = 1e9;
  f.deficiencies = {1e9, 1e9, 1e9};
  for (std::size_t j = 0; j < colours.size(); ++j) {
    for (std::size_t k = 0; k < j; ++k) {
      f.minDeltaE = std::min(f.minDeltaE, DeltaE2000(WordToLab(colours[j]), WordToLab(colours[k])));
      for (const Deficiency kind : kDeficiencies) {
        // In linear light, unrounded, as the report simulates.
        const DeficiencyMatrix m = DeficiencyMatrixAt(kind, 1.0);
        const auto seen = [&](std::uint32_t w) {
          return LinearToLab(SimulateLinear(m, WordToLinear(w)));
        };
        double& d = f.deficiencies[static_cast<std::size_t>(kind)];
        d = std::min(d, DeltaE2000(seen(colours[j]), seen(colours[k])));
      }
    }
  }
  return f;
}

// A palette of a few flat bands (a qualitative map, a map in classes) is judged as a set of
// colours: how far apart its colours are, for everyone, not how even its steps are. Smooth
// maps, whose 8-bit levels also make runs of equal words at 1024, are not sets.
TEST(PerceptionTest, AQualitativeSetIsJudgedByHowDistinctItsColoursAre) {
  const ColourMap* set1 = FindColourMap("Set1");
  const ColourMap* tab10 = FindColourMap("tab10");
  ASSERT_NE(set1, nullptr);
  ASSERT_NE(tab10, nullptr);
  const Words blackWhite = {0, 0, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
  // Bands of one colour need not be neighbours: the set is its distinct colours.
  const Words again = {0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF, 0xFF0000, 0xFF0000};
  const struct {
    const char* what;
    Words palette;
    Words colours;
  } sets[] = {
      {"Set1 at 1024", SampleColourMap(*set1, 1024), Words(set1->words.begin(), set1->words.end())},
      {"tab10 at 256", SampleColourMap(*tab10, 256),
       Words(tab10->words.begin(), tab10->words.end())},
      {"two bands", blackWhite, {0, 0xFFFFFF}},
      {"a colour twice", again, {0xFF0000, 0x0000FF}},
  };
  for (const auto& c : sets) {
    SCOPED_TRACE(c.what);
    const PerceptionReport r = AnalysePalette(c.palette);
    ASSERT_TRUE(r.IsSet());
    const SetFigures want = SetOf(c.colours);
    EXPECT_EQ(r.set.colours, want.colours);
    EXPECT_NEAR(r.set.minDeltaE, want.minDeltaE, 1e-9);
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_NEAR(r.set.deficiencies[k], want.deficiencies[k], 1e-9);
    const std::string verdict = PerceptionVerdict(r);
    char head[96];
    std::snprintf(head, sizeof head, "set of %d colours, closest pair %.1f apart", want.colours,
                  want.minDeltaE);
    EXPECT_EQ(verdict.rfind(head, 0), 0u) << verdict;
    EXPECT_EQ(verdict.find("steps"), std::string::npos) << verdict;
    EXPECT_EQ(verdict.find("lightness"), std::string::npos) << verdict;
  }
  // Red and green bands merge for red-green deficiencies; so says the verdict, of colours.
  const Words redGreen = {0xC83C28, 0xC83C28, 0x508C28, 0x508C28};
  const std::string rg = PerceptionVerdict(AnalysePalette(redGreen));
  EXPECT_NE(rg.find("; red-green confusion: colours indistinguishable with "), std::string::npos)
      << rg;

  const ColourMap* gray = FindColourMap("gray");
  const ColourMap* viridis = FindColourMap("viridis");
  ASSERT_NE(gray, nullptr);
  ASSERT_NE(viridis, nullptr);
  const struct {
    const char* what;
    Words palette;
  } notSets[] = {
      {"gray at 1024", SampleColourMap(*gray, 1024)},
      {"viridis at 1024", SampleColourMap(*viridis, 1024)},
      {"one band", Words(8, 0x123456)},
      {"as many colours as words", {0xFF0000, 0x00FF00, 0x0000FF}},
  };
  for (const auto& c : notSets) EXPECT_FALSE(AnalysePalette(c.palette).IsSet()) << c.what;

  // The reports say the same in figures.
  const PerceptionReport r = AnalysePalette(blackWhite);
  const std::string json = PerceptionReportJson({"Q", 0, ""}, r);
  char figures[160];
  std::snprintf(figures, sizeof figures,
                "\"set\": {\"colours\": 2, \"min_delta_e\": %.4f, \"protanopia\": %.4f, ",
                r.set.minDeltaE, r.set.deficiencies[0]);
  EXPECT_NE(json.find(figures), std::string::npos) << json;
  EXPECT_EQ(json.find("\"set\""), json.rfind("\"set\"")) << json;
  EXPECT_EQ(PerceptionReportJson({"Q", 0, ""}, AnalysePalette(Ramp(256, 10, 90))).find("\"set\""),
            std::string::npos);
  const std::string text = PerceptionReportText({"Q", 0, ""}, r);
  EXPECT_NE(text.find("2 colours, closest pair (CIEDE2000) "), std::string::npos) << text;
  EXPECT_EQ(text.find("steps"), std::string::npos) << text;
}

// The text report is a paragraph per palette: a folder file's name (which may hold any byte
// but "/") or a damaged names file must not add lines that read as another palette's.
TEST(PerceptionTest, TextReportKeepsEveryNameOnItsOwnLine) {
  const PerceptionReport report = AnalysePalette(Ramp(256, 10, 90));
  const PaletteOrigin origins[] = {
      {"Cool\nfake row 0: lightness rises steadily", 1, "a"},
      {"Cool", 2, "b\r\nfake row 3: lightness constant"},
      {"Cool\x1b[2J", 4,
       "\xe2\x80\xae"
       "dezilaer"},
  };
  for (const PaletteOrigin& origin : origins) {
    const std::string text = PerceptionReportText(origin, report);
    int lines = 0;
    for (const char c : text) lines += c == '\n';
    EXPECT_EQ(lines, 2) << text;
    EXPECT_EQ(text.find('\r'), std::string::npos) << text;
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
    EXPECT_EQ(text.find("\xe2\x80\xae"), std::string::npos) << text;
  }
  // Ordinary names are written as they are.
  EXPECT_EQ(PerceptionReportText({"Cool", 5, "ice"}, report).substr(0, 17), "Cool row 5 (ice):");
}

}  // namespace
}  // namespace tesmo
