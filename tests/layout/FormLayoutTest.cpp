// SPDX-License-Identifier: MIT
#include "layout/FormLayout.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "FakeLayoutControls.h"

namespace tesmo {
namespace {

using testing::DesignForm;
using testing::FakeControl;

struct Geometry {
  int tag, visible, x, y, w, h;
};

// The compact window: the design geometry with the client size from the base script, in the
// order the controls are collected. The form's x and y are those of its outer frame.
const std::vector<Geometry> kCompact = {
    {1000, 1, 100, 80, 486, 375}, {300, 1, 6, 8, 127, 289},   {3, 1, 140, 54, 339, 243},
    {100, 1, 72, 302, 345, 65},   {7, 1, 486, 6, 110, 44},    {200, 1, 486, 52, 127, 395},
    {1001, 0, 136, 236, 53, 17},  {1002, 0, 6, 300, 53, 17},  {2, 1, 418, 307, 61, 60},
    {1, 1, 6, 307, 61, 60},       {500, 1, 4, 374, 129, 209}, {700, 1, 138, 374, 343, 105},
    {101, 1, 7, 13, 331, 48},     {102, 0, 8, 44, 331, 50},
};

// The enhanced window, all levels applied.
const std::vector<Geometry> kEnhanced = {
    {1000, 1, 100, 80, 619, 455}, {300, 1, 6, 8, 127, 228},   {3, 1, 140, 54, 339, 182},
    {100, 1, 136, 236, 345, 120}, {7, 1, 486, 6, 110, 44},    {200, 1, 486, 52, 127, 395},
    {1001, 0, 136, 236, 53, 17},  {1002, 0, 6, 300, 53, 17},  {2, 0, 674, 307, 61, 60},
    {1, 0, 613, 307, 61, 60},     {500, 1, 4, 236, 129, 211}, {700, 1, 138, 360, 343, 87},
    {101, 1, 7, 13, 331, 48},     {102, 1, 7, 65, 331, 50},
};

// What each level changes on top of the levels below it.
struct LevelChange {
  int level, tag, slot, value;
};
const LevelChange kLevelChanges[] = {
    {0, 1, kSlotX, 357},     {0, 300, kSlotH, 228},     {0, 3, kSlotH, 182},
    {0, 7, kSlotX, 619},     {0, 102, kSlotX, 7},       {0, 102, kSlotY, 13},
    {0, 100, kSlotX, 6},     {0, 500, kSlotH, 65},      {1, 102, kSlotVisible, 0},
    {1, 100, kSlotY, 236},   {2, 101, kSlotVisible, 1}, {2, 102, kSlotVisible, 1},
    {2, 100, kSlotX, 136},   {2, 500, kSlotY, 307},     {2, 500, kSlotH, 211},
    {2, 1000, kSlotW, 619},  {3, 1, kSlotX, 613},       {3, 2, kSlotX, 674},
    {3, 102, kSlotY, 65},    {3, 100, kSlotH, 120},     {3, 500, kSlotY, 236},
    {3, 700, kSlotY, 360},   {3, 700, kSlotH, 87},      {4, 1, kSlotVisible, 0},
    {4, 2, kSlotVisible, 0}, {5, 7, kSlotX, 486},       {5, 1000, kSlotH, 455},
};

void ExpectTable(const TLayoutTable& table, const std::vector<Geometry>& expected) {
  ASSERT_EQ(table.Count(), static_cast<int>(expected.size()));
  for (int i = 1; i <= table.Count(); ++i) {
    const TLayoutEntry& e = table.Entry(i);
    const Geometry& g = expected[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(e.tag, g.tag) << "entry " << i;
    EXPECT_EQ((std::vector{e.visible, e.x, e.y, e.w, e.h}),
              (std::vector{g.visible, g.x, g.y, g.w, g.h}))
        << "tag " << g.tag;
  }
}

class FormLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { LayOutNewForm(engine, f.controls, f.form, f.choiceBox); }

  // Steps the animation until it arrives; the level at each tick.
  std::vector<int> Animate(int direction) {
    std::vector<int> ticks;
    for (int guard = 0; guard < 20; ++guard) {
      ticks.push_back(level);
      const LayoutLevelStep next = RunLayoutStep(engine, f.controls, level, direction);
      level = next.level;
      if (next.finished) break;
    }
    return ticks;
  }

  void ExpectControlsAt(const std::vector<Geometry>& expected) {
    for (const Geometry& g : expected) {
      const FakeControl& c = f.controls.ByTag(g.tag);
      if (c.isForm) {
        EXPECT_EQ(std::pair(c.clientWidth, c.clientHeight), std::pair(g.w, g.h));
        continue;
      }
      EXPECT_EQ(c.visible, g.visible == 1) << c.name;
      EXPECT_EQ((std::vector{c.bounds.left, c.bounds.top, c.bounds.width, c.bounds.height}),
                (std::vector{g.x, g.y, g.w, g.h}))
          << c.name;
    }
  }

  DesignForm f;
  LayoutEngine engine;
  int level = 0;  // the form starts at level 0
};

TEST_F(FormLayoutTest, TheBaseScriptGivesTheCompactWindow) {
  ExpectTable(engine.BaseTable(), kCompact);
  EXPECT_EQ(engine.BaseTable().Entry(1).control, f.form);
  EXPECT_EQ(engine.BaseTable().Entry(15).tag, kEndMarkTag);
  ExpectControlsAt(kCompact);
  EXPECT_EQ(f.form->clientSizes.size(), 1u);
}

TEST_F(FormLayoutTest, TheLevelScriptStaysParsedForTheAnimation) {
  EXPECT_EQ(engine.StatementCount(), 47);
  EXPECT_EQ(engine.MaxLevel(), 5);
  EXPECT_EQ(&engine.CurrentTable(), &engine.TargetTable());
}

TEST_F(FormLayoutTest, EachLevelAppliesOnTopOfTheLowerOnes) {
  TLayoutTable out;
  for (int upTo = -1; upTo <= 6; ++upTo) {
    std::vector<Geometry> expected = kCompact;
    for (const LevelChange& change : kLevelChanges) {
      if (change.level > upTo) continue;
      for (Geometry& g : expected) {
        if (g.tag != change.tag) continue;
        int* fields[] = {nullptr, &g.visible, &g.x, &g.y, &g.w, &g.h};
        *fields[change.slot] = change.value;
      }
    }
    SCOPED_TRACE(::testing::Message() << "levels 0 to " << upTo);
    engine.BuildLevelLayout(upTo, out);
    ExpectTable(out, expected);
    if (upTo >= 5) ExpectTable(out, kEnhanced);
  }
  ExpectTable(engine.BaseTable(), kCompact);
}

TEST_F(FormLayoutTest, AnimationsRunTheirTicksAndArrive) {
  struct Case {
    const char* what;
    int direction;
    std::vector<int> ticks;
    const std::vector<Geometry>* end;
  } steps[] = {
      {"first enlargement", 1, {0, 1, 2, 3, 4, 5}, &kEnhanced},
      {"shrinking from rest", -1, {5, 4, 3, 2, 1, 0, -1}, &kCompact},
      {"enlarging from rest", 1, {-1, 0, 1, 2, 3, 4, 5}, &kEnhanced},
  };
  for (const Case& c : steps) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Animate(c.direction), c.ticks);
    ExpectControlsAt(*c.end);
  }
}

TEST_F(FormLayoutTest, AFirstShrinkEndsInTheCompactWindowInTwoTicks) {
  EXPECT_EQ(Animate(-1), (std::vector{0, -1}));
  EXPECT_EQ(level, -1);
  ExpectControlsAt(kCompact);
}

TEST_F(FormLayoutTest, AStepFromRestMovesNothingButStillAppliesEveryFrame) {
  Animate(-1);
  f.controls.ClearHistory();
  RunLayoutStep(engine, f.controls, -1, 1);
  EXPECT_EQ(f.form->clientSizes, (std::vector<std::pair<int, int>>(16, {486, 375})));
  EXPECT_EQ(f.form->repaints, 1);
  EXPECT_EQ(f.controls.ByTag(1).lefts, std::vector<int>(16, 6));
  for (const Geometry& g : kCompact) {
    if (g.tag != 1000) {
      EXPECT_EQ(f.controls.ByTag(g.tag).repaints, 0) << g.tag;
    }
  }
}

TEST_F(FormLayoutTest, FramesMoveASixteenthAtATimeAndRepaintWhatIsStillMoving) {
  level = 3;
  engine.BuildLevelLayout(2, engine.FrameTable());
  ApplyLayout(f.controls, engine.FrameTable());
  f.controls.ClearHistory();
  RunLayoutStep(engine, f.controls, 3, 1);
  const std::vector<int> toolBar2 = f.controls.ByTag(1).lefts;
  ASSERT_EQ(toolBar2.size(), 16u);
  EXPECT_EQ(toolBar2[0], 373);
  EXPECT_EQ(toolBar2[14], 597);
  EXPECT_EQ(toolBar2[15], 613);
  EXPECT_EQ(f.controls.ByTag(1).repaints, 15);
  EXPECT_EQ(f.controls.ByTag(200).repaints, 0);
  EXPECT_EQ(f.form->repaints, 1);
}

TEST_F(FormLayoutTest, TheFormGrowsFrameByFrameButShrinksOnlyAtTheEndOfTheStep) {
  Animate(1);
  struct Case {
    int level, direction;
    std::pair<int, int> frame1, frame15, end;
  } cases[] = {
      {5, 1, {619, 380}, {619, 450}, {619, 455}},   // enlarging 4 -> 5
      {4, -1, {619, 455}, {619, 455}, {619, 375}},  // shrinking 5 -> 4 keeps its height
      {2, 1, {494, 375}, {610, 375}, {619, 375}},   // enlarging 1 -> 2
      {1, -1, {619, 375}, {619, 375}, {486, 375}},  // shrinking 2 -> 1 keeps its width
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "to level " << c.level);
    f.controls.ClearHistory();
    RunLayoutStep(engine, f.controls, c.level, c.direction);
    const auto& sizes = f.form->clientSizes;
    ASSERT_EQ(sizes.size(), 16u);
    EXPECT_EQ(sizes[0], c.frame1);
    EXPECT_EQ(sizes[14], c.frame15);
    EXPECT_EQ(sizes[15], c.end);
  }
}

TEST_F(FormLayoutTest, ReversingMidwayJumpsAheadAndShrinksFromThere) {
  // Enlarging, after the step to level 3 the level is 4.
  for (int tick = 0; tick <= 3; ++tick) level = RunLayoutStep(engine, f.controls, level, 1).level;
  ASSERT_EQ(level, 4);
  FakeControl& toolBar4 = f.controls.ByTag(7);
  EXPECT_EQ(toolBar4.bounds.left, 619);
  toolBar4.lefts.clear();
  EXPECT_EQ(Animate(-1), (std::vector{4, 3, 2, 1, 0, -1}));
  // The first step runs from the level-5 layout (486) back to level 4 (619).
  EXPECT_EQ(toolBar4.lefts[0], 486 + (619 - 486) / 16);
  ExpectControlsAt(kCompact);
}

// A window the user made 100 wider and 60 taller: only the lists grow (and the tool bands, whose
// height sets the enhanced window's); everything right of or below them keeps its size and its
// distance from them, in the compact window, in the enhanced one and in every frame between.
// In the enhanced window the choice box, its strip and graph and the tool options box under the
// palette list widen with it.
TEST_F(FormLayoutTest, RoomGoesToTheListsInEveryWindowAndFrame) {
  const LayoutRoom room{100, 60};
  auto moved = [](std::vector<Geometry> table) {
    for (Geometry& g : table) {
      switch (g.tag) {
        case 1000:
        case 3:
          g.w += 100;
          g.h += 60;
          break;
        case 300:
          g.h += 60;
          break;
        case 200:
          g.x += 100;
          g.h += 60;
          break;
        case 7:
          g.x += 100;
          break;
        case 2:
          g.x += 100;
          g.y += 60;
          break;
        case 100:
        case 1:
        case 1001:
        case 1002:
        case 500:
        case 700:
          g.y += 60;
          break;
        default:
          break;
      }
    }
    return table;
  };
  TLayoutTable out;
  BuildLevelLayout(engine, -1, room, out);
  ExpectTable(out, moved(kCompact));
  std::vector<Geometry> enhanced = moved(kEnhanced);
  // The large buttons the enhanced window puts out of sight go where the tool bands went.
  for (Geometry& g : enhanced) {
    if (g.tag == 1) g.x = 613 + 100;
    if (g.tag == 2) g.x = 674 + 100;
    if (g.tag == 100 || g.tag == 101 || g.tag == 102 || g.tag == 700) g.w += 100;
  }
  BuildLevelLayout(engine, 5, room, out);
  ExpectTable(out, enhanced);
  ExpectTable(engine.BaseTable(), kCompact);

  for (int direction : {1, -1}) {
    for (int guard = 0; guard < 20; ++guard) {
      f.controls.ClearHistory();
      const LayoutLevelStep next = RunLayoutStep(engine, f.controls, level, direction, room);
      // Every frame's window is at least the room larger than the compact window.
      for (const auto& [w, h] : f.form->clientSizes) {
        EXPECT_GE(w, 486 + 100);
        EXPECT_GE(h, 375 + 60);
      }
      level = next.level;
      if (next.finished) break;
    }
    ExpectControlsAt(direction > 0 ? enhanced : moved(kCompact));
  }
}

TEST_F(FormLayoutTest, TheNaturalSizeOfALevelIsItsWindowWithoutRoom) {
  TLayoutTable& current = engine.CurrentTable();
  EXPECT_EQ(NaturalClientSize(engine, -1), (LayoutRoom{486, 375}));
  EXPECT_EQ(NaturalClientSize(engine, 2), (LayoutRoom{619, 375}));
  EXPECT_EQ(NaturalClientSize(engine, 5), (LayoutRoom{619, 455}));
  EXPECT_EQ(&engine.CurrentTable(), &current);
}

// Longer words in the channel options box widen the left column, in the tool options box the
// column of the palette list; what stands right of a wider column moves along, the window
// grows by both. The compact window shows neither box and stays as designed.
TEST_F(FormLayoutTest, TheRoomTextsNeedWidensTheEnhancedWindowOnly) {
  const LayoutNeeds needs{20, 30};
  const auto widened = [&](std::vector<Geometry> table) {
    for (Geometry& g : table) {
      switch (g.tag) {
        case 1000:
          g.w += 50;
          break;
        case 300:
        case 500:
          g.w += 20;
          break;
        case 3:
        case 100:
        case 700:
          g.x += 20;
          g.w += 30;
          break;
        case 101:
        case 102:
          g.w += 30;
          break;
        case 1001:
          g.x += 20;
          break;
        case 1:
        case 2:
        case 7:
        case 200:
          g.x += 50;
          break;
        default:
          break;
      }
    }
    return table;
  };
  TLayoutTable out;
  BuildLevelLayout(engine, -1, {}, out, needs);
  ExpectTable(out, kCompact);
  BuildLevelLayout(engine, 5, {}, out, needs);
  ExpectTable(out, widened(kEnhanced));
  const struct {
    int level;
    LayoutRoom natural;
  } sizes[] = {{-1, {486, 375}}, {1, {486, 375}}, {2, {669, 375}}, {5, {669, 455}}};
  for (const auto& c : sizes)
    EXPECT_EQ(NaturalClientSize(engine, c.level, needs), c.natural) << c.level;
  // Boxes no wider than designed need nothing.
  EXPECT_EQ(NeedsForWidths(engine, 129, 343), (LayoutNeeds{}));
  EXPECT_EQ(NeedsForWidths(engine, 149, 373), needs);
}

}  // namespace
}  // namespace tesmo
