// SPDX-License-Identifier: MIT
// The bands tool: a sine wave added to the chosen channels of the active palette, previewed
// live while "Active" is checked, then confirmed or cancelled.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "dialog/form/PalForm.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/undo/UndoHistory.h"
#include "tools/Bands.h"

namespace tesmo {

void TPaletteFormPrivate::ConnectBands() {
  ui.BandsSystem->OnExecute = [this](TAction&, QObject*) { q.BandsSystemExecute(); };
  ui.BandsSystem2->OnExecute = [this](TAction&, QObject* sender) { q.BandsSystem2Execute(sender); };
  ui.BandsSystemLoad->OnExecute = [this](TAction&, QObject*) { q.BandsSystemLoadExecute(); };
  ui.BandsCalculate->OnExecute = [this](TAction&, QObject*) { q.BandsCalculateExecute(); };

  for (int i = 0; i < 3; ++i) {
    QObject::connect(ui.TrackBars[i], &QSlider::valueChanged, &q,
                     [this, i] { ui.BandsSystem2->Execute(ui.TrackBars[i]); });
    QObject::connect(ui.Edits[i], &QLineEdit::textChanged, &q,
                     [this, i] { ui.BandsSystem->Execute(ui.Edits[i]); });
  }
  QObject::connect(ui.BandsConfirm, &QPushButton::clicked, &q, [this] { q.Button1Click(); });
  QObject::connect(ui.BandsCancel, &QPushButton::clicked, &q, [this] { q.Button2Click(); });
  QObject::connect(ui.BandsActiveCheckBox, &QCheckBox::clicked, &q,
                   [this] { q.BandsActiveCheckBoxClick(); });
  // The panel's enter and exit: the keyboard focus moving into or out of it.
  focusConnection_ =
      QObject::connect(qApp, &QApplication::focusChanged, &q, [this](QWidget* old, QWidget* now) {
        // Only moves between controls of this form count: the window losing or regaining
        // the focus (closing, switching to another program) is neither an enter nor an exit.
        if (old == nullptr || now == nullptr || !q.isAncestorOf(old) || !q.isAncestorOf(now))
          return;
        const bool wasIn = ui.Panel3->isAncestorOf(old);
        const bool isIn = ui.Panel3->isAncestorOf(now);
        if (!wasIn && isIn) q.Panel3Enter();
        if (wasIn && !isIn) q.Panel3Exit();
      });
}

void TPaletteForm::BandsSystem2Execute(QObject* sender) {
  if (FBandsUpdateLock > 0) return;
  const bool all =
      sender != d->ui.TrackBars[0] && sender != d->ui.TrackBars[1] && sender != d->ui.TrackBars[2];
  if (all || sender == d->ui.TrackBars[0])
    d->ui.Edits[0]->setText(QString::number(BandsAmplitudeFromBar(d->ui.TrackBars[0]->value())));
  if (all || sender == d->ui.TrackBars[1])
    d->ui.Edits[1]->setText(
        QString::number(BandsFrequencyUnitsFromBar(d->ui.TrackBars[1]->value())));
  if (all || sender == d->ui.TrackBars[2])
    d->ui.Edits[2]->setText(QString::number(BandsPhaseUnitsFromBar(d->ui.TrackBars[2]->value())));
}

void TPaletteForm::BandsSystemExecute() {
  if (FBandsUpdateLock > 0) return;
  const std::string a = d->ui.Edits[0]->text().toStdString();
  const std::string w = d->ui.Edits[1]->text().toStdString();
  const std::string t = d->ui.Edits[2]->text().toStdString();
  const BandsEditReading reading = ReadBandsEdits(a, w, t);
  if (reading.invalidEdit > 0) {
    // The replacement fires this handler again, with a number this time.
    d->ui.Edits[reading.invalidEdit - 1]->setText(QString::fromUtf8(
        reading.replacement.data(), static_cast<qsizetype>(reading.replacement.size())));
    return;
  }
  FBandsParameters = *reading.parameters;
  ++FBandsUpdateLock;
  d->ui.BandsSystemLoad->Execute(d->ui.BandsSystem);
  --FBandsUpdateLock;
  d->ui.BandsCalculate->Execute(d->ui.BandsSystem);
}

void TPaletteForm::BandsSystemLoadExecute() {
  const BandsTrackPositions p = BandsTrackBarPositions(FBandsParameters);
  d->ui.TrackBars[0]->setValue(p.amplitude);
  d->ui.TrackBars[1]->setValue(p.frequency);
  d->ui.TrackBars[2]->setValue(p.phase);
}

void TPaletteForm::BandsCalculateExecute() {
  const auto choice = ChoicePalette();
  if (!d->ui.BandsActiveCheckBox->isChecked() || choice.empty()) return;
  // The base copy belongs to one palette; should another have become active meanwhile, it
  // starts from its own words rather than from the other palette's.
  if (!d->savedOwner_.IsActive(*this)) {
    FSavedPalette.assign(choice.begin(), choice.end());
    d->savedOwner_.Capture(*this);
  }
  d->ui.BandsConfirm->show();
  d->ui.BandsCancel->show();
  ApplyBands(FSavedPalette, choice, FChannelMask, FBandsParameters);
  ChoiceChanged(true);
}

void TPaletteForm::Panel3Enter() {
  if (!d->ui.BandsActiveCheckBox->isChecked()) return;
  const auto choice = ChoicePalette();
  if (!choice.empty()) {
    FSavedPalette.assign(choice.begin(), choice.end());
    d->savedOwner_.Capture(*this);
  }
  d->ui.BandsCalculate->Execute(d->ui.Panel3);
}

void TPaletteForm::Panel3Exit() {
  if (d->ui.BandsActiveCheckBox->isChecked() && !ChoicePalette().empty()) Button2Click();
}

void TPaletteForm::Button1Click() {
  const auto choice = ChoicePalette();
  // A confirmed change is one undo step, from the words the bands started from.
  if (!choice.empty() && d->savedOwner_.IsActive(*this) &&
      !std::equal(choice.begin(), choice.end(), FSavedPalette.begin(), FSavedPalette.end())) {
    if (auto step = d->history_->RowsBefore(tr("Bands"), FChoiceFolder, {FChoiceIndex})) {
      step->SetWordsBefore(0, FSavedPalette);
      d->history_->Push(std::move(step));
    }
  }
  if (!choice.empty()) {
    FSavedPalette.assign(choice.begin(), choice.end());
    d->savedOwner_.Capture(*this);
  }
  d->ui.BandsConfirm->hide();
  d->ui.BandsCancel->hide();
}

void TPaletteForm::Button2Click() {
  d->RestoreSavedPalette();
  d->ui.BandsConfirm->hide();
  d->ui.BandsCancel->hide();
}

void TPaletteForm::BandsActiveCheckBoxClick() {
  if (d->ui.BandsActiveCheckBox->isChecked()) {
    if (BandsCanActivate(!ChoicePalette().empty(), FPaletteSize))
      Panel3Enter();
    else
      d->ui.BandsActiveCheckBox->setChecked(false);
  } else if (!ChoicePalette().empty()) {
    Button2Click();
  }
}

}  // namespace tesmo
