// SPDX-License-Identifier: MIT
#pragma once
// Rotation and highlight of palettes, and the arithmetic around the buttons that drive them:
// the drag distance turned into an amount or a brightness factor, the arrow buttons'
// accelerating repeat, where the drag hint goes and whether a release discards the drag.
// Nothing here knows about forms, timers or the mouse: the handlers pass in coordinates,
// the Shift state and the timer's interval, and get back numbers and filled buffers.
//
// Channel masks are as for the channel transforms: 0xFF in each chosen channel byte.

#include <cstddef>
#include <cstdint>
#include <span>

#include "palette/ColourWord.h"
#include "palette/SimdLevel.h"
#include "tools/ToolsExport.h"

namespace tesmo {

// ---- Rotation ---------------------------------------------------------------------------

// The rotation offset k in 0..size-1 for an amount: the remainder of a truncating division,
// lifted by size when negative. 0 for an empty palette.
constexpr std::size_t RotationOffset(std::int64_t amount, std::size_t size) {
  if (size == 0) return 0;
  const auto n = static_cast<std::int64_t>(size);
  std::int64_t k = amount % n;
  if (k < 0) k += n;
  return static_cast<std::size_t>(k);
}

// scratch[j] = palette[(j + k) mod N] with k = RotationOffset(amount, N): a positive amount
// moves the colours towards index 0, a negative one towards the end. Unless all three
// channels are chosen, each word is then blended with palette[j], so only the chosen
// channels travel and every top byte becomes 0; with all three, whole words travel, top
// bytes included. With commit the N words are copied back into the palette.
// Returns false and writes nothing when scratch holds fewer than N words or overlaps the
// palette. Only the first N words of scratch are written. level picks the vector width; every
// level gives the same words.
TESMO_TOOLS_EXPORT bool RotatePalette(std::span<std::uint32_t> palette, std::int64_t amount,
                                      std::uint32_t mask, std::span<std::uint32_t> scratch,
                                      bool commit, TSimdLevel level = BestSimdLevel());

// ---- Highlight --------------------------------------------------------------------------

// Past this factor every non-zero channel is at 255 already, so factors are held there.
inline constexpr std::uint32_t kMaxHighlightFactor = 65536;

// Weight of a highlight drag: four times the brightness with Shift.
constexpr int HighlightWeight(bool shift) {
  return shift ? 4 : 1;
}

// (3 * distance + 256) * weight, 0 when that is negative (or the weight is not positive),
// at most kMaxHighlightFactor. distance is DragDistance: positive left of the start.
constexpr std::uint32_t HighlightFactor(std::int64_t distance, int weight) {
  const std::int64_t base = 3 * distance + 256;
  if (base <= 0 || weight <= 0) return 0;
  if (base >= kMaxHighlightFactor) return kMaxHighlightFactor;
  const std::int64_t factor = base * weight;
  return factor >= kMaxHighlightFactor ? kMaxHighlightFactor : static_cast<std::uint32_t>(factor);
}

// Each chosen channel c becomes min((c * factor) div 256 + 1, 255); the +1 is always added,
// so factor 0 gives 1 and factor 256 gives c + 1. Other channels keep their values; the
// top byte is 0 whatever the mask.
constexpr std::uint32_t HighlightWord(std::uint32_t word, std::uint32_t factor,
                                      std::uint32_t mask) {
  std::uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    std::uint64_t c = (word >> shift) & 0xFFu;
    if (((mask >> shift) & 0xFFu) != 0) {
      c = c * factor / 256 + 1;
      if (c > 255) c = 255;
    }
    result |= static_cast<std::uint32_t>(c) << shift;
  }
  return result;
}

// result[i] = HighlightWord(palette[i], factor, mask) for the first min(N, result size)
// words. result may be the palette itself (the commit case) but must not overlap it otherwise.
// level picks the vector width; every level gives the same words.
TESMO_TOOLS_EXPORT void HighlightPalette(std::span<const std::uint32_t> palette,
                                         std::uint32_t factor, std::uint32_t mask,
                                         std::span<std::uint32_t> result,
                                         TSimdLevel level = BestSimdLevel());

// ---- Drags ------------------------------------------------------------------------------

// How far the pointer went left of where the drag started, in screen pixels; negative to
// the right. 64-bit so no pair of coordinates can overflow it.
constexpr std::int64_t DragDistance(int dragStartX, int currentX) {
  return std::int64_t{dragStartX} - currentX;
}

// The rotation a drag asks for: 3 colours per pixel, 12 with Shift.
constexpr std::int64_t RotationDragAmount(std::int64_t distance, bool shift) {
  return distance * (shift ? 12 : 3);
}

// A release at (x, y) in the button's client coordinates discards the drag when it lies on
// the button, both right and bottom edges included.
constexpr bool ReleaseDiscards(int x, int y, int width, int height) {
  return x >= 0 && x <= width && y >= 0 && y <= height;
}

// ---- Arrow buttons ----------------------------------------------------------------------

// The repeat timer's interval doubles as the acceleration state: 0 before the immediate
// first step, then 500, then 100 falling by 5 to 50, where it stays.
inline constexpr int kArrowFirstRepeatInterval = 500;
inline constexpr int kArrowFastInterval = 100;
inline constexpr int kArrowIntervalDecrement = 5;
inline constexpr int kArrowFastestInterval = 50;

struct TArrowTick {
  int speed;         // 0, 1 or 2
  int nextInterval;  // what the timer's interval becomes

  friend constexpr bool operator==(const TArrowTick&, const TArrowTick&) = default;
};

// One tick of a held arrow button, from the timer's interval when it fired.
constexpr TArrowTick ArrowTick(int currentInterval) {
  if (currentInterval == 0) return {0, kArrowFirstRepeatInterval};
  if (currentInterval == kArrowFirstRepeatInterval) return {1, kArrowFastInterval};
  if (currentInterval <= kArrowFastestInterval) return {2, currentInterval};
  return {1, currentInterval - kArrowIntervalDecrement};
}

enum class TRotateDirection { Left, Right };

// Colours a rotate button moves per tick: speed * (N div 32) + 2, as a RotatePalette
// amount (positive to the left, negative to the right).
constexpr std::int64_t ArrowRotationStep(int speed, std::size_t paletteSize,
                                         TRotateDirection direction) {
  const std::int64_t step = std::int64_t{speed} * static_cast<std::int64_t>(paletteSize / 32) + 2;
  return direction == TRotateDirection::Left ? step : -step;
}

// How often a move button's action runs per tick: twice at full speed.
constexpr int ArrowMoveRepeats(int speed) {
  return speed == 2 ? 2 : 1;
}

// ---- Drag hint --------------------------------------------------------------------------

inline constexpr int kToolHintMaxWidth = 10000;  // width allowed when measuring the text
inline constexpr int kToolHintTimeoutMs = 1500;

struct TToolHintRect {
  int left, top, right, bottom;  // in the button's client coordinates

  friend constexpr bool operator==(const TToolHintRect&, const TToolHintRect&) = default;
};

// A hint of w x h centred on a button of the given size; halves truncate towards zero, so a
// hint wider than the button sticks out one pixel more on the right than on the left.
constexpr TToolHintRect ToolHintRect(int buttonWidth, int buttonHeight, int w, int h) {
  const int left = (buttonWidth - w) / 2;
  const int top = (buttonHeight - h) / 2;
  return {left, top, left + w, top + h};
}

}  // namespace tesmo
