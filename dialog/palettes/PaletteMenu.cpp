// SPDX-License-Identifier: MIT
#include "dialog/palettes/PaletteMenu.h"

#include <QMenu>

#include "dialog/form/Action.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/palettes/NoFlickerListView.h"

namespace tesmo {

TPaletteMenu::TPaletteMenu(TPaletteFormPrivate& form) : QObject(&form.q), form_(form) {
  rename_ =
      form_.ui.ActionList1->Add(QStringLiteral("DoRenamePalette"), QStringLiteral("Rename palette"),
                                QStringLiteral("Rename the palette"), QStringLiteral("Do_Verbs"));
  rename_->OnUpdate = [this](TAction& a, QObject*) {
    a.SetEnabled(form_.q.FOpenFolder != nullptr && form_.PalListSelection->hasSelection());
  };
  rename_->OnExecute = [this](TAction&, QObject*) { Rename(); };

  menu_ = new QMenu(&form_.q);
  menu_->setObjectName(QStringLiteral("PaletteMenu"));
  menu_->addAction(rename_->Q());
  menu_->addSeparator();
  // The commands keep their own captions elsewhere; here they read as a menu does.
  const struct {
    const char* name;
    const char* caption;
    TAction* action;
  } items[] = {{"PaletteMenuCopy", "Copy", form_.ui.DoCopy},
               {"PaletteMenuCut", "Cut", form_.ui.DoCut},
               {"PaletteMenuPaste", "Paste all lines", form_.ui.DoFullPaste},
               {"PaletteMenuPasteOver", "Paste over", form_.ui.DoPasteOver},
               {"PaletteMenuDuplicate", "Duplicate", form_.ui.DoDup},
               {"PaletteMenuFavourites", "Copy to Favourites", form_.ui.DoFavorites},
               {"PaletteMenuDelete", "Delete", form_.ui.DoDelete}};
  for (const auto& item : items) {
    QAction* entry = menu_->addAction(QString::fromLatin1(item.caption));
    entry->setObjectName(QString::fromLatin1(item.name));
    // The key shows beside the entry; it belongs to the command itself, not to the entry.
    entry->setShortcut(item.action->Q()->shortcut());
    entry->setShortcutContext(Qt::WidgetShortcut);
    TAction* action = item.action;
    connect(entry, &QAction::triggered, this, [action, entry] { action->Execute(entry); });
    connect(action->Q(), &QAction::changed, entry, [action, entry] {
      entry->setEnabled(action->Enabled());
      entry->setShortcut(action->Q()->shortcut());
    });
  }
  connect(menu_, &QMenu::aboutToShow, form_.ui.ActionList1, &TActionList::UpdateAll);

  form_.ui.PalListView->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(form_.ui.PalListView, &QWidget::customContextMenuRequested, this, &TPaletteMenu::Popup);
}

void TPaletteMenu::Popup(const QPoint& at) {
  // A click on a palette outside the selection makes it the selection first.
  const QModelIndex index = form_.ui.PalListView->indexAt(at);
  if (index.isValid() && !form_.PalListSelection->isSelected(index)) {
    form_.PalListSelection->select(index, QItemSelectionModel::ClearAndSelect);
    form_.PalListSelection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  }
  menu_->popup(form_.ui.PalListView->viewport()->mapToGlobal(at));
}

void TPaletteMenu::Rename() {
  QModelIndex index = form_.PalListSelection->currentIndex();
  if (!index.isValid() || !form_.PalListSelection->isSelected(index)) {
    const std::vector<int> selected = form_.q.SelectedPalettes();
    if (selected.empty()) return;
    index = form_.q.PalList->index(selected.front());
  }
  form_.PalListSelection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  form_.ui.PalListView->scrollTo(index);
  form_.ui.PalListView->edit(index);
}

}  // namespace tesmo
