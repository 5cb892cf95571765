// SPDX-License-Identifier: MIT
#include "layout/LayoutAnimation.h"

#include <algorithm>

namespace tesmo {

std::int32_t FrameValue(std::int32_t start, std::int32_t target, int frame) {
  // In 64 bits the difference of any two 32-bit values and its product with a frame number
  // cannot overflow, and the result lies between start and target.
  const std::int64_t distance = std::int64_t{target} - start;
  return static_cast<std::int32_t>(start + distance * frame / kLayoutFrameDivisor);
}

void InterpolateFrame(const TLayoutTable& start, const TLayoutTable& target, int firstEntry,
                      int frameNumber, TLayoutTable& frame) {
  const int last = std::min({start.Count(), target.Count(), frame.Count()});
  for (int i = std::max(firstEntry, 1); i <= last; ++i) {
    const TLayoutEntry& from = start.Entry(i);
    const TLayoutEntry& to = target.Entry(i);
    TLayoutEntry& out = frame.Entry(i);
    for (int slot = kSlotVisible; slot <= kSlotH; ++slot) {
      out.Slot(slot) = FrameValue(from.Slot(slot), to.Slot(slot), frameNumber);
    }
  }
}

bool GeometryDiffers(const TLayoutEntry& a, const TLayoutEntry& b) {
  return a.visible != b.visible || a.x != b.x || a.y != b.y || a.w != b.w || a.h != b.h;
}

int FirstMovingEntry(int toLevel, int direction) {
  return direction < 0 && (toLevel == 4 || toLevel == 1) ? 2 : 1;
}

LayoutLevelStep AdvanceLayoutLevel(int level, int direction, int maxLevel) {
  // A level already at or beyond the limit also stops, so the timer cannot run on forever.
  if (direction > 0) {
    if (level >= maxLevel) return {level, true};
    return {level + 1, false};
  }
  if (level <= -1) return {level, true};
  return {level - 1, false};
}

}  // namespace tesmo
