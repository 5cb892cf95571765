// SPDX-License-Identifier: MIT
#include "palette/NamesFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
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
      {"\xEF\xBB\xBF"
       "bom\nx\n",
       {"bom", "x"}},  // a byte order mark before the first line
  };
  for (const Case& c : cases) EXPECT_EQ(ParseNames(c.text), c.names) << c.text;
}

// Characters that reorder or hide the text around them would let a name pass for another.
TEST(NamesFile, DropsDirectionControlsAndInvisibleCharacters) {
  struct Case {
    std::string name;
    std::string clean;
  };
  const Case cases[] = {
      {"photo\xE2\x80\xAEgpj.exe", "photogpj.exe"},  // U+202E right-to-left override
      {"\xE2\x81\xA6"
       "a\xE2\x81\xA9",
       "a"},  // U+2066 .. U+2069 isolates
      {"\xE2\x81\xA7"
       "b\xE2\x81\xA8",
       "b"},                                           // U+2067, U+2068
      {"rtl\xE2\x80\x8Fmark\xE2\x80\x8E", "rtlmark"},  // U+200F, U+200E
      {"\xEF\xBB\xBFwith bom", "with bom"},            // U+FEFF anywhere
      {"zero\xE2\x80\x8Bwidth", "zerowidth"},          // U+200B
      {"\xE2\x80\xAA"
       "embed\xE2\x80\xAC",
       "embed"},                                                         // U+202A, U+202C
      {" \xE2\x80\xAE ", ""},                                            // nothing visible left
      {"\xD9\x85\xE2\x80\x8C\xD9\x86", "\xD9\x85\xE2\x80\x8C\xD9\x86"},  // ZWNJ stays
      {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x94\xAC",
       "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x94\xAC"},  // ZWJ in an emoji stays
      {"\xF3\xA0\x80\x80tag\xF3\xA0\x80\x81", "tag"},    // U+E0000, U+E0001 language tag
      {"ok\xF3\xA0\x81\x81\xF3\xA0\x81\xA9\xF3\xA0\x81\xBF", "ok"},  // hidden "Ai", cancel tag
      {"v\xF3\xA0\x82\x80", "v\xF3\xA0\x82\x80"},  // U+E0080, past the tags, stays
  };
  for (const Case& c : cases) EXPECT_EQ(CleanName(c.name), c.clean) << c.name;
  EXPECT_EQ(NamesForRows("a\xE2\x80\xAE"
                         "b\n",
                         1),
            (Names{"ab"}));
  EXPECT_EQ(FormatNames(Names{"\xE2\x81\xA6x"}), "x\n");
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
  std::ofstream(dir / "a.names", std::ios::binary) << "one\ntwo\n";
  const NamesFileText read = ReadNamesFile(dir / "a.names");
  EXPECT_EQ(read.text, "one\ntwo\n");
  EXPECT_TRUE(read.stamp.has_value());
  EXPECT_TRUE(read.error.empty());

  const NamesFileText absent = ReadNamesFile(dir / "none.names");
  EXPECT_TRUE(absent.text.empty() && absent.error.empty() && !absent.stamp);

  EXPECT_NE(ReadNamesFile(dir / "a.names", 4).error.find("a.names: larger than"),
            std::string::npos);
#ifdef _WIN32
  std::filesystem::remove_all(dir);
  GTEST_SKIP() << "no FIFOs on Windows, and symbolic links need privileges there";
#else
  ASSERT_EQ(::mkfifo((dir / "fifo.names").c_str(), 0600), 0);
  EXPECT_NE(ReadNamesFile(dir / "fifo.names").error.find("not a regular file"), std::string::npos);
  // A link is not followed, wherever it leads: its target's bytes are no names.
  std::filesystem::create_symlink("a.names", dir / "link.names");
  const NamesFileText link = ReadNamesFile(dir / "link.names");
  EXPECT_NE(link.error.find("link.names: a symbolic link"), std::string::npos) << link.error;
  EXPECT_TRUE(link.text.empty());
  std::filesystem::remove_all(dir);
#endif
}

// A names file is written whole or not at all, and never through a link: a link named like
// the names file may lead to another folder's picture.
TEST(NamesFile, WritesNeverThroughALink) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tesmo-names-w-" + std::to_string(::getpid()));
  fs::create_directories(dir);
#ifdef _WIN32
  fs::remove_all(dir);
  GTEST_SKIP() << "symbolic links need privileges on Windows";
#else
  const auto read = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  std::ofstream(dir / "B.bmp", std::ios::binary) << "BM picture bytes";
  fs::create_symlink("B.bmp", dir / "A.names");
  try {
    WriteNamesFile(dir / "A.names", Names{"x"});
    ADD_FAILURE() << "wrote through a link";
  } catch (const std::system_error& e) {
    EXPECT_NE(std::string(e.what()).find("symbolic link"), std::string::npos) << e.what();
  }
  EXPECT_EQ(read(dir / "B.bmp"), "BM picture bytes");
  EXPECT_TRUE(fs::is_symlink(dir / "A.names"));

  WriteNamesFile(dir / "C.names", Names{"one", "", "two"});
  EXPECT_EQ(read(dir / "C.names"), "one\n\ntwo\n");
  {
    // Prepared but dropped: nothing changes and no temporary file stays behind.
    PendingFile pending = PrepareNamesFile(dir / "C.names", Names{"other"});
  }
  EXPECT_EQ(read(dir / "C.names"), "one\n\ntwo\n");
  PendingFile pending = PrepareNamesFile(dir / "C.names", Names{"other"});
  EXPECT_EQ(read(dir / "C.names"), "one\n\ntwo\n");
  pending.Commit();
  EXPECT_EQ(read(dir / "C.names"), "other\n");
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir)) files += entry.exists() ? 1 : 0;
  EXPECT_EQ(files, 3u);  // B.bmp, A.names (the link), C.names
  fs::remove_all(dir);
#endif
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
