// SPDX-License-Identifier: MIT
// Commands on the palettes of the open folder: delete, move up and down, duplicate, and
// copy to Favourites.
#include <QTimer>

#include "dialog/form/PalForm.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/palettes/NoFlickerListView.h"
#include "dialog/undo/UndoHistory.h"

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
  auto step = d->history_->RowsGoing(QStringLiteral("Delete"), FOpenFolder, selected);
  // From the end, so the indexes still to go stay valid.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) PalList->Delete(*it);
  if (PalList->Item(p) != nullptr) SelectPalette(p, true);
  NumberPalettes(0);
  d->ui.ValidateSelAction->Execute(d->ui.DoDelete);
  d->ui.Timer1->start();
  d->history_->Push(std::move(step));
}

void TPaletteForm::MoveUpExecute() {
  if (!d->ui.MoveUp->Enabled()) return;
  const QString text = QStringLiteral("Move up");
  TViewState before = TViewState::Capture(*d, *d->history_);
  std::vector<int> exchanges;
  FValidateCount = 1;
  const std::vector<int> selected = SelectedPalettes();
  int p = selected.empty() ? 0 : selected.front();
  if (p > 0) --p;
  auto isSelected = [this](int i) { return d->PalListSelection->isSelected(PalList->index(i)); };
  for (int i = 1; i < PalList->Count(); ++i) {
    if (!isSelected(i - 1) && isSelected(i)) {
      PalList->Exchange(i - 1, i);
      exchanges.push_back(i);
      SelectPalette(i - 1, true);
      SelectPalette(i, false);
    }
  }
  SelectPalette(p, true);
  const std::vector<int> now = SelectedPalettes();
  if (!now.empty()) d->ui.PalListView->scrollTo(PalList->index(now.front()));
  FValidateCount = 0;
  if (exchanges.empty()) return;
  // The strip stays as it is, but the caption names the palette's new place.
  d->ShowChoiceTitle();
  auto step =
      std::make_unique<TMoveStep>(text, d->history_->Handle(FOpenFolder), std::move(exchanges));
  step->before = std::move(before);
  d->history_->Push(std::move(step));
}

void TPaletteForm::MoveDownExecute() {
  if (!d->ui.MoveDown->Enabled()) return;
  const QString text = QStringLiteral("Move down");
  TViewState before = TViewState::Capture(*d, *d->history_);
  std::vector<int> exchanges;
  FValidateCount = 1;
  const std::vector<int> selected = SelectedPalettes();
  int p = selected.empty() ? 0 : selected.front();
  if (p < PalList->Count() - 1) ++p;
  auto isSelected = [this](int i) { return d->PalListSelection->isSelected(PalList->index(i)); };
  for (int i = PalList->Count() - 2; i >= 0; --i) {
    if (!isSelected(i + 1) && isSelected(i)) {
      PalList->Exchange(i + 1, i);
      exchanges.push_back(i + 1);
      SelectPalette(i + 1, true);
      SelectPalette(i, false);
    }
  }
  SelectPalette(p, true);
  const std::vector<int> now = SelectedPalettes();
  if (!now.empty()) d->ui.PalListView->scrollTo(PalList->index(now.front()));
  FValidateCount = 0;
  if (exchanges.empty()) return;
  // The strip stays as it is, but the caption names the palette's new place.
  d->ShowChoiceTitle();
  auto step =
      std::make_unique<TMoveStep>(text, d->history_->Handle(FOpenFolder), std::move(exchanges));
  step->before = std::move(before);
  d->history_->Push(std::move(step));
}

void TPaletteFormPrivate::InsertCopiesOfSelection(int folderIndex, bool chooseFolderEachTime) {
  // Copies first: inserting into the open folder shifts the items being copied.
  if (q.RefuseUnbound(q.BmpList->Item(chooseFolderEachTime ? q.ChoiceFolderIndex() : folderIndex)))
    return;
  std::vector<std::pair<std::vector<std::uint32_t>, QString>> copies;
  for (int row : q.SelectedPalettes())
    copies.emplace_back(q.PalList->Item(row)->Data, q.PalList->Item(row)->Name);
  for (auto it = copies.rbegin(); it != copies.rend(); ++it)
    q.InsertPalette(chooseFolderEachTime ? q.ChoiceFolderIndex() : folderIndex, it->first,
                    it->second);
}

void TPaletteFormPrivate::SelectFirstItems(int count) {
  PalListSelection->clearSelection();
  for (int i = count - 1; i >= 0; --i) q.SelectPalette(i, true);
}

void TPaletteForm::DoDupExecute() {
  d->RecordInsertion(QStringLiteral("Duplicate"), FChoiceFolder, [this] {
    d->InsertCopiesOfSelection(-1, true);
    d->SelectFirstItems(static_cast<int>(SelectedPalettes().size()));
  });
  if (PalList->Count() > 0) d->ui.PalListView->scrollTo(PalList->index(0));
}

void TPaletteForm::DoFavoritesExecute() {
  // A Favourites folder made for the copies goes when they are undone.
  const TUndoGroup step(*d->history_, QStringLiteral("Copy to Favourites"));
  const int folders = BmpList->Count();
  TViewState before = TViewState::Capture(*d, *d->history_);
  const int favourites = AddFolder(QStringLiteral("Favourites"));
  if (BmpList->Count() > folders && favourites >= 0) {
    auto made = std::make_unique<TNewFolderStep>(QStringLiteral("New folder"),
                                                 d->history_->Handle(BmpList->Item(favourites)));
    made->before = std::move(before);
    d->history_->Push(std::move(made));
  }
  d->RecordInsertion(QStringLiteral("Copy to Favourites"), BmpList->Item(favourites), [&] {
    d->InsertCopiesOfSelection(favourites, false);
    if (ChoiceFolderIndex() == favourites && favourites >= 0)
      d->SelectFirstItems(static_cast<int>(SelectedPalettes().size()));
  });
}

}  // namespace tesmo
