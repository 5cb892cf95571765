// SPDX-License-Identifier: MIT
#include "tools/ColourMaps.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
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
      // ColorBrewer's Blues from (247, 251, 255) to (8, 48, 107); Set1's nine classes as
      // listed, red first and grey last.
      {"Blues", 0, 0xF7FBFF},
      {"Blues", 255, 0x08306B},
      {"Set1", 0, 0xE41A1C},
      {"Set1", 8, 0x999999},
      {"tab10", 0, 0x1F77B4},
      // glasbey's first colour is 0.843137 = 215 / 255, where colorcet's "#d60000" truncates.
      {"glasbey", 0, 0xD70000},
      // GMT's SCM/batlow nodes 0 and 255 (1/25/89, 250/204/250); SCM/broc's hinge at 0 lies
      // between words 127 and 128, which GMT interpolates: 233.67/237.67/236.33 and
      // 235.33/238.33/235.67 rounded.
      {"batlow", 0, 0x011959},
      {"batlow", 255, 0xFACCFA},
      {"broc", 127, 0xEAEEEC},
      {"broc", 128, 0xEBEEEC},
      // SCM/oleron's hard hinge: sea below, land above.
      {"oleron", 127, 0xE5F2FF},
      {"oleron", 128, 0x1B4C00},
      // A cyclic table's end is its start, as GMT wraps it.
      {"romaO", 255, 0x733957},
      // cmocean/gray.cpt's slices 0 and 255.
      {"cmocean_gray", 0, 0x000000},
      {"cmocean_gray", 255, 0xFFFFFD},
      {"batlowS", 99, 0x0A285C},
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
  // 256 entries but for these.
  const std::map<std::string_view, std::size_t> lengths{
      {"twilight", 510}, {"twilight_shifted", 510},
      {"Set1", 9},       {"Set2", 8},
      {"Set3", 12},      {"Paired", 12},
      {"Dark2", 8},      {"Accent", 8},
      {"Pastel1", 9},    {"Pastel2", 8},
      {"tab10", 10},     {"tab20", 20},
      {"tab20b", 20},    {"tab20c", 20},
      {"batlowS", 100}};
  for (const ColourMap& map : ColourMaps()) {
    const auto it = lengths.find(map.name);
    const bool categorical = map.source == "SCM" && map.folder == kQualitativeFolder;
    EXPECT_EQ(map.words.size(), it != lengths.end() ? it->second
                                : categorical       ? 100u
                                                    : 256u)
        << map.name;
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
    if (ColourMapClasses(map) > 0) continue;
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
  const ColourMap map{"Test", "test", "test", table, "test", nullptr};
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

// A qualitative map of K colours is K equal runs at any length: word i is colour
// floor(i * K / n).
TEST(ColourMapsTest, QualitativeMapsAreEqualRunsOfTheirColours) {
  const std::uint32_t table[] = {0x000001, 0x000002, 0x000003};
  const ColourMap map{kQualitativeFolder, "test", "test", table, "test", nullptr};
  EXPECT_EQ(ColourMapClasses(map), 3);
  const struct {
    int n;
    Words want;
  } cases[] = {
      {0, {}},
      {1, {1}},
      {2, {1, 2}},
      {3, {1, 2, 3}},
      {4, {1, 1, 2, 3}},
      {7, {1, 1, 1, 2, 2, 3, 3}},
      {9, {1, 1, 1, 2, 2, 2, 3, 3, 3}},
  };
  for (const auto& c : cases) EXPECT_EQ(SampleColourMap(map, c.n), c.want) << c.n;

  for (const ColourMap& m : ColourMaps()) {
    if (m.folder != kQualitativeFolder) {
      EXPECT_EQ(ColourMapClasses(m), 0) << m.name;
      continue;
    }
    SCOPED_TRACE(m.name);
    const std::size_t k = m.words.size();
    EXPECT_EQ(ColourMapClasses(m), static_cast<int>(k));
    for (const int n : {static_cast<int>(k), 1024}) {
      const Words words = SampleColourMap(m, n);
      ASSERT_EQ(words.size(), static_cast<std::size_t>(n));
      for (std::size_t i = 0; i < words.size(); ++i) {
        ASSERT_EQ(words[i], m.words[i * k / words.size()]) << n << " " << i;
      }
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
  EXPECT_EQ(ColourMapFolders(), (std::vector<std::string_view>{
                                    "Sequential", "Diverging", "Cyclic", "Rainbow", "Isoluminant",
                                    "Multi-sequential", "Qualitative", "Classic"}));
  const struct {
    std::string_view folder;
    int count;
    std::vector<std::string_view> names;
  } expected[] = {
      {"Sequential", 76, {"viridis",      "plasma",   "inferno", "magma", "cividis", "Blues",
                          "YlOrRd",       "fire",     "bmy",     "kbc",   "bgy",     "CET_L12",
                          "CET_L17",      "CET_CBL1", "batlow",  "grayC", "turku",   "thermal",
                          "cmocean_gray", "oxy",      "rain"}},
      {"Diverging",
       39,
       {"coolwarm", "bwr", "seismic", "BrBG", "RdBu", "Spectral", "PiYG", "bkr", "CET_D1A",
        "CET_CBD1", "vik", "broc", "vanimo", "balance", "tarn"}},
      {"Cyclic", 17, {"twilight", "twilight_shifted", "CET_C2", "romaO", "vikO", "phase"}},
      {"Rainbow", 6, {"turbo", "CET_R3", "rainbow", "nipy_spectral"}},
      {"Isoluminant", 5, {"CET_I1"}},
      {"Multi-sequential", 4, {"oleron", "bukavu", "fes", "topo"}},
      {"Qualitative",
       36,
       {"Set1", "Pastel2", "tab10", "tab20c", "glasbey", "glasbey_hv", "batlowS", "turkuS"}},
      {"Classic",
       20,
       {"gray", "hot", "cool", "copper", "bone", "spring", "summer", "autumn", "winter", "jet",
        "hsv", "afmhot", "cubehelix"}},
  };
  std::size_t total = 0;
  for (const auto& e : expected) {
    SCOPED_TRACE(e.folder);
    for (const std::string_view name : e.names) {
      EXPECT_EQ(Map(name).folder, e.folder) << name;
    }
    EXPECT_EQ(BuildColourMapFolder(e.folder, 4).Height(), e.count);
    total += static_cast<std::size_t>(e.count);
  }
  EXPECT_EQ(ColourMaps().size(), total);
  EXPECT_GE(total, 200u);
  // The demo and the embedding sample open the first palette of Classic: a black-to-white
  // ramp.
  EXPECT_EQ(BuildColourMapFolder("Classic", 2).Row(0)[1], 0xFFFFFFu);

  // Unique ignoring case too: a names file is matched by people, not only by programs.
  std::set<std::string> names;
  std::set<std::string_view> closedFolders;
  std::string_view folder;
  for (const ColourMap& map : ColourMaps()) {
    std::string folded(map.name);
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(names.insert(folded).second) << "twice: " << map.name;
    EXPECT_EQ(FindColourMap(map.name), &map);
    EXPECT_TRUE(map.source == "matplotlib" || map.source == "colorcet" || map.source == "SCM" ||
                map.source == "cmocean")
        << map.name;
    ASSERT_NE(map.about, nullptr) << map.name;
    EXPECT_FALSE(map.origin.empty()) << map.name;
    if (map.folder != folder) {
      EXPECT_TRUE(closedFolders.insert(folder).second) << "split folder: " << map.folder;
      EXPECT_EQ(closedFolders.count(map.folder), 0u) << "split folder: " << map.folder;
      folder = map.folder;
    }
  }
  EXPECT_EQ(FindColourMap("Viridis"), nullptr);
  EXPECT_EQ(FindColourMap("rdbu"), nullptr);
  // The later package's map of a taken name carries the package's name.
  EXPECT_EQ(Map("cmocean_gray").origin, "cmocean/gray");
  EXPECT_EQ(Map("gray").source, "matplotlib");
  EXPECT_EQ(Map("CET_L12").origin, "linear_blue_95_50_c20");
  EXPECT_EQ(FindColourMap("blues"), nullptr);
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
  EXPECT_EQ(ColourMapNamesFile("Rainbow"),
            "turbo\nCET_R1\nCET_R2\nCET_R3\nrainbow\nnipy_spectral\n");
  EXPECT_EQ(ColourMapNamesFile("Multi-sequential"), "oleron\nbukavu\nfes\ntopo\n");
  EXPECT_EQ(BuildColourMapFolder("Nonesuch", 8).Height(), 0);
  EXPECT_EQ(ColourMapNamesFile("Nonesuch"), "");
  EXPECT_TRUE(BuildColourMapFolder("Classic", 0).Empty());
}

// The palette list tells where a catalogue palette comes from: only while its name and words
// are the catalogue's at its length.
TEST(ColourMapsTest, CatalogueInfoOfCataloguePalettesOnly) {
  const struct {
    std::string_view name;
    std::string_view kind, source, licence, citation;
    int classes;
  } hits[] = {
      {"viridis", "Sequential", "matplotlib 3.6.3", "CC0 1.0", "", 0},
      {"RdBu", "Diverging", "ColorBrewer", "Apache-2.0", "Brewer, C. A.", 0},
      {"Set1", "Qualitative", "ColorBrewer", "Apache-2.0", "Brewer, C. A.", 9},
      {"tab20", "Qualitative", "matplotlib", "matplotlib licence", "", 20},
      {"glasbey", "Qualitative", "colorcet", "CC-BY-4.0", "Glasbey, C.", 256},
      {"CET_L17", "Sequential", "colorcet", "CC-BY-4.0", "Kovesi, P. (2015)", 0},
      {"batlow", "Sequential", "Scientific colour maps 7.0.1", "MIT", "doi:10.5281/zenodo.1243862",
       0},
      {"batlowS", "Qualitative", "Fabio Crameri", "MIT", "Nature Communications 11, 5444", 100},
      {"oleron", "Multi-sequential", "GMT 6.4.0", "MIT", "Crameri, F. (2018)", 0},
      {"cmocean_gray", "Sequential", "cmocean", "MIT", "Oceanography 29(3)", 0},
      {"gray", "Classic", "matplotlib", "matplotlib licence", "", 0},
  };
  for (const auto& h : hits) {
    SCOPED_TRACE(h.name);
    for (const int n : {1, 7, 256, 1024}) {
      const std::optional<CatalogueInfo> info =
          FindCatalogueInfo(h.name, SampleColourMap(Map(h.name), n));
      ASSERT_TRUE(info.has_value()) << n;
      EXPECT_EQ(info->kind, h.kind);
      EXPECT_NE(info->source.find(h.source), std::string::npos) << info->source;
      EXPECT_NE(info->licence.find(h.licence), std::string::npos) << info->licence;
      if (h.citation.empty()) {
        EXPECT_EQ(info->citation, "");
      } else {
        EXPECT_NE(info->citation.find(h.citation), std::string::npos) << info->citation;
      }
      EXPECT_EQ(info->classes, h.classes);
    }
  }
  // Every map is found at its own length; the top byte is no part of the colour.
  for (const ColourMap& map : ColourMaps()) {
    Words words(map.words.begin(), map.words.end());
    for (std::uint32_t& w : words) w |= 0xFF000000u;
    EXPECT_TRUE(FindCatalogueInfo(map.name, words).has_value()) << map.name;
  }

  Words edited = SampleColourMap(Map("viridis"), 64);
  edited[10] ^= 1;
  const struct {
    std::string_view name;
    Words words;
  } misses[] = {
      {"Viridis", SampleColourMap(Map("viridis"), 64)},     // renamed (case)
      {"my viridis", SampleColourMap(Map("viridis"), 64)},  // renamed
      {"viridis", edited},                                  // one channel edited
      {"viridis", SampleColourMap(Map("magma"), 64)},       // another map's words
      {"viridis", {}},
      {"", SampleColourMap(Map("viridis"), 64)},
      // Set1 at 9 words is not Set1 at 18 words squeezed into 9.
      {"Set1",
       [] {
         Words w = SampleColourMap(Map("Set1"), 18);
         w.resize(9);
         return w;
       }()},
  };
  for (const auto& m : misses) {
    EXPECT_FALSE(FindCatalogueInfo(m.name, m.words).has_value()) << m.name;
  }
}

}  // namespace
}  // namespace tesmo
