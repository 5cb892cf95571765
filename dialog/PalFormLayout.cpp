// The compact and the enhanced window: the layout set up when the form is created, the
// animated change between the two, the channel options and the tool panels.
#include <QResizeEvent>
#include <QTimer>

#include "dialog/ChoiceOptions.h"
#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm.h"
#include "dialog/PictureBox.h"
#include "dialog/WidgetLayoutControls.h"
#include "layout/FormLayout.h"

#include <algorithm>

namespace tesmo {

void TPaletteForm::CreateLayout() {
  layoutControls_ = std::make_unique<TWidgetLayoutControls>(this);
  layoutControls_->SetFooter(Image1, ChoiceOptionsBar);
  const PlacingControls placing(placingControls_);
  LayOutNewForm(layout_, *layoutControls_, this, GroupBox1);
  KeepMinimumSize();
}

QRect TPaletteForm::PaletteListRoom() const {
  return PalListView->geometry();
}

void TPaletteForm::KeepMinimumSize() {
  // While the animation runs the form passes through every level's size, the compact
  // window's being the smallest; at rest it may not become smaller than its own layout.
  const int level = TransformerTimer->isActive() ? -1 : shownLevel_;
  const LayoutRoom natural = NaturalClientSize(layout_, level);
  setMinimumSize(natural.width, natural.height);
}

void TPaletteForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitLayoutToSize();
}

void TPaletteForm::FitLayoutToSize() {
  // Sizes the layout sets itself, and those a window system reports for the frames of a
  // running animation, are not the user's.
  if (placingControls_ > 0 || layoutControls_ == nullptr || TransformerTimer->isActive()) return;
  const LayoutRoom natural = NaturalClientSize(layout_, shownLevel_);
  const LayoutRoom room{std::max(width() - natural.width, 0),
                        std::max(height() - natural.height, 0)};
  if (room == layoutRoom_) return;
  layoutRoom_ = room;
  const PlacingControls placing(placingControls_);
  TLayoutTable& table = layout_.FrameTable();
  BuildLevelLayout(layout_, shownLevel_, layoutRoom_, table);
  ApplyLayout(*layoutControls_, table);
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
  KeepMinimumSize();
}

void TPaletteForm::TransformerTimerTimer() {
  const PlacingControls placing(placingControls_);
  KeepMinimumSize();
  const int level = FLayoutLevel;
  const LayoutLevelStep step =
      RunLayoutStep(layout_, *layoutControls_, level, FTransformerTag, layoutRoom_);
  shownLevel_ = level;
  if (step.finished) TransformerTimer->stop();
  FLayoutLevel = step.level;
  KeepMinimumSize();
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
