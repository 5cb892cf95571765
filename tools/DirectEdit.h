// SPDX-License-Identifier: MIT
#pragma once
// Painting the channel curves of a palette with the mouse, on the channel graph under the
// colour strip. The graph is `width` x `height` pixels; column x covers palette indexes
// x * N / width up to (x + 1) * N / width, row 0 is level 255 and row `height` level 0.
// A drag either brushes one level over the columns it passes ("Points") or draws a straight
// line from the press point to the pointer, redrawn from a copy taken at the press
// ("Lines"). Only the channels in the channel mask change; every word written loses its
// top byte.
//
// All divisions truncate toward zero and every product is formed in 64 bits, so a pointer
// far outside the graph (it stays captured during a drag) cannot overflow. A graph with no
// columns or no rows (width or height below 1) has nothing to map: the helpers return 0 and
// nothing is painted.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "tools/ToolsExport.h"

namespace tesmo {

// Values of the form's paint mode: idle, brushing points, drawing a line.
inline constexpr std::uint8_t kPaintNone = 0;
inline constexpr std::uint8_t kPaintPoints = 1;
inline constexpr std::uint8_t kPaintLines = 2;

// The paint mode for the "Use" radio group's item index: 0 "Points", 1 "Lines"; no item
// (-1) or anything else means no painting.
constexpr std::uint8_t PaintModeFromItemIndex(int itemIndex) {
  return itemIndex == 0 ? kPaintPoints : itemIndex == 1 ? kPaintLines : kPaintNone;
}

// Client size of the channel graph.
struct GraphSize {
  int width = 0;
  int height = 0;
};

// A pointer position in the graph's client coordinates; may lie outside the graph.
struct PaintPoint {
  int x = 0;
  int y = 0;
  friend constexpr bool operator==(PaintPoint, PaintPoint) = default;
};

// Palette index of pixel column x: x * paletteSize / width, not clamped (negative left of
// the graph, paletteSize or more right of it). 0 when width < 1.
int PaintColumnToIndex(int x, int paletteSize, int width);

// Channel level of pixel row y: 255 - y * 255 / height, clamped to 0..255. 0 when
// height < 1.
int PaintRowToLevel(int y, int height);

// The level (clamped to 0..255) in the blue, green and red bytes, masked with the channel
// mask; the top byte is 0.
constexpr std::uint32_t PaintLevelPattern(int level, std::uint32_t mask) {
  const auto l = static_cast<std::uint32_t>(std::clamp(level, 0, 255));
  return (l | l << 8 | l << 16) & mask & 0x00FFFFFFu;
}

// The palette indexes one move touches, with the pointer heights at its two ends. The
// range runs from the left point's first index to the right point's column end, clamped to
// the palette; empty() when nothing of it lies inside the palette.
struct PaintSpan {
  int first = 0;
  int last = -1;
  int firstHeight = 0;
  int lastHeight = 0;
  constexpr bool empty() const { return first > last; }
};

// The span of a move from `from` to `to` over a palette of paletteSize words. Empty when
// width < 1 or paletteSize < 1.
PaintSpan PaintMoveSpan(PaintPoint from, PaintPoint to, int paletteSize, int width);

// Points mode, one move from `last` to `pointer`: every word of the move's span gets the
// level of pointer.y in the chosen channels. Returns the point the next move starts from,
// which is always `pointer`. N = palette.size().
PaintPoint PaintPoints(std::span<std::uint32_t> palette, std::uint32_t mask, GraphSize graph,
                       PaintPoint last, PaintPoint pointer);

// Lines mode, one move: the palette first becomes pressCopy again (removing the line of
// the previous move, and this even when the graph has no size), then the span from `press`
// to `pointer` gets levels along the straight line between the two heights. The press
// point stays the start of the next move. Copies min(palette.size(), pressCopy.size())
// words; N = palette.size().
void PaintLine(std::span<std::uint32_t> palette, std::span<const std::uint32_t> pressCopy,
               std::uint32_t mask, GraphSize graph, PaintPoint press, PaintPoint pointer);

// One move in the given paint mode, updating the stored last point as that mode wants
// (points mode moves it to the pointer, lines mode keeps the press point). kPaintNone
// changes nothing. The caller announces the change afterwards in either painting mode.
TESMO_TOOLS_EXPORT void PaintMove(std::uint8_t mode, std::span<std::uint32_t> palette,
                                  std::span<const std::uint32_t> pressCopy, std::uint32_t mask,
                                  GraphSize graph, PaintPoint& last, PaintPoint pointer);

// The undo offer lasts this many seconds after a drag, one countdown tick per second.
inline constexpr int kUndoSeconds = 7;
inline constexpr int kUndoTickMilliseconds = 1000;

// One tick of the undo countdown, from the timer's tag (0 straight after the release).
struct UndoCountdownStep {
  std::string caption;  // the undo button's new caption, "Undo [7]" ... "Undo [0]"
  int tag = 0;          // the timer's new tag
  bool running = true;  // false: stop the timer and hide the undo button
};
TESMO_TOOLS_EXPORT UndoCountdownStep UndoCountdownTick(int tag);

}  // namespace tesmo
