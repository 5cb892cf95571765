// SPDX-License-Identifier: MIT
#pragma once
// Paints a palette item: its thumbnail from the thumbnail store, expanded from one row to
// the full thumbnail height, followed by its caption. While the host is to get palettes
// reversed, the thumbnails show them so; the store keeps them as they are. The in-place name
// editor covers the item's text and widens with the name typed into it.

#include <QStyledItemDelegate>
#include <functional>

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
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

  // Whether thumbnails are painted reversed; asked at every paint (none: never).
  void SetReversed(std::function<bool()> reversed) { reversed_ = std::move(reversed); }

 private:
  // The thumbnail's place in an item's cell, and the text's after it.
  QRect ThumbRect(const QRect& cell) const;
  static QRect TextRect(const QRect& cell, const QRect& thumb);

  const ThumbnailStore* images_;
  const TPaletteListModel* model_;
  std::function<bool()> reversed_;
};

}  // namespace tesmo
