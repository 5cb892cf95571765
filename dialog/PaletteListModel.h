#pragma once
// The palette list's items: each owns a palette buffer, names its thumbnail in the
// thumbnail store and carries the refresh mark. The caption is "№" and the item's index.

#include <QAbstractListModel>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "palette/ThumbnailStore.h"

namespace tesmo {

struct TPaletteItem {
  std::vector<std::uint32_t> Data;
  int ImageIndex = -1;
  bool Checked = false;  // the refresh mark
};

class TPaletteListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  // Raised synchronously, with the item already at its place.
  std::function<void(TPaletteItem&, int index)> OnInsert;
  std::function<void(TPaletteItem&)> OnDeletion;
  std::function<void(TPaletteItem&, int index)> OnChange;

  explicit TPaletteListModel(const ThumbnailStore* images, QObject* parent = nullptr)
      : QAbstractListModel(parent), images_(images) {}
  ~TPaletteListModel() override;

  int Count() const { return static_cast<int>(items_.size()); }
  TPaletteItem* Item(int i) const;

  // Inserts a new item at position (clamped to the list) and returns it.
  TPaletteItem& Insert(int position);
  TPaletteItem& Append() { return Insert(Count()); }
  // Inserts count new items at position in one step; each raises its insert event in
  // index order.
  void InsertMany(int position, int count);
  void Delete(int i);
  void Clear();

  // Setting or clearing the mark is a change of the item.
  void SetChecked(int i, bool checked);
  // Image index changes are changes of the item too.
  void SetImageIndex(int i, int imageIndex);
  // Exchanges the buffers and image indexes of items i and j; captions stay with positions.
  void Exchange(int i, int j);
  // Renews the captions from index first to the end.
  void NumberPalettes(int first);
  // Repaints item i (its thumbnail changed in the store).
  void ThumbChanged(int i);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  static QString CaptionOf(int index);

 private:
  void Changed(int i, QList<int> roles);
  const ThumbnailStore* images_;
  std::vector<std::unique_ptr<TPaletteItem>> items_;
};

}  // namespace tesmo
