#include "palette/NamesFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace tesmo
