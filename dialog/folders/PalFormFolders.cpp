// SPDX-License-Identifier: MIT
// Folder operations of the palette form: finding, adding, binding to files, renaming,
// marking deleted, clearing, ordering, and recording the confirmed choice in Recent.
#include <QRandomGenerator>
#include <cstring>
#include <system_error>

#include "dialog/folders/FolderListView.h"
#include "dialog/folders/FolderPaths.h"
#include "dialog/form/ErrorReport.h"
#include "dialog/form/PalForm.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/palettes/NoFlickerListView.h"
#include "dialog/undo/UndoHistory.h"
#include "formats/PaletteFormats.h"
#include "palette/FolderFile.h"
#include "palette/NamesFile.h"
#include "palette/PaletteBuffers.h"

namespace tesmo {

namespace fs = std::filesystem;

namespace {
const QString kFavourites = QStringLiteral("Favourites");
const QString kRecent = QStringLiteral("Recent");
}  // namespace

fs::path TPaletteFormPrivate::Directory() const {
  return PaletteDirectory(q.FPalettePath);
}

int TPaletteForm::CountFoldersNamed(const QString& name) const {
  return BmpList->CountNamed(name);
}

TFolderItem* TPaletteForm::FindFolder(const QString& name) const {
  return BmpList->FirstNamed(name);
}

int TPaletteForm::FolderIndexByName(const QString& name) const {
  return BmpList->IndexOf(FindFolder(name));
}

int TPaletteForm::ChoiceFolderIndex() const {
  return BmpList->IndexOf(FChoiceFolder);
}

int TPaletteForm::AddFolder(const QString& name) {
  if (name.isEmpty()) return BmpList->IndexOf(FOpenFolder);
  if (TFolderItem* found = FindFolder(name)) return BmpList->IndexOf(found);
  TFolderItem& item = BmpList->Append();
  if (!BmpList->SetCaption(item, name)) {
    // A name that cannot be a file name in the palette directory makes no folder.
    BmpList->Delete(BmpList->IndexOf(&item));
    return -1;
  }
  BmpList->SetImageIndex(item, BmpList->IndexOf(&item) % 4);
  SortFolders();
  return BmpList->IndexOf(&item);
}

bool TPaletteForm::RefuseUnbound(const TFolderItem* item) const {
  if (item == nullptr || item->Data == nullptr || !item->Data->FileName.empty()) return false;
  // Its file could not be read: palettes put here could never be saved.
  ReportError(tr("Folder \"%1\" could not be read, so it cannot take palettes: %2")
                  .arg(item->Caption, QString::fromStdString(item->Data->Disk.readError))
                  .toStdString());
  return true;
}

void TPaletteForm::InsertPalette(int folderIndex, std::span<const std::uint32_t> palette,
                                 const QString& name) {
  TFolderItem* item = BmpList->Item(folderIndex);
  if (item == nullptr || RefuseUnbound(item)) return;
  // A folder only listed is read first: its palettes move down under the new one.
  if (item != FOpenFolder && !d->folderFiles_.Open(item, FPaletteSize)) return;
  const int rows = item == FOpenFolder ? PalList->Count() : item->Data->Bitmap.Height();
  if (rows >= kMaxFolderRows) {
    // One more could not be read back from the folder's file.
    ReportError(tr("Folder \"%1\" is full: it holds %2 palettes, the most a folder can hold")
                    .arg(item->Caption)
                    .arg(rows)
                    .toStdString());
    return;
  }
  const std::size_t words = std::min<std::size_t>(palette.size(), std::size_t(FPaletteSize));
  if (item == FOpenFolder) {
    TPaletteItem& added = PalList->Insert(0);
    std::copy_n(palette.begin(), words, added.Data.begin());
    PalList->SetName(0, name);
    return;
  }
  d->savedOwner_.FolderChanged(item);
  Bitmap& b = item->Data->Bitmap;
  d->KeepFolderWidth(b);
  b.SetHeight(rows + 1);
  // Rows move down from the last upwards: one block move of everything above the new row.
  std::memmove(b.Row(0).data() + FPaletteSize, b.Row(0).data(),
               std::size_t(rows) * std::size_t(FPaletteSize) * 4u);
  auto row0 = b.Row(0);
  std::fill(row0.begin(), row0.end(), 0u);
  std::copy_n(palette.begin(), words, row0.begin());
  item->Data->Names.Insert(0, name.toStdString());
}

int TPaletteForm::InsertPalettes(int folderIndex, int at,
                                 std::span<const formats::NamedPalette> palettes) {
  TFolderItem* item = BmpList->Item(folderIndex);
  if (item == nullptr || palettes.empty() || RefuseUnbound(item)) return 0;
  if (item != FOpenFolder && !d->folderFiles_.Open(item, FPaletteSize)) return 0;
  const int rows = item == FOpenFolder ? PalList->Count() : item->Data->Bitmap.Height();
  const int room = std::max(kMaxFolderRows - rows, 0);
  const int n = int(std::min<std::size_t>(palettes.size(), std::size_t(room)));
  if (n < int(palettes.size()))
    ReportError(tr("Folder \"%1\" takes %2 of %3 palettes: a folder holds at most %4")
                    .arg(item->Caption)
                    .arg(n)
                    .arg(palettes.size())
                    .arg(kMaxFolderRows)
                    .toStdString());
  if (n <= 0) return 0;
  at = at < 0 ? rows : std::min(at, rows);
  const std::size_t width = std::size_t(std::max(FPaletteSize, 0));
  if (item == FOpenFolder) {
    // The new items are rows of one block of their own, each written once.
    TPaletteFormPrivate::NewRows block;
    block.block = std::make_shared_for_overwrite<std::uint32_t[]>(std::size_t(n) * width);
    block.next = block.block.get();
    block.left = n;
    PalImages.Reserve(PalImages.Count() + n);
    PalImages.SetBlank(FBlankThumb);
    d->newRows_ = std::move(block);
    {
      struct Done {
        std::optional<TPaletteFormPrivate::NewRows>& rows;
        ~Done() { rows.reset(); }
      } done{d->newRows_};
      PalList->InsertMany(at, n);
    }
    {
      const TPaletteListModel::Batch batch(*PalList);
      for (int i = 0; i < n; ++i) {
        const formats::NamedPalette& p = palettes[std::size_t(i)];
        ResamplePalette(p.words, PalList->Item(at + i)->Data);
        PalList->SetName(at + i, QString::fromStdString(CleanName(p.name)));
      }
    }
    NumberPalettes(at);
    return n;
  }
  d->savedOwner_.FolderChanged(item);
  Bitmap& b = item->Data->Bitmap;
  d->KeepFolderWidth(b);
  b.SetHeight(rows + n);
  // The rows below the block move once, by the block's height.
  std::memmove(b.Data() + (std::size_t(at) + std::size_t(n)) * width,
               b.Data() + std::size_t(at) * width, std::size_t(rows - at) * width * 4u);
  std::vector<std::string> names(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const formats::NamedPalette& p = palettes[std::size_t(i)];
    ResamplePalette(p.words, b.Row(at + i));
    names[std::size_t(i)] = CleanName(p.name);
  }
  item->Data->Names.InsertRows(std::size_t(at), std::move(names));
  return n;
}

void TPaletteFormPrivate::KeepFolderWidth(Bitmap& bitmap) const {
  // Folder bitmaps are FPaletteSize wide from their binding on; should one not be, its rows
  // are resampled rather than dropped.
  if (bitmap.Width() != q.FPaletteSize)
    bitmap = ShapeFolderBitmap(std::move(bitmap), q.FPaletteSize);
}

void TPaletteForm::ToggleFolderDeleted(int folderIndex) {
  TFolderItem* item = BmpList->Item(folderIndex);
  if (item == nullptr) return;
  // Its palettes are read before it is marked deleted: should a save delete its file, an
  // undo brings the folder back from what the history keeps of it.
  d->folderFiles_.Open(item, FPaletteSize);
  auto step = d->history_->Begin<TFolderCutStep>(
      item->Cut ? tr("Undelete folder") : tr("Delete folder"), d->history_->Handle(item));
  if (item == FOpenFolder) SelectFolder(nullptr);
  BmpList->SetCut(*item, !item->Cut);
  if (item->Cut && item == FChoiceFolder) {
    FChoiceFolder = nullptr;
    ValidateSel();
  }
  SortFolders();
  d->history_->Push(std::move(step));
}

void TPaletteForm::ClearFolder(int folderIndex) {
  TFolderItem* item = BmpList->Item(folderIndex);
  if (item == nullptr) return;
  // The undo step keeps the palettes that go, so they are read first.
  if (item != FOpenFolder) d->folderFiles_.Open(item, FPaletteSize);
  std::vector<int> rows(std::size_t(std::max(d->history_->RowCount(item), 0)));
  for (std::size_t r = 0; r < rows.size(); ++r) rows[r] = int(r);
  auto step = d->history_->RowsGoing(tr("Clear folder"), item, std::move(rows));
  if (item == FOpenFolder) {
    PalImages.Clear();  // first: no thumbnail of a palette that goes waits to be drawn
    PalList->Clear();
  } else {
    d->savedOwner_.FolderChanged(item);
    item->Data->Bitmap.SetHeight(0);
    item->Data->Names.Clear();
  }
  if (item == FChoiceFolder) ValidateSel();
  d->history_->Push(std::move(step));
}

bool TPaletteForm::BindFolderFile(TFolderItem& item, const QString& newName) {
  // A name must stay inside the palette directory, and may not be another folder's.
  if (!IsAcceptableFolderName(newName)) return false;
  if (CountFoldersNamed(newName) > 1) return false;

  const fs::path dir = d->Directory();
  // Its file name must fit the directory, or the folder could never be saved.
  if (!FolderFileNameFits(dir, newName)) return false;
  const QString fileName = newName + QStringLiteral(".bmp");
  const fs::path path = dir / ToPath(fileName);
  TBlob& blob = *item.Data;

  if (!blob.FileName.empty()) {
    const fs::path old(blob.FileName);
    if (old == path) return true;
    const bool caseOnly = SameName(FromPath(old.filename()), fileName) &&
                          fs::path(old).remove_filename() == fs::path(path).remove_filename();
    // Never rename over a file that is already there (such as an unlisted default.bmp):
    // that file would be lost. Such a name is refused like a clashing one.
    if (const auto existing = FindFileIgnoringCase(dir, fileName)) {
      // On a file system that tells cases apart the other spelling may be another file.
      std::error_code sameError;
      const bool same = caseOnly && fs::equivalent(old, *existing, sameError);
      if (!same) {
        if (blob.Disk.stamp)
          ReportError(TPaletteForm::tr("%1: already exists; the folder keeps its name")
                          .arg(FromPath(*existing))
                          .toStdString());
        return false;
      }
    }
    return d->RenameFolderFile(blob, path);
  }

  // The open folder's palettes may be rows of the bitmap that is about to be replaced.
  if (&item == FOpenFolder) d->DetachPaletteRows();
  if (const auto existing = d->bindHint_ ? d->bindHint_ : FindFileIgnoringCase(dir, fileName))
    d->folderFiles_.Read(blob, *existing, FPaletteSize);
  else
    d->folderFiles_.Start(blob, path, FPaletteSize);
  // A folder on screen has its palettes at once; the others when first needed.
  if (&item == FOpenFolder) d->folderFiles_.Open(blob, FPaletteSize);
  return true;
}

bool TPaletteFormPrivate::RenameFolderFile(TBlob& blob, const fs::path& path) {
  // The file follows the name at once; on a file system that tells letter cases apart a
  // change of case renames the file too, so name and file never drift apart.
  const fs::path old(blob.FileName);
  const auto onDisk = StampOfFile(old);
  // The names go with the folder: their file is moved beside the new name, or, when that
  // cannot be, written there at the next save.
  if (!blob.Disk.stamp || !onDisk) {
    // There is no file of ours to move (none was written yet, or it went meanwhile).
    blob.FileName = path.string();
    blob.Disk.stamp.reset();
    TFolderFiles::NamesToBeWritten(blob, path);
    return true;
  }
  if (*onDisk != *blob.Disk.stamp) {
    ReportError(TPaletteForm::tr("%1: changed on disk since it was read; not renamed")
                    .arg(FromPath(old))
                    .toStdString());
    return false;
  }
  std::string error;
  if (!RenameWithoutReplacing(old, path, error)) {
    ReportError(TPaletteForm::tr("%1: cannot be renamed to %2 (%3)")
                    .arg(FromPath(old), FromPath(path), QString::fromStdString(error))
                    .toStdString());
    return false;
  }
  blob.FileName = path.string();
  const fs::path oldNames = NamesFileFor(old);
  if (blob.Disk.namesStamp && blob.Disk.namesError.empty() &&
      StampOfFile(oldNames) == blob.Disk.namesStamp &&
      RenameWithoutReplacing(oldNames, NamesFileFor(path), error)) {
    blob.Disk.namesStamp = StampOfFile(NamesFileFor(path));
  } else if (blob.Names.Any()) {
    TFolderFiles::NamesToBeWritten(blob, path);
  }
  return true;
}

void TPaletteForm::RevertFolderName(TFolderItem& item) {
  if (CountFoldersNamed(item.Caption) <= 1) return;
  // Back to the name the file is stored under; a folder that has no usable stored name gets
  // a fresh one, so a clashing name never stays.
  QString name = FolderNameOfFile(item.Data->FileName);
  while (name.isEmpty() || CountFoldersNamed(name) > (SameName(name, item.Caption) ? 1 : 0)) {
    name = tr("%1_rename it", "the name of a folder whose own name clashed")
               .arg(QRandomGenerator::global()->bounded(10000));
  }
  BmpList->ResetCaption(item, name);  // the file already carries this name: nothing to bind
  BmpList->RefreshAll();
}

void TPaletteForm::RecordChoice() {
  if (FRecentFolder == nullptr || !ChoiceIsValid()) return;
  if (!d->folderFiles_.Open(FRecentFolder, FPaletteSize)) return;
  const auto choice = ChoicePalette();
  std::vector<std::uint32_t> scratch = NewPalette(FPaletteSize);
  std::copy_n(choice.begin(), std::min<std::size_t>(choice.size(), scratch.size()),
              scratch.begin());

  d->savedOwner_.FolderChanged(FRecentFolder);
  // Should Recent be open, its palettes may be rows of the bitmap about to change.
  if (FRecentFolder == FOpenFolder) d->DetachPaletteRows();
  Bitmap& r = FRecentFolder->Data->Bitmap;
  d->KeepFolderWidth(r);
  const int m = std::max(FMaxRecentCount, 1);
  r.SetHeight(r.Height() < m ? r.Height() + 1 : m);
  std::memmove(r.Row(0).data() + FPaletteSize, r.Row(0).data(),
               std::size_t(r.Height() - 1) * std::size_t(FPaletteSize) * 4u);
  std::copy(scratch.begin(), scratch.end(), r.Row(0).begin());
  // The choice keeps its name in Recent.
  FRecentFolder->Data->Names.Insert(0, ChoiceName().toStdString());
  FRecentFolder->Data->Names.Truncate(std::size_t(r.Height()));
  // Undo steps must not take back palettes of Recent at the positions they had.
  d->history_->RowsShifted(FRecentFolder);
}

int TPaletteForm::CompareFolders(const TFolderItem& a, const TFolderItem& b) const {
  if (SameName(a.Caption, kFavourites)) return -1;
  if (SameName(b.Caption, kFavourites)) return 1;
  if (SameName(a.Caption, kRecent)) return b.Cut ? -1 : 1;
  if (SameName(b.Caption, kRecent)) return a.Cut ? 1 : -1;
  if (a.Cut == b.Cut) return BmpList->IndexOf(&a) - BmpList->IndexOf(&b);
  return a.Cut ? 1 : -1;
}

void TPaletteForm::SortFolders() {
  BmpList->Sort(
      [this](const TFolderItem& a, const TFolderItem& b) { return CompareFolders(a, b); });
}

void TPaletteForm::SelectFolder(TFolderItem* item) {
  const int row = BmpList->IndexOf(item);
  if (row < 0) {
    d->BmpListSelection->clearSelection();
    return;
  }
  d->BmpListSelection->select(BmpList->index(row), QItemSelectionModel::ClearAndSelect);
  d->BmpListSelection->setCurrentIndex(BmpList->index(row), QItemSelectionModel::NoUpdate);
}

TFolderItem* TPaletteForm::SelectedFolder() const {
  const auto rows = d->BmpListSelection->selectedIndexes();
  return rows.isEmpty() ? nullptr : BmpList->Item(rows.first().row());
}

void TPaletteForm::BmpListInsert(TFolderItem& item) {
  item.Data = std::make_unique<TBlob>();
  item.Data->Bitmap = Bitmap(FPaletteSize, 0);
}

void TPaletteForm::BmpListDeletion(TFolderItem& item) {
  // Steps of the undo history that name the folder keep what it takes to make it again.
  if (d->history_ != nullptr) d->history_->FolderGoing(item);
  // The palette list may still show rows of this folder's bitmap, which goes now.
  if (FOpenFolder == &item) d->DetachPaletteRows();
  d->savedOwner_.FolderChanged(&item);
  if (FOpenFolder == &item) FOpenFolder = nullptr;
  if (FChoiceFolder == &item) FChoiceFolder = nullptr;
  if (FLastFolder == &item) FLastFolder = nullptr;
  if (FRecentFolder == &item) {
    FRecentFolder = nullptr;
    FRecentBitmap = nullptr;
  }
  item.Data.reset();
}

bool TPaletteForm::BmpListChanging(TFolderItem& item, const QString& newCaption) {
  try {
    return BindFolderFile(item, newCaption);
  } catch (const std::exception& e) {
    // An unreadable file is reported once; the folder keeps its name, unbound and empty,
    // and is never written, so the file stays as it is.
    ReportError(e.what());
    return true;
  }
}

void TPaletteForm::BmpListChange(TFolderItem& item) {
  RevertFolderName(item);
}

void TPaletteForm::BmpListSelectItem(TFolderItem& item, bool selected) {
  if (selected) {
    // A folder is read when it is first opened, as its file is then.
    if (item.Data != nullptr && TFolderFiles::Listed(*item.Data) &&
        !d->folderFiles_.Open(&item, FPaletteSize))
      BmpList->RefreshAll();
    FOpenFolder = &item;
    LoadOpenFolder();
    if (&item == FChoiceFolder && PalList->Item(FChoiceIndex) != nullptr) {
      SelectPalette(FChoiceIndex, true);
      d->PalListSelection->setCurrentIndex(PalList->index(FChoiceIndex),
                                           QItemSelectionModel::NoUpdate);
      d->ui.PalListView->scrollTo(PalList->index(FChoiceIndex));
    }
    BmpList->SetImageIndex(item, 5);
    if (d->ui.BmpListView != nullptr)
      d->ui.BmpListView->scrollTo(BmpList->index(BmpList->IndexOf(&item)));
    return;
  }
  StoreOpenFolder();
  FOpenFolder = nullptr;
  PalImages.Clear();  // first: no thumbnail of a palette that goes waits to be drawn
  PalList->Clear();
  const int index = BmpList->IndexOf(&item);
  if (index >= 0) BmpList->SetImageIndex(item, SameName(item.Caption, kRecent) ? 4 : index % 4);
}

}  // namespace tesmo
