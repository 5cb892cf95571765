// SPDX-License-Identifier: MIT
#pragma once
// The folder list's view: large (43 x 43) folder icons with the whole folder name below, or
// small (16 x 16) ones with the name beside them; folders marked deleted drawn ghosted, names
// edited in place.

#include <QListView>
#include <QStyledItemDelegate>

namespace tesmo {

// The lines a large icon's caption takes in `width` pixels: broken between words where it
// can be, inside a word where it must, never shortened.
QStringList WrapCaption(const QString& caption, const QFont& font, int width);

class TFolderDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  bool Large = true;
  // Width of a large icon's cell; the view sets it to a share of its width.
  int CellWidth = 58;
  // The caption's font: italic for a folder whose file could not be read.
  static QFont CaptionFont(const QStyleOptionViewItem& option, const QModelIndex& index);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
};

class TFolderListView : public QListView {
  Q_OBJECT

 public:
  explicit TFolderListView(QWidget* parent = nullptr);

  void SetLargeIcons(bool large);
  // Starts editing a folder's name in place.
  void StartEdit(const QModelIndex& index) { QListView::edit(index); }
  // Takes the text of an in-place edit that is still open, as pressing Enter would.
  void CommitEdit();
  bool LargeIcons() const { return delegate_->Large; }
  void doItemsLayout() override;

 signals:
  // The right button was pressed at pos (viewport coordinates) after the view's own
  // handling of the press, which selects the folder under the mouse.
  void rightButtonPressed(const QPoint& pos);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

 private:
  // Shares the viewport's width among the large icons' columns, as many as the names let
  // stand side by side.
  void FitCellWidth();
  QPersistentModelIndex editing_;
  TFolderDelegate* delegate_;
};

}  // namespace tesmo
