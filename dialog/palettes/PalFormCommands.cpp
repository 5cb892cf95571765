// SPDX-License-Identifier: MIT
// Commands on the palettes of the open folder: delete, move up and down, duplicate, and
// copy to Favourites.
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <string>

#include "dialog/form/ErrorReport.h"
#include "dialog/form/PalForm.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/palettes/NoFlickerListView.h"
#include "dialog/palettes/PaletteListEdits.h"
#include "dialog/undo/UndoHistory.h"
#include "palette/FolderFile.h"

namespace tesmo {

void TPaletteFormPrivate::ConnectCommands() {
  ui.DoDelete->OnUpdate = [this](TAction& a, QObject* s) { q.DoDeleteUpdate(a, s); };
  ui.DoDelete->OnExecute = [this](TAction&, QObject*) { q.DoDeleteExecute(); };
  ui.MoveUp->OnUpdate = [this](TAction& a, QObject* s) { q.DoDeleteUpdate(a, s); };
  ui.MoveUp->OnExecute = [this](TAction&, QObject*) { q.MoveUpExecute(); };
  // MoveDown takes the state that DoDeleteUpdate sets for it.
  ui.MoveDown->OnExecute = [this](TAction&, QObject*) { q.MoveDownExecute(); };
  ui.DoDup->OnUpdate = [this](TAction& a, QObject* s) { q._DoStdUpdateUpdate(a, s); };
  ui.DoDup->OnExecute = [this](TAction&, QObject*) { q.DoDupExecute(); };
  ui.DoFavorites->OnUpdate = [this](TAction& a, QObject* s) { q._DoStdUpdateUpdate(a, s); };
  ui.DoFavorites->OnExecute = [this](TAction&, QObject*) { q.DoFavoritesExecute(); };

  // Re-arranges the list a second after the form is made and after each deletion.
  QObject::connect(ui.Timer1, &QTimer::timeout, &q, [this] {
    if (ui.PalListView != nullptr) ui.PalListView->doItemsLayout();
    ui.Timer1->stop();
  });
  ui.Timer1->start();
}

std::vector<int> TPaletteForm::SelectedPalettes() const {
  return d->ui.PalListView->SelectedRows();
}

void TPaletteForm::DoDeleteUpdate(TAction& action, QObject* /*sender*/) {
  const bool enabled = FOpenFolder != nullptr && d->PalListSelection->hasSelection();
  action.SetEnabled(enabled);
  d->ui.DoDelete->SetEnabled(enabled);
  d->ui.MoveUp->SetEnabled(enabled);
  d->ui.MoveDown->SetEnabled(enabled);
}

void TPaletteForm::DoDeleteExecute() {
  const std::vector<int> selected = SelectedPalettes();
  if (selected.empty()) return;
  const int p = selected.front();
  auto step = d->history_->RowsGoing(tr("Delete"), FOpenFolder, selected);
  // The active palette among those going goes with them: row by row, each would have handed
  // it to the first selected row left, and the first row went last.
  if (FChoiceFolder != nullptr && FChoiceFolder == FOpenFolder &&
      std::binary_search(selected.begin(), selected.end(), FChoiceIndex)) {
    FChoiceFolder = nullptr;
    FChoiceIndex = p;
  }
  RemoveRows(*d, selected);
  if (PalList->Item(p) != nullptr) SelectPalette(p, true);
  NumberPalettes(0);
  d->ui.ValidateSelAction->Execute(d->ui.DoDelete);
  d->ui.Timer1->start();
  d->history_->Push(std::move(step));
}

namespace {

// Moves every run of selected palettes one row up or down, past the palette next to it; a run
// at the list's end stays. The selection goes with the palettes, the current row stays where
// it is.
void MoveSelected(TPaletteForm& q, TPaletteFormPrivate& d, bool up) {
  if (!(up ? d.ui.MoveUp : d.ui.MoveDown)->Enabled()) return;
  const QString text = up ? TPaletteForm::tr("Move up") : TPaletteForm::tr("Move down");
  TViewState before = TViewState::Capture(d, *d.history_);
  q.FValidateCount = 1;
  const TRowSpans& selected = before.selection;
  const int count = q.PalList->Count();
  int p = selected.empty() ? 0 : selected.front().first;
  if (up && p > 0) --p;
  if (!up && p < count - 1) ++p;
  // Each moving run and the palette it passes make a span that turns by one row.
  TRowSpans spans;
  TRowSpans after;
  for (auto [first, last] : selected) {
    last = std::min(last, count - 1);
    if (up ? first > 0 : last < count - 1) {
      spans.emplace_back(up ? first - 1 : first, up ? last : last + 1);
      after.emplace_back(up ? first - 1 : first + 1, up ? last - 1 : last + 1);
    } else {
      after.emplace_back(first, last);
    }
  }
  if (!spans.empty()) {
    q.PalList->RotateRows(spans, up);
    ReplaceSelection(d, after, selected);
    // Moved row by row, the palette selected last became the active one: the lowest moved
    // row's new place going up, the highest's going down.
    if (q.FOpenFolder != nullptr && !q.FOpenFolder->Cut) {
      q.FChoiceFolder = q.FOpenFolder;
      q.FChoiceIndex = up ? spans.back().second - 1 : spans.front().first + 1;
    }
  }
  // Selecting a selected row changes nothing, but asks the selection model to compare every
  // range it has with every other.
  const bool selectsMore = !d.PalListSelection->isSelected(q.PalList->index(p));
  if (selectsMore) q.SelectPalette(p, true);
  const TRowSpans now = selectsMore || spans.empty() ? SelectedSpans(d) : after;
  if (!now.empty()) d.ui.PalListView->scrollTo(q.PalList->index(now.front().first));
  q.FValidateCount = 0;
  if (spans.empty()) return;
  // The strip stays as it is, but the caption names the palette's new place.
  d.ShowChoiceTitle();
  auto step =
      std::make_unique<TMoveStep>(text, d.history_->Handle(q.FOpenFolder), std::move(spans), up);
  step->before = std::move(before);
  d.history_->Push(std::move(step));
}

}  // namespace

void TPaletteForm::MoveUpExecute() {
  MoveSelected(*this, *d, true);
}

void TPaletteForm::MoveDownExecute() {
  MoveSelected(*this, *d, false);
}

void TPaletteFormPrivate::InsertCopiesOfSelection(int folderIndex, bool chooseFolderEachTime) {
  TFolderItem* item = q.BmpList->Item(chooseFolderEachTime ? q.ChoiceFolderIndex() : folderIndex);
  if (q.RefuseUnbound(item) || item == nullptr) return;
  const std::vector<int> rows = q.SelectedPalettes();
  if (rows.empty()) return;
  // A folder only listed is read first: its palettes move down under the copies.
  if (item != q.FOpenFolder && !folderFiles_.Open(item, q.FPaletteSize)) return;
  const int had = item == q.FOpenFolder ? q.PalList->Count() : item->Data->Bitmap.Height();
  // The copies went in one by one from the last, each on top: a full folder took the last
  // ones, and refused each of the others.
  const std::size_t room = std::size_t(std::max(kMaxFolderRows - had, 0));
  const std::size_t n = std::min(rows.size(), room);
  const std::size_t skipped = rows.size() - n;
  const std::size_t width = std::size_t(std::max(q.FPaletteSize, 0));
  // Copies first: inserting into the open folder shifts the items being copied.
  auto block = std::make_shared_for_overwrite<std::uint32_t[]>(std::max<std::size_t>(n * width, 1));
  std::vector<QString> names(n);
  // Palettes that lie one after the other (rows of the folder's bitmap, as it was read) are
  // copied in one piece, as a memcpy of them all would be.
  for (std::size_t i = 0; i < n;) {
    const TPaletteItem& from = *q.PalList->Item(rows[skipped + i]);
    std::uint32_t* to = block.get() + i * width;
    names[i] = from.Name;
    if (from.Data.size() != width) {
      const std::size_t words = std::min(from.Data.size(), width);
      std::copy_n(from.Data.begin(), words, to);
      std::fill(to + words, to + width, 0u);
      ++i;
      continue;
    }
    std::size_t run = 1;
    for (; i + run < n; ++run) {
      const TPaletteItem& next = *q.PalList->Item(rows[skipped + i + run]);
      if (next.Data.size() != width || next.Data.data() != from.Data.data() + run * width) break;
      names[i + run] = next.Name;
    }
    std::memcpy(to, from.Data.data(), run * width * 4u);
    i += run;
  }
  if (n > 0 && item == q.FOpenFolder) {
    std::vector<int> top(n);
    for (std::size_t i = 0; i < n; ++i) top[i] = int(i);
    PutRows(*this, top, std::move(block), names);
    q.NumberPalettes(0);
  } else if (n > 0) {
    savedOwner_.FolderChanged(item);
    Bitmap& b = item->Data->Bitmap;
    KeepFolderWidth(b);
    b.SetHeight(had + int(n));
    // The rows move down once, by the copies' height.
    std::memmove(b.Data() + n * width, b.Data(), std::size_t(had) * width * 4u);
    std::memcpy(b.Data(), block.get(), n * width * 4u);
    std::vector<std::string> kept(n);
    for (std::size_t i = 0; i < n; ++i) kept[i] = names[i].toStdString();
    item->Data->Names.InsertRows(0, std::move(kept));
  }
  for (std::size_t i = 0; i < skipped; ++i)
    ReportError("Folder \"" + item->Caption.toStdString() + "\" is full: it holds " +
                std::to_string(had + int(n)) + " palettes, the most a folder can hold");
}

void TPaletteFormPrivate::SelectFirstItems(int count) {
  // Row by row, the rows leaving the selection would have taken the active palette with them
  // when it was one of them, and each row selected would have become the active palette, the
  // first row last.
  TFolderItem* choice = q.FChoiceFolder;
  int index = q.FChoiceIndex;
  if (choice != nullptr && choice == q.FOpenFolder &&
      PalListSelection->isSelected(q.PalList->index(index)))
    choice = nullptr;
  count = std::min(count, q.PalList->Count());
  if (count > 0 && q.FOpenFolder != nullptr && !q.FOpenFolder->Cut) {
    choice = q.FOpenFolder;
    index = 0;
  }
  ReplaceSelection(*this, count > 0 ? TRowSpans{{0, count - 1}} : TRowSpans{});
  q.FChoiceFolder = choice;
  q.FChoiceIndex = index;
  q.ValidateSel();
}

void TPaletteForm::DoDupExecute() {
  d->RecordInsertion(tr("Duplicate"), FChoiceFolder, [this] {
    d->InsertCopiesOfSelection(-1, true);
    d->SelectFirstItems(static_cast<int>(SelectedPalettes().size()));
  });
  if (PalList->Count() > 0) d->ui.PalListView->scrollTo(PalList->index(0));
}

void TPaletteForm::DoFavoritesExecute() {
  // A Favourites folder made for the copies goes when they are undone.
  const TUndoGroup step(*d->history_, tr("Copy to Favourites"));
  const int folders = BmpList->Count();
  TViewState before = TViewState::Capture(*d, *d->history_);
  const int favourites = AddFolder(QStringLiteral("Favourites"));
  if (BmpList->Count() > folders && favourites >= 0) {
    auto made = std::make_unique<TNewFolderStep>(tr("New folder"),
                                                 d->history_->Handle(BmpList->Item(favourites)));
    made->before = std::move(before);
    d->history_->Push(std::move(made));
  }
  d->RecordInsertion(tr("Copy to Favourites"), BmpList->Item(favourites), [&] {
    d->InsertCopiesOfSelection(favourites, false);
    if (ChoiceFolderIndex() == favourites && favourites >= 0)
      d->SelectFirstItems(static_cast<int>(SelectedPalettes().size()));
  });
}

}  // namespace tesmo
