// SPDX-License-Identifier: MIT
#include "dialog/palettes/PaletteRef.h"

#include "dialog/form/PalForm_p.h"

namespace tesmo {

void TPaletteRef::Capture(TPaletteForm& form) {
  Clear();
  const auto choice = form.ChoicePalette();
  if (choice.empty()) return;
  folder_ = form.FChoiceFolder;
  if (form.FChoiceFolder == form.FOpenFolder)
    words_ = choice.data();
  else
    row_ = form.FChoiceIndex;
}

TPaletteRef::Target TPaletteRef::Resolve(const TPaletteForm& form) const {
  if (folder_ == nullptr) return {};
  if (words_ != nullptr) {
    if (form.FOpenFolder != folder_) return {};
    for (int i = 0; i < form.PalList->Count(); ++i) {
      auto& data = form.PalList->Item(i)->Data;
      if (data.data() == words_) return {std::span<std::uint32_t>(data), i};
    }
    return {};
  }
  if (form.FOpenFolder == folder_ || folder_->Data == nullptr) return {};
  Bitmap& b = folder_->Data->Bitmap;
  if (row_ < 0 || row_ >= b.Height()) return {};
  return {b.Row(row_), -1};
}

bool TPaletteRef::IsActive(TPaletteForm& form) const {
  const auto words = Resolve(form).words;
  return !words.empty() && words.data() == form.ChoicePalette().data();
}

void TPaletteRef::FolderChanged(const TFolderItem* folder) {
  if (folder != nullptr && folder == folder_ && words_ == nullptr) Clear();
}

void TPaletteRef::BufferReleased(const std::uint32_t* words) {
  if (words != nullptr && words == words_) Clear();
}

void TPaletteRef::BufferMoved(const std::uint32_t* from, const std::uint32_t* to) {
  if (from != nullptr && from == words_) words_ = to;
}

}  // namespace tesmo
