// SPDX-License-Identifier: MIT
#pragma once
// Frame arithmetic of the animated change between the compact and the enhanced window. One
// step moves the controls from the layout of one level to the next in kLayoutFrames frames.

#include <cstdint>

#include "layout/LayoutTable.h"

namespace tesmo {

inline constexpr int kLayoutFrames = 15;
// Frame k of a step stands k sixteenths of the way, so the last frame stops short of the
// target and the step's final layout completes the move.
inline constexpr int kLayoutFrameDivisor = 16;

// start + (target - start) * frame / 16, truncated toward zero.
std::int32_t FrameValue(std::int32_t start, std::int32_t target, int frame);

// Fills the visible, x, y, w and h fields of `frame` for frame number `frame` between `start`
// and `target`, for entries firstEntry to the last entry the three tables share. Other entries
// and fields are left as they are. A visible flag that changes by 1 keeps its start value in
// every frame, so controls appear and disappear only with the step's final layout.
void InterpolateFrame(const TLayoutTable& start, const TLayoutTable& target, int firstEntry,
                      int frameNumber, TLayoutTable& frame);

// True when any of visible, x, y, w, h differ.
bool GeometryDiffers(const TLayoutEntry& a, const TLayoutEntry& b);

// The first entry that moves in a step towards `toLevel`. The form (entry 1) moves with the
// controls, except in the two shrinking steps that make it smaller, towards level 4 (its
// height) and level 1 (its width): there it keeps its size until the step's final layout.
int FirstMovingEntry(int toLevel, int direction);

// The animation level after a step at `level`. It stops at maxLevel when enlarging
// (direction > 0) and at -1 when shrinking.
struct LayoutLevelStep {
  int level = 0;
  bool finished = false;
};
LayoutLevelStep AdvanceLayoutLevel(int level, int direction, int maxLevel);

}  // namespace tesmo
