// The compact and the enhanced window: the layout set up when the form is created, the
// animated change between the two, the channel options and the tool panels.
#include <QTimer>

#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm.h"
#include "dialog/WidgetLayoutControls.h"
#include "layout/FormLayout.h"

namespace tesmo {

void TPaletteForm::CreateLayout() {
  layoutControls_ = std::make_unique<TWidgetLayoutControls>(this);
  LayOutNewForm(layout_, *layoutControls_, this, GroupBox1);
}

void TPaletteForm::SwapEditExecute() {
  SwapEdit->SetChecked(!SwapEdit->Checked());
  if (SwapEdit->Checked()) {
    FTransformerTag = 1;
    TransformerTimer->start();
    ChoiceChanged(false);
  } else {
    FTransformerTag = -1;
    TransformerTimer->start();
  }
}

void TPaletteForm::TransformerTimerTimer() {
  const LayoutLevelStep step =
      RunLayoutStep(layout_, *layoutControls_, FLayoutLevel, FTransformerTag);
  if (step.finished) TransformerTimer->stop();
  FLayoutLevel = step.level;
}

void TPaletteForm::ChoiceChanged(bool markItem) {
  if (FChoiceFolder == nullptr) return;
  if (markItem && FChoiceFolder == FOpenFolder && PalList->Item(FChoiceIndex) != nullptr) {
    PalListView->SkipEraseCount = 1;
    PalList->SetChecked(FChoiceIndex, true);
    return;
  }
  ValidateSelAction->Execute(SwapEdit);
}

}  // namespace tesmo
