// SPDX-License-Identifier: MIT
#include "dialog/folders/FolderListModel.h"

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
  if (!positionsValid_) IndexPositions();
  const auto found = positions_.find(item);
  return found == positions_.end() ? -1 : found->second;
}

void TFolderListModel::IndexPositions() const {
  positions_.clear();
  positions_.reserve(items_.size());
  for (std::size_t i = 0; i < items_.size(); ++i)
    positions_.emplace(items_[i].get(), static_cast<int>(i));
  positionsValid_ = true;
}

int TFolderListModel::CountNamed(const QString& name) const {
  return nameCounts_.value(Key(name), 0);
}

TFolderItem* TFolderListModel::FirstNamed(const QString& name) const {
  if (CountNamed(name) == 0) return nullptr;
  const QString key = Key(name);
  for (const auto& item : items_)
    if (Key(item->Caption) == key) return item.get();
  return nullptr;
}

void TFolderListModel::Renamed(const QString& from, const QString& to) {
  if (!from.isEmpty()) {
    const QString key = Key(from);
    if (--nameCounts_[key] <= 0) nameCounts_.remove(key);
  }
  if (!to.isEmpty()) ++nameCounts_[Key(to)];
}

TFolderItem& TFolderListModel::Append() {
  return *Item(AppendMany(1));
}

int TFolderListModel::AppendMany(int count) {
  const int first = Count();
  if (count <= 0) return first;
  beginInsertRows(QModelIndex(), first, first + count - 1);
  for (int i = 0; i < count; ++i) {
    items_.push_back(std::make_unique<TFolderItem>());
    if (positionsValid_) positions_.emplace(items_.back().get(), first + i);
  }
  endInsertRows();
  for (int i = first; i < first + count; ++i)
    if (OnInsert) OnInsert(*items_[static_cast<std::size_t>(i)]);
  return first;
}

void TFolderListModel::Delete(int i) {
  if (Item(i) == nullptr) return;
  // The row leaves the view first (an editor still open on it may commit while it goes),
  // then the item is released.
  beginRemoveRows(QModelIndex(), i, i);
  std::unique_ptr<TFolderItem> item = std::move(items_[static_cast<std::size_t>(i)]);
  items_.erase(items_.begin() + i);
  // The last item leaves every other position as it was.
  if (i == Count() && positionsValid_)
    positions_.erase(item.get());
  else
    positionsValid_ = false;
  Renamed(item->Caption, QString());
  endRemoveRows();
  if (OnDeletion) OnDeletion(*item);
}

void TFolderListModel::Clear() {
  while (Count() > 0) Delete(Count() - 1);
}

bool TFolderListModel::SetCaption(TFolderItem& item, const QString& caption) {
  if (item.Caption == caption) return true;
  const QString old = item.Caption;
  // The item carries the new caption while the veto runs, and is counted under it.
  ResetCaption(item, caption);
  if (OnChanging && !OnChanging(item, caption)) {
    ResetCaption(item, old);
    return false;
  }
  Changed(item, {Qt::DisplayRole, Qt::EditRole});
  if (OnChange) OnChange(item);
  // A folder that had a name was renamed (a new one is named once, from nothing).
  if (OnRenamed && !old.isEmpty() && item.Caption != old) OnRenamed(item, old);
  return true;
}

void TFolderListModel::ResetCaption(TFolderItem& item, const QString& caption) {
  Renamed(item.Caption, caption);
  item.Caption = caption;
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
  positionsValid_ = false;

  QModelIndexList after;
  after.reserve(before.size());
  for (TFolderItem* item : tracked) after.push_back(index(IndexOf(item)));
  changePersistentIndexList(before, after);
  emit layoutChanged();
}

int TFolderListModel::rowCount(const QModelIndex& parent) const {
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
    case UnboundRole:
      return item->Data != nullptr && item->Data->FileName.empty();
    case Qt::ToolTipRole:
      if (item->Data != nullptr && item->Data->FileName.empty() &&
          !item->Data->Disk.readError.empty())
        return QString::fromStdString(item->Data->Disk.readError);
      return {};
    default:
      return {};
  }
}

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
