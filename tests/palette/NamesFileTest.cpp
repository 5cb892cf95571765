#include "palette/NamesFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include <string>
#include <vector>

#include "palette/RowNames.h"

namespace tesmo {
namespace {

using Names = std::vector<std::string>;

TEST(NamesFile, ParsesLinesInRowOrder) {
  struct Case {
    std::string text;
    Names names;
  };
  const Case cases[] = {
      {"", {}},
      {"viridis\n", {"viridis"}},
      {"a\n\nc", {"a", "", "c"}},            // empty line: unnamed; last line unended
      {"a\r\nb\r\n", {"a", "b"}},            // CRLF
      {"  padded \n", {"padded"}},           // trimmed
      {"tab\there\n", {"tabhere"}},          // control characters dropped
      {"caf\xC3\xA9\n", {"caf\xC3\xA9"}},    // UTF-8 kept
      {"bad\xC3(\xFF\n", {"bad("}},          // invalid UTF-8 dropped
      {"sep\xE2\x80\xA8x\n", {"sepx"}},      // U+2028 would break a line
      {"over\xC0\xAFlong\n", {"overlong"}},  // overlong form of '/'
  };
  for (const Case& c : cases) EXPECT_EQ(ParseNames(c.text), c.names) << c.text;
}

TEST(NamesFile, RowsCutOrPadded) {
  EXPECT_EQ(NamesForRows("a\nb\nc\n", 2), (Names{"a", "b"}));
  EXPECT_EQ(NamesForRows("a\n", 3), (Names{"a", "", ""}));
  EXPECT_EQ(NamesForRows("", 0), Names{});
}

TEST(NamesFile, FormatRoundTripsAndKnowsWhenThereIsNothingToWrite) {
  const Names names{"fire", "", "CET_L17", "caf\xC3\xA9"};
  EXPECT_EQ(FormatNames(names), "fire\n\nCET_L17\ncaf\xC3\xA9\n");
  EXPECT_EQ(NamesForRows(FormatNames(names), names.size()), names);
  EXPECT_EQ(FormatNames(Names{"two\nlines"}), "twolines\n");
  EXPECT_TRUE(AnyName(names));
  EXPECT_FALSE(AnyName(Names{"", ""}));
  EXPECT_EQ(NamesFileFor("/p/Favourites.bmp"), std::filesystem::path("/p/Favourites.names"));
  EXPECT_EQ(NamesFileFor("/p/a.b.bmp"), std::filesystem::path("/p/a.b.names"));
}

TEST(NamesFile, ReadsRegularFilesOnlyAndNeverWaits) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("tesmo-names-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "a.names") << "one\ntwo\n";
  const NamesFileText read = ReadNamesFile(dir / "a.names");
  EXPECT_EQ(read.text, "one\ntwo\n");
  EXPECT_TRUE(read.stamp.has_value());
  EXPECT_TRUE(read.error.empty());

  const NamesFileText absent = ReadNamesFile(dir / "none.names");
  EXPECT_TRUE(absent.text.empty() && absent.error.empty() && !absent.stamp);

  ASSERT_EQ(::mkfifo((dir / "fifo.names").c_str(), 0600), 0);
  EXPECT_NE(ReadNamesFile(dir / "fifo.names").error.find("not a regular file"), std::string::npos);
  EXPECT_NE(ReadNamesFile(dir / "a.names", 4).error.find("a.names: larger than"),
            std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(RowNames, FollowRowsAndCostNothingWhenUnnamed) {
  RowNames names;
  names.Insert(0, "");
  EXPECT_FALSE(names.Any());
  names.Set(2, "c");
  names.Insert(0, "new");  // every row moves down
  EXPECT_EQ(names.ForRows(4), (Names{"new", "", "", "c"}));
  names.Truncate(3);
  EXPECT_EQ(names.ForRows(3), (Names{"new", "", ""}));
  names.Set(0, "");
  EXPECT_FALSE(names.Any());  // trailing unnamed rows are not kept
  EXPECT_EQ(RowNames(Names{"a", "", ""}).ForRows(1), Names{"a"});
}

}  // namespace
}  // namespace tesmo
