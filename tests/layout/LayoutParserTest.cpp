// SPDX-License-Identifier: MIT
#include "layout/LayoutParser.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "LayoutPrinters.h"
#include "layout/LayoutTable.h"

namespace tesmo {
namespace {

constexpr auto kSet = LayoutOp::Assign;
constexpr auto kAdd = LayoutOp::Add;
constexpr auto kSub = LayoutOp::Subtract;
constexpr std::uint8_t kConst = kConstantSource;

struct ReadCase {
  std::string line;
  bool complete;
  TLayoutLine expected;  // only its level counts when the statement is incomplete
};

void ExpectReads(const ReadCase& c) {
  const LayoutLineRead read = ReadLayoutLine(c.line);
  EXPECT_EQ(read.complete, c.complete) << '"' << c.line << '"';
  if (c.complete) {
    EXPECT_EQ(read.line, c.expected) << '"' << c.line << '"';
  } else {
    EXPECT_EQ(read.line.level, c.expected.level) << '"' << c.line << '"';
  }
}

TEST(LayoutParser, ReadsWellFormedStatementsInAnyLetterCaseAndSpacing) {
  const ReadCase cases[] = {
      {"t1.x=5", true, {1, kSlotX, kSet, kConst, 5, 0}},
      {"T1.X = 5", true, {1, kSlotX, kSet, kConst, 5, 0}},
      {"t1.x = 5", true, {1, kSlotX, kSet, kConst, 5, 0}},
      {"   t102.y   +=   4   ", true, {102, kSlotY, kAdd, kConst, 4, 0}},
      {"t1.x -= 5", true, {1, kSlotX, kSub, kConst, 5, 0}},
      {"t1.x = -5", true, {1, kSlotX, kSet, kConst, -5, 0}},
      {"t1.x -= -5", true, {1, kSlotX, kSub, kConst, -5, 0}},
      {"t1000.h += T1.H", true, {1000, kSlotH, kAdd, kSlotH, 1, 0}},
      {"t1.v = t2.w", true, {1, kSlotVisible, kSet, kSlotW, 2, 0}},
      {"t1.x = 007", true, {1, kSlotX, kSet, kConst, 7, 0}},
      {"t1.x\t=\t5", true, {1, kSlotX, kSet, kConst, 5, 0}},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

TEST(LayoutParser, ReadsALevelOnlyFromDigitsAtTheVeryStart) {
  const ReadCase cases[] = {
      {"3t1.x = 5", true, {1, kSlotX, kSet, kConst, 5, 3}},
      {"3 t1.x = 5", true, {1, kSlotX, kSet, kConst, 5, 3}},
      {"12   t1.x = 5", true, {1, kSlotX, kSet, kConst, 5, 12}},
      {"0 t1.x = 5", true, {1, kSlotX, kSet, kConst, 5, 0}},
      // Not at the very start: the digits are a constant in the target position.
      {" 3 t1.x = 5", true, {0, kSlotTag, kSet, kConst, 5, 0}},
      // A level and nothing else is dropped, but the level still counts.
      {"7", false, {0, kSlotTag, kSet, 0, 0, 7}},
      {"4 t1.x", false, {0, kSlotTag, kSet, 0, 0, 4}},
      {"99999999999 t1.x = 1", true, {1, kSlotX, kSet, kConst, 1, INT_MAX}},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

TEST(LayoutParser, PassesOverWhatItDoesNotExpect) {
  const ReadCase cases[] = {
      // Anything but T, "-" and digits before an operand.
      {"move t1.x = 5", true, {1, kSlotX, kSet, kConst, 5, 0}},
      {"t1.x = (5)", true, {1, kSlotX, kSet, kConst, 5, 0}},
      // Up to the full stop after a tag's digits; the letter right after it is the property.
      {"t1abc.y = 5", true, {1, kSlotY, kSet, kConst, 5, 0}},
      // Letters left after the property letter, and any character before the operator.
      {"t1.xyz = 5", true, {1, kSlotX, kSet, kConst, 5, 0}},
      {"t1.x := 5", true, {1, kSlotX, kSet, kConst, 5, 0}},
      {"t1.x == 5", true, {1, kSlotX, kSet, kConst, 5, 0}},
      {"t1.x.y = 5", true, {1, kSlotX, kSet, kConst, 5, 0}},
      {"t1.x \xC3\xA9= 5", true, {1, kSlotX, kSet, kConst, 5, 0}},
      // "+=" and "-=" are tried before "=" at each position.
      {"t1.x += 5", true, {1, kSlotX, kAdd, kConst, 5, 0}},
      {"t1.x =+ 5", true, {1, kSlotX, kSet, kConst, 5, 0}},
      // Everything after the source.
      {"t1.x = t2.x + 10", true, {1, kSlotX, kSet, kSlotX, 2, 0}},
      {"t1.x = 5t2.x", true, {1, kSlotX, kSet, kConst, 5, 0}},
      {"t1.x = 5 ; comment", true, {1, kSlotX, kSet, kConst, 5, 0}},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

TEST(LayoutParser, ReadsOddOperandsAsTheyStand) {
  const ReadCase cases[] = {
      // Letters outside "VXYWH" name the tag slot.
      {"t1.q = 5", true, {1, kSlotTag, kSet, kConst, 5, 0}},
      {"t1.x = t2.t", true, {1, kSlotX, kSet, kSlotTag, 2, 0}},
      // A negative tag, which no control carries.
      {"t-5.x = 3", true, {-5, kSlotX, kSet, kConst, 3, 0}},
      // A T without digits is tag 0.
      {"t.x = 3", true, {0, kSlotX, kSet, kConst, 3, 0}},
      {"t1.x = t.y", true, {1, kSlotX, kSet, kSlotY, 0, 0}},
      // A constant as the target is stored with tag 0.
      {"x1.y = 2", true, {0, kSlotTag, kSet, kConst, 2, 0}},
      {"-4 += t1.x", true, {0, kSlotTag, kAdd, kSlotX, 1, 0}},
      // A "-" that no digit follows is 0.
      {"t1.x = -", true, {1, kSlotX, kSet, kConst, 0, 0}},
      {"t1.x = - 5", true, {1, kSlotX, kSet, kConst, 0, 0}},
      // Numbers beyond 32 bits stay at the limit.
      {"t1.x = 99999999999", true, {1, kSlotX, kSet, kConst, INT_MAX, 0}},
      {"t1.x = -99999999999", true, {1, kSlotX, kSet, kConst, INT_MIN, 0}},
      {"t1.x = 2147483647", true, {1, kSlotX, kSet, kConst, INT_MAX, 0}},
      {"t1.x = -2147483648", true, {1, kSlotX, kSet, kConst, INT_MIN, 0}},
      {"t99999999999.x = 1", true, {INT_MAX, kSlotX, kSet, kConst, 1, 0}},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

TEST(LayoutParser, DropsStatementsThatTheLineEndsBeforeCompleting) {
  const ReadCase cases[] = {
      {"", false, {}},
      {"   ", false, {}},
      {"5", false, {0, 0, kSet, 0, 0, 5}},
      {"t1 = 5", false, {}},      // no full stop after the tag
      {"t1.x =", false, {}},      // no source
      {"t1.x = ", false, {}},     // no source
      {"t1.x 5", false, {}},      // no operator
      {"t1.x +5", false, {}},     // no operator
      {"t1.x = t2", false, {}},   // no full stop after the source tag
      {"t1.x = t2.", false, {}},  // no property letter after the full stop
      {"t1.", false, {}},
      {"STOP", false, {}},
      {"stop ", false, {}},
      {"hello, world", false, {}},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

TEST(LayoutParser, ReadsOverlongLines) {
  const std::string padding(100000, ' ');
  ExpectReads({padding + "t1.x" + padding + "=" + padding + "t2.w" + padding,
               true,
               {1, kSlotX, kSet, kSlotW, 2, 0}});
  ExpectReads({"t1.x = " + std::string(100000, '9'), true, {1, kSlotX, kSet, kConst, INT_MAX, 0}});
  ExpectReads({"t" + std::string(100000, '1'), false, {}});
  ExpectReads({std::string(100000, '-'), false, {}});
}

TEST(LayoutParser, SplitsTextIntoLines) {
  struct Case {
    std::string_view text;
    std::vector<std::string_view> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"\n\nb", {"", "", "b"}},
      {"a\rb\n", {"a\rb"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitLayoutText(c.text), c.lines) << c.text;
}

}  // namespace
}  // namespace tesmo
