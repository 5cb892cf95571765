// SPDX-License-Identifier: MIT
#include "dialog/palettes/SearchResults.h"

#include <QAbstractListModel>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <array>

#include "dialog/folders/FolderListModel.h"
#include "dialog/palettes/PaletteListModel.h"
#include "palette/PaletteBuffers.h"

namespace tesmo {

namespace {
constexpr int kMargin = 2;
// Narrower than the palette list's: the folder's name needs the room.
constexpr int kResultThumbWidth = kThumbWidth * 3 / 8;
}  // namespace

class TSearchResults::Model : public QAbstractListModel {
 public:
  Model(const TSearchResults& view, QObject* parent) : QAbstractListModel(parent), view_(view) {}

  std::vector<TSearchMatch> matches;

  void Set(std::vector<TSearchMatch> next) {
    if (next == matches) return;  // a refilter that found the same: keep place and scroll
    beginResetModel();
    matches = std::move(next);
    endResetModel();
  }
  void Retranslated() {
    if (!matches.empty()) emit dataChanged(index(0), index(int(matches.size()) - 1));
  }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : int(matches.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || std::size_t(index.row()) >= matches.size()) return {};
    switch (role) {
      case Qt::DisplayRole:
      case Qt::ToolTipRole:
        return view_.Text(index.row());
      case Qt::AccessibleTextRole:
        return view_.SpokenText(index.row());
      default:
        return {};
    }
  }

 private:
  const TSearchResults& view_;
};

class TSearchResults::Delegate : public QStyledItemDelegate {
 public:
  Delegate(TSearchResults& view, const Source& source)
      : QStyledItemDelegate(&view), view_(view), source_(source) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    const int text = option.fontMetrics.height();
    return {kResultThumbWidth + 3 * kMargin + option.fontMetrics.averageCharWidth() * 16,
            std::max(kThumbHeight, text) + 2 * kMargin};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const TSearchMatch* match = view_.At(index.row());
    if (match == nullptr) return;
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& pal = option.palette;
    painter->fillRect(option.rect, pal.color(selected ? QPalette::Highlight : QPalette::Base));
    const QRect thumb(option.rect.left() + kMargin,
                      option.rect.top() + (option.rect.height() - kThumbHeight) / 2,
                      kResultThumbWidth, kThumbHeight);
    const std::span<const std::uint32_t> words = source_.words(*match->folder, match->row);
    if (!words.empty()) {
      // Only the items in sight are painted, so each draws its thumbnail itself; reversed as
      // the host would get it.
      std::span<const std::uint32_t> shown = words;
      if (source_.reversed && source_.reversed()) {
        reversed_.assign(words.rbegin(), words.rend());
        shown = reversed_;
      }
      std::array<std::uint32_t, kThumbWidth> line;
      ResamplePalette(shown, line);
      const QImage image(reinterpret_cast<const uchar*>(line.data()), kThumbWidth, 1,
                         kThumbWidth * 4, QImage::Format_RGB32);
      painter->drawImage(thumb, image);
    }
    const QRect text =
        option.rect.adjusted(thumb.right() + 1 + kMargin - option.rect.left(), 0, -kMargin, 0);
    painter->setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(
        text, Qt::AlignVCenter | Qt::AlignLeft,
        option.fontMetrics.elidedText(view_.Text(index.row()), Qt::ElideMiddle, text.width()));
    if (option.state & QStyle::State_HasFocus) {
      painter->setPen(QPen(pal.color(QPalette::Text), 1, Qt::DotLine));
      painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
  }

 private:
  const TSearchResults& view_;
  const Source& source_;
  mutable std::vector<std::uint32_t> reversed_;
};

TSearchResults::TSearchResults(Source source, QWidget* parent)
    : QListView(parent), source_(std::move(source)), model_(new Model(*this, this)) {
  setObjectName(QStringLiteral("PaletteSearchResults"));
  setModel(model_);
  setItemDelegate(new Delegate(*this, source_));
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Retranslate();
}

TSearchResults::~TSearchResults() = default;

void TSearchResults::Retranslate() {
  setAccessibleName(tr("Matching palettes of every folder"));
  setToolTip(tr("Palettes of every folder that match the search. Click one to choose it."));
  model_->Retranslated();
}

void TSearchResults::changeEvent(QEvent* event) {
  QListView::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) Retranslate();
}

void TSearchResults::SetMatches(std::vector<TSearchMatch> matches) {
  showing_ = true;
  model_->Set(std::move(matches));
  showing_ = false;
}

int TSearchResults::Count() const {
  return int(model_->matches.size());
}

const TSearchMatch* TSearchResults::At(int i) const {
  return i >= 0 && i < Count() ? &model_->matches[std::size_t(i)] : nullptr;
}

int TSearchResults::IndexOf(const TFolderItem* folder, int row) const {
  const auto& all = model_->matches;
  const auto at = std::find_if(all.begin(), all.end(), [&](const TSearchMatch& m) {
    return m.folder == folder && m.row == row;
  });
  return at == all.end() ? -1 : int(at - all.begin());
}

int TSearchResults::Current() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

void TSearchResults::ShowCurrent(int i) {
  showing_ = true;
  if (At(i) == nullptr) {
    selectionModel()->clear();
  } else {
    const QModelIndex index = model_->index(i);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
  }
  showing_ = false;
}

QString TSearchResults::Text(int i) const {
  const TSearchMatch* match = At(i);
  if (match == nullptr) return {};
  QString name = source_.name(*match->folder, match->row);
  if (name.isEmpty()) name = TPaletteListModel::CaptionOf(match->row);
  //: A palette found by the search: its name, then its folder's.
  return tr("%1 — %2").arg(name, match->folder->Caption);
}

QString TSearchResults::SpokenText(int i) const {
  const TSearchMatch* match = At(i);
  if (match == nullptr) return {};
  QString name = source_.name(*match->folder, match->row);
  if (name.isEmpty()) name = TPaletteListModel::CaptionOf(match->row);
  //: A palette found by the search, as a screen reader says it: its name, then its folder's.
  return tr("%1, in folder %2").arg(name, match->folder->Caption);
}

void TSearchResults::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QListView::currentChanged(current, previous);
  if (!showing_ && current.isValid()) emit picked(current.row());
}

void TSearchResults::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    if (Current() >= 0) emit confirmed(Current());
    return;
  }
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    emit dismissed();
    return;
  }
  QListView::keyPressEvent(event);
}

void TSearchResults::mouseDoubleClickEvent(QMouseEvent* event) {
  QListView::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton && Current() >= 0) emit confirmed(Current());
}

}  // namespace tesmo
