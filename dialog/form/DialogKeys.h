// SPDX-License-Identifier: MIT
#pragma once
// The keys of the dialog: Enter confirms a shown choice from any control but a text field,
// Delete deletes the selected palettes, Ctrl+C / Ctrl+X / Ctrl+V copy, cut and paste all
// lines through the dialog's own commands (never the list's text copy), Ctrl+Shift+V pastes over
// the selection, Ctrl+D duplicates, Alt+Up / Alt+Down move, Ctrl+Z undoes, Ctrl+Shift+Z or Ctrl+Y
// redoes, F2 renames the focused folder or palette, Ctrl+F searches, F5 reloads all and Ctrl+S
// saves all. Each key shows in its command's menu entry and tooltip.

#include <QKeySequence>
#include <QObject>
#include <QSet>
#include <vector>

class QEvent;
class QKeyEvent;
class QWidget;

namespace tesmo {

class TAction;
class TPaletteFormPrivate;
class TPaletteMenu;
class TPaletteSearch;

class TDialogKeys : public QObject {
  Q_OBJECT

 public:
  TDialogKeys(TPaletteFormPrivate& form, TPaletteMenu& menu, TPaletteSearch& search);

  // Shows every bound key in its command's hint again, after the hints were set anew (in
  // another language): "Cut selection (Ctrl+X)".
  void ShowKeysInHints();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Binding {
    QKeySequence key;
    TAction* action;
  };
  // Gives action its key, active in the whole dialog, and shows it in the tooltip.
  void Bind(TAction* action, const QKeySequence& key);
  // Runs the command a key press in a list stands for; false when it stands for none.
  bool RunKey(const QKeyEvent& key);
  // Enter confirms a choice shown, from any control but a text field; false when it does not.
  bool ConfirmKey(const QKeyEvent& key);
  // Watches the form's text fields for the keys pressed in them.
  void WatchTextFields();

  TPaletteFormPrivate& form_;
  TPaletteMenu& menu_;
  TPaletteSearch& search_;
  std::vector<Binding> bindings_;
  // The bindings whose keys the hints show.
  std::vector<Binding> hinted_;
  // The form's text fields, and the Enter press last sent to one of them (until its release or
  // until the form sees a press), which the form sees again when the field passes it on.
  QSet<QWidget*> textFields_;
  const QEvent* textFieldEnter_ = nullptr;
  const QWidget* textField_ = nullptr;
};

}  // namespace tesmo
