// SPDX-License-Identifier: MIT
#include "layout/LayoutAnimation.h"

#include <gtest/gtest.h>

#include "LayoutPrinters.h"

#include <climits>

namespace tesmo {
namespace {

// The product is divided before the start is added, and the division drops towards zero: 0 to -5
// at frame 1 is -5 / 16 = 0, not -1. The INT_MIN and INT_MAX rows need a wider type for the
// distance, which does not fit in 32 bits.
TEST(LayoutAnimation, FrameValuesAreTruncatedSixteenthsOfTheWay) {
  struct Case {
    std::int32_t start, target;
    int frame;
    std::int32_t value;
  } cases[] = {
      {357, 613, 1, 373},
      {357, 613, 15, 597},
      {613, 357, 1, 597},
      {357, 613, 0, 357},
      {357, 613, 16, 613},
      {0, -5, 1, 0},
      {0, -20, 1, -1},
      {0, 20, 1, 1},
      {0, 1, 15, 0},
      {1, 0, 15, 1},
      {5, 5, 7, 5},
      {INT_MIN, INT_MAX, 8, -1},
      {INT_MAX, INT_MIN, 15, INT_MAX - 4026531839},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FrameValue(c.start, c.target, c.frame), c.value)
        << c.start << " -> " << c.target << " @" << c.frame;
  }
}

TEST(LayoutAnimation, InterpolateFrameMovesTheFiveFieldsFromTheFirstMovingEntry) {
  int a = 0, b = 0;
  TLayoutTable start, target, frame;
  start.Append({1000, 1, 0, 0, 486, 375, &a});
  start.Append({5, 0, 16, 32, 0, 0, &b});
  start.WriteEndMark();
  target.Append({1000, 1, 0, 0, 619, 375, &a});
  target.Append({5, 1, 32, 0, 16, -16, &b});
  target.WriteEndMark();
  CopyLayout(start, frame);

  // Starting at entry 2 leaves entry 1, the form, as copied. Frame 8 is halfway, so x goes from 16
  // to 24.
  InterpolateFrame(start, target, 2, 8, frame);
  EXPECT_EQ(frame.Entry(1), start.Entry(1));
  EXPECT_EQ(frame.Entry(2), (TLayoutEntry{5, 0, 24, 16, 8, -8, &b}));

  InterpolateFrame(start, target, 1, 15, frame);
  EXPECT_EQ(frame.Entry(1).w, 486 + 133 * 15 / 16);
  // Visibility is interpolated too: 0 + 1 * 15 / 16 is still 0, so a control appears only at frame
  // 16.
  EXPECT_EQ(frame.Entry(2).visible, 0);
  EXPECT_TRUE(GeometryDiffers(frame.Entry(2), target.Entry(2)));
  EXPECT_FALSE(GeometryDiffers(target.Entry(2), target.Entry(2)));

  // Only the entries all three tables share are touched.
  TLayoutTable shortTarget;
  shortTarget.Append(target.Entry(1));
  shortTarget.WriteEndMark();
  // Restores the start values, since the calls above changed both entries.
  CopyLayout(start, frame);
  InterpolateFrame(start, shortTarget, 1, 16, frame);
  EXPECT_EQ(frame.Entry(1).w, 619);
  EXPECT_EQ(frame.Entry(2), start.Entry(2));
}

TEST(LayoutAnimation, OnlyTheShrinkingStepsTowardsLevelsFourAndOneHoldTheForm) {
  for (int level = -1; level <= 5; ++level) {
    EXPECT_EQ(FirstMovingEntry(level, 1), 1) << level;
    EXPECT_EQ(FirstMovingEntry(level, -1), (level == 4 || level == 1) ? 2 : 1) << level;
  }
}

// A step that reaches the limit is not yet finished; only a further call from the limit itself
// reports that, as 4 to 5 and then 5 to 5 show.
TEST(LayoutAnimation, LevelsAdvanceTowardsTheLimitOfTheirDirection) {
  struct Case {
    int level, direction;
    LayoutLevelStep next;
  } cases[] = {
      {0, 1, {1, false}},
      {4, 1, {5, false}},
      {5, 1, {5, true}},
      {-1, 1, {0, false}},
      {0, -1, {-1, false}},
      {-1, -1, {-1, true}},
      {5, -1, {4, false}},
      // Out of range levels stop at once rather than run on.
      {9, 1, {9, true}},
      {-7, -1, {-7, true}},
  };
  for (const Case& c : cases) {
    const LayoutLevelStep next = AdvanceLayoutLevel(c.level, c.direction, 5);
    EXPECT_EQ(next.level, c.next.level) << c.level << " " << c.direction;
    EXPECT_EQ(next.finished, c.next.finished) << c.level << " " << c.direction;
  }
}

}  // namespace
}  // namespace tesmo
