#include "dialog/PaletteListModel.h"

#include <QImage>
#include <algorithm>

#include "palette/PaletteBuffers.h"

namespace tesmo {

// Raises no deletion events. items_ holds plain pointers, so clearing it frees nothing; the items
// go with blocks_.
TPaletteListModel::~TPaletteListModel() {
  OnDeletion = nullptr;
  items_.clear();
}

TPaletteItem* TPaletteListModel::Item(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(i)].get();
}

TPaletteItem& TPaletteListModel::Insert(int position) {
  position = std::clamp(position, 0, Count());
  beginInsertRows(QModelIndex(), position, position);
  items_.insert(items_.begin() + position, std::make_unique<TPaletteItem>());
  endInsertRows();
  TPaletteItem& item = *items_[static_cast<std::size_t>(position)];
  if (OnInsert) OnInsert(item, position);
  return item;
}

void TPaletteListModel::InsertMany(int position, int count) {
  if (count <= 0) return;
  position = std::clamp(position, 0, Count());
  std::vector<std::unique_ptr<TPaletteItem>> added;
  added.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) added.push_back(std::make_unique<TPaletteItem>());
  beginInsertRows(QModelIndex(), position, position + count - 1);
  items_.insert(items_.begin() + position, std::make_move_iterator(added.begin()),
                std::make_move_iterator(added.end()));
  endInsertRows();
  if (OnInsert)
    for (int i = position; i < position + count; ++i)
      OnInsert(*items_[static_cast<std::size_t>(i)], i);
}

void TPaletteListModel::Delete(int i) {
  TPaletteItem* item = Item(i);
  if (item == nullptr) return;
  if (OnDeletion) OnDeletion(*item);
  beginRemoveRows(QModelIndex(), i, i);
  items_.erase(items_.begin() + i);
  endRemoveRows();
}

void TPaletteListModel::Clear() {
  if (items_.empty()) return;
  beginResetModel();
  if (OnDeletion)
    for (auto& item : items_) OnDeletion(*item);
  items_.clear();
  endResetModel();
}

void TPaletteListModel::SetChecked(int i, bool checked) {
  TPaletteItem* item = Item(i);
  if (item == nullptr || item->Checked == checked) return;
  item->Checked = checked;
  Changed(i, {Qt::CheckStateRole});
}

void TPaletteListModel::SetImageIndex(int i, int imageIndex) {
  TPaletteItem* item = Item(i);
  if (item == nullptr || item->ImageIndex == imageIndex) return;
  item->ImageIndex = imageIndex;
  Changed(i, {Qt::DecorationRole});
}

void TPaletteListModel::Exchange(int i, int j) {
  TPaletteItem* a = Item(i);
  TPaletteItem* b = Item(j);
  if (a == nullptr || b == nullptr || i == j) return;
  std::swap(a->Data, b->Data);
  std::swap(a->ImageIndex, b->ImageIndex);
  Changed(i, {Qt::DecorationRole});
  Changed(j, {Qt::DecorationRole});
}

void TPaletteListModel::NumberPalettes(int first) {
  if (first < 0) first = 0;
  if (first > Count() - 1) return;
  emit dataChanged(index(first), index(Count() - 1), {Qt::DisplayRole});
  if (OnChange)
    for (int i = first; i < Count(); ++i) OnChange(*items_[static_cast<std::size_t>(i)], i);
}

void TPaletteListModel::ThumbChanged(int i) {
  if (Item(i) != nullptr) emit dataChanged(index(i), index(i), {Qt::DecorationRole});
}

void TPaletteListModel::Changed(int i, QList<int> roles) {
  emit dataChanged(index(i), index(i), roles);
  if (OnChange) OnChange(*items_[static_cast<std::size_t>(i)], i);
}

int TPaletteListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : Count();
}

QString TPaletteListModel::CaptionOf(int index) {
  return QStringLiteral("№") + QString::number(index);
}

QVariant TPaletteListModel::data(const QModelIndex& index, int role) const {
  const TPaletteItem* item = Item(index.row());
  if (item == nullptr) return {};
  switch (role) {
    case Qt::DisplayRole:
      return CaptionOf(index.row());
    case Qt::DecorationRole: {
      if (images_ == nullptr || item->ImageIndex < 0 || item->ImageIndex >= images_->Count())
        return {};
      const auto row = images_->Row(item->ImageIndex);
      QImage image(kThumbWidth, kThumbHeight, QImage::Format_RGB32);
      for (int y = 0; y < kThumbHeight; ++y)
        std::copy(row.begin(), row.end(), reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
      return image;
    }
    default:
      return {};
  }
}

Qt::ItemFlags TPaletteListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace tesmo
