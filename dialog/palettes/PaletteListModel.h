// SPDX-License-Identifier: MIT
#pragma once
// The palette list's items: each holds a palette's words, names its thumbnail in the
// thumbnail store and carries the refresh mark. The caption is "№" and the item's index.

#include <QAbstractListModel>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "palette/PaletteWords.h"
#include "palette/ThumbnailStore.h"

namespace tesmo {

struct TPaletteItem {
  // The palette's words: a row of the open folder's block or words of their own. They read
  // and write like a std::vector of FPaletteSize colour words.
  PaletteWords Data;
  // The palette's name; empty when it has none.
  QString Name;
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
  // A name edited in place by the user, with the name it had before.
  std::function<void(int index, const QString& before)> OnNameEdited;
  // The open folder's caption, for the items' tooltips.
  std::function<QString()> FolderCaption;

  explicit TPaletteListModel(const ThumbnailStore* images, QObject* parent = nullptr)
      : QAbstractListModel(parent), images_(images) {}
  ~TPaletteListModel() override;

  int Count() const { return static_cast<int>(items_.size()); }
  TPaletteItem* Item(int i) const;
  // The item whose thumbnail is image `image` of the store, or nullptr.
  TPaletteItem* ItemOfImage(int image) const;

  // Inserts a new item at position (clamped to the list) and returns it.
  TPaletteItem& Insert(int position);
  TPaletteItem& Append() { return Insert(Count()); }
  // Inserts count new items at position in one step; each raises its insert event in index
  // order. While an item's event runs, the new items after it are not in the list yet as far
  // as events go: renumbering raises no change events for them.
  void InsertMany(int position, int count);
  // Whether an InsertMany is raising its insert events for items that have rows below them;
  // its caller numbers the items after.
  bool InsertingManyAboveRows() const {
    return insertingScattered_ || (notYetTo_ > 0 && notYetTo_ < Count());
  }
  void Delete(int i);
  // Removes the items at these ascending rows, raising each one's deletion event first. The
  // views hear of one removal per run of neighbouring rows, or of one reset when there are
  // more runs than kMaxRunNotices and mayReset allows it. Returns whether the list was reset.
  bool DeleteRows(const std::vector<int>& rows, bool mayReset);
  // Inserts new items that stand at these ascending rows afterwards; their insert events run
  // in index order once all of them are in, with InsertingManyAboveRows() true, so the caller
  // numbers the items. The views hear of it as DeleteRows tells them. Returns whether the
  // list was reset.
  bool InsertRows(const std::vector<int>& rows, bool mayReset);
  static constexpr int kMaxRunNotices = 8;
  void Clear();

  // Setting or clearing the mark is a change of the item.
  void SetChecked(int i, bool checked);
  // Image index changes are changes of the item too.
  void SetImageIndex(int i, int imageIndex);
  // A palette's name; an edit in place goes through setData and this.
  void SetName(int i, const QString& name);
  // How many items have a name.
  int NamedCount() const { return namedCount_; }
  // Exchanges the words, names and image indexes of items i and j; captions stay with
  // positions.
  void Exchange(int i, int j);
  // Within each [first, last] span the words, names and image indexes move one row: up (the
  // first item's go to the span's last row) or down (the last item's go to its first row).
  // Refresh marks and captions stay with positions, as with Exchange; the views hear of one
  // change for all the spans.
  void RotateRows(const std::vector<std::pair<int, int>>& spans, bool up);
  // Renews the captions from index first to the end.
  void NumberPalettes(int first);
  // Repaints item i (its thumbnail changed in the store).
  void ThumbChanged(int i);

  // Holds back the views' notices of changed items while it lives, and then gives them one
  // notice for all of them. The items' change events are raised as always.
  class Batch {
   public:
    explicit Batch(TPaletteListModel& model);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    TPaletteListModel& model_;
  };

  // The view asks for the index of every row when it lays out the list: answered directly.
  QModelIndex index(int row, int column = 0,
                    const QModelIndex& parent = QModelIndex()) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  static QString CaptionOf(int index);

  // Role under which data() gives the palette's name (also its edit role's value).
  static constexpr int NameRole = Qt::UserRole + 1;

 private:
  void Changed(int i, const QList<int>& roles);
  void Notify(int first, int last, const QList<int>& roles);
  void Flush();
  void Unmap(const TPaletteItem& item);
  TPaletteItem* NewItem();
  void Release(TPaletteItem* item);

  const ThumbnailStore* images_;
  std::vector<TPaletteItem*> items_;
  // The items live in blocks that are kept when the list empties, so filling it again with
  // a folder of many palettes asks the heap for nothing; released items are reused first.
  std::vector<std::unique_ptr<TPaletteItem[]>> blocks_;
  std::size_t used_ = 0;
  std::vector<TPaletteItem*> free_;
  // Image index -> the item showing it; kept by SetImageIndex, Exchange and deletions.
  std::vector<TPaletteItem*> imageItems_;
  // Items of an InsertMany whose insert events have not run yet: [notYetFrom_, notYetTo_).
  int notYetFrom_ = 0;
  int notYetTo_ = 0;
  // While InsertRows raises the insert events of items it put in at many places.
  bool insertingScattered_ = false;
  // Held-back notices: nesting depth, the rows they cover, and their roles (one bit per
  // role, or all roles).
  int namedCount_ = 0;
  int batchDepth_ = 0;
  int heldFirst_ = -1;
  int heldLast_ = -1;
  unsigned heldRoles_ = 0;
  bool heldAllRoles_ = false;
};

}  // namespace tesmo
