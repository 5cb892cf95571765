// SPDX-License-Identifier: MIT
// The palette list of the open folder: items with their words and thumbnails, the refresh
// mark, the selection of an item (which makes it the active palette), and the deferred re-sort
// and thumbnail refresh.
//
// An open folder's palettes stay where they are: the items are rows of the folder's bitmap,
// and only palettes added while the folder is open have words elsewhere (their own, or a
// block shared by the rows of one paste). Storing the folder puts the rows back in list
// order, which costs nothing while no palette moved, came or went.
#include <QElapsedTimer>
#include <QEvent>
#include <QProgressBar>
#include <QTimer>

#include "dialog/form/PalForm.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/palettes/ChoiceOptions.h"
#include "dialog/palettes/NoFlickerListView.h"
#include "dialog/palettes/ThumbnailDelegate.h"
#include "palette/ArrangeRows.h"
#include "palette/PaletteBuffers.h"

namespace tesmo {

void TPaletteForm::PalListInsert(TPaletteItem& item, int index) {
  PalList->SetChecked(index, true);
  item.Data = d->NewItemWords();
  // A bulk insertion told the store the blank thumbnail once, for all its items.
  if (!d->newRows_) PalImages.SetBlank(FBlankThumb);
  PalList->SetImageIndex(index, PalImages.AppendBlank());
  // A paste renumbers once at its end, while its progress bar shows, and so does an insertion
  // of many items above other rows: after each item it would renumber those rows each time.
  if (!PalList->InsertingManyAboveRows() &&
      (d->ui.ProgressBar1 == nullptr || d->ui.ProgressBar1->isHidden()))
    NumberPalettes(index);
  if (++FInsertCount == 1) d->PostMessage(MSG_SORTPALETTES);
}

PaletteWords TPaletteFormPrivate::NewItemWords() {
  const std::size_t width = std::size_t(std::max(q.FPaletteSize, 0));
  if (newRows_ && newRows_->taken < newRows_->ready.size())
    return std::move(newRows_->ready[newRows_->taken++]);
  if (!newRows_ || newRows_->left <= 0) return PaletteWords(width);
  const std::span<std::uint32_t> row(newRows_->next, width);
  newRows_->next += width;
  --newRows_->left;
  return newRows_->block ? PaletteWords::InBlock(newRows_->block, row) : PaletteWords::View(row);
}

void TPaletteForm::PalListDeletion(TPaletteItem& item) {
  // A thumbnail still waiting for its palette is drawn while the palette is there.
  PalImages.Resolve(item.ImageIndex);
  d->savedOwner_.BufferReleased(item.Data.data());
  item.Data.clear();
}

void TPaletteForm::PalListChange(TPaletteItem& item, int /*index*/) {
  if (item.Checked && ++FDirtyCount == 1) d->PostMessage(MSG_REFRESHTHUMBS);
}

void TPaletteForm::PreviewPalette(int index, std::span<const std::uint32_t> palette) {
  TPaletteItem* item = PalList->Item(index);
  if (item == nullptr) return;
  // Every row of a thumbnail is the same, and the store keeps one: draw just that row.
  PalImages.Draw(item->ImageIndex, palette);
  PalList->ThumbChanged(index);
  if (FChoiceFolder != nullptr && FChoiceFolder == FOpenFolder && FChoiceIndex == index)
    ShowChoice(palette);
}

void TPaletteForm::RefreshThumb(int index) {
  TPaletteItem* item = PalList->Item(index);
  if (item == nullptr) return;
  if (FChoiceFolder != nullptr && FChoiceFolder == FOpenFolder && FChoiceIndex == index) {
    PreviewPalette(index, item->Data);
    return;
  }
  // The item's own words stay at hand, so its thumbnail can be drawn from them later: when it
  // is painted (the list repaints it now if it shows) or read, or else in idle time. A list
  // of many palettes thus shows its first frame without drawing thumbnails nobody sees yet.
  PalImages.MarkPending(item->ImageIndex);
  PalList->ThumbChanged(index);
  if (PalImages.PendingCount() == 0 || d->thumbTimer_->isActive()) return;
  // A list on the screen is painted first; the drawing starts after its next frame.
  if (d->ui.PalListView != nullptr && d->ui.PalListView->isVisible())
    d->awaitingListPaint_ = true;
  else
    d->thumbTimer_->start();
}

namespace {

// Tells the form when the palette list has been painted.
class ListPaintWatch : public QObject {
 public:
  ListPaintWatch(QWidget* viewport, std::function<void()> painted)
      : QObject(viewport), painted_(std::move(painted)) {
    setObjectName(QStringLiteral("ListPaintWatch"));
    viewport->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_();
    return false;
  }

 private:
  std::function<void()> painted_;
};

}  // namespace

void TPaletteFormPrivate::WatchListPaints() {
  listPaintWatch_ = new ListPaintWatch(ui.PalListView->viewport(), [this] {
    // The timer's first slice runs once this paint is done.
    if (awaitingListPaint_ && q.PalImages.PendingCount() > 0) thumbTimer_->start();
    awaitingListPaint_ = false;
  });
  // The thumbnails show palettes as the host gets them: reversed while Reverse is on.
  if (auto* delegate = qobject_cast<TThumbnailDelegate*>(ui.PalListView->itemDelegate()))
    delegate->SetReversed([options = ui.ChoiceOptionsBar] { return options->Reversed(); });
  QObject::connect(ui.ChoiceOptionsBar, &TChoiceOptions::changed, ui.PalListView->viewport(),
                   qOverload<>(&QWidget::update));
}

void TPaletteFormPrivate::DrawWaitingThumbs() {
  // Short slices, so that input and painting are never held up for long.
  QElapsedTimer slice;
  slice.start();
  while (q.PalImages.DrawPending(256))
    if (slice.nsecsElapsed() > 2'000'000) return;
  thumbTimer_->stop();
}

void TPaletteForm::NumberPalettes(int first) {
  PalList->NumberPalettes(first);
}

void TPaletteForm::LoadOpenFolder() {
  if (FOpenFolder == nullptr) return;
  d->savedOwner_.FolderChanged(FOpenFolder);
  // The images go first: no thumbnail of a palette that goes waits to be drawn.
  PalImages.Clear();
  PalList->Clear();
  Bitmap& b = FOpenFolder->Data->Bitmap;
  const int rows = b.Height();
  if (rows <= 0) {
    NumberPalettes(0);
    return;
  }
  PalImages.Reserve(rows + 4);
  PalImages.SetBlank(FBlankThumb);
  const std::size_t width = std::size_t(std::max(FPaletteSize, 0));
  TPaletteFormPrivate::NewRows load;
  if (b.Width() == FPaletteSize) {
    // Folder rows are FPaletteSize words wide: the items are the rows themselves.
    load.next = b.Data();
  } else {
    load.block = std::make_shared_for_overwrite<std::uint32_t[]>(std::size_t(rows) * width);
    for (int r = 0; r < rows; ++r)
      ReadBitmapRow(b, r,
                    std::span<std::uint32_t>(load.block.get() + std::size_t(r) * width, width));
    load.next = load.block.get();
  }
  load.left = rows;
  d->newRows_ = std::move(load);
  struct Done {
    std::optional<TPaletteFormPrivate::NewRows>& rows;
    ~Done() { rows.reset(); }
  } done{d->newRows_};
  PalList->InsertMany(PalList->Count(), rows);
  const RowNames& names = FOpenFolder->Data->Names;
  if (names.Any()) {
    const TPaletteListModel::Batch batch(*PalList);
    for (std::size_t r = 0; r < names.NamedRows() && r < std::size_t(rows); ++r)
      if (!names.At(r).empty()) PalList->SetName(int(r), QString::fromStdString(names.At(r)));
  }
  NumberPalettes(0);
}

void TPaletteForm::StoreOpenFolder() {
  if (FOpenFolder == nullptr) return;
  Bitmap& b = FOpenFolder->Data->Bitmap;
  // Items are rows of the bitmap only while it is FPaletteSize wide.
  d->KeepFolderWidth(b);
  const int count = PalList->Count();
  const std::size_t width = std::size_t(FPaletteSize);
  const auto base = reinterpret_cast<std::uintptr_t>(b.Data());
  const std::size_t bytes = b.WordCount() * 4u;
  std::vector<RowSource> sources(static_cast<std::size_t>(count));
  std::vector<char> taken(static_cast<std::size_t>(b.Height()), 0);
  for (int i = 0; i < count; ++i) {
    const PaletteWords& data = PalList->Item(i)->Data;
    RowSource& source = sources[static_cast<std::size_t>(i)];
    const auto at = reinterpret_cast<std::uintptr_t>(data.data());
    const std::size_t offset = at - base;
    const std::size_t row = width > 0 ? offset / (width * 4u) : 0;
    // A row that two items showed (which nothing makes) would be copied for the second.
    if (data.IsView() && data.size() == width && width > 0 && at >= base && offset < bytes &&
        offset % (width * 4u) == 0 && !taken[row]) {
      source.row = int(row);
      taken[row] = 1;
    } else {
      source.words = data;
    }
  }
  RowNames& names = FOpenFolder->Data->Names;
  names.Clear();
  for (int i = count - 1; i >= 0; --i)
    if (!PalList->Item(i)->Name.isEmpty())
      names.Set(std::size_t(i), PalList->Item(i)->Name.toStdString());
  const int owner = d->savedOwner_.Resolve(*this).listIndex;
  const std::uint32_t* ownerWords = owner >= 0 ? PalList->Item(owner)->Data.data() : nullptr;
  if (!ArrangeRows(b, sources)) return;
  // Row i now holds item i's palette: the items that are rows follow their palettes there.
  for (int i = 0; i < count; ++i) {
    PaletteWords& data = PalList->Item(i)->Data;
    if (sources[static_cast<std::size_t>(i)].row >= 0) data = PaletteWords::View(b.Row(i));
  }
  if (owner >= 0) d->savedOwner_.BufferMoved(ownerWords, PalList->Item(owner)->Data.data());
}

void TPaletteFormPrivate::DetachPaletteRows() {
  std::vector<int> views;
  std::size_t words = 0;
  for (int i = 0; i < q.PalList->Count(); ++i) {
    if (!q.PalList->Item(i)->Data.IsView()) continue;
    views.push_back(i);
    words += q.PalList->Item(i)->Data.size();
  }
  if (views.empty()) return;
  const int owner = savedOwner_.Resolve(q).listIndex;
  const std::uint32_t* ownerWords = owner >= 0 ? q.PalList->Item(owner)->Data.data() : nullptr;
  auto block = std::make_shared_for_overwrite<std::uint32_t[]>(words);
  std::uint32_t* next = block.get();
  for (int i : views) {
    PaletteWords& data = q.PalList->Item(i)->Data;
    const std::span<std::uint32_t> row(next, data.size());
    std::copy(data.begin(), data.end(), row.begin());
    data = PaletteWords::InBlock(block, row);
    next += row.size();
  }
  if (owner >= 0) savedOwner_.BufferMoved(ownerWords, q.PalList->Item(owner)->Data.data());
}

void TPaletteForm::SelectPalette(int index, bool selected) {
  if (PalList->Item(index) == nullptr) return;
  d->PalListSelection->select(PalList->index(index), selected ? QItemSelectionModel::Select
                                                              : QItemSelectionModel::Deselect);
}

void TPaletteFormPrivate::HandleSortPalettes() {
  // The list always shows its items in index order; only the counter needs resetting.
  q.FInsertCount = 0;
}

void TPaletteFormPrivate::HandleRefreshThumbs() {
  q.FDirtyCount = 0;
  const TPaletteListModel::Batch batch(*q.PalList);
  const int count = q.PalList->Count();
  for (int k = 0; k < count && k < q.PalList->Count(); ++k) {
    if (!q.PalList->Item(k)->Checked) continue;
    if (q.FChoiceFolder != nullptr && q.FChoiceFolder == q.FOpenFolder && q.FChoiceIndex == k)
      q.ValidateSel();
    q.RefreshThumb(k);
    q.PalList->SetChecked(k, false);
  }
}

void TPaletteForm::PalListSelectItem(int index, bool selected) {
  if (selected && FOpenFolder != nullptr && !FOpenFolder->Cut) {
    FChoiceFolder = FOpenFolder;
    FChoiceIndex = index;
    ValidateSel();
    return;
  }
  if (FChoiceFolder != nullptr && FChoiceFolder == FOpenFolder && index == FChoiceIndex) {
    int first = -1;
    for (const auto& i : d->PalListSelection->selectedIndexes())
      if (first < 0 || i.row() < first) first = i.row();
    if (first >= 0)
      FChoiceIndex = first;
    else
      FChoiceFolder = nullptr;
  }
  ValidateSel();
}

}  // namespace tesmo
