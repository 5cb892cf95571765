// SPDX-License-Identifier: MIT
#include "dialog/palettes/PaletteListModel.h"

#include <QImage>
#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "palette/NamesFile.h"
#include "tools/ColourMaps.h"

namespace tesmo {

namespace {

constexpr std::size_t kItemsPerBlock = 4096;

// The roles of the views' notices, made once: a notice per item must not allocate.
const QList<int>& Roles(int role) {
  static const QList<int> display{Qt::DisplayRole, Qt::AccessibleTextRole};
  static const QList<int> decoration{Qt::DecorationRole};
  static const QList<int> check{Qt::CheckStateRole};
  static const QList<int> name{TPaletteListModel::NameRole, Qt::ToolTipRole,
                               Qt::AccessibleTextRole};
  return role == Qt::DisplayRole               ? display
         : role == Qt::DecorationRole          ? decoration
         : role == TPaletteListModel::NameRole ? name
                                               : check;
}

// The kinds of map of the sample catalogue (its folders), in the list model's words.
[[maybe_unused]] constexpr const char* kCatalogueKinds[] = {
    QT_TRANSLATE_NOOP("tesmo::TPaletteListModel", "Sequential"),
    QT_TRANSLATE_NOOP("tesmo::TPaletteListModel", "Diverging"),
    QT_TRANSLATE_NOOP("tesmo::TPaletteListModel", "Cyclic"),
    QT_TRANSLATE_NOOP("tesmo::TPaletteListModel", "Rainbow"),
    QT_TRANSLATE_NOOP("tesmo::TPaletteListModel", "Isoluminant"),
    QT_TRANSLATE_NOOP("tesmo::TPaletteListModel", "Multi-sequential"),
    QT_TRANSLATE_NOOP("tesmo::TPaletteListModel", "Qualitative"),
    QT_TRANSLATE_NOOP("tesmo::TPaletteListModel", "Classic"),
};

// Where a palette of the sample catalogue comes from, a line each, for the tooltip; nothing for
// any other palette, or for one renamed or edited since it was written.
QString CatalogueLines(const TPaletteItem& item) {
  if (item.Name.isEmpty()) return {};
  const std::optional<CatalogueInfo> info =
      FindCatalogueInfo(item.Name.toStdString(), std::span(item.Data.data(), item.Data.size()));
  if (!info) return {};
  const auto line = [](const QString& label, const QString& value) {
    return QStringLiteral("\n%1: %2").arg(label, value);
  };
  QString kind = TPaletteListModel::tr(info->kind.c_str());
  if (info->classes > 0) kind += TPaletteListModel::tr(", %1 colours").arg(info->classes);
  QString lines = line(TPaletteListModel::tr("Kind"), kind) +
                  line(TPaletteListModel::tr("Source"), QString::fromStdString(info->source)) +
                  line(TPaletteListModel::tr("Licence"), QString::fromStdString(info->licence));
  // Two works to cite go on two lines.
  if (!info->citation.empty())
    lines += line(TPaletteListModel::tr("Cite"), QString::fromStdString(info->citation))
                 .replace(QStringLiteral("; "), QStringLiteral("\n"));
  return lines;
}

}  // namespace

TPaletteListModel::~TPaletteListModel() {
  OnDeletion = nullptr;
  items_.clear();
}

TPaletteItem* TPaletteListModel::Item(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(i)];
}

TPaletteItem* TPaletteListModel::NewItem() {
  if (!free_.empty()) {
    TPaletteItem* item = free_.back();
    free_.pop_back();
    return item;
  }
  if (used_ == blocks_.size() * kItemsPerBlock)
    blocks_.push_back(std::make_unique<TPaletteItem[]>(kItemsPerBlock));
  const std::size_t slot = used_++;
  return &blocks_[slot / kItemsPerBlock][slot % kItemsPerBlock];
}

void TPaletteListModel::Release(TPaletteItem* item) {
  if (!item->Name.isEmpty()) --namedCount_;
  *item = TPaletteItem();
  free_.push_back(item);
}

TPaletteItem* TPaletteListModel::ItemOfImage(int image) const {
  if (image < 0) return nullptr;
  if (image < static_cast<int>(imageItems_.size())) {
    TPaletteItem* item = imageItems_[static_cast<std::size_t>(image)];
    if (item != nullptr && item->ImageIndex == image) return item;
  }
  // Someone set an image index directly: look for it.
  for (TPaletteItem* item : items_)
    if (item->ImageIndex == image) return item;
  return nullptr;
}

TPaletteItem& TPaletteListModel::Insert(int position) {
  position = std::clamp(position, 0, Count());
  beginInsertRows(QModelIndex(), position, position);
  items_.insert(items_.begin() + position, NewItem());
  endInsertRows();
  TPaletteItem& item = *items_[static_cast<std::size_t>(position)];
  if (OnInsert) OnInsert(item, position);
  return item;
}

void TPaletteListModel::InsertMany(int position, int count) {
  if (count <= 0) return;
  position = std::clamp(position, 0, Count());
  std::vector<TPaletteItem*> added(static_cast<std::size_t>(count));
  for (auto& item : added) item = NewItem();
  beginInsertRows(QModelIndex(), position, position + count - 1);
  items_.insert(items_.begin() + position, added.begin(), added.end());
  endInsertRows();
  if (!OnInsert) return;
  // The views learnt of the rows above; the changes the insert events make to them need
  // no notice each.
  const Batch batch(*this);
  struct Settle {
    TPaletteListModel& model;
    ~Settle() { model.notYetFrom_ = model.notYetTo_ = 0; }
  } settle{*this};
  const int end = position + count;
  for (int i = position; i < end && i < Count(); ++i) {
    notYetFrom_ = i + 1;
    notYetTo_ = end;
    OnInsert(*items_[static_cast<std::size_t>(i)], i);
  }
}

void TPaletteListModel::Delete(int i) {
  TPaletteItem* item = Item(i);
  if (item == nullptr) return;
  if (OnDeletion) OnDeletion(*item);
  Unmap(*item);
  beginRemoveRows(QModelIndex(), i, i);
  items_.erase(items_.begin() + i);
  endRemoveRows();
  Release(item);
}

namespace {

// How many runs of neighbouring rows ascending rows make.
int RunsOf(const std::vector<int>& rows) {
  int runs = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) runs += i == 0 || rows[i] != rows[i - 1] + 1;
  return runs;
}

}  // namespace

bool TPaletteListModel::DeleteRows(const std::vector<int>& rows, bool mayReset) {
  if (rows.empty()) return false;
  for (int row : rows)
    if (TPaletteItem* item = Item(row)) {
      if (OnDeletion) OnDeletion(*item);
      Unmap(*item);
    }
  if (!mayReset || RunsOf(rows) <= kMaxRunNotices) {
    // From the last run up, so the rows still to go keep their numbers.
    for (std::size_t end = rows.size(); end > 0;) {
      std::size_t first = end - 1;
      while (first > 0 && rows[first - 1] + 1 == rows[first]) --first;
      const int from = rows[first];
      const int to = std::min(rows[end - 1], Count() - 1);
      end = first;
      if (from > to) continue;
      beginRemoveRows(QModelIndex(), from, to);
      std::vector<TPaletteItem*> gone(items_.begin() + from, items_.begin() + to + 1);
      items_.erase(items_.begin() + from, items_.begin() + to + 1);
      endRemoveRows();
      for (TPaletteItem* item : gone) Release(item);
    }
    return false;
  }
  // Too many runs to tell one by one: the list is compacted in one pass.
  beginResetModel();
  std::vector<TPaletteItem*> gone;
  gone.reserve(rows.size());
  std::size_t kept = 0;
  std::size_t next = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (next < rows.size() && rows[next] == int(i)) {
      gone.push_back(items_[i]);
      ++next;
    } else {
      items_[kept++] = items_[i];
    }
  }
  items_.resize(kept);
  endResetModel();
  for (TPaletteItem* item : gone) Release(item);
  return true;
}

bool TPaletteListModel::InsertRows(const std::vector<int>& rows, bool mayReset) {
  if (rows.empty()) return false;
  if (!mayReset || RunsOf(rows) <= kMaxRunNotices) {
    for (std::size_t first = 0; first < rows.size();) {
      std::size_t end = first + 1;
      while (end < rows.size() && rows[end] == rows[end - 1] + 1) ++end;
      InsertMany(rows[first], int(end - first));
      first = end;
    }
    return false;
  }
  beginResetModel();
  const std::size_t total = items_.size() + rows.size();
  std::vector<TPaletteItem*> merged(total);
  std::size_t next = 0;
  std::size_t old = 0;
  for (std::size_t i = 0; i < total; ++i) {
    if (next < rows.size() && rows[next] == int(i)) {
      merged[i] = NewItem();
      ++next;
    } else {
      // Rows past the end come after every old item.
      merged[i] = old < items_.size() ? items_[old++] : NewItem();
    }
  }
  items_ = std::move(merged);
  endResetModel();
  if (!OnInsert) return true;
  const Batch batch(*this);
  struct Settle {
    bool& flag;
    ~Settle() { flag = false; }
  } settle{insertingScattered_};
  insertingScattered_ = true;
  for (int row : rows)
    if (row < Count()) OnInsert(*items_[static_cast<std::size_t>(row)], row);
  return true;
}

void TPaletteListModel::Clear() {
  if (items_.empty()) return;
  beginResetModel();
  if (OnDeletion)
    for (TPaletteItem* item : items_) OnDeletion(*item);
  items_.clear();
  imageItems_.clear();
  namedCount_ = 0;
  // Every item goes: the blocks are reused from their start.
  free_.clear();
  for (std::size_t slot = 0; slot < used_; ++slot)
    blocks_[slot / kItemsPerBlock][slot % kItemsPerBlock] = TPaletteItem();
  used_ = 0;
  endResetModel();
}

void TPaletteListModel::SetChecked(int i, bool checked) {
  TPaletteItem* item = Item(i);
  if (item == nullptr || item->Checked == checked) return;
  item->Checked = checked;
  Changed(i, Roles(Qt::CheckStateRole));
}

void TPaletteListModel::SetImageIndex(int i, int imageIndex) {
  TPaletteItem* item = Item(i);
  if (item == nullptr || item->ImageIndex == imageIndex) return;
  Unmap(*item);
  item->ImageIndex = imageIndex;
  if (imageIndex >= 0) {
    if (imageIndex >= static_cast<int>(imageItems_.size()))
      imageItems_.resize(static_cast<std::size_t>(imageIndex) + 1, nullptr);
    imageItems_[static_cast<std::size_t>(imageIndex)] = item;
  }
  Changed(i, Roles(Qt::DecorationRole));
}

void TPaletteListModel::Unmap(const TPaletteItem& item) {
  const auto image = static_cast<std::size_t>(item.ImageIndex);
  if (item.ImageIndex >= 0 && image < imageItems_.size() && imageItems_[image] == &item)
    imageItems_[image] = nullptr;
}

void TPaletteListModel::SetName(int i, const QString& name) {
  TPaletteItem* item = Item(i);
  if (item == nullptr || item->Name == name) return;
  namedCount_ += int(!name.isEmpty()) - int(!item->Name.isEmpty());
  item->Name = name;
  Notify(i, i, Roles(NameRole));
}

void TPaletteListModel::Exchange(int i, int j) {
  TPaletteItem* a = Item(i);
  TPaletteItem* b = Item(j);
  if (a == nullptr || b == nullptr || i == j) return;
  std::swap(a->Data, b->Data);
  if (a->Name != b->Name) {
    std::swap(a->Name, b->Name);
    Notify(i, i, Roles(NameRole));
    Notify(j, j, Roles(NameRole));
  }
  std::swap(a->ImageIndex, b->ImageIndex);
  for (TPaletteItem* item : {a, b}) {
    const auto image = static_cast<std::size_t>(item->ImageIndex);
    if (item->ImageIndex >= 0 && image < imageItems_.size()) imageItems_[image] = item;
  }
  Changed(i, Roles(Qt::DecorationRole));
  Changed(j, Roles(Qt::DecorationRole));
}

void TPaletteListModel::RotateRows(const std::vector<std::pair<int, int>>& spans, bool up) {
  const Batch batch(*this);
  for (auto [first, last] : spans) {
    last = std::min(last, Count() - 1);
    if (first < 0 || first >= last) continue;
    const auto at = [this](int row) { return items_[static_cast<std::size_t>(row)]; };
    TPaletteItem* end = at(up ? first : last);
    PaletteWords data = std::move(end->Data);
    QString name = std::move(end->Name);
    const int image = end->ImageIndex;
    const int step = up ? 1 : -1;
    for (int row = up ? first : last; row != (up ? last : first); row += step) {
      TPaletteItem* to = at(row);
      TPaletteItem* from = at(row + step);
      to->Data = std::move(from->Data);
      to->Name = std::move(from->Name);
      to->ImageIndex = from->ImageIndex;
    }
    TPaletteItem* other = at(up ? last : first);
    other->Data = std::move(data);
    other->Name = std::move(name);
    other->ImageIndex = image;
    for (int row = first; row <= last; ++row) {
      TPaletteItem* item = at(row);
      const auto index = static_cast<std::size_t>(item->ImageIndex);
      if (item->ImageIndex >= 0 && index < imageItems_.size()) imageItems_[index] = item;
      Changed(row, Roles(Qt::DecorationRole));
    }
    Notify(first, last, Roles(NameRole));
  }
}

void TPaletteListModel::NumberPalettes(int first) {
  if (first < 0) first = 0;
  if (first > Count() - 1) return;
  Notify(first, Count() - 1, Roles(Qt::DisplayRole));
  if (!OnChange) return;
  for (int i = first; i < Count(); ++i) {
    if (i >= notYetFrom_ && i < notYetTo_) {
      i = notYetTo_ - 1;
      continue;
    }
    OnChange(*items_[static_cast<std::size_t>(i)], i);
  }
}

void TPaletteListModel::ThumbChanged(int i) {
  if (Item(i) != nullptr) Notify(i, i, Roles(Qt::DecorationRole));
}

void TPaletteListModel::Changed(int i, const QList<int>& roles) {
  Notify(i, i, roles);
  if (OnChange) OnChange(*items_[static_cast<std::size_t>(i)], i);
}

void TPaletteListModel::Notify(int first, int last, const QList<int>& roles) {
  if (batchDepth_ == 0) {
    emit dataChanged(index(first), index(last), roles);
    return;
  }
  heldFirst_ = heldFirst_ < 0 ? first : std::min(heldFirst_, first);
  heldLast_ = std::max(heldLast_, last);
  if (roles.isEmpty()) heldAllRoles_ = true;
  for (int role : roles) {
    if (role >= 0 && role < 32)
      heldRoles_ |= 1u << role;
    else
      heldAllRoles_ = true;
  }
}

void TPaletteListModel::Flush() {
  const int first = heldFirst_;
  const int last = std::min(heldLast_, Count() - 1);
  QList<int> roles;
  if (!heldAllRoles_)
    for (int role = 0; role < 32; ++role)
      if (heldRoles_ & (1u << role)) roles.push_back(role);
  heldFirst_ = heldLast_ = -1;
  heldRoles_ = 0;
  heldAllRoles_ = false;
  if (first >= 0 && first <= last) emit dataChanged(index(first), index(last), roles);
}

TPaletteListModel::Batch::Batch(TPaletteListModel& model) : model_(model) {
  ++model_.batchDepth_;
}

TPaletteListModel::Batch::~Batch() {
  if (--model_.batchDepth_ == 0) model_.Flush();
}

QModelIndex TPaletteListModel::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() || column != 0 || row < 0 || row >= Count()) return {};
  return createIndex(row, 0);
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
    case Qt::AccessibleTextRole: {
      // Said as the list shows it, the number sign in words: "Palette 3, copper".
      const QString said = tr("Palette %1").arg(index.row());
      return item->Name.isEmpty() ? said : said + QStringLiteral(", ") + item->Name;
    }
    case NameRole:
    case Qt::EditRole:
      return item->Name;
    case Qt::ToolTipRole: {
      QString tip = (FolderCaption ? FolderCaption() : QString()) + QStringLiteral("\\") +
                    CaptionOf(index.row());
      if (!item->Name.isEmpty()) tip += QLatin1Char(' ') + item->Name;
      return tip + CatalogueLines(*item);
    }
    default:
      return {};
  }
}

bool TPaletteListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || Item(index.row()) == nullptr) return false;
  const QString before = Item(index.row())->Name;
  SetName(index.row(), QString::fromStdString(CleanName(value.toString().toStdString())));
  if (OnNameEdited && Item(index.row())->Name != before) OnNameEdited(index.row(), before);
  return true;
}

Qt::ItemFlags TPaletteListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

}  // namespace tesmo
