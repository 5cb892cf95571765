// SPDX-License-Identifier: MIT
#include "dialog/form/ContextMenuKey.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>

#include "dialog/folders/FolderListView.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/palettes/NoFlickerListView.h"

namespace tesmo {

TContextMenuKey::TContextMenuKey(TPaletteFormPrivate& form) : QObject(&form.q), form_(form) {
  setObjectName(QStringLiteral("ContextMenuKey"));
  form_.ui.PalListView->installEventFilter(this);
  form_.ui.BmpListView->installEventFilter(this);
}

QPoint TContextMenuKey::MenuPoint(const QAbstractItemView& view) {
  const QRect item = view.visualRect(view.currentIndex());
  if (item.isValid() && view.viewport()->rect().intersects(item)) return item.center();
  return {2, 2};
}

bool TContextMenuKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool menuKey = key->key() == Qt::Key_Menu ||
                       (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
  if (!menuKey) return false;
  if (watched == form_.ui.PalListView) {
    // As a right click does: the list's own menu handling hears of it from its items area.
    QWidget* area = form_.ui.PalListView->viewport();
    const QPoint at = MenuPoint(*form_.ui.PalListView);
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, area->mapToGlobal(at));
    QCoreApplication::sendEvent(area, &menu);
    return true;
  }
  if (watched == form_.ui.BmpListView) {
    form_.q.BmpListMouseDown(MenuPoint(*form_.ui.BmpListView));
    return true;
  }
  return false;
}

}  // namespace tesmo
