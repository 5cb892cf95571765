// SPDX-License-Identifier: MIT
#include "tools/DirectEdit.h"

#include <gtest/gtest.h>

#include "support/SamplePalette.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace tesmo {
namespace {

using Palette = std::vector<std::uint32_t>;

// The channel graph as it stands in the enhanced window, over a default-length palette.
constexpr int kN = 1024;
// With 331 columns for 1024 words a column covers about three words, and with 50 rows a row is
// worth about five levels, so the expected numbers below show the truncation at both scales.
constexpr GraphSize kGraph{331, 50};

Palette Sample(std::size_t n) {
  return testing::SamplePalette(n);
}

// The index is x * n / width and is not limited to the palette: column 10 gives 10240 / 331 = 30,
// and column 400 gives 1237, past the last word. Clamping is left to PaintMoveSpan. The row with
// 40000 has a product of 2621400000, too large for a 32-bit int although its quotient fits.
TEST(DirectEdit, ColumnToIndexTruncatesTowardZero) {
  const struct {
    int x, n, width, expected;
  } cases[] = {
      {10, kN, 331, 30},
      {21, kN, 331, 64},
      {0, kN, 331, 0},
      {331, kN, 331, 1024},
      {400, kN, 331, 1237},
      {-1, kN, 331, -3},  // toward zero, not toward minus infinity
      {-400, kN, 331, -1237},
      {330, 1, 331, 0},
      {331, 1, 331, 1},
      {0, kN, 1, 0},
      {1, kN, 1, kN},
      // No columns: nothing to divide by.
      {5, kN, 0, 0},
      {5, kN, -3, 0},
      // A far-away captured pointer must not overflow the product.
      {INT_MAX, 65535, 1, INT_MAX},
      {INT_MIN, 65535, 1, INT_MIN},
      {40000, 65535, 331, 7919637},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PaintColumnToIndex(c.x, c.n, c.width), c.expected)
        << "x=" << c.x << " N=" << c.n << " W=" << c.width;
  }
}

// The level is 255 - y * 255 / height with the quotient truncated, so the top row is 255 and y
// equal to the height is 0. Row 25 of 50 gives 255 - 127 = 128. Rows outside the graph stick at
// the nearer end, and a height of zero or less gives 0.
TEST(DirectEdit, RowToLevelIsClampedToAChannel) {
  const struct {
    int y, height, expected;
  } cases[] = {
      {0, 50, 255},   {1, 50, 250},   {25, 50, 128}, {49, 50, 6},      {50, 50, 0},
      {-10, 50, 255}, {60, 50, 0},    {-1, 50, 255}, {0, 1, 255},      {1, 1, 0},
      {-1, 1, 255},   {0, 0, 0},      {7, -2, 0},    {INT_MAX, 50, 0}, {INT_MIN, 50, 255},
      {3, 1000, 255}, {4, 1000, 254},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PaintRowToLevel(c.y, c.height), c.expected) << "y=" << c.y << " H=" << c.height;
  }
}

// The level is held to 0..255, repeated in the three colour bytes and then masked. A mask with its
// top byte set still yields a word with that byte clear.
TEST(DirectEdit, LevelPatternFillsTheChosenChannels) {
  const struct {
    int level;
    std::uint32_t mask, expected;
  } cases[] = {
      {255, 0xFFFFFF, 0xFFFFFF}, {128, 0xFF0000, 0x800000},  {128, 0x00FF00, 0x008000},
      {1, 0x0000FF, 0x000001},   {0x12, 0xFFFFFF, 0x121212}, {200, 0, 0},
      {300, 0xFFFFFF, 0xFFFFFF}, {-4, 0xFFFFFF, 0},          {255, 0xFFFFFFFF, 0xFFFFFF},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PaintLevelPattern(c.level, c.mask), c.expected)
        << "level=" << c.level << " mask=" << std::hex << c.mask;
  }
}

// The span starts at the index of the left column and ends at the index of the column after the
// right one, so neighbouring moves leave no gap: columns 10 to 20 give 30 and 21 * 1024 / 331 =
// 64. The start is raised to 0 and the end lowered to n - 1, which is why a move wholly outside
// the graph comes out with its end before its start. Adding one to INT_MAX must not overflow
// either.
TEST(DirectEdit, MoveSpanRunsLeftToRightAndIsClamped) {
  const struct {
    PaintPoint from, to;
    int n, width;
    PaintSpan expected;
    bool empty;
  } cases[] = {
      {{10, 0}, {20, 0}, kN, 331, {30, 64, 0, 0}, false},
      // Moving left covers the same words; the heights stay with their points.
      {{20, 5}, {10, 7}, kN, 331, {30, 64, 7, 5}, false},
      {{10, 7}, {20, 5}, kN, 331, {30, 64, 7, 5}, false},
      {{10, 0}, {10, 0}, kN, 331, {30, 34, 0, 0}, false},
      {{0, 50}, {330, 0}, kN, 331, {0, 1023, 50, 0}, false},
      {{0, 50}, {331, 0}, kN, 331, {0, 1023, 50, 0}, false},
      {{165, 0}, {0, 50}, kN, 331, {0, 513, 50, 0}, false},
      {{10, 0}, {400, 0}, kN, 331, {30, 1023, 0, 0}, false},
      {{-50, 0}, {10, 0}, kN, 331, {0, 34, 0, 0}, false},
      // Just left of the graph the column's end is word 0.
      {{-1, 0}, {-1, 0}, kN, 331, {0, 0, 0, 0}, false},
      {{-9, 0}, {-2, 0}, kN, 331, {0, -3, 0, 0}, true},
      {{400, 0}, {500, 0}, kN, 331, {1237, 1023, 0, 0}, true},
      {{0, 3}, {330, 4}, 1, 331, {0, 0, 3, 4}, false},
      {{0, 0}, {0, 0}, kN, 1, {0, 1023, 0, 0}, false},
      {{0, 0}, {5, 0}, kN, 0, {0, -1, 0, 0}, true},
      {{0, 0}, {5, 0}, 0, 331, {0, -1, 0, 0}, true},
      {{INT_MIN, 0}, {INT_MAX, 0}, 65535, 1, {0, 65534, 0, 0}, false},
  };
  for (const auto& c : cases) {
    const PaintSpan s = PaintMoveSpan(c.from, c.to, c.n, c.width);
    SCOPED_TRACE(::testing::Message() << "from " << c.from.x << "," << c.from.y << " to " << c.to.x
                                      << "," << c.to.y << " N=" << c.n << " W=" << c.width);
    EXPECT_EQ(s.empty(), c.empty);
    // An empty span has no words to paint, so its bounds and heights are not compared.
    if (!c.empty) {
      EXPECT_EQ(s.first, c.expected.first);
      EXPECT_EQ(s.last, c.expected.last);
      EXPECT_EQ(s.firstHeight, c.expected.firstHeight);
      EXPECT_EQ(s.lastHeight, c.expected.lastHeight);
    }
  }
}

TEST(DirectEdit, PointsWriteOneLevelIntoTheChosenChannels) {
  const struct {
    std::uint32_t mask;
    PaintPoint from, to;
    int first, last;
    std::uint32_t pattern;  // the level in every channel
  } cases[] = {
      {0xFFFFFF, {10, 0}, {20, 0}, 30, 64, 0xFFFFFF},
      {0xFF0000, {10, 0}, {20, 0}, 30, 64, 0xFFFFFF},
      {0x00FF00, {20, 0}, {10, 25}, 30, 64, 0x808080},
      {0x0000FF, {10, 0}, {20, 60}, 30, 64, 0},
      // No channel chosen: the words in the span only lose their top byte.
      {0, {10, 0}, {20, 0}, 30, 64, 0xFFFFFF},
      // The level comes from the pointer alone: no slope from the last point.
      {0xFFFFFF, {10, 50}, {20, 0}, 30, 64, 0xFFFFFF},
      {0xFFFFFF, {300, 0}, {400, -10}, 928, 1023, 0xFFFFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "mask " << std::hex << c.mask << std::dec << " to " << c.to.x << "," << c.to.y);
    const Palette before = Sample(kN);
    Palette p = before;
    // The returned point is the new last point; a caller that kept the old one would paint the
    // next move from too far back.
    EXPECT_EQ(PaintPoints(p, c.mask, kGraph, c.from, c.to), c.to);
    for (int i = 0; i < kN; ++i) {
      const std::uint32_t old = before[static_cast<std::size_t>(i)];
      // Outside the span the whole word must survive, top byte included. Inside it the chosen
      // channels take the level, the others keep their old value, and the top byte is cleared.
      const std::uint32_t expected =
          i < c.first || i > c.last ? old : (c.pattern & c.mask) | (old & ~c.mask & 0xFFFFFFu);
      ASSERT_EQ(p[static_cast<std::size_t>(i)], expected) << "word " << i;
    }
  }
}

TEST(DirectEdit, LineRisesAlongThePaletteAndIsRedrawnFromThePressCopy) {
  const Palette press = Sample(kN);
  Palette p = press;
  const PaintPoint pressPoint{0, 50};

  // The whole palette is the span here, with the height falling from 50 at word 0 to 0 at word
  // 1023. At word 21 the drop is 1050 / 1023 = 1, so the height is 49 and the level 255 - 249 = 6;
  // at word 20 the drop is still 0.
  PaintLine(p, press, 0xFFFFFF, kGraph, pressPoint, {330, 0});
  // height(i) = 50 - 50 * i / 1023, truncated; level = 255 - height * 255 / 50.
  const struct {
    int index, level;
  } levels[] = {{0, 0},      {1, 0},      {20, 0},     {21, 6},    {512, 128},
                {1002, 245}, {1003, 250}, {1022, 250}, {1023, 255}};
  for (const auto& c : levels) {
    const auto l = static_cast<std::uint32_t>(c.level);
    EXPECT_EQ(p[static_cast<std::size_t>(c.index)], l | l << 8 | l << 16) << "word " << c.index;
  }
  // The low byte stands for the level because the full mask puts the same value in all three
  // channels.
  for (std::size_t i = 1; i < p.size(); ++i) {
    ASSERT_GE(p[i] & 0xFF, p[i - 1] & 0xFF) << "word " << i;
  }

  // Back to the middle: the long line is gone, the short one ends at word 513.
  PaintLine(p, press, 0xFFFFFF, kGraph, pressPoint, {165, 0});
  EXPECT_EQ(p[0], 0u);
  EXPECT_EQ(p[513], 0xFFFFFFu);
  for (std::size_t i = 514; i < p.size(); ++i) ASSERT_EQ(p[i], press[i]) << "word " << i;
}

// Both ends lie at height 0, so the line is flat at level 255 and any change in red or blue can
// only come from wrong masking.
TEST(DirectEdit, LineKeepsTheUnchosenChannels) {
  const Palette press = Sample(kN);
  Palette p = press;
  PaintLine(p, press, 0x00FF00, kGraph, {0, 0}, {330, 0});
  for (std::size_t i = 0; i < p.size(); ++i) {
    ASSERT_EQ(p[i], (press[i] & 0xFF00FFu) | 0x00FF00u) << "word " << i;
  }
}

TEST(DirectEdit, LineLeftOfThePressRunsFromThePointer) {
  const Palette press(kN, 0);
  Palette p = press;
  // Pointer left of the press: the line starts at the pointer's height (level 255).
  PaintLine(p, press, 0xFFFFFF, kGraph, {300, 50}, {0, 0});
  // The span is words 0 to 931 with heights 0 to 50. Word 466 has height 50 * 466 / 931 = 25,
  // hence level 128, and word 930 has height 49, hence level 6.
  EXPECT_EQ(p[0], 0xFFFFFFu);
  EXPECT_EQ(p[466], 0x808080u);
  EXPECT_EQ(p[930], 0x060606u);
  EXPECT_EQ(p[931], 0u);  // (300 + 1) * 1024 / 331, the end of the press column
  EXPECT_EQ(p[932], 0u);
}

TEST(DirectEdit, SingleWordLineTakesThePointerHeight) {
  // One word: the span is one index, so there is no slope to interpolate.
  const Palette press{0xAB123456};
  Palette p = press;
  // Height 25 gives level 128, while the press height 50 would give 0. The pointer is tried on
  // both sides of the press because its height is the span's last one on the right and its first
  // one on the left.
  PaintLine(p, press, 0xFFFFFF, kGraph, {0, 50}, {200, 25});
  EXPECT_EQ(p[0], 0x808080u);
  PaintLine(p, press, 0xFFFFFF, kGraph, {0, 50}, {-400, 25});
  EXPECT_EQ(p[0], 0x808080u);
}

// A graph lacking either dimension blocks painting, even where the width alone would still give a
// span. PaintPoints must still return the new point, so that the stroke goes on from the pointer.
TEST(DirectEdit, GraphWithoutSizePaintsNothing) {
  const GraphSize graphs[] = {{0, 50}, {331, 0}, {0, 0}, {-1, 50}, {331, -1}};
  for (const auto& g : graphs) {
    SCOPED_TRACE(::testing::Message() << "W=" << g.width << " H=" << g.height);
    const Palette before = Sample(16);
    Palette p = before;
    EXPECT_EQ(PaintPoints(p, 0xFFFFFF, g, {0, 0}, {5, 0}), (PaintPoint{5, 0}));
    EXPECT_EQ(p, before);
    // Lines still take back the previous move's line.
    const Palette press(16, 0x123456);
    PaintLine(p, press, 0xFFFFFF, g, {0, 0}, {5, 0});
    EXPECT_EQ(p, press);
  }
}

TEST(DirectEdit, EmptyPaletteIsLeftAlone) {
  Palette p;
  const Palette press;
  EXPECT_EQ(PaintPoints(p, 0xFFFFFF, kGraph, {0, 0}, {330, 0}), (PaintPoint{330, 0}));
  PaintLine(p, press, 0xFFFFFF, kGraph, {0, 0}, {330, 0});
  EXPECT_TRUE(p.empty());
}

TEST(DirectEdit, ShortPressCopyRestoresWhatItHas) {
  Palette p(8, 0x11111111);
  const Palette press(3, 0x00222222);
  // Column 7 of 8 maps to word 7 alone, at level 255. Words 0 to 2 come back from the copy, and
  // words 3 to 6, which the copy does not reach, keep their value and top byte.
  PaintLine(p, press, 0xFFFFFF, {8, 50}, {7, 0}, {7, 0});
  EXPECT_EQ(p, (Palette{0x222222, 0x222222, 0x222222, 0x11111111, 0x11111111, 0x11111111,
                        0x11111111, 0xFFFFFF}));
}

// Point mode moves the last point along with the pointer; line mode leaves it at the press, since
// it anchors the line for the whole drag. An unknown mode such as 7 acts like no mode.
TEST(DirectEdit, MoveFollowsThePaintMode) {
  const Palette press(kN, 0);
  const struct {
    std::uint8_t mode;
    PaintPoint lastAfter;
    bool changes;
  } cases[] = {
      {kPaintNone, {10, 0}, false},
      {kPaintPoints, {20, 0}, true},
      {kPaintLines, {10, 0}, true},
      {7, {10, 0}, false},
  };
  for (const auto& c : cases) {
    Palette p = press;
    PaintPoint last{10, 0};
    // Row 0 means level 255 over a palette of zeros, so any painting shows up as a difference.
    PaintMove(c.mode, p, press, 0xFFFFFF, kGraph, last, {20, 0});
    EXPECT_EQ(last, c.lastAfter) << "mode " << int{c.mode};
    EXPECT_EQ(p != press, c.changes) << "mode " << int{c.mode};
  }
}

TEST(DirectEdit, ModeFromRadioItem) {
  const struct {
    int index;
    std::uint8_t mode;
  } cases[] = {{-1, kPaintNone}, {0, kPaintPoints}, {1, kPaintLines}, {2, kPaintNone}};
  for (const auto& c : cases) EXPECT_EQ(PaintModeFromItemIndex(c.index), c.mode) << c.index;
}

// The tag starts at 0 and is fed back from step to step. Eight ticks give the captions 7 to 0, and
// the last one reports that it is no longer running and returns the tag to 0, ready for another
// countdown.
TEST(DirectEdit, UndoCountsDownSevenSecondsThenStops) {
  int tag = 0;
  std::vector<std::string> captions;
  // The limit of 20 ticks keeps the test finite if the countdown never stops.
  for (int tick = 0; tick < 20; ++tick) {
    const UndoCountdownStep step = UndoCountdownTick(tag);
    captions.push_back(step.caption);
    tag = step.tag;
    if (!step.running) break;
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Undo [7]", "Undo [6]", "Undo [5]", "Undo [4]",
                                                "Undo [3]", "Undo [2]", "Undo [1]", "Undo [0]"}));
  EXPECT_EQ(tag, 0);
  // A tag beyond the end (never set by the form) stops at once instead of running on.
  const UndoCountdownStep late = UndoCountdownTick(INT_MAX);
  EXPECT_FALSE(late.running);
  EXPECT_EQ(late.tag, 0);
}

}  // namespace
}  // namespace tesmo
