#include "tools/ColourMaps.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "palette/ColourWord.h"

namespace tesmo {
namespace {

using Words = std::vector<std::uint32_t>;

std::string Show(std::uint32_t w) {
  char text[32];
  std::snprintf(text, sizeof text, "(%d, %d, %d)", RedOf(w), GreenOf(w), BlueOf(w));
  return text;
}

const ColourMap& Map(std::string_view name) {
  const ColourMap* map = FindColourMap(name);
  EXPECT_NE(map, nullptr) << name;
  static const ColourMap kMissing{};
  return map != nullptr ? *map : kMissing;
}

// Entries of the published float tables, each channel times 255 rounded to nearest.
TEST(ColourMapsTest, TablesHoldThePublishedColours) {
  const struct {
    std::string_view map;
    int index;
    std::uint32_t want;
  } cases[] = {
      // matplotlib's _viridis_data etc., first and last rows: viridis (0.267004, 0.004874,
      // 0.329415) .. (0.993248, 0.906157, 0.143936).
      {"viridis", 0, 0x440154},
      {"viridis", 255, 0xFDE725},
      {"plasma", 0, 0x0D0887},
      {"plasma", 255, 0xF0F921},
      {"inferno", 0, 0x000004},
      {"inferno", 255, 0xFCFFA4},
      {"magma", 0, 0x000004},
      {"magma", 255, 0xFCFDBF},
      {"cividis", 0, 0x00224E},
      {"cividis", 255, 0xFEE838},
      // Mikhailov's turbo table: (0.18995, 0.07176, 0.23217) .. (0.4796, 0.01583, 0.01055),
      // where the old polynomial fit was some thirty levels off.
      {"turbo", 0, 0x30123B},
      {"turbo", 255, 0x7A0403},
      // Moreland's cool-warm end colours (59, 76, 192) and (180, 4, 38).
      {"coolwarm", 0, 0x3B4CC0},
      {"coolwarm", 255, 0xB40426},
      // ColorBrewer RdBu's outer classes (103, 0, 31) and (5, 48, 97).
      {"RdBu", 0, 0x67001F},
      {"RdBu", 255, 0x053061},
      {"jet", 0, 0x000080},
      {"jet", 255, 0x800000},
      {"hot", 255, 0xFFFFFF},
      {"hsv", 0, 0xFF0000},
      // colorcet: fire (linear_kryw_0_100_c71) runs black to white; CET_L17 from
      // (0.99986, 1, 1) to (0, 0.16539, 0.65755); CET_CBL1 starts at 0.066 grey, which is
      // 17 rounded (truncating would give 16).
      {"fire", 0, 0x000000},
      {"fire", 255, 0xFFFFFF},
      {"CET_L17", 0, 0xFFFFFF},
      {"CET_L17", 255, 0x002AA8},
      {"CET_CBL1", 0, 0x111111},
      {"bkr", 0, 0x1981FA},
      // Channels exactly halfway go to the even level, as Python's round(v * 255) does:
      // seismic starts at blue 0.3 (76.5), summer's third green is 128.5, jet's 35th 8.5.
      {"seismic", 0, 0x00004C},
      {"summer", 2, 0x028066},
      {"jet", 34, 0x0008FF},
  };
  for (const auto& c : cases) {
    const ColourMap& map = Map(c.map);
    ASSERT_GT(static_cast<int>(map.words.size()), c.index) << c.map;
    EXPECT_EQ(map.words[c.index], c.want) << c.map << "[" << c.index << "] is "
                                          << Show(map.words[c.index]) << ", want " << Show(c.want);
  }
}

TEST(ColourMapsTest, GreyRampHitsEveryLevel) {
  const Words ramp = SampleColourMap(Map("gray"), 256);
  ASSERT_EQ(ramp.size(), 256u);
  for (std::uint32_t i = 0; i < 256; ++i) EXPECT_EQ(ramp[i], i * 0x010101u) << i;
}

TEST(ColourMapsTest, TablesHaveThePackagesLengths) {
  for (const ColourMap& map : ColourMaps()) {
    const bool twilight = map.name == "twilight" || map.name == "twilight_shifted";
    EXPECT_EQ(map.words.size(), twilight ? 510u : 256u) << map.name;
    for (const std::uint32_t w : map.words) ASSERT_EQ(w & ~kRgbMask, 0u) << map.name;
  }
  // matplotlib makes twilight_shifted from twilight: turned by half and reversed.
  const ColourMap& twilight = Map("twilight");
  Words shifted(twilight.words.begin() + 255, twilight.words.end());
  shifted.insert(shifted.end(), twilight.words.begin(), twilight.words.begin() + 255);
  std::reverse(shifted.begin(), shifted.end());
  EXPECT_TRUE(std::ranges::equal(Map("twilight_shifted").words, shifted));
}

TEST(ColourMapsTest, AtTheTablesLengthEveryWordIsTheTableEntry) {
  for (const ColourMap& map : ColourMaps()) {
    const Words words = SampleColourMap(map, static_cast<int>(map.words.size()));
    EXPECT_TRUE(std::ranges::equal(words, map.words)) << map.name;
  }
}

// A word halfway between two entries is their channel-wise mean, halves rounded up; every
// other word of 2L - 1 is an entry.
TEST(ColourMapsTest, BetweenEntriesTheChannelsAreInterpolated) {
  const auto mean = [](std::uint32_t a, std::uint32_t b) {
    return MakeColourWord((RedOf(a) + RedOf(b) + 1) / 2, (GreenOf(a) + GreenOf(b) + 1) / 2,
                          (BlueOf(a) + BlueOf(b) + 1) / 2);
  };
  for (const ColourMap& map : ColourMaps()) {
    SCOPED_TRACE(map.name);
    const std::size_t l = map.words.size();
    const Words words = SampleColourMap(map, static_cast<int>(2 * l - 1));
    ASSERT_EQ(words.size(), 2 * l - 1);
    for (std::size_t j = 0; j + 1 < l; ++j) {
      ASSERT_EQ(words[2 * j], map.words[j]) << j;
      ASSERT_EQ(words[2 * j + 1], mean(map.words[j], map.words[j + 1])) << j;
    }
    EXPECT_EQ(words.back(), map.words.back());
  }
}

TEST(ColourMapsTest, LinearInterpolationOfASmallTable) {
  const std::uint32_t table[] = {0x000000, 0xFF0A01, 0x00140A};
  const ColourMap map{"Test", "test", "test", table};
  const struct {
    int n;
    Words want;
  } cases[] = {
      {-1, {}},
      {0, {}},
      {1, {0x000000}},
      {2, {0x000000, 0x00140A}},
      {3, {0x000000, 0xFF0A01, 0x00140A}},
      // Quarter steps: 255 / 2 = 127.5 and 1 / 2 rounded up; 10 / 2 and 11 / 2 = 5.5 up.
      {5, {0x000000, 0x800501, 0xFF0A01, 0x800F06, 0x00140A}},
      // Two thirds of the first gap (170, 6.67, 0.67), a third of the second (170, 13.33, 4).
      {4, {0x000000, 0xAA0701, 0xAA0D04, 0x00140A}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    const Words got = SampleColourMap(map, c.n);
    ASSERT_EQ(got.size(), c.want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i], c.want[i]) << i << ": " << Show(got[i]) << " want " << Show(c.want[i]);
    }
  }
}

TEST(ColourMapsTest, LongPalettesKeepBothEnds) {
  for (const int n : {7, 1000, 1024, kMaxPaletteSize}) {
    const Words words = SampleColourMap(Map("turbo"), n);
    ASSERT_EQ(words.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(words.front(), 0x30123Bu);
    EXPECT_EQ(words.back(), 0x7A0403u);
  }
}

TEST(ColourMapsTest, MapsAreGroupedByKindUnderThePackagesNames) {
  EXPECT_EQ(ColourMapFolders(),
            (std::vector<std::string_view>{"Sequential", "Diverging", "Cyclic", "Rainbow",
                                           "Isoluminant", "Classic"}));
  const struct {
    std::string_view folder;
    std::vector<std::string_view> names;
  } expected[] = {
      {"Sequential",
       {"viridis", "plasma", "inferno", "magma", "cividis", "fire", "bmy", "kbc", "bgy", "CET_L17",
        "CET_CBL1"}},
      {"Diverging", {"bkr", "CET_D1A", "CET_CBD1"}},
      {"Cyclic", {"twilight", "twilight_shifted", "CET_C2"}},
      {"Rainbow", {"turbo", "CET_R3"}},
      {"Isoluminant", {"CET_I1"}},
      {"Classic",
       {"gray", "hot", "cool", "copper", "bone", "spring", "summer", "autumn", "winter", "jet",
        "hsv", "coolwarm", "bwr", "seismic", "RdBu", "Spectral", "PiYG"}},
  };
  for (const auto& e : expected) {
    for (const std::string_view name : e.names) {
      EXPECT_EQ(Map(name).folder, e.folder) << name;
    }
  }
  // The demo and the embedding sample open the first palette of Classic: a black-to-white
  // ramp.
  EXPECT_EQ(BuildColourMapFolder("Classic", 2).Row(0)[1], 0xFFFFFFu);

  std::set<std::string_view> names;
  std::set<std::string_view> closedFolders;
  std::string_view folder;
  for (const ColourMap& map : ColourMaps()) {
    EXPECT_TRUE(names.insert(map.name).second) << "twice: " << map.name;
    EXPECT_EQ(FindColourMap(map.name), &map);
    EXPECT_TRUE(map.source == "matplotlib" || map.source == "colorcet") << map.name;
    if (map.folder != folder) {
      EXPECT_TRUE(closedFolders.insert(folder).second) << "split folder: " << map.folder;
      EXPECT_EQ(closedFolders.count(map.folder), 0u) << "split folder: " << map.folder;
      folder = map.folder;
    }
  }
  EXPECT_EQ(FindColourMap("Viridis"), nullptr);
  EXPECT_EQ(FindColourMap("rdbu"), nullptr);
  EXPECT_EQ(FindColourMap("nonesuch"), nullptr);
}

TEST(ColourMapsTest, FolderHasOneRowPerMapAndANameLinePerRow) {
  for (const std::string_view folder : ColourMapFolders()) {
    SCOPED_TRACE(folder);
    const Bitmap bitmap = BuildColourMapFolder(folder, 33);
    std::vector<const ColourMap*> maps;
    for (const ColourMap& map : ColourMaps()) {
      if (map.folder == folder) maps.push_back(&map);
    }
    ASSERT_EQ(bitmap.Width(), 33);
    ASSERT_EQ(bitmap.Height(), static_cast<int>(maps.size()));
    std::string names;
    for (int r = 0; r < bitmap.Height(); ++r) {
      EXPECT_TRUE(std::ranges::equal(SampleColourMap(*maps[r], 33), bitmap.Row(r)))
          << maps[r]->name;
      names += std::string(maps[r]->name) + "\n";
    }
    EXPECT_EQ(ColourMapNamesFile(folder), names);
  }
  EXPECT_EQ(ColourMapNamesFile("Rainbow"), "turbo\nCET_R1\nCET_R2\nCET_R3\n");
  EXPECT_EQ(BuildColourMapFolder("Nonesuch", 8).Height(), 0);
  EXPECT_EQ(ColourMapNamesFile("Nonesuch"), "");
  EXPECT_TRUE(BuildColourMapFolder("Classic", 0).Empty());
}

}  // namespace
}  // namespace tesmo
