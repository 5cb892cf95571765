// SPDX-License-Identifier: MIT
#include "dialog/palettes/PaletteMenu.h"

#include <QEvent>
#include <QKeySequence>
#include <QMenu>

#include "dialog/form/Action.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/palettes/NoFlickerListView.h"

namespace tesmo {

TPaletteMenu::TPaletteMenu(TPaletteFormPrivate& form) : QObject(&form.q), form_(form) {
  rename_ = form_.ui.ActionList1->Add(QStringLiteral("DoRenamePalette"), {}, {},
                                      QStringLiteral("Do_Verbs"));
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
  } items[] = {
      {"PaletteMenuCopy", QT_TRANSLATE_NOOP("tesmo::TPaletteMenu", "Copy"), form_.ui.DoCopy},
      {"PaletteMenuCut", QT_TRANSLATE_NOOP("tesmo::TPaletteMenu", "Cut"), form_.ui.DoCut},
      {"PaletteMenuPaste", QT_TRANSLATE_NOOP("tesmo::TPaletteMenu", "Paste all lines"),
       form_.ui.DoFullPaste},
      {"PaletteMenuPasteOver", QT_TRANSLATE_NOOP("tesmo::TPaletteMenu", "Paste over"),
       form_.ui.DoPasteOver},
      {"PaletteMenuDuplicate", QT_TRANSLATE_NOOP("tesmo::TPaletteMenu", "Duplicate"),
       form_.ui.DoDup},
      {"PaletteMenuFavourites", QT_TRANSLATE_NOOP("tesmo::TPaletteMenu", "Copy to Favourites"),
       form_.ui.DoFavorites},
      {"PaletteMenuDelete", QT_TRANSLATE_NOOP("tesmo::TPaletteMenu", "Delete"), form_.ui.DoDelete}};
  for (const auto& item : items) {
    QAction* entry = menu_->addAction(QString());
    entry->setObjectName(QString::fromLatin1(item.name));
    entries_.emplace_back(entry, item.caption);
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
  Retranslate();
  menu_->installEventFilter(this);
  connect(menu_, &QMenu::aboutToShow, form_.ui.ActionList1, &TActionList::UpdateAll);

  form_.ui.PalListView->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(form_.ui.PalListView, &QWidget::customContextMenuRequested, this, &TPaletteMenu::Popup);
}

void TPaletteMenu::Retranslate() {
  rename_->Q()->setText(tr("Rename palette"));
  QString hint = tr("Rename the palette");
  // A hint set anew keeps the key the dialog gave the command.
  if (const QKeySequence key = rename_->Q()->shortcut(); !key.isEmpty())
    hint = tr("%1 (%2)", "a hint and the key of its command")
               .arg(hint, key.toString(QKeySequence::NativeText));
  rename_->Q()->setToolTip(hint);
  rename_->Q()->setStatusTip(hint);
  for (const auto& [entry, caption] : entries_) entry->setText(tr(caption));
}

bool TPaletteMenu::eventFilter(QObject* watched, QEvent* event) {
  if (watched == menu_ && event->type() == QEvent::LanguageChange) Retranslate();
  return false;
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
