// SPDX-License-Identifier: MIT
#pragma once
// The layout engine of one form: its four geometry tables and the parsed statements of the
// last script, applied level by level.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "layout/LayoutLine.h"
#include "layout/LayoutTable.h"

namespace tesmo {

class LayoutEngine {
 public:
  // 255 statements and the end line after them.
  static constexpr int kLineSlots = 256;
  static constexpr int kMaxStatements = kLineSlots - 1;

  LayoutEngine() = default;
  // The current table may point into the engine itself.
  LayoutEngine(const LayoutEngine&) = delete;
  LayoutEngine& operator=(const LayoutEngine&) = delete;

  // The compact window, filled once when the form is created.
  TLayoutTable& BaseTable() { return base_; }
  // The animation's working tables: the layout it moves to, the frame on screen, and the
  // layout the frame started from.
  TLayoutTable& TargetTable() { return target_; }
  TLayoutTable& FrameTable() { return frame_; }
  TLayoutTable& StartTable() { return start_; }

  // The table ApplyLevels works on. It must outlive its use here.
  TLayoutTable& CurrentTable() { return *current_; }
  void SetCurrentTable(TLayoutTable& table) { current_ = &table; }

  // Replaces the stored statements with those of `lines` up to the stop line, or to the last
  // line when there is none, and makes `table` current. Statements beyond kMaxStatements are
  // not stored; DroppedCount() tells how many there were. Every line read counts towards
  // MaxLevel(), stored or not.
  void ParseLayoutScript(std::span<const std::string_view> lines, TLayoutTable& table);

  // Executes the stored statements numbered first to last (from 1) against `table`; numbers
  // outside 1..StatementCount() are passed over. A statement with target tag 0 (the end line,
  // or a constant written as the target) ends the run there.
  void RunLines(TLayoutTable& table, int first, int last) const;

  // Executes against the current table the statements of each level from fromLevel to
  // toLevel, lower levels first and in script order within a level. toLevel is lowered to
  // MaxLevel(); an empty range does nothing.
  void ApplyLevels(int fromLevel, int toLevel);

  // `out` := the base table with levels 0 to `level` applied; `out` becomes current. A level
  // below 0 gives the base table itself, one above MaxLevel() the last level's layout.
  void BuildLevelLayout(int level, TLayoutTable& out);

  int StatementCount() const { return count_; }
  int MaxLevel() const { return maxLevel_; }
  std::size_t DroppedCount() const { return dropped_; }
  bool StopLineSeen() const { return stopLineSeen_; }

  // Stored statement `number`, 1 to kLineSlots; StatementCount() + 1 is the end line.
  const TLayoutLine& Line(int number) const {
    return lines_.at(static_cast<std::size_t>(number - 1));
  }

 private:
  TLayoutTable base_;
  TLayoutTable target_;
  TLayoutTable frame_;
  TLayoutTable start_;
  TLayoutTable* current_ = &base_;

  std::array<TLayoutLine, kLineSlots> lines_{};
  int count_ = 0;
  int maxLevel_ = 0;
  std::size_t dropped_ = 0;
  bool stopLineSeen_ = false;
  // Indexes into lines_ sorted by level, script order kept within a level, so that applying a
  // range of levels is one pass however far apart the level numbers are.
  std::array<std::uint8_t, kMaxStatements> byLevel_{};
};

}  // namespace tesmo
