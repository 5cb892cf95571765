#include "dialog/FolderListView.h"

#include <QMouseEvent>
#include <QPainter>

#include "dialog/FolderIcons.h"
#include "dialog/FolderListModel.h"

namespace tesmo {

namespace {
constexpr int kLargeCellWidth = 58;
}

QSize TFolderDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  const int text = option.fontMetrics.height();
  if (Large) return {kLargeCellWidth, kLargeFolderIcon + text + 8};
  return {110, std::max(kSmallFolderIcon, text) + 4};
}

void TFolderDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  const QString caption = index.data(Qt::DisplayRole).toString();
  const int image = index.data(TFolderListModel::ImageIndexRole).toInt();
  const bool cut = index.data(TFolderListModel::CutRole).toBool();
  const bool unbound = index.data(TFolderListModel::UnboundRole).toBool();
  const bool selected = option.state & QStyle::State_Selected;
  const int size = Large ? kLargeFolderIcon : kSmallFolderIcon;
  const QRect r = option.rect;

  QRect iconRect, textRect;
  int textFlags;
  if (Large) {
    iconRect = QRect(r.left() + (r.width() - size) / 2, r.top() + 2, size, size);
    textRect =
        QRect(r.left(), iconRect.bottom() + 2, r.width(), r.bottom() - iconRect.bottom() - 2);
    textFlags = Qt::AlignHCenter | Qt::AlignTop;
  } else {
    iconRect = QRect(r.left() + 2, r.top() + (r.height() - size) / 2, size, size);
    textRect = QRect(iconRect.right() + 4, r.top(), r.right() - iconRect.right() - 4, r.height());
    textFlags = Qt::AlignLeft | Qt::AlignVCenter;
  }
  painter->save();
  // Folders marked deleted are drawn ghosted; so is the icon of a folder whose file could
  // not be read, with its caption in italics.
  if (cut) painter->setOpacity(0.4);
  if (unbound) {
    painter->setOpacity(0.3);
    QFont italic = option.font;
    italic.setItalic(true);
    painter->setFont(italic);
  }
  painter->drawPixmap(iconRect, FolderIcon(image, size));
  if (unbound && !cut) painter->setOpacity(1.0);
  const QString text = option.fontMetrics.elidedText(caption, Qt::ElideRight, textRect.width());
  if (selected) {
    QRect back = option.fontMetrics.boundingRect(textRect, textFlags, text).adjusted(-2, 0, 2, 0);
    painter->fillRect(back, option.palette.color(QPalette::Highlight));
    painter->setPen(option.palette.color(QPalette::HighlightedText));
  } else {
    painter->setPen(option.palette.color(QPalette::Text));
  }
  painter->drawText(textRect, textFlags, text);
  painter->restore();
}

void TFolderDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                           const QModelIndex&) const {
  const int h = option.fontMetrics.height() + 6;
  const QRect r = option.rect;
  if (Large)
    editor->setGeometry(r.left() - 10, r.bottom() - h, r.width() + 20, h);
  else
    editor->setGeometry(r.left() + kSmallFolderIcon + 4, r.top(), r.width() - kSmallFolderIcon - 4,
                        r.height());
}

TFolderListView::TFolderListView(QWidget* parent) : QListView(parent) {
  delegate_ = new TFolderDelegate(this);
  setItemDelegate(delegate_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  setMovement(QListView::Static);
  setResizeMode(QListView::Adjust);
  setWordWrap(false);
  SetLargeIcons(true);
}

void TFolderListView::SetLargeIcons(bool large) {
  delegate_->Large = large;
  if (large) {
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setGridSize(QSize(kLargeCellWidth, kLargeFolderIcon + fontMetrics().height() + 10));
    setSpacing(0);
  } else {
    setViewMode(QListView::ListMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setGridSize(QSize());
    setSpacing(1);
  }
  setMovement(QListView::Static);
  doItemsLayout();
}

void TFolderListView::CommitEdit() {
  if (!editing_.isValid()) return;
  if (QWidget* editor = indexWidget(editing_)) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

bool TFolderListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  const bool started = QListView::edit(index, trigger, event);
  if (started) editing_ = index;
  return started;
}

void TFolderListView::mousePressEvent(QMouseEvent* event) {
  QListView::mousePressEvent(event);
  if (event->button() == Qt::RightButton) emit rightButtonPressed(event->position().toPoint());
}

}  // namespace tesmo
