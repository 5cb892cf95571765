// SPDX-License-Identifier: MIT
#include "dialog/palettes/ThumbnailDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QPainter>

#include "dialog/palettes/PaletteListModel.h"
#include "palette/ThumbnailStore.h"

namespace tesmo {

namespace {
constexpr int kMargin = 2;
constexpr int kCaptionWidth = 52;
constexpr int kNamedThumbWidth = kThumbWidth * 5 / 8;
}  // namespace

TThumbnailDelegate::TThumbnailDelegate(const ThumbnailStore* images, const TPaletteListModel* model,
                                       QObject* parent)
    : QStyledItemDelegate(parent), images_(images), model_(model) {}

QSize TThumbnailDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  const int text = option.fontMetrics.height();
  return {kThumbWidth + kCaptionWidth + 3 * kMargin, std::max(kThumbHeight, text) + 2 * kMargin};
}

void TThumbnailDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  const TPaletteItem* item = model_->Item(index.row());
  if (item == nullptr) return;
  const bool selected = option.state & QStyle::State_Selected;
  const QPalette& pal = option.palette;
  // The whole cell, every time: the list may skip erasing its background before a refresh,
  // and anti-aliased captions drawn again over themselves would thicken.
  QPalette::ColorRole ground = QPalette::Base;
  if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
    ground = view->viewport()->backgroundRole();
  painter->fillRect(option.rect, pal.color(selected ? QPalette::Highlight : ground));

  // A list with names gives its thumbnails less width and the names the rest.
  const int thumbWidth = model_->NamedCount() > 0 ? kNamedThumbWidth : kThumbWidth;
  const QRect thumbRect(option.rect.left() + kMargin,
                        option.rect.top() + (option.rect.height() - kThumbHeight) / 2, thumbWidth,
                        kThumbHeight);
  if (item->ImageIndex >= 0 && item->ImageIndex < images_->Count()) {
    const auto row = images_->Row(item->ImageIndex);
    const QImage line(reinterpret_cast<const uchar*>(row.data()), kThumbWidth, 1, kThumbWidth * 4,
                      QImage::Format_RGB32);
    painter->drawImage(thumbRect, line);
  }
  const QRect textRect(thumbRect.right() + 1 + kMargin, option.rect.top(),
                       option.rect.right() - thumbRect.right() - kMargin, option.rect.height());
  painter->setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
  painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                    TPaletteListModel::CaptionOf(index.row()));
  if (!item->Name.isEmpty()) {
    // The name follows in the rest of the cell, cut short with an ellipsis when long.
    // Names line up after the widest caption of the list.
    const int captionWidth =
        option.fontMetrics.horizontalAdvance(TPaletteListModel::CaptionOf(model_->Count() - 1)) +
        option.fontMetrics.horizontalAdvance(QStringLiteral("  "));
    const QRect nameRect = textRect.adjusted(std::min(captionWidth, kCaptionWidth), 0, -kMargin, 0);
    if (nameRect.width() > 0)
      painter->drawText(
          nameRect, Qt::AlignVCenter | Qt::AlignLeft,
          option.fontMetrics.elidedText(item->Name, Qt::ElideRight, nameRect.width()));
  }
  if (option.state & QStyle::State_HasFocus) {
    painter->setPen(QPen(pal.color(QPalette::Text), 1, Qt::DotLine));
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
  }
}

}  // namespace tesmo
