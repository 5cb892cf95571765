// SPDX-License-Identifier: MIT
#pragma once
// Paints a palette item: its thumbnail from the thumbnail store, expanded from one row to
// the full thumbnail height, followed by its caption.

#include <QStyledItemDelegate>

namespace tesmo {

class ThumbnailStore;
class TPaletteListModel;

class TThumbnailDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  TThumbnailDelegate(const ThumbnailStore* images, const TPaletteListModel* model, QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const ThumbnailStore* images_;
  const TPaletteListModel* model_;
};

}  // namespace tesmo
