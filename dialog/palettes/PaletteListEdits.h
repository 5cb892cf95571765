// SPDX-License-Identifier: MIT
#pragma once
// Changes of many rows of the open folder's palette list at once, for the list's commands and
// their undo steps. Each tells the views once per run of neighbouring rows (or by one reset of
// the list when the runs are many), changes the selection once, and moves each palette's
// words at most once: a command on 65,535 palettes costs what one on a few does, plus a copy
// of the words it keeps or makes.

#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace tesmo {

class TPaletteFormPrivate;

using TRowSpans = std::vector<std::pair<int, int>>;

// The selected rows as ascending [first, last] spans, merged.
TRowSpans SelectedSpans(const TPaletteFormPrivate& form);
// Makes these rows the selection in one change, which names the rows newly selected and those
// no longer selected, as a selection made row by row would have named them.
void ReplaceSelection(TPaletteFormPrivate& form, const TRowSpans& rows);
// The same, for a caller that knows the selection's spans now.
void ReplaceSelection(TPaletteFormPrivate& form, const TRowSpans& rows, const TRowSpans& now);
// The current row, or -1.
int CurrentRow(const TPaletteFormPrivate& form);

// Removes the list's items at these ascending rows. The selection keeps its other rows and the
// current row goes as the list's selection model takes it when rows go: to the row above the
// run it was in, or the row after a run at the top. The choice is the caller's to settle.
void RemoveRows(TPaletteFormPrivate& form, const std::vector<int>& rows);
// Inserts items at these ascending rows (their places afterwards), with the words of `block`,
// one palette after the other in row order, and these names. The items keep the block's
// words: nothing is copied. The selection and current row keep their palettes.
void PutRows(TPaletteFormPrivate& form, const std::vector<int>& rows,
             std::shared_ptr<std::uint32_t[]> block, const std::vector<QString>& names);

}  // namespace tesmo
