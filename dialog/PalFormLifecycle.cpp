// The life of the form: initialisation, reading and writing all folders, the start and
// end of each dialog run, and shutdown.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimer>
#include <system_error>

#include "dialog/ErrorReport.h"
#include "dialog/FolderListView.h"
#include "dialog/FolderPaths.h"
#include "dialog/PalForm.h"
#include "dialog/PictureBox.h"
#include "palette/BmpCodec.h"
#include "palette/PaletteBuffers.h"

namespace tesmo {

namespace fs = std::filesystem;

void TPaletteForm::Init() {
  std::error_code ignored;
  fs::create_directory(Directory(), ignored);

  for (QListWidget* list : {ColorFilterList1, ColorFilterList2, ColorEditList}) {
    const QSignalBlocker blocker(list);
    list->selectAll();
  }
  ColorModeComboBox->setCurrentIndex(0);
  ChOptAction->Execute(InitAction);

  Image1->FitPicture();
  Image2->resize(Image1->width(), Image2->height());
  Image2->FitPicture();

  // Settings that a toggle also changes are applied by setting the toggle to the opposite
  // and running it once.
  SwapEdit->SetChecked(!FShowToolz);
  SwapEdit->Execute(InitAction);
  mnuLargeIcons->setChecked(!FLargeFoldersIcons);
  LargeIconsAction->Execute(InitAction);
  FBlankThumb = NewThumbBitmap();
  FScratchPalette = NewPalette(FPaletteSize);
  FSavedPalette = NewPalette(FPaletteSize);
  CreateHintWindow();
  Reload();
}

void TPaletteForm::Reload() {
  FChoiceFolder = nullptr;
  FOpenFolder = nullptr;
  PalList->Clear();
  PalImages.Clear();
  BmpList->Clear();
  for (const QString& name : ListFolderFileNames(Directory())) {
    if (SameName(name, QStringLiteral("default")) || SameName(name, QStringLiteral("recent")))
      continue;
    AddFolder(name);
  }
  const int recent = AddFolder(QStringLiteral("Recent"));
  if (TFolderItem* item = BmpList->Item(recent)) {
    BmpList->SetImageIndex(*item, 4);
    FRecentFolder = item;
    FRecentBitmap = &item->Data->Bitmap;
  }
  ValidateSel();
}

void TPaletteForm::SaveAll() {
  StoreOpenFolder();
  int i = 0;
  while (i < BmpList->Count()) {
    TFolderItem& item = *BmpList->Item(i);
    if (item.Data->FileName.empty()) {
      ++i;
    } else if (item.Cut) {
      std::error_code ignored;
      fs::remove(item.Data->FileName, ignored);
      BmpList->Delete(i);
    } else {
      WriteFolderFile(item.Data->FileName, item.Data->Bitmap);
      ++i;
    }
  }
  SortFolders();
}

void TPaletteForm::Shutdown() {
  BmpListView->CommitEdit();
  SelectFolder(nullptr);
  if (SaveOnExit()) SaveAll();
  BmpList->Clear();
  ReleaseScratch();
}

void TPaletteForm::ReleaseScratch() {
  FBlankThumb = Bitmap();
  FScratchPalette = {};
  FSavedPalette = {};
  delete FHintWindow;
  FHintWindow = nullptr;
}

void TPaletteForm::FormActivate() {
  if (FLastFolder != nullptr) SelectFolder(FLastFolder);
}

void TPaletteForm::FormDeactivate(int modalResult) {
  // A held arrow button whose release never came must not go on acting.
  ArrowTimer->stop();
  BmpListView->CommitEdit();
  FLastFolder = SelectedFolder();
  SelectFolder(nullptr);
  if (modalResult == mrOk && ChoiceIsValid()) RecordChoice();
  if (SaveOnExit()) SaveAll();
}

}  // namespace tesmo
