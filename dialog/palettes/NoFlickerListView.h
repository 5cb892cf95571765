// SPDX-License-Identifier: MIT
#pragma once
// The palette list's view. Code about to refresh many thumbnails sets SkipEraseCount to 1,
// so the next background erase is skipped and the refresh does not flicker.

#include <QListView>
#include <functional>
#include <vector>

namespace tesmo {

class TPaletteListModel;

class TNoFlickerListView : public QListView {
  Q_OBJECT

 public:
  explicit TNoFlickerListView(QWidget* parent = nullptr);

  int SkipEraseCount = 0;

  // The palette items shown, and the rows selected in index order.
  TPaletteListModel* Items() const;
  std::vector<int> SelectedRows() const;
  // How many background erases were done (for tests and diagnostics).
  int EraseCount = 0;

  // The background-erase step: skips the erase while SkipEraseCount is positive.
  // Returns whether the background was erased.
  bool EraseBackground(QPainter& painter, const QRect& area);

  // Runs `change` with the list's own update requests held back, then paints the list once,
  // at once. Changes of many thumbnails, and any other widget that repaints meanwhile, would
  // otherwise each bring the list to the screen again.
  void RepaintAfter(const std::function<void()>& change);

  // Puts widget (a search field, say) in a strip along the top of the list, inside its
  // frame; the items scroll below it. It is the view's sibling (the view's parent owns it), so
  // that it stays in the accessible tree; it moves, shows and hides with the view.
  void SetTopWidget(QWidget* widget);

 signals:
  // A double click anywhere in the list, on an item or not.
  void listDoubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

 private:
  void PlaceTopWidget();

  QWidget* top_ = nullptr;
  bool placingTop_ = false;
};

}  // namespace tesmo
