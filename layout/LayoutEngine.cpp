// SPDX-License-Identifier: MIT
#include "layout/LayoutEngine.h"

#include <algorithm>
#include <numeric>

#include "layout/LayoutInterpreter.h"
#include "layout/LayoutParser.h"

namespace tesmo {

void LayoutEngine::ParseLayoutScript(std::span<const std::string_view> lines, TLayoutTable& table) {
  count_ = 0;
  maxLevel_ = 0;
  dropped_ = 0;
  stopLineSeen_ = false;
  current_ = &table;

  for (std::string_view text : lines) {
    if (text == kLayoutStopLine) {
      stopLineSeen_ = true;
      break;
    }
    const LayoutLineRead read = ReadLayoutLine(text);
    maxLevel_ = std::max(maxLevel_, static_cast<int>(read.line.level));
    if (!read.complete) continue;
    if (count_ < kMaxStatements) {
      lines_[static_cast<std::size_t>(count_++)] = read.line;
    } else {
      ++dropped_;
    }
  }
  // With 255 statements stored, this end line takes index 255, the last slot.
  lines_[static_cast<std::size_t>(count_)] = TLayoutLine{};

  const auto order = std::span(byLevel_).first(static_cast<std::size_t>(count_));
  std::iota(order.begin(), order.end(), std::uint8_t{0});
  // Stability keeps script order within a level: levels 1, 0, 1 give the index order 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), [this](std::uint8_t a, std::uint8_t b) {
    return lines_[a].level < lines_[b].level;
  });
}

void LayoutEngine::RunLines(TLayoutTable& table, int first, int last) const {
  first = std::max(first, 1);
  last = std::min(last, count_);
  for (int n = first; n <= last; ++n) {
    // Tag 0 marks the end of a script; a constant target is stored the same way and so ends
    // the run as well.
    if (Line(n).targetTag == 0) return;
    ExecuteLayoutLine(Line(n), table);
  }
}

void LayoutEngine::ApplyLevels(int fromLevel, int toLevel) {
  toLevel = std::min(toLevel, maxLevel_);
  if (fromLevel > toLevel) return;
  for (std::uint8_t index : std::span(byLevel_).first(static_cast<std::size_t>(count_))) {
    const TLayoutLine& line = lines_[index];
    if (line.level < fromLevel) continue;
    // The index ascends by level, so no later statement can be in range.
    if (line.level > toLevel) break;
    ExecuteLayoutLine(line, *current_);
  }
}

void LayoutEngine::BuildLevelLayout(int level, TLayoutTable& out) {
  // Starting from a fresh copy keeps "+=" statements from adding up over repeated builds into the
  // same table.
  CopyLayout(base_, out);
  current_ = &out;
  ApplyLevels(0, level);
}

}  // namespace tesmo
