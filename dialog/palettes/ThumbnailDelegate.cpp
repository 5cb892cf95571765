// SPDX-License-Identifier: MIT
#include "dialog/palettes/ThumbnailDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <array>

#include "dialog/palettes/PaletteListModel.h"
#include "palette/ThumbnailStore.h"

namespace tesmo {

namespace {
constexpr int kMargin = 2;
constexpr int kCaptionWidth = 52;
constexpr int kNamedThumbWidth = kThumbWidth * 5 / 8;
// Room the name editor leaves beside its text for the frame and the cursor.
constexpr int kEditorPadding = 12;

// A name longer than the item widens its editor as it is typed, up to the list's edge.
void WidenToText(QLineEdit& line) {
  const int wanted = line.fontMetrics().horizontalAdvance(line.text()) + kEditorPadding;
  const int room =
      line.parentWidget() != nullptr ? line.parentWidget()->width() - line.x() : wanted;
  const int width = std::max(line.minimumWidth(), std::min(wanted, room));
  if (width != line.width()) line.resize(width, line.height());
}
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

  const QRect thumbRect = ThumbRect(option.rect);
  if (item->ImageIndex >= 0 && item->ImageIndex < images_->Count()) {
    const auto row = images_->Row(item->ImageIndex);
    const std::uint32_t* words = row.data();
    // The host gets the palette reversed: it is shown as the host will have it.
    std::array<std::uint32_t, kThumbWidth> mirrored;
    if (reversed_ && reversed_() && row.size() == mirrored.size()) {
      std::reverse_copy(row.begin(), row.end(), mirrored.begin());
      words = mirrored.data();
    }
    const QImage line(reinterpret_cast<const uchar*>(words), kThumbWidth, 1, kThumbWidth * 4,
                      QImage::Format_RGB32);
    painter->drawImage(thumbRect, line);
  }
  const QRect textRect = TextRect(option.rect, thumbRect);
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

QRect TThumbnailDelegate::ThumbRect(const QRect& cell) const {
  // A list with names gives its thumbnails less width and the names the rest.
  const int thumbWidth = model_->NamedCount() > 0 ? kNamedThumbWidth : kThumbWidth;
  return {cell.left() + kMargin, cell.top() + (cell.height() - kThumbHeight) / 2, thumbWidth,
          kThumbHeight};
}

QRect TThumbnailDelegate::TextRect(const QRect& cell, const QRect& thumb) {
  return {thumb.right() + 1 + kMargin, cell.top(), cell.right() - thumb.right() - kMargin,
          cell.height()};
}

QWidget* TThumbnailDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  if (auto* line = qobject_cast<QLineEdit*>(editor))
    connect(line, &QLineEdit::textChanged, line, [line] { WidenToText(*line); });
  return editor;
}

void TThumbnailDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex&) const {
  // Over the whole text of the item, not just over its old name: the name may be long, or
  // there may be none yet.
  const QRect rect = TextRect(option.rect, ThumbRect(option.rect)).adjusted(0, 0, -kMargin, 0);
  editor->setMinimumWidth(rect.width());
  editor->setGeometry(rect);
  if (auto* line = qobject_cast<QLineEdit*>(editor)) WidenToText(*line);
}

}  // namespace tesmo
