// SPDX-License-Identifier: MIT
#pragma once
// The palette list's right-button menu: renaming a palette (also F2, in place) and the list
// commands that exist elsewhere as buttons.

#include <QObject>
#include <utility>
#include <vector>

class QAction;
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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Rename();
  void Popup(const QPoint& at);
  // The captions and hint, in the language of the moment.
  void Retranslate();

  TPaletteFormPrivate& form_;
  QMenu* menu_;
  TAction* rename_;
  // The menu's entries for the commands, with their captions' source texts.
  std::vector<std::pair<QAction*, const char*>> entries_;
};

}  // namespace tesmo
