// SPDX-License-Identifier: MIT
// What the command line and the Python module both reach by name: simulated vision, source
// text formats, stops lines, and the sample folders written into a directory.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "palette/FolderWithNames.h"
#include "support/PaletteDir.h"
#include "tools/ColourMaps.h"
#include "tools/DeficiencySimulation.h"
#include "tools/ExportText.h"
#include "tools/SampleFolders.h"
#include "tools/StopPalette.h"

namespace tesmo {
namespace {

using Words = std::vector<std::uint32_t>;

// Holds pure red, green and blue, a mid grey and one mixed colour, so both tinted and neutral
// input is compared.
const Words kWords = {0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 0x123456};

TEST(ByNameTest, SimulatedVisionIsTheDeficiencyOrTheGreyOfItsName) {
  struct Case {
    const char* name;
    SimulatedVision vision;
  };
  for (const Case& c :
       {Case{"protan", SimulatedVision::Protan}, Case{"deutan", SimulatedVision::Deutan},
        Case{"tritan", SimulatedVision::Tritan}, Case{"grey", SimulatedVision::Grey}}) {
    ASSERT_EQ(SimulatedVisionFromName(c.name), c.vision) << c.name;
    Words seen(kWords.size()), expected(kWords.size());
    SimulateVision(kWords, seen, c.vision, 0.6);
    // Grey has no Deficiency counterpart, and GreyByLightness takes no severity, so the 0.6 passed
    // above must not change the grey result.
    if (c.vision == SimulatedVision::Grey) {
      GreyByLightness(kWords, expected);
    } else {
      // The cast needs Protan, Deutan and Tritan to have the same numeric values in both enums;
      // reordering one of them would compare against a different deficiency.
      SimulateDeficiency(kWords, expected, static_cast<Deficiency>(c.vision), 0.6);
    }
    EXPECT_EQ(seen, expected) << c.name;
  }
  // Names match exactly: a capital, another spelling or a longer word gives no value instead of a
  // nearest guess.
  for (const char* name : {"", "Protan", "gray", "protanopia"})
    EXPECT_FALSE(SimulatedVisionFromName(name).has_value()) << name;
}

TEST(ByNameTest, SeverityOutsideZeroToOneIsRefused) {
  Words out(kWords.size());
  // NaN makes both severity < 0 and severity > 1 false, so a range check written only that way
  // would let it through.
  for (const double severity : {-0.01, 1.01, std::nan("")}) {
    EXPECT_THROW(SimulateVision(kWords, out, SimulatedVision::Deutan, severity),
                 std::invalid_argument)
        << severity;
  }
}

TEST(ByNameTest, ExportFormatsByName) {
  EXPECT_EQ(ExportFormatFromName("text"), ExportFormat::Text);
  EXPECT_EQ(ExportFormatFromName("cpp"), ExportFormat::Cpp);
  EXPECT_EQ(ExportFormatFromName("pas"), ExportFormat::Pas);
  EXPECT_EQ(ExportFormatFromName("plain"), ExportFormat::Plain);
  for (const char* name : {"", "CPP", "gpl", "txt"})
    EXPECT_FALSE(ExportFormatFromName(name)) << name;
}

TEST(ByNameTest, StopsLinesSkipTheirNameAndLineEnd) {
  const std::vector<ColourStop> stops = ParseStops("#000000,#ff0000@0.25,#ffffff");
  for (const char* line : {"#000000,#ff0000@0.25,#ffffff", "fire\t#000000,#ff0000@0.25,#ffffff\n",
                           "fire\t#000000,#ff0000@0.25,#ffffff\r\n"}) {
    EXPECT_EQ(ParseStopsLine(line), stops) << line;
  }
  EXPECT_THROW(ParseStopsLine("fire\t\n"), StopsError);
  // Names hold no tab: a second one is no part of the name, and the stops are not guessed.
  EXPECT_THROW(ParseStopsLine("a\tb\t#000000,#ff0000@0.25,#ffffff\r\n"), StopsError);
}

TEST(ByNameTest, SampleFoldersAreWrittenOnceUnlessForced) {
  testing::PaletteDir dir;
  std::vector<std::pair<std::string, bool>> reports;
  const auto report = [&](const std::filesystem::path& path, bool written) {
    reports.emplace_back(path.filename().string(), written);
  };
  WriteSampleFolders(dir.Path(), 32, false, report);
  const auto folders = ColourMapFolders();
  // Each folder reports twice, bitmap before names, so folder i owns reports 2i and 2i + 1: folder
  // 3 has 6 and 7.
  ASSERT_EQ(reports.size(), 2 * folders.size());
  for (std::size_t i = 0; i < folders.size(); ++i) {
    EXPECT_EQ(reports[2 * i], std::pair(std::string(folders[i]) + ".bmp", true));
    EXPECT_EQ(reports[2 * i + 1], std::pair(std::string(folders[i]) + ".names", true));
    const FolderWithNames folder =
        ReadFolderWithNames((dir.Path() / (std::string(folders[i]) + ".bmp")).string(), {}, false);
    EXPECT_EQ(folder.bitmap.Width(), 32);
    EXPECT_EQ(folder.bitmap.Height(), BuildColourMapFolder(folders[i], 32).Height());
    // at(0) throws when no names were read, so a missing names file fails here as well as a blank
    // first name.
    EXPECT_FALSE(folder.names.at(0).empty());
  }

  // The lambda only appends, so without clearing, the true entries of the first run would fail the
  // next check.
  reports.clear();
  WriteSampleFolders(dir.Path(), 64, false, report);
  for (const auto& [name, written] : reports) EXPECT_FALSE(written) << name;
  reports.clear();
  WriteSampleFolders(dir.Path(), 64, true, report);
  for (const auto& [name, written] : reports) EXPECT_TRUE(written) << name;
  // Width 64 proves that the forced run replaced the 32-wide bitmap on disk and did not merely
  // report it as written.
  EXPECT_EQ(ReadFolderWithNames((dir.Path() / "Classic.bmp").string(), {}, false).bitmap.Width(),
            64);
}

}  // namespace
}  // namespace tesmo
