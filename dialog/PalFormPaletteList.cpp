// The palette list of the open folder: items with their buffers and thumbnails, the
// refresh mark, and the deferred re-sort and thumbnail refresh.
#include <QProgressBar>
#include <cstring>

#include "dialog/PalForm.h"
#include "palette/PaletteBuffers.h"

namespace tesmo {

void TPaletteForm::PalListInsert(TPaletteItem& item, int index) {
  PalList->SetChecked(index, true);
  item.Data = NewPalette(FPaletteSize);
  PalList->SetImageIndex(index, PalImages.Append(FBlankThumb));
  // A paste renumbers once at its end, while its progress bar shows.
  if (ProgressBar1 == nullptr || ProgressBar1->isHidden()) NumberPalettes(index);
  if (++FInsertCount == 1) PostMessage(MSG_SORTPALETTES);
}

void TPaletteForm::PalListDeletion(TPaletteItem& item) {
  savedOwner_.BufferReleased(item.Data.data());
  item.Data.clear();
  item.Data.shrink_to_fit();
}

void TPaletteForm::PalListChange(TPaletteItem& item, int /*index*/) {
  if (item.Checked && ++FDirtyCount == 1) PostMessage(MSG_REFRESHTHUMBS);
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
  if (TPaletteItem* item = PalList->Item(index)) PreviewPalette(index, item->Data);
}

void TPaletteForm::NumberPalettes(int first) {
  PalList->NumberPalettes(first);
}

void TPaletteForm::LoadOpenFolder() {
  if (FOpenFolder == nullptr) return;
  savedOwner_.FolderChanged(FOpenFolder);
  PalList->Clear();
  PalImages.Clear();
  const Bitmap& b = FOpenFolder->Data->Bitmap;
  PalImages.Reserve(b.Height() + 4);
  for (int r = 0; r < b.Height(); ++r) {
    TPaletteItem& item = PalList->Append();
    // Folder rows are FPaletteSize words wide: one block copy, all four bytes kept.
    if (b.Width() == FPaletteSize)
      std::memcpy(item.Data.data(), b.Row(r).data(), std::size_t(b.Width()) * 4u);
    else
      ReadBitmapRow(b, r, item.Data);
  }
  NumberPalettes(0);
}

void TPaletteForm::StoreOpenFolder() {
  if (FOpenFolder == nullptr) return;
  Bitmap& b = FOpenFolder->Data->Bitmap;
  KeepFolderWidth(b);
  b.SetHeight(PalList->Count());
  for (int i = 0; i < PalList->Count(); ++i) {
    const auto& data = PalList->Item(i)->Data;
    std::memcpy(b.Row(i).data(), data.data(),
                std::min<std::size_t>(data.size(), std::size_t(FPaletteSize)) * 4u);
  }
}

void TPaletteForm::SelectPalette(int index, bool selected) {
  if (PalList->Item(index) == nullptr) return;
  PalListSelection->select(PalList->index(index),
                           selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

void TPaletteForm::HandleSortPalettes() {
  // The list always shows its items in index order; only the counter needs resetting.
  FInsertCount = 0;
}

void TPaletteForm::HandleRefreshThumbs() {
  FDirtyCount = 0;
  const int count = PalList->Count();
  for (int k = 0; k < count && k < PalList->Count(); ++k) {
    if (!PalList->Item(k)->Checked) continue;
    if (FChoiceFolder != nullptr && FChoiceFolder == FOpenFolder && FChoiceIndex == k)
      ValidateSel();
    RefreshThumb(k);
    PalList->SetChecked(k, false);
  }
}

}  // namespace tesmo
