// SPDX-License-Identifier: MIT
#include "dialog/palettes/PaletteListEdits.h"

#include <QSignalBlocker>
#include <algorithm>
#include <span>

#include "dialog/form/PalForm_p.h"
#include "dialog/palettes/PaletteSearch.h"

namespace tesmo {

namespace {

// The spans as a selection of the list's items.
QItemSelection SelectionOf(const TPaletteListModel& list, const TRowSpans& spans) {
  QItemSelection selection;
  for (const auto& [first, last] : spans) selection.select(list.index(first), list.index(last));
  return selection;
}

// Selects exactly these spans without telling anyone: for a selection that stays what it
// was, only with other row numbers.
void SelectSilently(TPaletteFormPrivate& form, const TRowSpans& spans) {
  const QSignalBlocker blocker(form.PalListSelection);
  form.PalListSelection->select(QItemSelection(), QItemSelectionModel::Clear);
  if (!spans.empty())
    form.PalListSelection->select(SelectionOf(*form.q.PalList, spans), QItemSelectionModel::Select);
}

// A reset tells the views to forget the rows they hid; while the search hides some, the list
// tells them run by run instead.
bool MayReset(const TPaletteFormPrivate& form) {
  return form.Search() == nullptr || form.Search()->Text().isEmpty();
}

// Marks the rows of spans in a row bitmap.
void Mark(std::vector<char>& rows, const TRowSpans& spans) {
  for (auto [first, last] : spans) {
    first = std::max(first, 0);
    last = std::min(last, int(rows.size()) - 1);
    if (first <= last) std::fill(rows.begin() + first, rows.begin() + last + 1, char(1));
  }
}

// The runs of rows marked in `a` and not in `b` (when given).
TRowSpans Difference(const std::vector<char>& a, const std::vector<char>* b = nullptr) {
  TRowSpans spans;
  for (std::size_t r = 0; r < a.size(); ++r) {
    if (!a[r] || (b != nullptr && (*b)[r])) continue;
    if (!spans.empty() && spans.back().second + 1 == int(r))
      spans.back().second = int(r);
    else
      spans.emplace_back(int(r), int(r));
  }
  return spans;
}

}  // namespace

TRowSpans SelectedSpans(const TPaletteFormPrivate& form) {
  TRowSpans spans;
  for (const QItemSelectionRange& range : form.PalListSelection->selection())
    if (range.isValid()) spans.emplace_back(range.top(), range.bottom());
  std::sort(spans.begin(), spans.end());
  TRowSpans merged;
  for (const auto& span : spans) {
    if (!merged.empty() && span.first <= merged.back().second + 1)
      merged.back().second = std::max(merged.back().second, span.second);
    else
      merged.push_back(span);
  }
  return merged;
}

int CurrentRow(const TPaletteFormPrivate& form) {
  const QModelIndex current = form.PalListSelection->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void ReplaceSelection(TPaletteFormPrivate& form, const TRowSpans& rows) {
  ReplaceSelection(form, rows, SelectedSpans(form));
}

void ReplaceSelection(TPaletteFormPrivate& form, const TRowSpans& rows, const TRowSpans& before) {
  const TPaletteListModel& list = *form.q.PalList;
  const std::size_t count = std::size_t(list.Count());
  std::vector<char> was(count, 0);
  std::vector<char> now(count, 0);
  Mark(was, before);
  Mark(now, rows);
  const TRowSpans selected = Difference(now, &was);
  const TRowSpans deselected = Difference(was, &now);
  if (selected.empty() && deselected.empty()) return;
  // Qt's selection model compares every old range with every new one to find the change; it is
  // known here, so the model is set silently and the change told once.
  SelectSilently(form, Difference(now));
  emit form.PalListSelection->selectionChanged(SelectionOf(list, selected),
                                               SelectionOf(list, deselected));
}

void RemoveRows(TPaletteFormPrivate& form, const std::vector<int>& rows) {
  TPaletteListModel& list = *form.q.PalList;
  if (rows.empty()) return;
  const std::size_t count = std::size_t(list.Count());
  std::vector<char> going(count, 0);
  for (int row : rows)
    if (row >= 0 && std::size_t(row) < count) going[std::size_t(row)] = 1;
  // What stays selected, in the numbers it has afterwards.
  std::vector<char> staying;
  staying.reserve(count);
  {
    std::vector<char> selected(count, 0);
    Mark(selected, SelectedSpans(form));
    for (std::size_t r = 0; r < count; ++r)
      if (!going[r]) staying.push_back(selected[r]);
  }
  // The current row as the selection model moves it when its run goes: to the row above the
  // run, or, for a run at the top, to the first row after it; in the numbers afterwards.
  int current = CurrentRow(form);
  if (current >= 0 && std::size_t(current) < count && going[std::size_t(current)]) {
    int above = current;
    while (above >= 0 && going[std::size_t(above)]) --above;
    if (above < 0) {
      int below = current;
      while (std::size_t(below) < count && going[std::size_t(below)]) ++below;
      current = std::size_t(below) < count ? below : -1;
    } else {
      current = above;
    }
  }
  if (current >= 0) {
    int before = 0;
    for (int r = 0; r < current; ++r) before += going[std::size_t(r)];
    current -= before;
  }
  // The selection goes first, silently: the rows it leaves go with the list's notices, and
  // a selection model keeping its ranges in step with every run would cost a pass each.
  SelectSilently(form, {});
  const bool reset = list.DeleteRows(rows, MayReset(form));
  SelectSilently(form, Difference(staying));
  if (reset && current >= 0)
    form.PalListSelection->setCurrentIndex(list.index(current), QItemSelectionModel::NoUpdate);
}

void PutRows(TPaletteFormPrivate& form, const std::vector<int>& rows,
             std::shared_ptr<std::uint32_t[]> block, const std::vector<QString>& names) {
  TPaletteListModel& list = *form.q.PalList;
  if (rows.empty()) return;
  const std::size_t width = std::size_t(std::max(form.q.FPaletteSize, 0));
  const std::size_t count = std::size_t(list.Count());
  const std::size_t total = count + rows.size();
  // Where the selected rows and the current row stand afterwards, should the list be reset.
  std::vector<char> comes(total, 0);
  for (int row : rows)
    if (row >= 0 && std::size_t(row) < total) comes[std::size_t(row)] = 1;
  std::vector<char> selected(count, 0);
  Mark(selected, SelectedSpans(form));
  std::vector<char> selectedAfter(total, 0);
  const int currentBefore = CurrentRow(form);
  int current = -1;
  for (std::size_t r = 0, old = 0; r < total && old < count; ++r) {
    if (comes[r]) continue;
    selectedAfter[r] = selected[old];
    if (int(old) == currentBefore) current = int(r);
    ++old;
  }

  TPaletteFormPrivate::NewRows words;
  words.ready.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i)
    words.ready.push_back(
        PaletteWords::InBlock(block, std::span<std::uint32_t>(block.get() + i * width, width)));
  // Room for the images of all of them at once; the images already there stay where they are.
  form.q.PalImages.Reserve(form.q.PalImages.Count() + int(rows.size()));
  form.q.PalImages.SetBlank(form.q.FBlankThumb);
  form.newRows_ = std::move(words);
  bool reset = false;
  {
    struct Done {
      std::optional<TPaletteFormPrivate::NewRows>& rows;
      ~Done() { rows.reset(); }
    } done{form.newRows_};
    // A reset needs every row's place known; rows out of order or past the end go in one
    // run at a time, each clamped to the list.
    bool placed = true;
    for (std::size_t i = 0; i < rows.size(); ++i)
      placed = placed && rows[i] >= 0 && std::size_t(rows[i]) < total &&
               (i == 0 || rows[i] > rows[i - 1]);
    reset = list.InsertRows(rows, placed && MayReset(form));
  }
  {
    const TPaletteListModel::Batch batch(list);
    for (std::size_t i = 0; i < rows.size() && i < names.size(); ++i)
      list.SetName(rows[i], names[i]);
  }
  if (!reset) return;
  SelectSilently(form, Difference(selectedAfter));
  if (current >= 0)
    form.PalListSelection->setCurrentIndex(list.index(current), QItemSelectionModel::NoUpdate);
}

}  // namespace tesmo
