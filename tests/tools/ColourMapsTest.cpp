#include "tools/ColourMaps.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "palette/ColourWord.h"

namespace tesmo {
namespace {

struct Rgb {
  int r, g, b;
};

std::string Show(std::uint32_t w) {
  char text[32];
  std::snprintf(text, sizeof text, "(%d, %d, %d)", RedOf(w), GreenOf(w), BlueOf(w));
  return text;
}

const ColourMap& Map(std::string_view name) {
  const ColourMap* map = FindColourMap(name);
  EXPECT_NE(map, nullptr) << name;
  static const ColourMap kMissing{"", "", [](double) { return UnitRgb{}; }};
  return map != nullptr ? *map : kMissing;
}

TEST(ColourMapsTest, ExactValuesOfTheDefinedMaps) {
  const struct {
    std::string_view map;
    double t;
    Rgb want;
  } cases[] = {
      {"grey", 0, {0, 0, 0}},
      {"grey", 0.25, {64, 64, 64}},
      {"grey", 1, {255, 255, 255}},
      {"hot", 0, {0, 0, 0}},
      {"hot", 0.25, {170, 0, 0}},
      {"hot", 0.375, {255, 0, 0}},
      {"hot", 0.5, {255, 85, 0}},
      {"hot", 0.75, {255, 255, 0}},
      {"hot", 0.8125, {255, 255, 64}},
      {"hot", 1, {255, 255, 255}},
      {"hsv", 0, {255, 0, 0}},
      {"hsv", 0.125, {255, 191, 0}},
      {"hsv", 0.5, {0, 255, 255}},
      {"hsv", 0.625, {0, 64, 255}},
      {"hsv", 1, {255, 0, 0}},
      {"cool", 0, {0, 255, 255}},
      {"cool", 1, {255, 0, 255}},
      {"jet", 0.375, {0, 255, 255}},
      {"jet", 0.625, {255, 255, 0}},
      {"bwr", 0.5, {255, 255, 255}},
      // Moreland's published cool-warm table: both ends and the grey middle.
      {"coolwarm", 0, {59, 76, 192}},
      {"coolwarm", 0.5, {221, 221, 221}},
      {"coolwarm", 1, {180, 4, 38}},
  };
  for (const auto& c : cases) {
    const std::uint32_t want = MakeColourWord(c.want.r, c.want.g, c.want.b);
    EXPECT_EQ(ColourMapAt(Map(c.map), c.t), want)
        << c.map << " at " << c.t << " is " << Show(ColourMapAt(Map(c.map), c.t));
  }
}

TEST(ColourMapsTest, GreyRampHitsEveryLevel) {
  const std::vector<std::uint32_t> ramp = SampleColourMap(Map("grey"), 256);
  ASSERT_EQ(ramp.size(), 256u);
  for (std::uint32_t i = 0; i < 256; ++i) EXPECT_EQ(ramp[i], i * 0x010101u) << i;
}

TEST(ColourMapsTest, ParametersOutsideTheRangeAreClamped) {
  const ColourMap& hot = Map("hot");
  EXPECT_EQ(ColourMapAt(hot, -3), ColourMapAt(hot, 0));
  EXPECT_EQ(ColourMapAt(hot, 7), ColourMapAt(hot, 1));
  EXPECT_EQ(ColourMapAt(hot, std::numeric_limits<double>::quiet_NaN()), ColourMapAt(hot, 0));
}

TEST(ColourMapsTest, CubehelixGoesFromBlackToWhiteGettingBrighter) {
  const std::vector<std::uint32_t> s = SampleColourMap(Map("cubehelix"), 256);
  ASSERT_EQ(s.size(), 256u);
  EXPECT_EQ(s.front(), 0u);
  EXPECT_EQ(s.back(), 0xFFFFFFu);
  // The brightness weights the scheme is built on; a step of 1/255 in t raises it by one
  // level, well above the rounding of the three channels.
  const auto brightness = [](std::uint32_t w) {
    return 0.3 * RedOf(w) + 0.59 * GreenOf(w) + 0.11 * BlueOf(w);
  };
  for (std::size_t i = 1; i < s.size(); ++i) {
    EXPECT_GT(brightness(s[i]), brightness(s[i - 1])) << "at " << i << ": " << Show(s[i]);
  }
  // And it is a colour map, not a grey ramp.
  EXPECT_NE(s[128], 0x808080u);
}

TEST(ColourMapsTest, FittedMapsEndAtThePublishedColours) {
  // End colours of the reference tables: the matplotlib data of van der Walt and Smith, and
  // Mikhailov's turbo table, whose polynomial is known to stray at the dark ends.
  const struct {
    std::string_view map;
    Rgb first, last;
    int tolerance;
  } cases[] = {
      {"viridis", {68, 1, 84}, {253, 231, 37}, 6}, {"plasma", {13, 8, 135}, {240, 249, 33}, 6},
      {"magma", {0, 0, 4}, {252, 253, 191}, 6},    {"inferno", {0, 0, 4}, {252, 255, 164}, 6},
      {"turbo", {48, 18, 59}, {122, 4, 3}, 35},
  };
  for (const auto& c : cases) {
    for (const auto& [t, want] : {std::pair{0.0, c.first}, std::pair{1.0, c.last}}) {
      const std::uint32_t got = ColourMapAt(Map(c.map), t);
      SCOPED_TRACE(std::string(c.map) + " at " + std::to_string(t) + " is " + Show(got));
      EXPECT_NEAR(RedOf(got), want.r, c.tolerance);
      EXPECT_NEAR(GreenOf(got), want.g, c.tolerance);
      EXPECT_NEAR(BlueOf(got), want.b, c.tolerance);
    }
  }
}

TEST(ColourMapsTest, SamplingCoversBothEnds) {
  const ColourMap& map = Map("viridis");
  const struct {
    int n;
    std::size_t size;
  } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {7, 7}, {1024, 1024}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    const std::vector<std::uint32_t> s = SampleColourMap(map, c.n);
    ASSERT_EQ(s.size(), c.size);
    if (s.empty()) continue;
    EXPECT_EQ(s.front(), ColourMapAt(map, 0));
    if (c.n > 1) {
      EXPECT_EQ(s.back(), ColourMapAt(map, 1));
    }
  }
  EXPECT_EQ(SampleColourMap(map, 5)[2], ColourMapAt(map, 0.5));
}

TEST(ColourMapsTest, EveryMapGivesCleanWords) {
  for (const ColourMap& map : ColourMaps()) {
    for (const std::uint32_t w : SampleColourMap(map, 257)) {
      ASSERT_EQ(w & ~kRgbMask, 0u) << map.name;
    }
  }
}

TEST(ColourMapsTest, TableKeepsFoldersTogetherAndNamesUnique) {
  EXPECT_EQ(ColourMapFolders(),
            (std::vector<std::string_view>{"Classic", "Perceptual", "Diverging"}));
  std::set<std::string_view> names;
  std::set<std::string_view> closedFolders;
  std::string_view folder;
  for (const ColourMap& map : ColourMaps()) {
    EXPECT_TRUE(names.insert(map.name).second) << "twice: " << map.name;
    EXPECT_EQ(FindColourMap(map.name), &map);
    if (map.folder != folder) {
      EXPECT_TRUE(closedFolders.insert(folder).second) << "split folder: " << map.folder;
      EXPECT_EQ(closedFolders.count(map.folder), 0u) << "split folder: " << map.folder;
      folder = map.folder;
    }
  }
  EXPECT_EQ(FindColourMap("Viridis"), nullptr);
  EXPECT_EQ(FindColourMap("nonesuch"), nullptr);
}

TEST(ColourMapsTest, FolderHasOneRowPerMapInTableOrder) {
  for (const std::string_view folder : ColourMapFolders()) {
    SCOPED_TRACE(folder);
    const Bitmap bitmap = BuildColourMapFolder(folder, 33);
    std::vector<const ColourMap*> maps;
    for (const ColourMap& map : ColourMaps()) {
      if (map.folder == folder) maps.push_back(&map);
    }
    ASSERT_EQ(bitmap.Width(), 33);
    ASSERT_EQ(bitmap.Height(), static_cast<int>(maps.size()));
    for (int r = 0; r < bitmap.Height(); ++r) {
      const std::vector<std::uint32_t> want = SampleColourMap(*maps[r], 33);
      EXPECT_TRUE(std::equal(want.begin(), want.end(), bitmap.Row(r).begin())) << maps[r]->name;
    }
  }
  EXPECT_EQ(BuildColourMapFolder("Nonesuch", 8).Height(), 0);
  EXPECT_TRUE(BuildColourMapFolder("Classic", 0).Empty());
}

}  // namespace
}  // namespace tesmo
