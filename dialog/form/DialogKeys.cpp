// SPDX-License-Identifier: MIT
#include "dialog/form/DialogKeys.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "dialog/folders/FolderListView.h"
#include "dialog/form/Action.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/palettes/NoFlickerListView.h"
#include "dialog/palettes/PaletteMenu.h"
#include "dialog/palettes/PaletteSearch.h"
#include "dialog/undo/UndoHistory.h"

namespace tesmo {

TDialogKeys::TDialogKeys(TPaletteFormPrivate& form, TPaletteMenu& menu, TPaletteSearch& search)
    : QObject(&form.q), form_(form), menu_(menu), search_(search) {
  Bind(form_.ui.DoCopy, QKeySequence::Copy);
  Bind(form_.ui.DoCut, QKeySequence::Cut);
  Bind(form_.ui.DoFullPaste, QKeySequence::Paste);
  Bind(form_.ui.DoPasteOver, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
  Bind(form_.ui.DoDup, QKeySequence(Qt::CTRL | Qt::Key_D));
  Bind(form_.ui.MoveUp, QKeySequence(Qt::ALT | Qt::Key_Up));
  Bind(form_.ui.MoveDown, QKeySequence(Qt::ALT | Qt::Key_Down));
  Bind(form_.ui.ReloadAction, QKeySequence(Qt::Key_F5));
  Bind(form_.ui.SaveAllAction, QKeySequence(Qt::CTRL | Qt::Key_S));
  Bind(form_.History().UndoAction(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  Bind(form_.History().RedoAction(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  // Redo answers to Ctrl+Y as well, as it does in many editors.
  const QKeySequence redoToo(Qt::CTRL | Qt::Key_Y);
  form_.History().RedoAction()->Q()->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), redoToo});
  bindings_.push_back({redoToo, form_.History().RedoAction()});
  // Delete and F2 mean something else in the folder list and in text fields: they are
  // the palette list's keys only.
  for (const auto& [action, key] :
       {std::pair{form_.ui.DoDelete, QKeySequence(QKeySequence::Delete)},
        std::pair{menu_.RenameAction(), QKeySequence(Qt::Key_F2)}}) {
    action->Q()->setShortcut(key);
    action->Q()->setShortcutContext(Qt::WidgetShortcut);
    form_.ui.PalListView->addAction(action->Q());
    bindings_.push_back({key, action});
  }
  auto* find = new QAction(this);
  find->setObjectName(QStringLiteral("FocusSearch"));
  find->setShortcut(QKeySequence::Find);
  find->setShortcutContext(Qt::WindowShortcut);
  connect(find, &QAction::triggered, this, [this] { search_.Focus(); });
  form_.q.addAction(find);

  // The menu entries that stand for the commands show their keys.
  if (form_.ui.N2 != nullptr) form_.ui.N2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  if (form_.ui.N4 != nullptr) form_.ui.N4->setShortcut(QKeySequence(Qt::Key_F5));
  if (form_.ui.mnuRenameFolder != nullptr)
    form_.ui.mnuRenameFolder->setShortcut(QKeySequence(Qt::Key_F2));
  for (QAction* entry : {form_.ui.N2, form_.ui.N4, form_.ui.mnuRenameFolder})
    if (entry != nullptr) entry->setShortcutContext(Qt::WidgetShortcut);

  // Keys sent to the lists themselves (not through the shortcut map) reach the same commands.
  form_.ui.PalListView->installEventFilter(this);
  form_.ui.BmpListView->installEventFilter(this);
  // Enter that no control took for itself reaches the form: it confirms the choice.
  form_.q.installEventFilter(this);
  WatchTextFields();
}

namespace {

bool IsEnter(const QKeyEvent& key) {
  return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// A control that takes typed text, whose Enter ends what was typed.
bool TakesText(const QWidget* w) {
  if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->isEditable();
  return qobject_cast<const QLineEdit*>(w) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(w) != nullptr ||
         qobject_cast<const QTextEdit*>(w) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(w) != nullptr;
}

}  // namespace

bool TDialogKeys::ConfirmKey(const QKeyEvent& key) {
  const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
  // A text field keeps its Enter, even one that passes it on unused: the field with the focus,
  // or the watched field the press was sent to. The press remembered is taken only while its
  // field still holds the focus, since a later press may come at the same address once that
  // one is gone.
  const QWidget* focus = QApplication::focusWidget();
  const bool typed =
      TakesText(focus) || (&key == textFieldEnter_ && (focus == nullptr || focus == textField_));
  textFieldEnter_ = nullptr;
  textField_ = nullptr;
  if (!IsEnter(key) || mods != Qt::NoModifier || typed) return false;
  form_.ui.SelDone->Update(form_.ui.SelDone);
  if (!form_.ui.SelDone->Enabled()) return false;
  form_.q.SelDoneExecute(form_.ui.SelDone);
  return true;
}

void TDialogKeys::WatchTextFields() {
  for (QWidget* w : form_.q.findChildren<QWidget*>()) {
    if (TakesText(w) && !textFields_.contains(w)) {
      textFields_.insert(w);
      w->installEventFilter(this);
      connect(w, &QObject::destroyed, this, [this, w] { textFields_.remove(w); });
    }
  }
}

void TDialogKeys::Bind(TAction* action, const QKeySequence& key) {
  QAction* q = action->Q();
  q->setShortcut(key);
  q->setShortcutContext(Qt::WindowShortcut);
  form_.q.addAction(q);
  bindings_.push_back({key, action});
  hinted_.push_back({key, action});
  ShowKeysInHints();
}

void TDialogKeys::ShowKeysInHints() {
  for (const Binding& binding : hinted_) {
    QAction* q = binding.action->Q();
    const QString shown = binding.key.toString(QKeySequence::NativeText);
    if (!q->toolTip().isEmpty() && !q->toolTip().contains(shown))
      q->setToolTip(tr("%1 (%2)", "a hint and the key of its command").arg(q->toolTip(), shown));
  }
}

bool TDialogKeys::RunKey(const QKeyEvent& key) {
  const QKeySequence pressed(key.keyCombination());
  for (const Binding& binding : bindings_) {
    if (binding.key != pressed) continue;
    binding.action->Execute(binding.action->Q());
    return true;
  }
  return false;
}

bool TDialogKeys::eventFilter(QObject* watched, QEvent* event) {
  const bool inPalettes = watched == form_.ui.PalListView;
  // Text fields added since (a host's tool panel) are watched once the form shows.
  if (watched == &form_.q && event->type() == QEvent::Show) WatchTextFields();
  if (watched->isWidgetType() && textFields_.contains(static_cast<QWidget*>(watched))) {
    // An Enter press is seen here first, then by the field, then by the form if the field lets
    // it through; its release ends it. Other keys (Tab) are not remembered: their release goes
    // to the control they moved the focus to.
    if (event->type() == QEvent::KeyPress && IsEnter(*static_cast<QKeyEvent*>(event))) {
      textFieldEnter_ = event;
      textField_ = static_cast<QWidget*>(watched);
    }
    if (event->type() == QEvent::KeyRelease) {
      textFieldEnter_ = nullptr;
      textField_ = nullptr;
    }
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (watched == &form_.q) return ConfirmKey(*key);
  // Keys typed into a field inside the list (an editor in place, the search field) that the
  // field passes on are not the list's.
  const QWidget* focus = QApplication::focusWidget();
  if (focus != nullptr && focus != watched && static_cast<QWidget*>(watched)->isAncestorOf(focus))
    return false;
  if (inPalettes && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
      key->modifiers() == Qt::NoModifier) {
    form_.q.SelDoneExecute(form_.ui.PalListView);
    return true;
  }
  if (!inPalettes) {
    // In the folder list Delete and F2 keep their folder meanings.
    if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_F2) return false;
  }
  return RunKey(*key);
}

}  // namespace tesmo
