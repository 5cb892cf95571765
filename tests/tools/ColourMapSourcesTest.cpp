// SPDX-License-Identifier: MIT
// Every catalogue map against the package it was taken from, at the table's length: GMT for
// the Scientific Colour Maps and cmocean tables, matplotlib and colorcet through Debian's
// python3. Each comparison runs the package itself when it is installed and is skipped
// otherwise; what GMT gave when the tables were made is checked everywhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/TestPlatform.h"
#include "tests/tools/GmtColourMapsExpected.h"
#include "tools/ColourMaps.h"

namespace tesmo {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::uint32_t>;

bool IsGmtTable(const ColourMap& map) {
  return map.source == "SCM" || map.source == "cmocean";
}

// A directory of its own under the system's temporary directory, removed afterwards.
class TempDir {
 public:
  TempDir() : path_(testing::MakeTemporaryDirectory("colour-map-sources-")) {}
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

int Shell(const std::string& command) {
  return std::system(command.c_str());
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The pixels of row 0 of a binary PPM (P6) or PGM (P5), as words; empty when it is neither.
Words ReadNetpbmRow(const std::string& data) {
  std::istringstream in(data);
  std::string magic;
  in >> magic;
  int values[3] = {};
  for (int& v : values) {
    while (in >> std::ws && in.peek() == '#') in.ignore(1 << 20, '\n');
    in >> v;
  }
  in.get();
  const int depth = magic == "P6" ? 3 : magic == "P5" ? 1 : 0;
  if (depth == 0 || values[2] != 255 || !in) return {};
  Words row;
  for (int x = 0; x < values[0]; ++x) {
    std::uint32_t w = 0;
    char c[3] = {};
    in.read(c, depth);
    for (int k = 0; k < 3; ++k) w = w << 8 | static_cast<unsigned char>(c[depth == 3 ? k : 0]);
    row.push_back(w);
  }
  return in ? row : Words{};
}

std::uint64_t Fnv1a(const std::span<const std::uint32_t> words) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (const std::uint32_t w : words) {
    for (int b = 0; b < 4; ++b) {
      h = (h ^ ((w >> (8 * b)) & 0xFFu)) * 0x100000001B3ull;
    }
  }
  return h;
}

// The data lines of a GMT table, split into fields: no comments, no B, F and N lines.
std::vector<std::vector<std::string>> CptLines(const fs::path& path) {
  std::vector<std::vector<std::string>> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::vector<std::string> f;
    for (std::string s; fields >> s;) f.push_back(s);
    if (f.empty() || f[0][0] == '#' || f[0] == "B" || f[0] == "F" || f[0] == "N") continue;
    lines.push_back(f);
  }
  return lines;
}

// What GMT gave when the tables were made, for machines without GMT.
TEST(ColourMapSourcesTest, GmtTablesAreWhatGmtGaveWhenTheyWereMade) {
  std::map<std::string_view, const GmtExpected*> expected;
  for (const GmtExpected& e : kGmtExpected) expected.emplace(e.table, &e);
  int gmtTables = 0;
  for (const ColourMap& map : ColourMaps()) {
    if (!IsGmtTable(map)) continue;
    SCOPED_TRACE(map.origin);
    ++gmtTables;
    const auto it = expected.find(map.origin);
    ASSERT_NE(it, expected.end());
    const GmtExpected& e = *it->second;
    const Words words = SampleColourMap(map, e.length);
    ASSERT_EQ(words.size(), static_cast<std::size_t>(e.length));
    EXPECT_EQ(words.front(), e.first);
    EXPECT_EQ(words[words.size() / 2], e.middle);
    EXPECT_EQ(words.back(), e.last);
    EXPECT_EQ(Fnv1a(words), e.fnv1a);
  }
  EXPECT_EQ(gmtTables, static_cast<int>(std::size(kGmtExpected)));
  EXPECT_EQ(gmtTables, 51 + 22);
}

// GMT itself: grdimage colours a grid of the table's length evenly spaced over the table's
// range, and makecpt lists a categorical table's colours.
TEST(ColourMapSourcesTest, GmtTablesAreWhatGmtGives) {
  if (Shell("command -v gmt >/dev/null 2>&1") != 0) GTEST_SKIP() << "gmt is not installed";
  const TempDir tmp;
  ASSERT_FALSE(tmp.Path().empty());
  std::string share;
  {
    FILE* pipe = popen("gmt --show-sharedir", "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096] = {};
    if (std::fgets(buffer, sizeof buffer, pipe) != nullptr) share = buffer;
    pclose(pipe);
    while (!share.empty() && (share.back() == '\n' || share.back() == '\r')) share.pop_back();
  }
  ASSERT_FALSE(share.empty());

  // One script for all tables: one grid per range, then one GMT run per table, a few at once
  // (GMT's start-up is most of each run).
  std::ostringstream script;
  std::ostringstream runs;
  script << "set -e\ncd '" << tmp.Path().string() << "'\n";
  std::map<std::string, std::string> grids;  // range -> grid file
  std::vector<const ColourMap*> maps;
  for (const ColourMap& map : ColourMaps()) {
    if (!IsGmtTable(map)) continue;
    const auto lines = CptLines(fs::path(share) / "cpt" / (std::string(map.origin) + ".cpt"));
    ASSERT_FALSE(lines.empty()) << map.origin;
    const std::string out = std::to_string(maps.size());
    maps.push_back(&map);
    if (lines[0].size() == 2) {
      runs << "gmt makecpt -C" << map.origin << " -Fr > " << out << ".txt\n";
      continue;
    }
    ASSERT_EQ(lines.back().size(), 4u) << map.origin;
    const std::string range = lines.front()[0] + "/" + lines.back()[2];
    if (!grids.contains(range)) {
      const std::string grid = "g" + std::to_string(grids.size());
      const double z0 = std::stod(lines.front()[0]), z1 = std::stod(lines.back()[2]);
      const int n = static_cast<int>(map.words.size());
      std::ofstream xyz(tmp.Path() / (grid + ".xyz"));
      char text[128];
      for (int k = 0; k < n; ++k) {
        const double z = z0 + (z1 - z0) * k / (n - 1);
        std::snprintf(text, sizeof text, "%d 0 %.17g\n%d 1 %.17g\n", k, z, k, z);
        xyz << text;
      }
      script << "gmt xyz2grd " << grid << ".xyz -R0/" << n - 1 << "/0/1 -I1 -G" << grid << ".nc\n";
      grids.emplace(range, grid);
    }
    runs << "gmt grdimage " << grids.at(range) << ".nc -C" << map.origin << " -Jx1c -A" << out
         << ".ppm\n";
  }
  std::ofstream(tmp.Path() / "runs.txt") << runs.str();
  script << "xargs -d '\\n' -P 2 -I RUN sh -c RUN < runs.txt\n";
  std::ofstream(tmp.Path() / "run.sh") << script.str();
  ASSERT_EQ(Shell("sh '" + (tmp.Path() / "run.sh").string() + "' >/dev/null 2>&1"), 0)
      << script.str();

  for (std::size_t i = 0; i < maps.size(); ++i) {
    const ColourMap& map = *maps[i];
    SCOPED_TRACE(map.origin);
    Words gmt;
    if (fs::exists(tmp.Path() / (std::to_string(i) + ".ppm"))) {
      gmt = ReadNetpbmRow(ReadFile(tmp.Path() / (std::to_string(i) + ".ppm")));
    } else {
      std::istringstream listing(ReadFile(tmp.Path() / (std::to_string(i) + ".txt")));
      for (std::string line; std::getline(listing, line);) {
        if (line.empty() || line[0] == '#' || line[0] == 'B' || line[0] == 'F' || line[0] == 'N')
          continue;
        unsigned key = 0, r = 256, g = 256, b = 256;
        ASSERT_EQ(std::sscanf(line.c_str(), "%u %u/%u/%u", &key, &r, &g, &b), 4) << line;
        ASSERT_TRUE(r < 256 && g < 256 && b < 256) << line;
        gmt.push_back(r << 16 | g << 8 | b);
      }
    }
    ASSERT_EQ(gmt.size(), map.words.size());
    EXPECT_EQ(SampleColourMap(map, static_cast<int>(gmt.size())), gmt);
  }
}

// matplotlib draws cmap(linspace(0, 1, N)) for N = the map's N, colorcet publishes its float
// lists; each channel is round(v * 255).
TEST(ColourMapSourcesTest, PythonPackagesMapsAreWhatThePackagesGive) {
  if (Shell("/usr/bin/python3 -c 'import matplotlib, colorcet, numpy' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "python3-matplotlib or python3-colorcet is not installed";
  const TempDir tmp;
  ASSERT_FALSE(tmp.Path().empty());
  std::vector<const ColourMap*> maps;
  {
    std::ofstream list(tmp.Path() / "maps.txt");
    for (const ColourMap& map : ColourMaps()) {
      if (map.source != "matplotlib" && map.source != "colorcet") continue;
      maps.push_back(&map);
      list << map.source << ' ' << map.origin << ' ' << map.words.size() << '\n';
    }
  }
  std::ofstream(tmp.Path() / "words.py") << R"(import sys
import numpy as np
import colorcet
from matplotlib import colormaps
for line in open(sys.argv[1]):
    source, name, n = line.split()
    n = int(n)
    if source == "matplotlib":
        cmap = colormaps[name]
        if cmap.N != n:
            raise SystemExit("%s has N = %d" % (name, cmap.N))
        rgb = cmap(np.linspace(0.0, 1.0, n))[:, :3]
    else:
        rgb = np.asarray(getattr(colorcet, name), dtype=np.float64)
    print(" ".join("%06X" % (r << 16 | g << 8 | b)
                   for r, g, b in np.rint(rgb * 255.0).astype(int).tolist()))
)";
  const std::string dir = tmp.Path().string();
  ASSERT_EQ(Shell("cd '" + dir + "' && MPLCONFIGDIR='" + dir +
                  "' /usr/bin/python3 words.py maps.txt > words.txt"),
            0);
  std::istringstream lines(ReadFile(tmp.Path() / "words.txt"));
  for (const ColourMap* map : maps) {
    SCOPED_TRACE(map->name);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    std::istringstream hex(line);
    Words want;
    for (std::string w; hex >> w;)
      want.push_back(static_cast<std::uint32_t>(std::stoul(w, nullptr, 16)));
    EXPECT_EQ(SampleColourMap(*map, static_cast<int>(want.size())), want);
  }
}

}  // namespace
}  // namespace tesmo
