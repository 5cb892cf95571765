// SPDX-License-Identifier: MIT
#include "tools/DirectEdit.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "tools/ChannelTransforms.h"

namespace tesmo {
namespace {

// Pointer coordinates come from a captured mouse and can be anything an int holds; the
// intermediate products of the mappings are 64-bit, the results are brought back into int.
int ToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// Takes 64 bits so that PaintLine can pass its interpolated heights directly. At height 100, row
// 50 gives 255 - 127 = 128, and row -10 gives 255 + 25 = 280, clamped to 255.
int LevelOfHeight(std::int64_t y, int height) {
  if (height < 1) return 0;
  return static_cast<int>(std::clamp<std::int64_t>(255 - y * 255 / height, 0, 255));
}

int PaletteLength(std::size_t size) {
  return static_cast<int>(std::min<std::size_t>(size, std::numeric_limits<int>::max()));
}

}  // namespace

int PaintColumnToIndex(int x, int paletteSize, int width) {
  if (width < 1) return 0;
  return ToInt(std::int64_t{x} * paletteSize / width);
}

int PaintRowToLevel(int y, int height) {
  return LevelOfHeight(y, height);
}

PaintSpan PaintMoveSpan(PaintPoint from, PaintPoint to, int paletteSize, int width) {
  PaintSpan span;
  if (width < 1 || paletteSize < 1) return span;
  // The span always runs left to right; the heights travel with their points.
  const PaintPoint& left = from.x > to.x ? to : from;
  const PaintPoint& right = from.x > to.x ? from : to;
  // At width 100 with 256 words, column 10 starts at 10 * 256 / 100 = 25 and ends at 11 * 256 /
  // 100 = 28. Column 11 starts at 28 too, so neighbouring columns leave no gap.
  span.first = std::max(PaintColumnToIndex(left.x, paletteSize, width), 0);
  span.last = ToInt(
      std::min<std::int64_t>((std::int64_t{right.x} + 1) * paletteSize / width, paletteSize - 1));
  span.firstHeight = left.y;
  span.lastHeight = right.y;
  return span;
}

PaintPoint PaintPoints(std::span<std::uint32_t> palette, std::uint32_t mask, GraphSize graph,
                       PaintPoint last, PaintPoint pointer) {
  if (graph.height >= 1) {
    const PaintSpan span = PaintMoveSpan(last, pointer, PaletteLength(palette.size()), graph.width);
    // A brush has no slope: the whole span takes the pointer's level.
    const std::uint32_t pattern = PaintLevelPattern(PaintRowToLevel(pointer.y, graph.height), mask);
    for (int i = span.first; i <= span.last; ++i) {
      auto& word = palette[static_cast<std::size_t>(i)];
      word = BlendChannels(pattern, word, mask);
    }
  }
  return pointer;
}

void PaintLine(std::span<std::uint32_t> palette, std::span<const std::uint32_t> pressCopy,
               std::uint32_t mask, GraphSize graph, PaintPoint press, PaintPoint pointer) {
  const std::size_t restore = std::min(palette.size(), pressCopy.size());
  // When the palette is its own copy there is nothing to restore, and std::copy_n must not write
  // to a destination inside its source.
  if (palette.data() != pressCopy.data()) {
    std::copy_n(pressCopy.begin(), restore, palette.begin());
  }
  if (graph.height < 1) return;
  const PaintSpan span = PaintMoveSpan(press, pointer, PaletteLength(palette.size()), graph.width);
  if (span.empty()) return;
  const std::int64_t h0 = span.firstHeight;
  const std::int64_t dh = std::int64_t{span.lastHeight} - span.firstHeight;
  const std::int64_t length = std::int64_t{span.last} - span.first;
  for (int i = span.first; i <= span.last; ++i) {
    // A span of one word would divide by zero, so it takes the pointer's height. Otherwise height
    // 0 at index 10 and height 100 at index 20 give 100 * 5 / 10 = 50 at index 15.
    const std::int64_t height = length == 0 ? pointer.y : h0 + dh * (i - span.first) / length;
    auto& word = palette[static_cast<std::size_t>(i)];
    word = BlendChannels(PaintLevelPattern(LevelOfHeight(height, graph.height), mask), word, mask);
  }
}

void PaintMove(std::uint8_t mode, std::span<std::uint32_t> palette,
               std::span<const std::uint32_t> pressCopy, std::uint32_t mask, GraphSize graph,
               PaintPoint& last, PaintPoint pointer) {
  if (mode == kPaintPoints) {
    last = PaintPoints(palette, mask, graph, last, pointer);
  } else if (mode == kPaintLines) {
    PaintLine(palette, pressCopy, mask, graph, last, pointer);
  }
}

UndoCountdownStep UndoCountdownTick(int tag) {
  UndoCountdownStep step;
  step.caption = "Undo [" + std::to_string(std::int64_t{kUndoSeconds} - tag) + "]";
  // The tick that shows "Undo [0]" is the last: tag + 1 would pass kUndoSeconds.
  if (tag >= kUndoSeconds) {
    step.tag = 0;
    step.running = false;
  } else {
    step.tag = tag + 1;
  }
  return step;
}

}  // namespace tesmo
