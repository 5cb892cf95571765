// SPDX-License-Identifier: MIT
#include "dialog/folders/FolderListView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "dialog/folders/FolderIcons.h"
#include "dialog/folders/FolderListModel.h"

namespace tesmo {

namespace {
// Large icons share the view's width in columns at least this wide.
constexpr int kLargeCellMinWidth = 52;
// Room around a large icon's caption, so neighbouring captions never touch.
constexpr int kCaptionMargin = 2;
}  // namespace

QStringList WrapCaption(const QString& caption, const QFont& font, int width) {
  QTextLayout layout(caption, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(std::max(width, 1));
    lines.push_back(caption.mid(line.textStart(), line.textLength()).trimmed());
  }
  layout.endLayout();
  return lines;
}

QFont TFolderDelegate::CaptionFont(const QStyleOptionViewItem& option, const QModelIndex& index) {
  QFont font = option.font;
  if (index.data(TFolderListModel::UnboundRole).toBool()) font.setItalic(true);
  return font;
}

QSize TFolderDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  const QFont font = CaptionFont(option, index);
  const QFontMetrics metrics(font);
  if (Large) {
    // The whole name shows, on as many lines as it needs.
    const auto lines =
        WrapCaption(index.data(Qt::DisplayRole).toString(), font, CellWidth - 2 * kCaptionMargin);
    const int text = int(std::max<qsizetype>(lines.size(), 1)) * metrics.lineSpacing();
    return {CellWidth, kLargeFolderIcon + text + 8};
  }
  return {110, std::max(kSmallFolderIcon, metrics.height()) + 4};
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
  const QFont font = CaptionFont(option, index);
  const QFontMetrics metrics(font);

  QRect iconRect;
  if (Large)
    iconRect = QRect(r.left() + (r.width() - size) / 2, r.top() + 2, size, size);
  else
    iconRect = QRect(r.left() + 2, r.top() + (r.height() - size) / 2, size, size);
  painter->save();
  // Folders marked deleted are drawn ghosted; so is the icon of a folder whose file could
  // not be read, with its caption in italics.
  if (cut) painter->setOpacity(0.4);
  if (unbound) painter->setOpacity(0.3);
  painter->setFont(font);
  painter->drawPixmap(iconRect, FolderIcon(image, size, painter->device()->devicePixelRatioF()));
  if (unbound && !cut) painter->setOpacity(1.0);

  // Each line of the caption with the rectangle it stands in.
  std::vector<std::pair<QString, QRect>> lines;
  if (Large) {
    int y = iconRect.bottom() + 3;
    for (const QString& line : WrapCaption(caption, font, r.width() - 2 * kCaptionMargin)) {
      const int w = std::min(metrics.horizontalAdvance(line), r.width() - 2 * kCaptionMargin);
      lines.emplace_back(line, QRect(r.left() + (r.width() - w) / 2, y, w, metrics.lineSpacing()));
      y += metrics.lineSpacing();
    }
  } else {
    const QRect textRect(iconRect.right() + 4, r.top(), r.right() - iconRect.right() - 4,
                         r.height());
    const QString text = metrics.elidedText(caption, Qt::ElideRight, textRect.width());
    const int w = metrics.horizontalAdvance(text);
    lines.emplace_back(
        text, QRect(textRect.left(), textRect.top() + (textRect.height() - metrics.height()) / 2, w,
                    metrics.height()));
  }
  if (selected) {
    for (const auto& line : lines)
      painter->fillRect(line.second.adjusted(-2, 0, 2, 0),
                        option.palette.color(QPalette::Highlight));
    painter->setPen(option.palette.color(QPalette::HighlightedText));
  } else {
    painter->setPen(option.palette.color(QPalette::Text));
  }
  for (const auto& line : lines)
    painter->drawText(line.second, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                      line.first);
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

void TFolderListView::FitCellWidth() {
  // As many columns as fit with the longest word of any name on one line, so names break
  // only between words; a word too long even for one column breaks where it must.
  const QFontMetrics metrics(font());
  int longestWord = 0;
  if (model() != nullptr) {
    for (int row = 0; row < model()->rowCount(); ++row) {
      const QString caption = model()->index(row, 0).data(Qt::DisplayRole).toString();
      for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        longestWord = std::max(longestWord, metrics.horizontalAdvance(word));
    }
  }
  // The view lays the icons out in its largest viewport less a vertical scroll bar, whether
  // one shows or not, so the columns never change with the scroll bar.
  const int room =
      std::max(maximumViewportSize().width() -
                   style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar()),
               1);
  const int widest = std::max(kLargeCellMinWidth, longestWord + 2 * kCaptionMargin + 2);
  const int columns = std::max(1, room / widest);
  const int width = room / columns;
  delegate_->CellWidth = width;
}

void TFolderListView::doItemsLayout() {
  if (delegate_->Large) FitCellWidth();
  QListView::doItemsLayout();
}

void TFolderListView::SetLargeIcons(bool large) {
  // The view's modes and movement set whether the list takes drops; files dropped on it
  // must still come whichever icons it shows.
  const bool drops = viewport()->acceptDrops();
  delegate_->Large = large;
  if (large) {
    FitCellWidth();
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    // Cells as tall as their captions need; the grid would give every cell the same height.
    setGridSize(QSize());
    setSpacing(0);
  } else {
    setViewMode(QListView::ListMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setGridSize(QSize());
    setSpacing(1);
  }
  setMovement(QListView::Static);
  viewport()->setAcceptDrops(drops);
  doItemsLayout();
}

void TFolderListView::showEvent(QShowEvent* event) {
  QListView::showEvent(event);
  // The open folder was chosen before the list had its size: it is scrolled into view now.
  const QModelIndex current = currentIndex();
  if (current.isValid() && selectionModel() != nullptr && selectionModel()->isSelected(current))
    scrollTo(current);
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
