// SPDX-License-Identifier: MIT
#pragma once
// The palette list's right-button menu: renaming a palette (also F2, in place) and the list
// commands that exist elsewhere as buttons.

#include <QObject>

class QMenu;
class QPoint;

namespace tesmo {

class TAction;
class TPaletteFormPrivate;

class TPaletteMenu : public QObject {
  Q_OBJECT

 public:
  explicit TPaletteMenu(TPaletteFormPrivate& form);

  QMenu* Menu() const { return menu_; }
  // "Rename palette": edits the current palette's name in place.
  TAction* RenameAction() const { return rename_; }

 private:
  void Rename();
  void Popup(const QPoint& at);

  TPaletteFormPrivate& form_;
  QMenu* menu_;
  TAction* rename_;
};

}  // namespace tesmo
