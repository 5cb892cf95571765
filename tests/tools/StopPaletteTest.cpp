// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "palette/ColourWord.h"
#include "tools/ColourMaps.h"
#include "tools/ColourSpaces.h"
#include "tools/Colourimetry.h"
#include "tools/StopPalette.h"

namespace tesmo {
namespace {

using Words = std::vector<std::uint32_t>;

PaletteRecipe Recipe(std::string_view stops, ColourSpace space = ColourSpace::Srgb) {
  PaletteRecipe recipe;
  recipe.stops = ParseStops(stops);
  recipe.space = space;
  return recipe;
}

TEST(StopPaletteTest, WordKIsTheColourAtKOverNMinusOne) {
  const Words grey = MakePalette(Recipe("#000000,#ffffff"), 256);
  for (std::uint32_t k = 0; k < 256; ++k) ASSERT_EQ(grey[k], k * 0x010101u) << k;

  // Between the two stops around t; before the first and after the last, their colours.
  const Words inner = MakePalette(Recipe("#000000@0.25,#ff0000@0.5,#ffffff@0.75"), 9);
  EXPECT_EQ(inner, (Words{0x000000, 0x000000, 0x000000, 0x800000, 0xFF0000, 0xFF8080, 0xFFFFFF,
                          0xFFFFFF, 0xFFFFFF}));
  EXPECT_EQ(MakePalette(Recipe("#102030,#405060"), 1), Words{0x102030});
}

// The palette is made by working out only the words where it changes; it must be the same
// as working out every word. Random stops, hard edges included, in the spaces made that way.
TEST(StopPaletteTest, EveryWordIsTheColourAtItsPlace) {
  std::mt19937 random(20261215);
  const auto colour = [&] { return TColourWord(random() & 0xFFFFFFu); };
  for (int trial = 0; trial < 60; ++trial) {
    PaletteRecipe recipe;
    const int stops = 2 + trial % 5;
    std::vector<double> positions;
    for (int i = 0; i < stops; ++i) positions.push_back(double(random() % 9) / 8);
    std::sort(positions.begin(), positions.end());
    positions.front() = 0;
    for (double p : positions) recipe.stops.push_back({p, colour()});
    recipe.space =
        std::array{ColourSpace::Srgb, ColourSpace::Linear, ColourSpace::Oklab}[trial % 3];
    recipe.uniform = trial % 4 == 1;
    const int size = std::array{2, 7, 256, 4097, 65535}[trial % 5];
    SCOPED_TRACE(FormatStops(recipe.stops) + " " + std::string(ColourSpaceName(recipe.space)) +
                 (recipe.uniform ? " uniform " : " ") + std::to_string(size));
    const Words words = MakePalette(recipe, size);
    const std::vector<SrgbColour> exact = MakeUnroundedPalette(recipe, size);
    for (std::size_t k = 0; k < words.size(); ++k) ASSERT_EQ(words[k], SrgbToWord(exact[k])) << k;
  }
}

TEST(StopPaletteTest, TwoStopsAtOnePositionMakeAHardEdge) {
  const Words edge = MakePalette(Recipe("#ff0000@0,#ff0000@0.5,#0000ff@0.5,#0000ff@1"), 11);
  EXPECT_EQ(Words(edge.begin(), edge.begin() + 5), Words(5, 0xFF0000));
  EXPECT_EQ(Words(edge.begin() + 5, edge.end()), Words(6, 0x0000FF));
  // A middle stop at the same place as both neighbours never shows.
  const Words three = MakePalette(Recipe("#000000,#00ff00@0.5,#ff0000@0.5,#0000ff@0.5,#ffffff"), 5);
  EXPECT_EQ(three, (Words{0x000000, 0x008000, 0x0000FF, 0x8080FF, 0xFFFFFF}));
}

// Where all of the palette's change is in a hard edge, equal steps have nothing to spread:
// the edge stays where it is rather than jumping to one end.
TEST(StopPaletteTest, EqualStepsKeepAPureHardEdgeInPlace) {
  const char* edges[] = {"#ff0000@0.5,#0000ff@0.5", "#ff0000@0,#ff0000@0.5,#0000ff@0.5,#0000ff@1",
                         "#ff0000@0,#ff0000@0.3,#0000ff@0.3,#0000ff@0.3,#00ff00@0.3,#00ff00@1"};
  for (ColourSpace space : kColourSpaces) {
    for (const char* stops : edges) {
      PaletteRecipe recipe = Recipe(stops, space);
      const Words plain = MakePalette(recipe, 11);
      recipe.uniform = true;
      EXPECT_EQ(MakePalette(recipe, 11), plain) << ColourSpaceName(space) << " " << stops;
      EXPECT_EQ(plain[0], 0xFF0000u) << ColourSpaceName(space) << " " << stops;
      EXPECT_NE(plain[10], 0xFF0000u) << ColourSpaceName(space) << " " << stops;
    }
  }
}

// A stop a subnormal distance from the first leaves a span too short for its reciprocal: the
// first word is still the first stop's colour, never 0 times infinity.
TEST(StopPaletteTest, ASubnormalSpanKeepsItsEnds) {
  for (ColourSpace space : kColourSpaces) {
    for (bool uniform : {false, true}) {
      PaletteRecipe recipe = Recipe("#ff0000@0,#00ff00@1e-310,#0000ff@1", space);
      recipe.uniform = uniform;
      const std::string what = std::string(ColourSpaceName(space)) + (uniform ? " uniform" : "");
      const Words words = MakePalette(recipe, 256);
      EXPECT_EQ(words.front(), 0xFF0000u) << what;
      EXPECT_EQ(words.back(), 0x0000FFu) << what;
      EXPECT_EQ(SrgbToWord(MakeUnroundedPalette(recipe, 256).front()), 0xFF0000u) << what;
      EXPECT_EQ(SrgbToWord(StopsColourAt(recipe.stops, space, 0)), 0xFF0000u) << what;
    }
  }
}

TEST(StopPaletteTest, HueRunsAsANumberInHsvAndTheShortWayInThePolarSpaces) {
  // HSV: red (0) to magenta (300) passes green and blue rather than the short way round.
  EXPECT_EQ(MakePalette(Recipe("#ff0000,#0000ff", ColourSpace::Hsv), 3)[1], 0x00FF00u);
  EXPECT_EQ(MakePalette(Recipe("#ff0000,#ff00ff", ColourSpace::Hsv), 3)[1], 0x00FF80u);

  // Oklch from red (29 degrees) to blue (264): the short way, through purple.
  for (ColourSpace space : {ColourSpace::Oklch, ColourSpace::Lch}) {
    const TColourWord mid = MakePalette(Recipe("#ff0000,#0000ff", space), 3)[1];
    EXPECT_GT(RedOf(mid), GreenOf(mid)) << ColourSpaceName(space);
    EXPECT_GT(BlueOf(mid), GreenOf(mid)) << ColourSpaceName(space);
  }

  // A grey end takes the other end's hue: white to a red inside the gamut all the way keeps
  // that red's hue.
  for (ColourSpace space : {ColourSpace::Oklch, ColourSpace::Lch}) {
    const auto lch = [space](TColourWord w) {
      if (space == ColourSpace::Lch) return LabToLch(WordToLab(w));
      const Oklab ok = LinearToOklab(WordToLinear(w));
      return LabToLch({ok.L * 100, ok.a * 100, ok.b * 100});
    };
    for (TColourWord w : MakePalette(Recipe("#ffffff,#c03030", space), 16)) {
      if (lch(w).C < 10) continue;  // rounding to 8 bits turns the hue of faint colours
      EXPECT_NEAR(lch(w).h, lch(0xC03030).h, 3.0)
          << ColourSpaceName(space) << std::hex << " 0x" << w;
    }
  }
}

// Moreland, "Diverging Color Maps for Scientific Visualization" (2009): his cool to warm
// map, blue to red through white in Msh, as his table lists it at 33 points.
TEST(StopPaletteTest, DivergingMatchesMorelandsCoolToWarmTable) {
  const int table[33][3] = {
      {59, 76, 192},   {68, 90, 204},   {77, 104, 215},  {87, 117, 225},  {98, 130, 234},
      {108, 142, 241}, {119, 154, 247}, {130, 165, 251}, {141, 176, 254}, {152, 185, 255},
      {163, 194, 255}, {174, 201, 253}, {184, 208, 249}, {194, 213, 244}, {204, 217, 238},
      {213, 219, 230}, {221, 221, 221}, {229, 216, 209}, {236, 211, 197}, {241, 204, 185},
      {245, 196, 173}, {247, 187, 160}, {247, 177, 148}, {247, 166, 135}, {244, 154, 123},
      {241, 141, 111}, {236, 127, 99},  {229, 112, 88},  {222, 96, 77},   {213, 80, 66},
      {203, 62, 56},   {192, 40, 47},   {180, 4, 38}};
  const Words map = MakePalette(Recipe("#3b4cc0,#b40426", ColourSpace::Diverging), 33);
  for (int i = 0; i < 33; ++i) {
    EXPECT_NEAR(RedOf(map[i]), table[i][0], 1) << i;
    EXPECT_NEAR(GreenOf(map[i]), table[i][1], 1) << i;
    EXPECT_NEAR(BlueOf(map[i]), table[i][2], 1) << i;
  }
  EXPECT_EQ(map[16], 0xDDDDDDu);  // M = 88 with no saturation
}

TEST(StopPaletteTest, UniformGivesEqualLengthsToEqualRuns) {
  const char* recipes[] = {"#000000,#ffffff",         "#ff0000,#00ff00,#0000ff",
                           "#440154,#21918c,#fde725", "#000000,#ff0000@0.2,#ffff00@0.25,#ffffff",
                           "#3b4cc0,#b40426",         "#ffffff,#ff0000@0.9,#000000"};
  for (ColourSpace space : kColourSpaces) {
    for (const char* stops : recipes) {
      PaletteRecipe recipe = Recipe(stops, space);
      recipe.uniform = true;
      const std::vector<SrgbColour> colours = MakeUnroundedPalette(recipe, 256);
      double shortest = 1e9, longest = 0;
      for (int run = 0; run < 5; ++run) {
        const int from = run * 255 / 5, to = (run + 1) * 255 / 5;
        const double length = PathLength(std::span(colours).subspan(from, to - from + 1));
        shortest = std::min(shortest, length);
        longest = std::max(longest, length);
      }
      EXPECT_LE(longest, shortest * 1.1) << ColourSpaceName(space) << " " << stops;
      const Words words = MakePalette(recipe, 256);
      EXPECT_EQ(words.front(), recipe.stops.front().colour);
      EXPECT_EQ(words.back(), recipe.stops.back().colour);
      for (int k = 0; k < 256; ++k) ASSERT_EQ(words[k], SrgbToWord(colours[k])) << k;
    }
  }
}

TEST(StopPaletteTest, ClassesAreEqualBandsOfTheirCentreColour) {
  for (bool uniform : {false, true}) {
    PaletteRecipe recipe = Recipe("#440154,#21918c,#fde725", ColourSpace::Oklab);
    recipe.uniform = uniform;
    const std::vector<SrgbColour> smooth = MakeUnroundedPalette(recipe, 1001);
    recipe.classes = 5;
    const Words words = MakePalette(recipe, 1000);
    for (int j = 0; j < 5; ++j) {
      // The centre of band j is t = (j + 0.5) / 5, word 100 * (2j + 1) of the 1001.
      const TColourWord want = SrgbToWord(smooth[100 * (2 * j + 1)]);
      for (int k = 200 * j; k < 200 * (j + 1); ++k) ASSERT_EQ(words[k], want) << j << " " << k;
    }
  }
  PaletteRecipe two = Recipe("#000000,#ffffff");
  two.classes = 2;
  EXPECT_EQ(MakePalette(two, 5), (Words{0x404040, 0x404040, 0x404040, 0xBFBFBF, 0xBFBFBF}));
}

TEST(StopPaletteTest, EverySampleMapFitsInAFewStops) {
  for (ColourSpace space : {ColourSpace::Oklab, ColourSpace::Srgb}) {
    for (const ColourMap& map : ColourMaps()) {
      // A set of 100 or 256 distinct colours (glasbey, batlowS) is no few stops; a class takes
      // two, one at each hard edge.
      if (ColourMapClasses(map) > kMaxFittedStops / 2) continue;
      const Words words = SampleColourMap(map, 1024);
      const StopsFit fit = FitStops(words, space);
      ASSERT_LE(fit.stops.size(), std::size_t(kMaxFittedStops)) << map.name;
      EXPECT_LE(fit.largestDeltaE, kDefaultFitTolerance) << map.name;
      // What "stops" prints rebuilds the map.
      const Words back = MakePalette(Recipe(FormatStops(fit.stops), space), 1024);
      EXPECT_LE(LargestDeltaE(words, back), kDefaultFitTolerance) << map.name;
    }
  }
  // A straight ramp needs its two ends only; a tolerance of 0 takes every word it must.
  const Words grey = MakePalette(Recipe("#000000,#ffffff"), 256);
  EXPECT_EQ(FitStops(grey, ColourSpace::Srgb).stops.size(), 2u);
  const Words steps = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  EXPECT_EQ(FitStops(steps, ColourSpace::Srgb, 0).stops.size(), 4u);
  // More than the limit allows: the best the limit can do.
  const Words bumpy = MakePalette(Recipe("#000000,#ffffff,#000000,#ffffff,#000000,#ffffff"), 64);
  const StopsFit few = FitStops(bumpy, ColourSpace::Srgb, 1.0, 3);
  EXPECT_LE(few.stops.size(), 3u);
  EXPECT_GT(few.largestDeltaE, 1.0);
}

// A long fit tells how far it has come, often enough to show, and stops when told: noise
// needs every pass of the search for a tolerance the limit allows.
TEST(StopPaletteTest, AFitReportsItsProgressAndStopsWhenTold) {
  std::mt19937 random(20270104);
  Words noise(4096);
  for (TColourWord& w : noise) w = TColourWord(random() & 0xFFFFFFu);
  const Words ramp = MakePalette(Recipe("#000000,#ffffff"), 4096);
  for (const Words* palette : {static_cast<const Words*>(&noise), &ramp}) {
    std::vector<double> heard;
    const StopsFit fit = FitStops(*palette, ColourSpace::Oklab, kDefaultFitTolerance,
                                  kMaxFittedStops, [&](double done) {
                                    heard.push_back(done);
                                    return true;
                                  });
    const StopsFit plain = FitStops(*palette, ColourSpace::Oklab);
    EXPECT_EQ(fit.stops, plain.stops);
    EXPECT_EQ(fit.largestDeltaE, plain.largestDeltaE);
    ASSERT_FALSE(heard.empty());
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
    EXPECT_GE(heard.front(), 0.0);
    EXPECT_EQ(heard.back(), 1.0);
    if (palette != &noise) continue;
    // Noise takes the whole search: many reports, and no long stretch without one.
    ASSERT_GT(heard.size(), 100u);
    double jump = heard.front();
    for (std::size_t i = 1; i < heard.size(); ++i) jump = std::max(jump, heard[i] - heard[i - 1]);
    EXPECT_LT(jump, 0.1);

    std::size_t calls = 0;
    EXPECT_THROW(FitStops(noise, ColourSpace::Oklab, kDefaultFitTolerance, kMaxFittedStops,
                          [&](double) { return ++calls < heard.size() / 2; }),
                 StopsFitCancelled);
    EXPECT_EQ(calls, heard.size() / 2);  // not a word more after it was told
  }
}

TEST(StopPaletteTest, StopsTextReadsAndRefuses) {
  const std::vector<ColourStop> even = ParseStops("#000000, #FF8000 ,#ffffff");
  EXPECT_EQ(even, (std::vector<ColourStop>{{0, 0x000000}, {0.5, 0xFF8000}, {1, 0xFFFFFF}}));
  EXPECT_EQ(ParseStops("#000000,#111111,#222222@0.8,#333333,#444444"),
            (std::vector<ColourStop>{
                {0, 0x000000}, {0.4, 0x111111}, {0.8, 0x222222}, {0.9, 0x333333}, {1, 0x444444}}));
  EXPECT_EQ(FormatStops(even), "#000000@0,#ff8000@0.5,#ffffff@1");
  EXPECT_EQ(ParseStops(FormatStops(ParseStops("#010203@0.125,#0a0b0c@0.333333"))),
            ParseStops("#010203@0.125,#0a0b0c@0.333333"));

  const struct {
    const char* text;
    const char* message;
  } bad[] = {
      {"#000000", "a palette needs at least two stops, got 1"},
      {"", "stop 1: '' is not a colour #rrggbb"},
      {"#000000,red", "stop 2: 'red' is not a colour #rrggbb"},
      {"#00000g,#ffffff", "stop 1: '#00000g' is not a colour #rrggbb"},
      {"#fff,#000", "stop 1: '#fff' is not a colour #rrggbb"},
      {"#000000@0.5,#ffffff@0.25", "stop 2: position 0.25 is before the previous stop's 0.5"},
      {"#000000@-0.1,#ffffff", "stop 1: position -0.1 is outside 0..1"},
      {"#000000,#ffffff@1.5", "stop 2: position 1.5 is outside 0..1"},
      {"#000000@x,#ffffff", "stop 1: position 'x' is not a number"},
      {"#000000@nan,#ffffff", "stop 1: position nan is outside 0..1"},
      {"#000000,#ffffff,", "stop 3: '' is not a colour #rrggbb"},
      // A message is one line, whatever the text it quotes holds.
      {"#000000,#ffffff\r\n", "stop 2: '#ffffff\\x0d\\x0a' is not a colour #rrggbb"},
      {"#00\n0000,#ffffff", "stop 1: '#00\\x0a0000' is not a colour #rrggbb"},
      {"#000000@0.\n5,#ffffff", "stop 1: position '0.\\x0a5' is not a number"},
  };
  for (const auto& b : bad) {
    try {
      ParseStops(b.text);
      ADD_FAILURE() << b.text;
    } catch (const StopsError& e) {
      EXPECT_EQ(std::string(e.what()), b.message) << b.text;
    }
  }
}

// The count of stops is refused before anything is kept for them, so a long list costs no
// more than reading it; the cap is far beyond any colour map.
TEST(StopPaletteTest, TooManyStopsAreRefusedBeforeTheyAreKept) {
  std::string most;
  for (std::size_t i = 0; i < kMaxStops; ++i) most += i % 2 ? "#ffffff," : "#000000,";
  most.pop_back();
  EXPECT_EQ(ParseStops(most).size(), kMaxStops);
  const std::string over = most + ",#ff0000";
  const std::string message = "too many stops: " + std::to_string(kMaxStops + 1) + " (at most " +
                              std::to_string(kMaxStops) + ")";
  for (const std::string& text : {over, "name\t" + over + "\n"}) {
    try {
      ParseStopsLine(text);
      ADD_FAILURE() << "more than the cap read";
    } catch (const StopsError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  // The recipe check holds for stops made some other way too.
  PaletteRecipe recipe;
  recipe.stops.assign(kMaxStops + 1, ColourStop{0.5, 0});
  try {
    MakePalette(recipe, 16);
    ADD_FAILURE() << "more than the cap made";
  } catch (const StopsError& e) {
    EXPECT_EQ(std::string(e.what()), message);
  }
  recipe.stops.resize(kMaxStops);
  EXPECT_EQ(MakePalette(recipe, 16), Words(16, 0));
}

// The stops line is NAME, a tab and the stops: a second tab is no part of either, and the
// stops after it are not silently taken for the whole.
TEST(StopPaletteTest, StopsLineHasOneTab) {
  EXPECT_EQ(ParseStopsLine("grey\t#000000,#ffffff\r\n"), ParseStops("#000000,#ffffff"));
  EXPECT_EQ(ParseStopsLine("\t#000000,#ffffff"), ParseStops("#000000,#ffffff"));
  EXPECT_EQ(ParseStopsLine("#000000,#ffffff\n"), ParseStops("#000000,#ffffff"));
  for (const char* text : {"grey\t#000000,#ffffff\t#ff0000,#00ff00", "grey\t#000000,\t#ffffff",
                           "grey\t#000000,#ffffff\t", "a\tb\t#000000,#ffffff"}) {
    try {
      ParseStopsLine(text);
      ADD_FAILURE() << text;
    } catch (const StopsError& e) {
      EXPECT_EQ(std::string(e.what()),
                "a second tab: a line is a name, a tab and the stops, with no tab among them")
          << text;
    }
  }
}

// What FormatStops writes, ParseStops must read back: a position that is no number or lies
// outside 0..1 is refused rather than written as text that reads as another stop or not at all.
TEST(StopPaletteTest, FormatStopsRefusesPositionsItCannotWrite) {
  EXPECT_EQ(FormatStops(std::vector<ColourStop>{{-0.0, 0x102030}, {1e-310, 0}, {1, 0xFFFFFF}}),
            "#102030@0,#000000@0,#ffffff@1");
  const struct {
    double position;
    const char* message;
  } bad[] = {
      {std::numeric_limits<double>::quiet_NaN(), "stop 2: position nan is outside 0..1"},
      {-1e-7, "stop 2: position -1e-07 is outside 0..1"},
      {1.5, "stop 2: position 1.5 is outside 0..1"},
      {1e300, "stop 2: position 1e+300 is outside 0..1"},
      {std::numeric_limits<double>::infinity(), "stop 2: position inf is outside 0..1"},
  };
  for (const auto& b : bad) {
    try {
      FormatStops(std::vector<ColourStop>{{0, 0}, {b.position, 0}});
      ADD_FAILURE() << b.position;
    } catch (const StopsError& e) {
      EXPECT_EQ(std::string(e.what()), b.message) << b.position;
    }
  }
}

TEST(StopPaletteTest, RecipesThatCannotBeMadeAreRefused) {
  PaletteRecipe recipe = Recipe("#000000,#ffffff");
  recipe.classes = 1;
  EXPECT_THROW(MakePalette(recipe, 16), StopsError);
  recipe.classes = 0;
  recipe.stops = {{0.5, 0}, {0.25, 0xFFFFFF}};
  EXPECT_THROW(MakePalette(recipe, 16), StopsError);
  recipe.stops = {{0, 0}};
  EXPECT_THROW(MakePalette(recipe, 16), StopsError);
}

}  // namespace
}  // namespace tesmo
