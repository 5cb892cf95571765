// SPDX-License-Identifier: MIT
#pragma once
// The folder list's items: caption (the folder's name), the owned TBlob, the cut state
// (marked deleted, drawn ghosted) and the icon index. Items keep their address for their
// whole life, so the form refers to them by pointer; indexes change when the list is sorted.

#include <QAbstractListModel>
#include <QHash>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "palette/Blob.h"

namespace tesmo {

struct TFolderItem {
  QString Caption;
  std::unique_ptr<TBlob> Data;
  bool Cut = false;
  int ImageIndex = 0;
};

class TFolderListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  // Events of the list, raised synchronously like the list control's own notifications.
  std::function<void(TFolderItem&)> OnInsert;
  std::function<void(TFolderItem&)> OnDeletion;
  // Caption about to change; the item already carries the new caption. Return false to veto.
  std::function<bool(TFolderItem&, const QString& newCaption)> OnChanging;
  std::function<void(TFolderItem&)> OnChange;
  // A named folder's caption changed through SetCaption, with the caption it had before.
  std::function<void(TFolderItem&, const QString& before)> OnRenamed;

  using QAbstractListModel::QAbstractListModel;
  ~TFolderListModel() override;

  int Count() const { return static_cast<int>(items_.size()); }
  TFolderItem* Item(int i) const;
  // Constant time: positions are indexed, so sorting with a comparison that asks for them
  // stays n log n.
  int IndexOf(const TFolderItem* item) const;
  // Number of items whose caption equals name ignoring case, and the first of them in list
  // order; both without walking the list.
  int CountNamed(const QString& name) const;
  TFolderItem* FirstNamed(const QString& name) const;

  TFolderItem& Append();
  void Delete(int i);
  void Clear();

  // Sets the caption through the about-to-change veto and the changed event. Returns
  // whether the caption was taken.
  bool SetCaption(TFolderItem& item, const QString& caption);
  // Sets the caption without the veto and the changed event (a name put back).
  void ResetCaption(TFolderItem& item, const QString& caption);
  void SetCut(TFolderItem& item, bool cut);
  void SetImageIndex(TFolderItem& item, int index);
  // Redraws every item.
  void RefreshAll();

  // Sorts with compare(a, b) < 0 meaning a goes first; compare may read IndexOf.
  void Sort(const std::function<int(const TFolderItem&, const TFolderItem&)>& compare);
  // Appends many items at once (one insertion for the view); each raises its insert event.
  // Returns the first new item's index.
  int AppendMany(int count);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Role under which data() reports the cut state, for the view's ghosted drawing.
  static constexpr int CutRole = Qt::UserRole + 1;
  static constexpr int ImageIndexRole = Qt::UserRole + 2;
  // True for a folder whose file could not be read (it has no file name).
  static constexpr int UnboundRole = Qt::UserRole + 3;

 private:
  void Changed(const TFolderItem& item, QList<int> roles);
  void Renamed(const QString& from, const QString& to);
  void IndexPositions() const;
  static QString Key(const QString& name) { return name.toCaseFolded(); }

  std::vector<std::unique_ptr<TFolderItem>> items_;
  mutable std::unordered_map<const TFolderItem*, int> positions_;
  mutable bool positionsValid_ = true;
  QHash<QString, int> nameCounts_;
};

}  // namespace tesmo
