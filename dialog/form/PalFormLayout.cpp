// SPDX-License-Identifier: MIT
// The compact and the enhanced window: the layout set up when the form is created, the
// animated change between the two, the channel options and the tool panels.
#include <QGroupBox>
#include <QLabel>
#include <QResizeEvent>
#include <QTimer>

#include "dialog/form/PalForm.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/form/PictureBox.h"
#include "dialog/form/WidgetLayoutControls.h"
#include "dialog/maker/PaletteMakerPanel.h"
#include "dialog/palettes/ChoiceOptions.h"
#include "dialog/palettes/NoFlickerListView.h"
#include "layout/FormLayout.h"

#include <algorithm>

namespace tesmo {

void TPaletteFormPrivate::CreateLayout() {
  layoutControls_ = std::make_unique<TWidgetLayoutControls>(&q);
  layoutControls_->SetFooter(ui.Image1, ui.ChoiceOptionsBar);
  const PlacingControls placing(placingControls_);
  LayOutNewForm(layout_, *layoutControls_, &q, ui.GroupBox1);
  KeepMinimumSize();
  FitLayoutToTexts();
}

void TPaletteFormPrivate::FitLayoutToTexts() {
  if (layoutControls_ == nullptr) return;
  int panels = 0;
  for (const QWidget* panel : {ui.Panel2, ui.Panel3, static_cast<QWidget*>(maker_)})
    if (panel != nullptr) panels = std::max(panels, panel->minimumSizeHint().width());
  const LayoutNeeds needs = NeedsForWidths(layout_, ui.Ench1GroupBox->minimumSizeHint().width(),
                                           panels + 2 * ui.TagLabel3->x());
  if (needs == layoutNeeds_) return;
  layoutNeeds_ = needs;
  KeepMinimumSize();
  // A running animation takes them at its next step.
  if (ui.TransformerTimer->isActive()) return;
  {
    const PlacingControls placing(placingControls_);
    TLayoutTable& table = layout_.FrameTable();
    BuildLevelLayout(layout_, shownLevel_, layoutRoom_, table, layoutNeeds_);
    ApplyLayout(*layoutControls_, table);
  }
  // The own tool panel shown takes the box's new width.
  if (toolPanelCaption_ != nullptr && ownToolPanel_ != nullptr && !ownToolPanel_->isHidden())
    ShowOwnToolPanel(ownToolPanel_, toolPanelCaption_);
}

QRect TPaletteFormPrivate::PaletteListRoom() const {
  return ui.PalListView->geometry();
}

void TPaletteFormPrivate::KeepMinimumSize() {
  // While the animation runs the form passes through every level's size, the compact
  // window's being the smallest; at rest it may not become smaller than its own layout.
  const int level = ui.TransformerTimer->isActive() ? -1 : shownLevel_;
  const LayoutRoom natural = NaturalClientSize(layout_, level, layoutNeeds_);
  q.setMinimumSize(natural.width, natural.height);
}

void TPaletteForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  d->FitLayoutToSize();
}

void TPaletteFormPrivate::FitLayoutToSize() {
  // Sizes the layout sets itself, and those a window system reports for the frames of a
  // running animation, are not the user's.
  if (placingControls_ > 0 || layoutControls_ == nullptr || ui.TransformerTimer->isActive()) return;
  const LayoutRoom natural = NaturalClientSize(layout_, shownLevel_, layoutNeeds_);
  const LayoutRoom room{std::max(q.width() - natural.width, 0),
                        std::max(q.height() - natural.height, 0)};
  if (room == layoutRoom_) return;
  layoutRoom_ = room;
  const PlacingControls placing(placingControls_);
  TLayoutTable& table = layout_.FrameTable();
  BuildLevelLayout(layout_, shownLevel_, layoutRoom_, table, layoutNeeds_);
  ApplyLayout(*layoutControls_, table);
}

void TPaletteForm::SwapEditExecute() {
  d->ui.SwapEdit->SetChecked(!d->ui.SwapEdit->Checked());
  if (d->ui.SwapEdit->Checked()) {
    FTransformerTag = 1;
    d->ui.TransformerTimer->start();
    ChoiceChanged(false);
  } else {
    FTransformerTag = -1;
    d->ui.TransformerTimer->start();
  }
  d->KeepMinimumSize();
}

void TPaletteForm::TransformerTimerTimer() {
  const TPaletteFormPrivate::PlacingControls placing(d->placingControls_);
  d->KeepMinimumSize();
  const int level = FLayoutLevel;
  const LayoutLevelStep step = RunLayoutStep(d->layout_, *d->layoutControls_, level,
                                             FTransformerTag, d->layoutRoom_, d->layoutNeeds_);
  d->shownLevel_ = level;
  if (step.finished) d->ui.TransformerTimer->stop();
  FLayoutLevel = step.level;
  d->KeepMinimumSize();
}

}  // namespace tesmo
