// The active palette: which row of which folder it is, when it is valid, and its preview.
#include "dialog/PalForm.h"

namespace tesmo {

bool TPaletteForm::ChoiceIsValid() const {
  if (FChoiceFolder == nullptr || FChoiceFolder->Cut || FChoiceIndex < 0) return false;
  const int count =
      FChoiceFolder == FOpenFolder ? PalList->Count() : FChoiceFolder->Data->Bitmap.Height();
  return FChoiceIndex < count;
}

std::span<std::uint32_t> TPaletteForm::ChoicePalette() {
  if (!ChoiceIsValid()) return {};
  if (FChoiceFolder == FOpenFolder) return PalList->Item(FChoiceIndex)->Data;
  return FChoiceFolder->Data->Bitmap.Row(FChoiceIndex);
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
    for (const auto& i : PalListSelection->selectedIndexes())
      if (first < 0 || i.row() < first) first = i.row();
    if (first >= 0)
      FChoiceIndex = first;
    else
      FChoiceFolder = nullptr;
  }
  ValidateSel();
}

void TPaletteForm::ValidateSel() {
  if (++FValidateCount == 1) PostMessage(MSG_VALIDATECHOICE);
}

void TPaletteForm::HandleValidateChoice() {
  FValidateCount = 0;
  if (ChoiceIsValid()) {
    ShowChoice(ChoicePalette());
  } else {
    ShowChoice({});
    FChoiceFolder = nullptr;
  }
}

void TPaletteForm::ShowChoice(std::span<const std::uint32_t> palette) {
  if (palette.empty() || FChoiceFolder == nullptr) {
    ChoiceCaption = QStringLiteral("Choice: <null>");
    return;
  }
  ChoiceCaption = QStringLiteral("Choice: ") + FChoiceFolder->Caption + QStringLiteral("\\№") +
                  QString::number(FChoiceIndex);
}

}  // namespace tesmo
