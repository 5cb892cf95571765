// SPDX-License-Identifier: MIT
// The life of the form: initialisation, reading and writing all folders, the start and
// end of each dialog run, and shutdown.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <chrono>
#include <system_error>

#include "dialog/folders/FolderListView.h"
#include "dialog/folders/FolderPaths.h"
#include "dialog/form/ErrorReport.h"
#include "dialog/form/PalForm.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/form/PictureBox.h"
#include "dialog/palettes/ChoiceNames.h"
#include "dialog/palettes/ChoiceOptions.h"
#include "dialog/undo/UndoHistory.h"
#include "palette/BmpCodec.h"
#include "palette/ContentHash.h"
#include "palette/NamesFile.h"
#include "palette/PaletteBuffers.h"

namespace tesmo {

namespace fs = std::filesystem;

void TPaletteForm::Init() {
  std::error_code ignored;
  fs::create_directory(d->Directory(), ignored);
  // Saves that were killed midway leave their temporary files; a few minutes' age keeps
  // those of a save running in another program right now.
  RemoveStaleTemporaryFiles(d->Directory(), std::chrono::minutes(10));

  for (QListWidget* list : {d->ui.ColorFilterList1, d->ui.ColorFilterList2, d->ui.ColorEditList}) {
    const QSignalBlocker blocker(list);
    list->selectAll();
  }
  d->ui.ColorModeComboBox->setCurrentIndex(0);
  d->ui.ChOptAction->Execute(d->ui.InitAction);

  d->ui.Image1->FitPicture();
  d->ui.Image2->resize(d->ui.Image1->width(), d->ui.Image2->height());
  d->ui.Image2->FitPicture();

  // Settings that a toggle also changes are applied by setting the toggle to the opposite
  // and running it once.
  d->ui.SwapEdit->SetChecked(!FShowToolz);
  d->ui.SwapEdit->Execute(d->ui.InitAction);
  d->ui.mnuLargeIcons->setChecked(!FLargeFoldersIcons);
  d->ui.LargeIconsAction->Execute(d->ui.InitAction);
  FBlankThumb = NewThumbBitmap();
  FScratchPalette = NewPalette(FPaletteSize);
  FSavedPalette = NewPalette(FPaletteSize);
  d->CreateHintWindow();
  Reload();
}

void TPaletteForm::Reload(bool keepHistory) {
  // Steps name folders of the list that goes now; kept, they follow their folders by name.
  if (!keepHistory) d->history_->Clear();
  FChoiceFolder = nullptr;
  FOpenFolder = nullptr;
  PalImages.Clear();  // first: no thumbnail of a palette that goes waits to be drawn
  PalList->Clear();
  BmpList->Clear();
  d->folderFiles_.BeginScan();
  // Folders are added as AddFolder would, but the list is sorted once after the scan rather
  // than after each folder, and each is bound to the file the scan found.
  for (const FolderFileEntry& file : ListFolderFiles(d->Directory())) {
    const QString& name = file.name;
    if (SameName(name, QStringLiteral("default")) || SameName(name, QStringLiteral("recent")) ||
        CountFoldersNamed(name) > 0)
      continue;
    TFolderItem& item = BmpList->Append();
    d->bindHint_ = file.path;
    const bool named = BmpList->SetCaption(item, name);
    d->bindHint_.reset();
    if (!named) {
      BmpList->Delete(BmpList->IndexOf(&item));
      continue;
    }
    BmpList->SetImageIndex(item, BmpList->IndexOf(&item) % 4);
  }
  SortFolders();
  const int recent = AddFolder(QStringLiteral("Recent"));
  if (TFolderItem* item = BmpList->Item(recent)) {
    // Recent is small, and the host reads it straight from its bitmap.
    d->folderFiles_.Open(item, FPaletteSize);
    BmpList->SetImageIndex(*item, 4);
    FRecentFolder = item;
    FRecentBitmap = &item->Data->Bitmap;
  }
  if (keepHistory) d->history_->FoldersReread();
  ValidateSel();
}

bool TPaletteForm::HasUnsavedChanges() {
  // The open folder's palettes go back into its bitmap first, as a save would put them.
  StoreOpenFolder();
  for (int i = 0; i < BmpList->Count(); ++i) {
    const TFolderItem& item = *BmpList->Item(i);
    if (item.Data == nullptr) continue;
    const TBlob& blob = *item.Data;
    // An unbound folder is never written: there is nothing a save could keep.
    if (blob.FileName.empty()) continue;
    if (item.Cut) {
      // A deletion not saved yet; a folder that never reached the disk simply goes.
      if (TFolderFiles::OnDisk(blob) != TFolderFiles::Disk::kAbsent) return true;
      continue;
    }
    if (HashBitmap(blob.Bitmap) != blob.Disk.contentHash) return true;
    if (TFolderFiles::NamesChanged(blob)) return true;
    // A folder made here and never saved: Recent is made again by every reload.
    if (!blob.Disk.stamp && &item != FRecentFolder) return true;
  }
  return false;
}

void TPaletteForm::ReloadExecute() {
  // A name being edited is a change like the others.
  d->ui.BmpListView->CommitEdit();
  const bool unsaved = HasUnsavedChanges();
  if (unsaved) {
    QMessageBox box(QMessageBox::Question, tr("Reload All"),
                    tr("Some changes are not saved yet. Save them before reloading "
                       "the folders from disk?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("ReloadQuestion"));
    // The standard buttons keep Qt's words, in the language of Qt's own translations.
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    const int answer = box.exec();
    if (answer == QMessageBox::Save) {
      SaveAll();
      // What could not be saved (and was reported) is not thrown away by the reload.
      if (HasUnsavedChanges()) return;
    } else if (answer != QMessageBox::Discard) {
      return;
    }
  }
  Reload(!unsaved);
}

void TPaletteForm::SaveAll() {
  StoreOpenFolder();
  // Every folder that can be saved is saved; what could not be is told once at the end.
  std::vector<std::string> problems;
  std::vector<QString> alsoList;
  int i = 0;
  while (i < BmpList->Count()) {
    if (d->SaveFolder(*BmpList->Item(i), problems, alsoList)) ++i;
  }
  // Files another program wrote under our folders' names are shown beside ours.
  for (const QString& name : alsoList) {
    if (CountFoldersNamed(name) > 0) continue;
    try {
      AddFolder(name);
    } catch (const std::exception& e) {
      problems.push_back(e.what());
    }
  }
  SortFolders();
  if (!problems.empty()) {
    std::string message = tr("Not every folder was saved as it is:").toStdString();
    for (const std::string& p : problems) message += "\n" + p;
    ReportError(message);
  }
}

bool TPaletteFormPrivate::SaveFolder(TFolderItem& item, std::vector<std::string>& problems,
                                     std::vector<QString>& alsoList) {
  TBlob& blob = *item.Data;
  // An unbound folder's file could not be read: it is never written or deleted.
  if (blob.FileName.empty()) return true;
  if (item.Cut) {
    const TFolderFiles::Disk onDisk = TFolderFiles::OnDisk(blob);
    if (onDisk == TFolderFiles::Disk::kChanged) {
      problems.push_back(TPaletteForm::tr("%1: changed on disk since it was read; not deleted")
                             .arg(QString::fromStdString(blob.FileName))
                             .toStdString());
    } else if (onDisk == TFolderFiles::Disk::kAsRead) {
      if (std::string problem = TFolderFiles::RemoveFile(blob.FileName); !problem.empty()) {
        problems.push_back(std::move(problem));
      } else if (std::string problem = TFolderFiles::RemoveNames(blob); !problem.empty()) {
        problems.push_back(std::move(problem));
      }
    }
    q.BmpList->Delete(q.BmpList->IndexOf(&item));
    return false;
  }
  // Only folders that changed here are written, and those whose file is not in the
  // written form yet (another BMP variant or width is converted).
  const std::uint64_t digest = HashBitmap(blob.Bitmap);
  const bool changedHere = digest != blob.Disk.contentHash;
  // The names file follows its folder file: written when the names changed, and gone when
  // the folder's rows changed under a names file while the folder has no names.
  const auto namesDue = [&](bool folderWritten) {
    return TFolderFiles::NamesChanged(blob) ||
           (folderWritten && blob.Disk.namesStamp && !blob.Names.Any());
  };
  const auto saveNames = [&] {
    if (!namesDue(false)) return;
    if (std::string problem = TFolderFiles::WriteNames(blob); !problem.empty())
      problems.push_back(std::move(problem));
  };
  // The folder file and its names file are written together.
  const auto saveFolder = [&] {
    if (std::string problem = TFolderFiles::Write(blob, digest, namesDue(true)); !problem.empty())
      problems.push_back(std::move(problem));
  };
  if (!changedHere && blob.Disk.inWrittenForm) {
    try {
      saveNames();
    } catch (const std::exception& e) {
      problems.push_back(e.what());
    }
    return true;
  }
  try {
    if (TFolderFiles::OnDisk(blob) == TFolderFiles::Disk::kChanged) {
      // Another program changed the file since we read it. Without changes of our own
      // (a folder only waiting to be converted, or a new empty one) theirs simply stands.
      if (!changedHere) return true;
      // Otherwise both versions are kept, ours under a new name, theirs listed as a folder
      // of its own.
      const QString theirs = item.Caption;
      const QString ours = FreeFolderName(theirs);
      if (ours.isEmpty()) {
        problems.push_back(TPaletteForm::tr("%1: changed on disk since it was read, and no free "
                                            "name was found for this program's version; not saved")
                               .arg(QString::fromStdString(blob.FileName))
                               .toStdString());
        return true;
      }
      const std::string was = blob.FileName;
      q.BmpList->ResetCaption(item, ours);
      blob.FileName = (Directory() / ToPath(ours + QStringLiteral(".bmp"))).string();
      blob.Disk.stamp.reset();
      // Our names go beside our file; whatever names file lies there already is replaced.
      TFolderFiles::NamesToBeWritten(blob, blob.FileName);
      q.BmpList->RefreshAll();
      saveFolder();
      problems.push_back(TPaletteForm::tr("%1: changed on disk since it was read; this program's "
                                          "version is saved as folder \"%2\"")
                             .arg(QString::fromStdString(was), ours)
                             .toStdString());
      std::error_code ec;
      if (fs::is_regular_file(was, ec)) alsoList.push_back(theirs);
      return true;
    }
    saveFolder();
  } catch (const std::exception& e) {
    problems.push_back(e.what());
  }
  return true;
}

QString TPaletteFormPrivate::FreeFolderName(const QString& name) const {
  const fs::path dir = Directory();
  for (int n = 2; n < 1000; ++n) {
    const QString candidate = name + QStringLiteral(" (%1)").arg(n);
    if (q.CountFoldersNamed(candidate) == 0 && FolderFileNameFits(dir, candidate) &&
        !FindFileIgnoringCase(dir, candidate + QStringLiteral(".bmp")))
      return candidate;
  }
  return {};
}

void TPaletteForm::Shutdown() {
  d->ui.BmpListView->CommitEdit();
  SelectFolder(nullptr);
  if (SaveOnExit()) SaveAll();
  d->history_->Clear();
  BmpList->Clear();
  d->ReleaseScratch();
}

void TPaletteFormPrivate::ReleaseScratch() {
  q.FBlankThumb = Bitmap();
  q.FScratchPalette = {};
  q.FSavedPalette = {};
  delete q.FHintWindow;
  q.FHintWindow = nullptr;
}

void TPaletteForm::FormActivate() {
  d->OpenAtActivation();
  // What the dialog opens on was not chosen by the user now: it sets no classes.
  d->ui.ChoiceOptionsBar->ChoiceSeen(FChoiceFolder, FChoiceIndex);
}

void TPaletteFormPrivate::OpenAtActivation() {
  if (choiceNames_->ChoosePending()) return;
  if (q.FLastFolder != nullptr) {
    q.SelectFolder(q.FLastFolder);
    return;
  }
  // No folder was open yet in this program: it opens on the palette confirmed last, as it
  // was closed the last time.
  if (choiceNames_->ChooseLastConfirmed()) return;
  // The very first run: an empty preview would tell a new user nothing, so the first
  // palette there is is shown.
  for (int i = 0; i < q.BmpList->Count(); ++i) {
    TFolderItem* item = q.BmpList->Item(i);
    if (item->Cut || item->Data == nullptr || TFolderFiles::Rows(*item->Data) == 0) continue;
    q.SelectFolder(item);
    if (q.FOpenFolder != item || q.PalList->Count() == 0) return;
    q.SelectPalette(0, true);
    PalListSelection->setCurrentIndex(q.PalList->index(0), QItemSelectionModel::NoUpdate);
    return;
  }
  if (q.BmpList->Count() > 0) q.SelectFolder(q.BmpList->Item(0));
}

void TPaletteForm::FormDeactivate(int modalResult) {
  // A held arrow button whose release never came must not go on acting.
  d->ui.ArrowTimer->stop();
  d->history_->EndGroup();
  d->ui.BmpListView->CommitEdit();
  FLastFolder = SelectedFolder();
  SelectFolder(nullptr);
  if (modalResult == mrOk && ChoiceIsValid()) {
    d->choiceNames_->NoteConfirmed();
    RecordChoice();
  }
  if (SaveOnExit()) SaveAll();
}

}  // namespace tesmo
