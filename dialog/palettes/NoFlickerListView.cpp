// SPDX-License-Identifier: MIT
#include "dialog/palettes/NoFlickerListView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "dialog/palettes/PaletteListModel.h"

namespace tesmo {

TNoFlickerListView::TNoFlickerListView(QWidget* parent) : QListView(parent) {
  // The view erases its own background (EraseBackground), so the skip can take effect.
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void TNoFlickerListView::selectionChanged(const QItemSelection& selected,
                                          const QItemSelection& deselected) {
  // A change of thousands of runs (every other row, say) repaints the whole list: working out
  // each run's rectangle costs more than painting the rows in sight. A screen reader hears of
  // the first run either way, which is all the list tells it.
  constexpr qsizetype kManyRuns = 64;
  if (selected.size() + deselected.size() <= kManyRuns) {
    QListView::selectionChanged(selected, deselected);
    return;
  }
  const auto first = [](const QItemSelection& s) {
    return s.isEmpty() ? QItemSelection()
                       : QItemSelection(s.first().topLeft(), s.first().topLeft());
  };
  QListView::selectionChanged(first(selected), first(deselected));
  viewport()->update();
}

TPaletteListModel* TNoFlickerListView::Items() const {
  return qobject_cast<TPaletteListModel*>(model());
}

std::vector<int> TNoFlickerListView::SelectedRows() const {
  std::vector<int> rows;
  if (selectionModel() == nullptr) return rows;
  for (const auto& index : selectionModel()->selectedIndexes()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

void TNoFlickerListView::SetTopWidget(QWidget* widget) {
  top_ = widget;
  // It lies over the list's frame but is the list's sibling: a screen reader walks a list's
  // items, never the widgets inside it, and would not come to a field there.
  top_->setParent(parentWidget() != nullptr ? parentWidget() : this);
  PlaceTopWidget();
  top_->setVisible(parentWidget() == nullptr || isVisibleTo(parentWidget()));
}

void TNoFlickerListView::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  PlaceTopWidget();
}

void TNoFlickerListView::moveEvent(QMoveEvent* event) {
  QListView::moveEvent(event);
  PlaceTopWidget();
}

void TNoFlickerListView::showEvent(QShowEvent* event) {
  QListView::showEvent(event);
  if (top_ != nullptr) top_->show();
}

void TNoFlickerListView::hideEvent(QHideEvent* event) {
  QListView::hideEvent(event);
  // Hidden as the list is when the list is hidden itself, not with a hidden window.
  if (top_ != nullptr && !isVisibleTo(parentWidget())) top_->hide();
}

void TNoFlickerListView::PlaceTopWidget() {
  if (top_ == nullptr || placingTop_) return;
  placingTop_ = true;
  const int height = top_->sizeHint().height();
  setViewportMargins(0, height, 0, 0);
  // As wide as the items below it: a scroll bar beside them keeps its whole length.
  const QRect inside = contentsRect();
  const QPoint at = top_->parentWidget() == this ? QPoint() : pos();
  top_->setGeometry(at.x() + inside.left(), at.y() + inside.top(), viewport()->width(), height);
  top_->raise();
  placingTop_ = false;
}

bool TNoFlickerListView::viewportEvent(QEvent* event) {
  // The items' area narrows or widens as the scroll bar comes and goes.
  if (event->type() == QEvent::Resize) PlaceTopWidget();
  return QListView::viewportEvent(event);
}

bool TNoFlickerListView::EraseBackground(QPainter& painter, const QRect& area) {
  if (SkipEraseCount > 0) {
    --SkipEraseCount;
    return false;
  }
  SkipEraseCount = 0;
  painter.fillRect(area, viewport()->palette().color(viewport()->backgroundRole()));
  ++EraseCount;
  return true;
}

void TNoFlickerListView::RepaintAfter(const std::function<void()>& change) {
  QWidget* area = viewport();
  struct Resume {
    QWidget* area;
    ~Resume() { area->setUpdatesEnabled(true); }
  };
  {
    area->setUpdatesEnabled(false);
    const Resume resume{area};
    change();
    // Every item change makes the list lay out its items again when it next paints, and that
    // layout asks for yet another paint: do it now, while it cannot.
    executeDelayedItemsLayout();
  }
  area->repaint();
}

void TNoFlickerListView::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(viewport());
    EraseBackground(painter, event->rect());
  }
  QListView::paintEvent(event);
}

}  // namespace tesmo

namespace tesmo {

void TNoFlickerListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QListView::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton) emit listDoubleClicked();
}

}  // namespace tesmo
