#include "dialog/FolderListModel.h"

#include <algorithm>
#include <unordered_map>

namespace tesmo {

TFolderListModel::~TFolderListModel() {
  // The owner clears the list while its handlers are still valid; whatever is left goes
  // without events.
  OnDeletion = nullptr;
  items_.clear();
}

TFolderItem* TFolderListModel::Item(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(i)].get();
}

int TFolderListModel::IndexOf(const TFolderItem* item) const {
  if (item == nullptr) return -1;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].get() == item) return static_cast<int>(i);
  return -1;
}

TFolderItem& TFolderListModel::Append() {
  const int row = Count();
  beginInsertRows(QModelIndex(), row, row);
  items_.push_back(std::make_unique<TFolderItem>());
  endInsertRows();
  TFolderItem& item = *items_.back();
  if (OnInsert) OnInsert(item);
  return item;
}

void TFolderListModel::Delete(int i) {
  if (Item(i) == nullptr) return;
  // The row leaves the view first (an editor still open on it may commit while it goes),
  // then the item is released.
  beginRemoveRows(QModelIndex(), i, i);
  std::unique_ptr<TFolderItem> item = std::move(items_[static_cast<std::size_t>(i)]);
  items_.erase(items_.begin() + i);
  endRemoveRows();
  if (OnDeletion) OnDeletion(*item);
}

// Deletes from the end, so the position index is trimmed each time and never has to be rebuilt.
void TFolderListModel::Clear() {
  while (Count() > 0) Delete(Count() - 1);
}

bool TFolderListModel::SetCaption(TFolderItem& item, const QString& caption) {
  if (item.Caption == caption) return true;
  const QString old = item.Caption;
  item.Caption = caption;
  if (OnChanging && !OnChanging(item, caption)) {
    item.Caption = old;
    return false;
  }
  Changed(item, {Qt::DisplayRole, Qt::EditRole});
  if (OnChange) OnChange(item);
  return true;
}

void TFolderListModel::SetCut(TFolderItem& item, bool cut) {
  if (item.Cut == cut) return;
  item.Cut = cut;
  Changed(item, {CutRole});
}

void TFolderListModel::SetImageIndex(TFolderItem& item, int index) {
  if (item.ImageIndex == index) return;
  item.ImageIndex = index;
  Changed(item, {ImageIndexRole, Qt::DecorationRole});
}

void TFolderListModel::RefreshAll() {
  if (Count() > 0) emit dataChanged(index(0), index(Count() - 1));
}

void TFolderListModel::Changed(const TFolderItem& item, QList<int> roles) {
  const int row = IndexOf(&item);
  if (row >= 0) emit dataChanged(index(row), index(row), roles);
}

void TFolderListModel::Sort(
    const std::function<int(const TFolderItem&, const TFolderItem&)>& compare) {
  if (Count() < 2) return;
  emit layoutAboutToBeChanged();
  const QModelIndexList before = persistentIndexList();
  std::vector<TFolderItem*> tracked;
  tracked.reserve(static_cast<std::size_t>(before.size()));
  for (const auto& idx : before) tracked.push_back(Item(idx.row()));

  // The comparison may ask for current positions: the list stays as it is while the order
  // is worked out, and is rebuilt afterwards.
  std::vector<TFolderItem*> order;
  order.reserve(items_.size());
  for (const auto& p : items_) order.push_back(p.get());
  std::stable_sort(order.begin(), order.end(),
                   [&](const TFolderItem* a, const TFolderItem* b) { return compare(*a, *b) < 0; });
  std::unordered_map<const TFolderItem*, std::unique_ptr<TFolderItem>> owned;
  for (auto& p : items_) owned.emplace(p.get(), std::move(p));
  for (std::size_t i = 0; i < order.size(); ++i) items_[i] = std::move(owned[order[i]]);

  QModelIndexList after;
  after.reserve(before.size());
  for (TFolderItem* item : tracked) after.push_back(index(IndexOf(item)));
  changePersistentIndexList(before, after);
  emit layoutChanged();
}

int TFolderListModel::rowCount(const QModelIndex& parent) const {
  // A list has no children, so a valid parent reports none.
  return parent.isValid() ? 0 : Count();
}

QVariant TFolderListModel::data(const QModelIndex& index, int role) const {
  const TFolderItem* item = Item(index.row());
  if (item == nullptr) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return item->Caption;
    case CutRole:
      return item->Cut;
    case ImageIndexRole:
      return item->ImageIndex;
    default:
      return {};
  }
}

// An edit in the view ends up here. An item without a blob refuses it, and a veto makes the result
// false.
bool TFolderListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  TFolderItem* item = Item(index.row());
  if (item == nullptr || item->Data == nullptr || role != Qt::EditRole) return false;
  return SetCaption(*item, value.toString());
}

Qt::ItemFlags TFolderListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

}  // namespace tesmo
