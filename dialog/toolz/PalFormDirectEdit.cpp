// SPDX-License-Identifier: MIT
// The direct edit tool: painting the active palette's channel curves on the channel graph,
// in points or lines mode, with a timed undo.
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "dialog/form/PalForm.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/form/PictureBox.h"
#include "dialog/palettes/ChoiceOptions.h"
#include "dialog/undo/UndoHistory.h"
#include "tools/DirectEdit.h"

namespace tesmo {

namespace {
void CopyInto(std::span<const std::uint32_t> from, std::vector<std::uint32_t>& to) {
  to.assign(from.begin(), from.end());
}
}  // namespace

void TPaletteFormPrivate::ConnectDirectEdit() {
  QObject::connect(ui.Timer3, &QTimer::timeout, &q, [this] { q.Timer3Timer(); });
  QObject::connect(ui.PPUndoButton, &QPushButton::clicked, &q, [this] { q.PPUndoButtonClick(); });
  ui.Image2->OnMouseDown = [this](QMouseEvent* e) {
    q.Image2MouseDown(GraphPoint(e->position().toPoint()));
  };
  ui.Image2->OnMouseMove = [this](QMouseEvent* e) {
    q.Image2MouseMove(GraphPoint(e->position().toPoint()));
  };
  ui.Image2->OnMouseUp = [this](QMouseEvent*) { q.Image2MouseUp(); };
  // In classes the graph shows bands, not the words a stroke would change: no stroke starts
  // then, and the panel says why.
  QObject::connect(ui.ChoiceOptionsBar, &TChoiceOptions::changed, ui.Panel2Ui.StaticText2,
                   [this] { ShowPaintHint(); });
}

void TPaletteFormPrivate::ShowPaintHint() {
  QLabel* hint = ui.Panel2Ui.StaticText2;
  // The panel's own hint is whatever it shows when it is not ours (the panel may have set it
  // anew in another language since).
  if (hint->text() != classesHint_) paintHint_ = hint->text();
  classesHint_ = TPaletteForm::tr("Set Classes to Continuous to paint.");
  hint->setText(ui.ChoiceOptionsBar->InClasses() ? classesHint_ : paintHint_);
  // On one line under the modes or on more beside them, as the hint's length asks.
  if (auto* panel = qobject_cast<TToolPanel*>(ui.Panel2)) panel->Rearrange();
}

QPoint TPaletteFormPrivate::GraphPoint(QPoint at) const {
  if (ui.ChoiceOptionsBar->Reversed()) at.setX(ui.Image2->width() - 1 - at.x());
  return at;
}

int TPaletteForm::PaintModeIndex() const {
  if (d->ui.Panel2Ui.RadioGroup1Points->isChecked()) return 0;
  if (d->ui.Panel2Ui.RadioGroup1Lines->isChecked()) return 1;
  return -1;
}

void TPaletteForm::Image2MouseDown(QPoint at) {
  const auto choice = ChoicePalette();
  if (d->ui.Panel2->isHidden() || choice.empty() || d->ui.ChoiceOptionsBar->InClasses()) {
    FPaintMode = kPaintNone;
    return;
  }
  FPaintMode = PaintModeFromItemIndex(PaintModeIndex());
  if (FPaintMode == kPaintNone) return;
  d->ui.PPUndoButton->setText(tr("Painting"));
  d->ui.PPUndoButton->show();
  FPaintLastX = at.x();
  FPaintLastY = at.y();
  CopyInto(choice, FSavedPalette);
  d->savedOwner_.Capture(*this);
  FScratchPalette = FSavedPalette;
  Timer3Tag = 0;
  d->ui.Timer3->stop();
}

void TPaletteForm::Image2MouseMove(QPoint at) {
  const auto choice = ChoicePalette();
  if (FPaintMode == kPaintNone || choice.empty()) return;
  PaintPoint last{FPaintLastX, FPaintLastY};
  PaintMove(FPaintMode, choice, FScratchPalette, FChannelMask,
            GraphSize{d->ui.Image2->width(), d->ui.Image2->height()}, last,
            PaintPoint{at.x(), at.y()});
  FPaintLastX = last.x;
  FPaintLastY = last.y;
  ChoiceChanged(true);
}

void TPaletteForm::Image2MouseUp() {
  if (FPaintMode == kPaintNone) return;
  // The stroke is one undo step: the words it replaced are those kept for the timed button.
  const auto choice = ChoicePalette();
  if (!choice.empty() &&
      !std::equal(choice.begin(), choice.end(), FSavedPalette.begin(), FSavedPalette.end())) {
    if (auto step = d->history_->RowsBefore(tr("Direct edit"), FChoiceFolder, {FChoiceIndex})) {
      step->SetWordsBefore(0, FSavedPalette);
      d->strokeStep_ = step.get();
      d->history_->Push(std::move(step));
    }
  }
  d->ui.PPUndoButton->setText(QString());
  d->ui.Timer3->start();
  FPaintMode = kPaintNone;
  Timer3Timer();
}

void TPaletteForm::Timer3Timer() {
  // The seconds left to take the stroke back: "Undo [7]" ... "Undo [0]", as the tick's caption.
  const std::int64_t secondsLeft = std::int64_t{kUndoSeconds} - Timer3Tag;
  const UndoCountdownStep step = UndoCountdownTick(Timer3Tag);
  d->ui.PPUndoButton->setText(tr("Undo [%1]").arg(secondsLeft));
  Timer3Tag = step.tag;
  if (!step.running) {
    d->ui.Timer3->stop();
    d->ui.PPUndoButton->hide();
  }
}

void TPaletteForm::PPUndoButtonClick() {
  // The stroke's own step goes with it; after later steps the restore is a step of its own,
  // unless it changes nothing (the stroke was undone already).
  if (!d->history_->DropTop(static_cast<const TUndoStep*>(d->strokeStep_))) {
    const auto choice = ChoicePalette();
    const bool changes =
        d->savedOwner_.IsActive(*this) &&
        !std::equal(choice.begin(), choice.end(), FSavedPalette.begin(), FSavedPalette.end());
    auto step = changes
                    ? d->history_->RowsBefore(tr("Undo direct edit"), FChoiceFolder, {FChoiceIndex})
                    : nullptr;
    d->RestoreSavedPalette();
    d->history_->Push(std::move(step));
  } else {
    d->RestoreSavedPalette();
  }
  d->strokeStep_ = nullptr;
  d->ui.PPUndoButton->hide();
}

void TPaletteFormPrivate::RestoreSavedPalette() {
  const TPaletteRef::Target target = savedOwner_.Resolve(q);
  if (target.words.empty()) return;
  std::copy_n(q.FSavedPalette.begin(), std::min(q.FSavedPalette.size(), target.words.size()),
              target.words.begin());
  if (savedOwner_.IsActive(q))
    q.ChoiceChanged(true);
  else if (target.listIndex >= 0)
    q.PalList->SetChecked(target.listIndex, true);
}

}  // namespace tesmo
