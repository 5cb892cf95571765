// SPDX-License-Identifier: MIT
#pragma once
// The keys that open the menu of the focused list, as the right button does: Shift+F10 and
// the menu key. The menu opens at the current item (or the top of the list when it has
// none), so that a keyboard user reaches every command the list's menu holds.

#include <QObject>

class QAbstractItemView;
class QPoint;

namespace tesmo {

class TPaletteFormPrivate;

class TContextMenuKey : public QObject {
  Q_OBJECT

 public:
  explicit TContextMenuKey(TPaletteFormPrivate& form);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Where in the view's items area the menu opens.
  static QPoint MenuPoint(const QAbstractItemView& view);

  TPaletteFormPrivate& form_;
};

}  // namespace tesmo
