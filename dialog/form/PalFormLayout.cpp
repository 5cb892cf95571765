// SPDX-License-Identifier: MIT
// The compact and the enhanced window: the layout set up when the form is created, the
// animated change between the two, the channel options and the tool panels.
#include <QResizeEvent>
#include <QTimer>

#include "dialog/form/PalForm.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/form/PictureBox.h"
#include "dialog/form/WidgetLayoutControls.h"
#include "dialog/palettes/ChoiceOptions.h"
#include "dialog/palettes/NoFlickerListView.h"
#include "layout/FormLayout.h"

#include <algorithm>

namespace tesmo {

void TPaletteForm::CreateLayout() {
  d->layoutControls_ = std::make_unique<TWidgetLayoutControls>(this);
  d->layoutControls_->SetFooter(d->ui.Image1, d->ui.ChoiceOptionsBar);
  const TPaletteFormPrivate::PlacingControls placing(d->placingControls_);
  LayOutNewForm(d->layout_, *d->layoutControls_, this, d->ui.GroupBox1);
  KeepMinimumSize();
}

QRect TPaletteFormPrivate::PaletteListRoom() const {
  return ui.PalListView->geometry();
}

void TPaletteForm::KeepMinimumSize() {
  // While the animation runs the form passes through every level's size, the compact
  // window's being the smallest; at rest it may not become smaller than its own layout.
  const int level = d->ui.TransformerTimer->isActive() ? -1 : d->shownLevel_;
  const LayoutRoom natural = NaturalClientSize(d->layout_, level);
  setMinimumSize(natural.width, natural.height);
}

void TPaletteForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitLayoutToSize();
}

void TPaletteForm::FitLayoutToSize() {
  // Sizes the layout sets itself, and those a window system reports for the frames of a
  // running animation, are not the user's.
  if (d->placingControls_ > 0 || d->layoutControls_ == nullptr ||
      d->ui.TransformerTimer->isActive())
    return;
  const LayoutRoom natural = NaturalClientSize(d->layout_, d->shownLevel_);
  const LayoutRoom room{std::max(width() - natural.width, 0),
                        std::max(height() - natural.height, 0)};
  if (room == d->layoutRoom_) return;
  d->layoutRoom_ = room;
  const TPaletteFormPrivate::PlacingControls placing(d->placingControls_);
  TLayoutTable& table = d->layout_.FrameTable();
  BuildLevelLayout(d->layout_, d->shownLevel_, d->layoutRoom_, table);
  ApplyLayout(*d->layoutControls_, table);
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
  KeepMinimumSize();
}

void TPaletteForm::TransformerTimerTimer() {
  const TPaletteFormPrivate::PlacingControls placing(d->placingControls_);
  KeepMinimumSize();
  const int level = FLayoutLevel;
  const LayoutLevelStep step =
      RunLayoutStep(d->layout_, *d->layoutControls_, level, FTransformerTag, d->layoutRoom_);
  d->shownLevel_ = level;
  if (step.finished) d->ui.TransformerTimer->stop();
  FLayoutLevel = step.level;
  KeepMinimumSize();
}

}  // namespace tesmo
