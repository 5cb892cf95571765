// SPDX-License-Identifier: MIT
#include "layout/LayoutEngine.h"

#include <gtest/gtest.h>

#include "LayoutPrinters.h"

#include <climits>
#include <string>
#include <vector>

#include "layout/LayoutScripts.h"

namespace tesmo {
namespace {

using Lines = std::vector<std::string_view>;

// Three entries with distinct values in every slot.
class LayoutEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // In the bounds the tens digit is the entry and the units digit the slot, x 0, y 1, w 2, h 3:
    // a 21 can only have come from y of entry 2.
    table.Append({1, 1, 10, 11, 12, 13, nullptr});
    table.Append({2, 1, 20, 21, 22, 23, nullptr});
    table.Append({3, 0, 30, 31, 32, 33, nullptr});
    table.WriteEndMark();
    // Copied after the end mark is written, so that the mark is part of the comparison in
    // ExpectUnchanged.
    before = table;
  }

  void Parse(const Lines& lines) { engine.ParseLayoutScript(lines, table); }

  // Runs every stored statement in script order.
  void RunAll(const Lines& lines) {
    Parse(lines);
    engine.RunLines(table, 1, engine.StatementCount());
  }

  void ExpectUnchanged() {
    // Goes one past the count to catch a statement that wrote to the end mark's slot.
    for (int i = 1; i <= before.Count() + 1; ++i) EXPECT_EQ(table.Entry(i), before.Entry(i)) << i;
  }

  LayoutEngine engine;
  TLayoutTable table;
  TLayoutTable before;
};

TEST_F(LayoutEngineTest, StoresCompleteStatementsAndEndsThemWithTheEndLine) {
  // Only the exact text "stop" ends a script: "STOP" and "stop " are dropped as incomplete, and
  // the statement after them is still stored. The lone "5" is dropped too, yet it raises the
  // maximum level to 5.
  Parse({"t1.x = 5", "t1 = 5", "5", "t1.x =", "", "2 t2.y += t1.h", "STOP", "stop ", "t3.w -= 1"});
  ASSERT_EQ(engine.StatementCount(), 3);
  EXPECT_EQ(engine.Line(1), (TLayoutLine{1, kSlotX, LayoutOp::Assign, kConstantSource, 5, 0}));
  EXPECT_EQ(engine.Line(2), (TLayoutLine{2, kSlotY, LayoutOp::Add, kSlotH, 1, 2}));
  EXPECT_EQ(engine.Line(3), (TLayoutLine{3, kSlotW, LayoutOp::Subtract, kConstantSource, 1, 0}));
  EXPECT_EQ(engine.Line(4), TLayoutLine{});
  EXPECT_EQ(engine.MaxLevel(), 5);
  EXPECT_FALSE(engine.StopLineSeen());
  EXPECT_EQ(&engine.CurrentTable(), &table);
}

TEST_F(LayoutEngineTest, StopsReadingAtTheStopLine) {
  // The level 9 behind the stop line must not count, so the maximum stays 1.
  Parse({"1 t1.x = 5", "stop", "9 t1.x = 6", "stop"});
  EXPECT_EQ(engine.StatementCount(), 1);
  EXPECT_EQ(engine.MaxLevel(), 1);
  EXPECT_TRUE(engine.StopLineSeen());
}

TEST_F(LayoutEngineTest, AScriptWithoutAStopLineEndsWithItsLastLine) {
  Parse({"t1.x = 5", "3 t2.x = 6"});
  EXPECT_EQ(engine.StatementCount(), 2);
  EXPECT_EQ(engine.MaxLevel(), 3);
  EXPECT_FALSE(engine.StopLineSeen());
  Parse({});
  EXPECT_EQ(engine.StatementCount(), 0);
  EXPECT_EQ(engine.Line(1), TLayoutLine{});
}

TEST_F(LayoutEngineTest, StoresAtMost255StatementsAndCountsTheRest) {
  std::vector<std::string> text;
  for (int i = 1; i <= 300; ++i) text.push_back("t1.x += " + std::to_string(i));
  text.push_back("9");  // dropped as incomplete, but its level counts
  text.push_back("stop");
  // These are views into the strings of text, so text must be complete first; growing it later
  // could move the strings and leave the views dangling.
  const Lines lines(text.begin(), text.end());
  Parse(lines);
  EXPECT_EQ(engine.StatementCount(), LayoutEngine::kMaxStatements);
  // 300 complete statements less the 255 stored. The incomplete "9" is not counted here.
  EXPECT_EQ(engine.DroppedCount(), 45u);
  EXPECT_EQ(engine.Line(255).source, 255);
  EXPECT_EQ(engine.Line(256), TLayoutLine{});
  EXPECT_EQ(engine.MaxLevel(), 9);
  EXPECT_TRUE(engine.StopLineSeen());

  engine.ApplyLevels(0, 9);
  // The stored statements add 1 to 255, which is 32640, to the starting 10.
  EXPECT_EQ(table.Entry(1).x, 10 + 255 * 256 / 2);

  // A new parse starts from nothing.
  Parse({"t1.x = 1"});
  EXPECT_EQ(engine.StatementCount(), 1);
  EXPECT_EQ(engine.DroppedCount(), 0u);
  EXPECT_EQ(engine.MaxLevel(), 0);
}

TEST_F(LayoutEngineTest, ExecutesTheThreeOperatorsFromSlotsAndConstants) {
  // Statements see the results of earlier ones, and a source is read before its target is written:
  // t2.x += t2.x doubles 20 to 40.
  RunAll({"t1.x = t2.y", "t1.y += t3.h", "t1.w -= 2", "t1.h = -7", "t2.v = t3.v", "t2.x += t2.x"});
  EXPECT_EQ(table.Entry(1).x, 21);
  EXPECT_EQ(table.Entry(1).y, 11 + 33);
  EXPECT_EQ(table.Entry(1).w, 10);
  EXPECT_EQ(table.Entry(1).h, -7);
  EXPECT_EQ(table.Entry(2).visible, 0);
  EXPECT_EQ(table.Entry(2).x, 40);
}

TEST_F(LayoutEngineTest, ArithmeticWrapsAroundIn32Bits) {
  table.Entry(1).x = INT_MAX;
  table.Entry(1).y = INT_MIN;
  // Signed overflow is undefined in C++, so plain int arithmetic could not be relied on for these
  // results.
  RunAll({"t1.x += 1", "t1.y -= 1"});
  EXPECT_EQ(table.Entry(1).x, INT_MIN);
  EXPECT_EQ(table.Entry(1).y, INT_MAX);
}

TEST_F(LayoutEngineTest, SkipsStatementsWhoseTagsNoEntryCarries) {
  // Tag -1 is the end mark's own tag, and the mark in slot 4 must be neither read nor written
  // through it.
  RunAll({"t5.x = 3", "t1.x = t99.x", "t-1.x = 4", "t1.y = t-1.y", "t0.x = 1", "t1.w = t0.w"});
  ExpectUnchanged();
}

TEST_F(LayoutEngineTest, AConstantTargetChangesNothingAndEndsARun) {
  // Even an entry whose tag a script set to 0 is out of a constant target's reach.
  table.Entry(3).tag = 0;
  before = table;
  RunAll({"t1.y = 2", "-5 = 7", "t1.x = 1"});
  ASSERT_EQ(engine.StatementCount(), 3);
  EXPECT_EQ(engine.Line(2).targetTag, 0);
  EXPECT_EQ(table.Entry(1).y, 2);
  EXPECT_EQ(table.Entry(1).x, before.Entry(1).x);
  // Undoes the one change that statement 1 was meant to make, so that the rest can be compared
  // with the copy.
  table.Entry(1).y = before.Entry(1).y;
  ExpectUnchanged();

  // A range that starts past the constant target runs to its end.
  engine.RunLines(table, 3, 3);
  EXPECT_EQ(table.Entry(1).x, 1);

  // Levels are applied statement by statement: the constant changes nothing, and the
  // statements after it still apply.
  table = before;
  Parse({"x1.y = 2", "t1.x = 1"});
  engine.ApplyLevels(0, 0);
  EXPECT_EQ(table.Entry(1).x, 1);
  EXPECT_EQ(table.Entry(1).y, before.Entry(1).y);
}

TEST_F(LayoutEngineTest, ScriptsCanRetagEntries) {
  // Tags are looked up afresh for each statement: once entry 2 carries 7, t7 reaches it and t2
  // finds nothing. The letter q names the tag slot, as any letter outside VXYWH does.
  RunAll({"t2.t = 7", "t7.x = 1", "t2.x = 2", "t3.q = -1", "t3.x = 3"});
  EXPECT_EQ(table.Entry(2).tag, 7);
  EXPECT_EQ(table.Entry(2).x, 1);
  // Entry 3 now reads as an end mark, so it is out of reach.
  EXPECT_EQ(table.Entry(3).tag, kEndMarkTag);
  EXPECT_EQ(table.Entry(3).x, 30);
}

TEST_F(LayoutEngineTest, RunLinesRunsItsRangeOnly) {
  Parse({"t1.x = 1", "t1.y = 2", "t1.w = 3", "t1.h = 4"});
  // Both ends of the range are included: y and w change, x and h keep 10 and 13.
  engine.RunLines(table, 2, 3);
  EXPECT_EQ(table.Entry(1), (TLayoutEntry{1, 1, 10, 2, 3, 13, nullptr}));

  // Numbers outside the stored statements are passed over.
  engine.RunLines(table, INT_MIN, INT_MAX);
  EXPECT_EQ(table.Entry(1), (TLayoutEntry{1, 1, 1, 2, 3, 4, nullptr}));
  table = before;
  engine.RunLines(table, 5, 300);
  // A range whose start is above its end is empty.
  engine.RunLines(table, 3, 2);
  ExpectUnchanged();
}

TEST_F(LayoutEngineTest, ApplyLevelsRunsLowerLevelsFirstAndScriptOrderWithinALevel) {
  // Level 0 runs first: x becomes 100 and y copies it, since a line without a level has level 0.
  // Level 1 then makes x 101 and doubles it to 202.
  Parse({"1 t1.x += 1", "0 t1.x = 100", "1 t1.x += t1.x", "t1.y = t1.x"});
  engine.ApplyLevels(0, 1);
  EXPECT_EQ(table.Entry(1).x, 202);
  EXPECT_EQ(table.Entry(1).y, 100);
}

TEST_F(LayoutEngineTest, ApplyLevelsTakesItsRangeCappedAtTheMaximumLevel) {
  const Lines script = {"0 t1.x += 1", "2 t1.x += 10", "5 t1.x += 100", "stop"};
  // The amounts 1, 10 and 100 show in the sum which levels ran: from 10, levels 0 to 2 give 21,
  // and levels 3 to 9 give 110 because only level 5 lies among them.
  struct Case {
    int from, to;
    int x;
  } cases[] = {
      {0, -1, 10},
      {0, 0, 11},
      {0, 1, 11},
      {0, 2, 21},
      {1, 2, 20},
      {0, 5, 121},
      {0, 9, 121},
      {3, 9, 110},
      {6, 9, 10},
      {2, 1, 10},
      {INT_MIN, 0, 11},
      {0, INT_MAX, 121},
      {INT_MAX, INT_MAX, 10},
  };
  for (const Case& c : cases) {
    table = before;
    Parse(script);
    engine.ApplyLevels(c.from, c.to);
    EXPECT_EQ(table.Entry(1).x, c.x) << c.from << ".." << c.to;
  }
}

TEST_F(LayoutEngineTest, FarApartLevelsAreAppliedInOnePass) {
  // Trying each number between these two levels would take over two billion rounds, and a counter
  // stepping past INT_MAX would overflow.
  Parse({"2147483647 t1.x = 7", "0 t1.y = 8"});
  EXPECT_EQ(engine.MaxLevel(), INT_MAX);
  engine.ApplyLevels(0, INT_MAX);
  EXPECT_EQ(table.Entry(1).x, 7);
  EXPECT_EQ(table.Entry(1).y, 8);
}

TEST_F(LayoutEngineTest, ApplyLevelsWorksOnTheCurrentTable) {
  Parse({"t1.x = 5"});
  TLayoutTable other = before;
  engine.SetCurrentTable(other);
  engine.ApplyLevels(0, 0);
  EXPECT_EQ(other.Entry(1).x, 5);
  ExpectUnchanged();
}

TEST_F(LayoutEngineTest, BuildLevelLayoutStartsFromTheBaseTable) {
  CopyLayout(table, engine.BaseTable());
  Parse({"0 t1.x += 1", "1 t1.x += 10"});
  TLayoutTable out;
  // A second round that continued from the first result would give 32 instead of 21.
  for (int round = 0; round < 2; ++round) {
    engine.BuildLevelLayout(1, out);
    EXPECT_EQ(out.Entry(1).x, 21);
  }
  // The range from 0 to -1 holds no level, so the output is a plain copy of the base table.
  engine.BuildLevelLayout(-1, out);
  EXPECT_EQ(out.Entry(1).x, 10);
  // The engine refers to the caller's table and does not copy it, so the table must outlive any
  // later ApplyLevels call.
  EXPECT_EQ(&engine.CurrentTable(), &out);
  EXPECT_EQ(engine.BaseTable().Entry(1).x, 10);
}

TEST(LayoutScripts, BothScriptsParseCompletelyUpToTheirStopLines) {
  LayoutEngine engine;
  TLayoutTable table;
  engine.ParseLayoutScript(BaseLayoutScript, table);
  // These counts and the two statements below are tied to the script texts: adding or removing a
  // line there means updating them here.
  EXPECT_EQ(engine.StatementCount(), 5);
  EXPECT_EQ(engine.MaxLevel(), 0);
  EXPECT_TRUE(engine.StopLineSeen());
  engine.ParseLayoutScript(LevelLayoutScript, table);
  EXPECT_EQ(engine.StatementCount(), 47);
  EXPECT_EQ(engine.MaxLevel(), 5);
  EXPECT_TRUE(engine.StopLineSeen());
  // Statement 16 reads t102.x = t101.x at level 0, and statement 26 reads t100.h -= 10 at level 3.
  EXPECT_EQ(engine.Line(16), (TLayoutLine{102, kSlotX, LayoutOp::Assign, kSlotX, 101, 0}));
  EXPECT_EQ(engine.Line(26),
            (TLayoutLine{100, kSlotH, LayoutOp::Subtract, kConstantSource, 10, 3}));
}

}  // namespace
}  // namespace tesmo
