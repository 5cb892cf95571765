// SPDX-License-Identifier: MIT
#include "dialog/undo/UndoCommands.h"

#include <algorithm>

#include "dialog/form/PalForm_p.h"
#include "dialog/palettes/PaletteListEdits.h"
#include "dialog/undo/UndoHistory.h"
#include "tools/ChannelTransforms.h"
#include "tools/RotateHighlight.h"

namespace tesmo {

namespace {

std::size_t NameBytes(const std::vector<QString>& names) {
  std::size_t bytes = names.capacity() * sizeof(QString);
  for (const QString& n : names) bytes += std::size_t(n.size()) * sizeof(QChar);
  return bytes;
}

void ReadRow(TPaletteFormPrivate& form, TFolderItem& item, int row, std::span<std::uint32_t> to) {
  std::span<const std::uint32_t> from;
  if (&item == form.q.FOpenFolder) {
    if (TPaletteItem* p = form.q.PalList->Item(row)) from = p->Data;
  } else if (row < item.Data->Bitmap.Height()) {
    from = item.Data->Bitmap.Row(row);
  }
  const std::size_t n = std::min(from.size(), to.size());
  std::copy_n(from.begin(), n, to.begin());
  std::fill(to.begin() + std::ptrdiff_t(n), to.end(), 0u);
}

}  // namespace

TRowRanges RangesOf(const std::vector<int>& rows) {
  TRowRanges ranges;
  for (int row : rows) {
    if (!ranges.empty() && ranges.back().second + 1 == row)
      ranges.back().second = row;
    else
      ranges.emplace_back(row, row);
  }
  return ranges;
}

TViewState TViewState::Capture(TPaletteFormPrivate& form, TUndoHistory& history) {
  TViewState state;
  state.open = history.Handle(form.q.FOpenFolder);
  if (form.q.FOpenFolder != nullptr) state.selection = SelectedSpans(form);
  state.choice = history.Handle(form.q.FChoiceFolder);
  state.choiceIndex = form.q.FChoiceIndex;
  return state;
}

void TViewState::Restore(TPaletteFormPrivate& form) const {
  TFolderItem* folder = open ? open->item : nullptr;
  if (form.q.FOpenFolder != folder) form.q.SelectFolder(folder);
  if (folder != nullptr && form.q.FOpenFolder == folder) {
    TRowRanges rows;
    const int count = form.q.PalList->Count();
    for (const auto& [first, last] : selection)
      if (first < count) rows.emplace_back(first, std::min(last, count - 1));
    ReplaceSelection(form, rows);
    if (!rows.empty())
      form.PalListSelection->setCurrentIndex(form.q.PalList->index(rows.front().first),
                                             QItemSelectionModel::NoUpdate);
  }
  form.q.FChoiceFolder = choice ? choice->item : nullptr;
  form.q.FChoiceIndex = choiceIndex;
  form.q.ValidateSel();
}

void TUndoStep::Undo(TPaletteFormPrivate& form, TUndoHistory& history) {
  Back(form, history);
  before.Restore(form);
}

void TUndoStep::Redo(TPaletteFormPrivate& form, TUndoHistory& history) {
  Again(form, history);
  after.Restore(form);
}

TFolderItem* OpenFolderOf(TPaletteFormPrivate& form, TUndoHistory& history,
                          const TFolderRef& folder) {
  TFolderItem* item = folder ? history.Resolve(folder) : nullptr;
  if (item == nullptr) return nullptr;
  if (form.q.FOpenFolder != item) form.q.SelectFolder(item);
  return form.q.FOpenFolder == item ? item : nullptr;
}

// --- Rows changed in place ---------------------------------------------------------------

TRowsStep::TRowsStep(QString text, TPaletteFormPrivate& form, TFolderRef folder,
                     std::vector<int> rows, bool namesOnly)
    : TUndoStep(std::move(text)),
      folder_(std::move(folder)),
      rows_(std::move(rows)),
      width_(std::size_t(std::max(form.q.FPaletteSize, 0))),
      namesOnly_(namesOnly) {
  TFolderItem* item = folder_ ? folder_->item : nullptr;
  names_.resize(rows_.size());
  if (!namesOnly_) words_.resize(rows_.size() * width_);
  if (item == nullptr) return;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    names_[i] = form.q.PaletteName(item, rows_[i]);
    if (!namesOnly_) ReadRow(form, *item, rows_[i], std::span(words_).subspan(i * width_, width_));
  }
}

void TRowsStep::SetWordsBefore(std::size_t index, std::span<const std::uint32_t> words) {
  if (namesOnly_ || index >= rows_.size()) return;
  std::copy_n(words.begin(), std::min(words.size(), width_), words_.begin() + index * width_);
}

std::size_t TRowsStep::BytesFor(std::size_t rows, std::size_t width, bool namesOnly) {
  return rows * (sizeof(int) + sizeof(QString) + (namesOnly ? 0 : width * 4u));
}

std::size_t TRowsStep::Bytes() const {
  return TUndoStep::Bytes() + rows_.capacity() * sizeof(int) + words_.capacity() * 4u +
         NameBytes(names_);
}

void TRowsStep::Swap(TPaletteFormPrivate& form, TUndoHistory& history) {
  if (OpenFolderOf(form, history, folder_) == nullptr) return;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    TPaletteItem* p = form.q.PalList->Item(rows_[i]);
    if (p == nullptr) continue;
    if (!namesOnly_) {
      const std::span<std::uint32_t> kept = std::span(words_).subspan(i * width_, width_);
      std::swap_ranges(kept.begin(), kept.begin() + std::min(width_, p->Data.size()),
                       p->Data.begin());
      form.q.PalList->SetChecked(rows_[i], true);
    }
    QString name = p->Name;
    form.q.PalList->SetName(rows_[i], names_[i]);
    names_[i] = std::move(name);
  }
}

// --- Invertible changes ------------------------------------------------------------------

void TInvertStep::Apply(TPaletteFormPrivate& form, TUndoHistory& history, bool inverse) {
  if (OpenFolderOf(form, history, folder_) == nullptr) return;
  for (const auto& [first, last] : rows_) {
    for (int row = first; row <= last; ++row) {
      TPaletteItem* p = form.q.PalList->Item(row);
      if (p == nullptr) continue;
      if (kind_ == Kind::Flip)
        FlipPalette(p->Data, mask_);
      else
        RotatePalette(p->Data, inverse ? -amount_ : amount_, mask_, form.q.FScratchPalette, true);
      form.q.PalList->SetChecked(row, true);
    }
  }
}

// --- Rows that came or went --------------------------------------------------------------

TRowSetStep::TRowSetStep(QString text, TPaletteFormPrivate& form, TFolderRef folder,
                         std::vector<int> positions, bool inserted)
    : TUndoStep(std::move(text)),
      folder_(std::move(folder)),
      positions_(std::move(positions)),
      present_(inserted),
      width_(std::size_t(std::max(form.q.FPaletteSize, 0))) {
  if (!inserted) Take(form);
}

std::size_t TRowSetStep::Bytes() const {
  return TUndoStep::Bytes() + positions_.capacity() * sizeof(int) + wordCount_ * 4u +
         NameBytes(names_);
}

void TRowSetStep::Take(TPaletteFormPrivate& form) {
  TFolderItem* item = folder_ ? folder_->item : nullptr;
  if (item == nullptr) return;
  // One block for all of them: put back, the palettes keep it as their words.
  wordCount_ = positions_.size() * width_;
  words_ = std::make_shared_for_overwrite<std::uint32_t[]>(std::max<std::size_t>(wordCount_, 1));
  names_.resize(positions_.size());
  for (std::size_t i = 0; i < positions_.size(); ++i) {
    ReadRow(form, *item, positions_[i], std::span(words_.get() + i * width_, width_));
    names_[i] = form.q.PaletteName(item, positions_[i]);
  }
}

void TRowSetStep::Put(TPaletteFormPrivate& form) {
  if (!words_) {
    // Nothing was kept (the folder was gone when the rows went): they come back black.
    wordCount_ = positions_.size() * width_;
    words_ = std::make_shared<std::uint32_t[]>(std::max<std::size_t>(wordCount_, 1));
  }
  names_.resize(positions_.size());
  PutRows(form, positions_, std::move(words_), names_);
  words_.reset();
  wordCount_ = 0;
  names_ = {};
}

void TRowSetStep::Toggle(TPaletteFormPrivate& form, TUndoHistory& history) {
  TFolderItem* item = OpenFolderOf(form, history, folder_);
  if (item == nullptr) return;
  if (present_) {
    Take(form);
    RemoveRows(form, positions_);
  } else {
    Put(form);
  }
  present_ = !present_;
  form.q.NumberPalettes(0);
}

// --- Moves -------------------------------------------------------------------------------

void TMoveStep::Back(TPaletteFormPrivate& form, TUndoHistory& history) {
  if (OpenFolderOf(form, history, folder_) == nullptr) return;
  form.q.PalList->RotateRows(spans_, !up_);
}

void TMoveStep::Again(TPaletteFormPrivate& form, TUndoHistory& history) {
  if (OpenFolderOf(form, history, folder_) == nullptr) return;
  form.q.PalList->RotateRows(spans_, up_);
}

// --- Groups ------------------------------------------------------------------------------

std::size_t TGroupStep::Bytes() const {
  std::size_t bytes = TUndoStep::Bytes();
  for (const auto& step : steps_) bytes += step->Bytes();
  return bytes;
}

namespace {

// Whether two steps only move palettes of one folder: between them, the view the first
// leaves is replaced by the second's at once (a held arrow's moves, each of which would
// otherwise select thousands of palettes anew).
bool MovesOfOneFolder(const TUndoStep& a, const TUndoStep& b) {
  return a.MovesRowsOf() != nullptr && a.MovesRowsOf() == b.MovesRowsOf();
}

}  // namespace

void TGroupStep::Back(TPaletteFormPrivate& form, TUndoHistory& history) {
  for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
    const auto next = std::next(it);
    if (next != steps_.rend() && MovesOfOneFolder(**it, **next))
      (*it)->UndoChange(form, history);
    else
      (*it)->Undo(form, history);
  }
}

void TGroupStep::Again(TPaletteFormPrivate& form, TUndoHistory& history) {
  for (auto it = steps_.begin(); it != steps_.end(); ++it) {
    const auto next = std::next(it);
    if (next != steps_.end() && MovesOfOneFolder(**it, **next))
      (*it)->RedoChange(form, history);
    else
      (*it)->Redo(form, history);
  }
}

// --- Folders -----------------------------------------------------------------------------

void TFolderCutStep::Toggle(TPaletteFormPrivate& form, TUndoHistory& history) {
  if (TFolderItem* item = history.Resolve(folder_))
    form.q.ToggleFolderDeleted(form.q.BmpList->IndexOf(item));
}

void TFolderRenameStep::Name(TPaletteFormPrivate& form, TUndoHistory& history,
                             const QString& name) {
  if (TFolderItem* item = history.Resolve(folder_)) form.q.BmpList->SetCaption(*item, name);
}

void TNewFolderStep::Back(TPaletteFormPrivate& form, TUndoHistory& history) {
  TFolderItem* item = history.Resolve(folder_);
  if (item == nullptr) return;
  if (history.RowCount(item) == 0 && !item->Data->Disk.stamp) {
    // Nothing of it reached the disk: it simply goes.
    if (form.q.FOpenFolder == item) form.q.SelectFolder(nullptr);
    form.q.BmpList->Delete(form.q.BmpList->IndexOf(item));
  } else if (!item->Cut) {
    form.q.ToggleFolderDeleted(form.q.BmpList->IndexOf(item));
  }
}

void TNewFolderStep::Again(TPaletteFormPrivate& form, TUndoHistory& history) {
  TFolderItem* item = history.Resolve(folder_);
  if (item != nullptr && item->Cut) form.q.ToggleFolderDeleted(form.q.BmpList->IndexOf(item));
}

}  // namespace tesmo
