// The bands tool: a sine wave added to the chosen channels of the active palette, previewed
// live while "Active" is checked, then confirmed or cancelled.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "dialog/PalForm.h"
#include "dialog/UndoHistory.h"
#include "tools/Bands.h"

namespace tesmo {

void TPaletteForm::ConnectBands() {
  BandsSystem->OnExecute = [this](TAction&, QObject*) { BandsSystemExecute(); };
  BandsSystem2->OnExecute = [this](TAction&, QObject* sender) { BandsSystem2Execute(sender); };
  BandsSystemLoad->OnExecute = [this](TAction&, QObject*) { BandsSystemLoadExecute(); };
  BandsCalculate->OnExecute = [this](TAction&, QObject*) { BandsCalculateExecute(); };

  for (int i = 0; i < 3; ++i) {
    connect(TrackBars[i], &QSlider::valueChanged, this,
            [this, i] { BandsSystem2->Execute(TrackBars[i]); });
    connect(Edits[i], &QLineEdit::textChanged, this, [this, i] { BandsSystem->Execute(Edits[i]); });
  }
  connect(BandsConfirm, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(BandsCancel, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(BandsActiveCheckBox, &QCheckBox::clicked, this, [this] { BandsActiveCheckBoxClick(); });
  // The panel's enter and exit: the keyboard focus moving into or out of it.
  focusConnection_ =
      connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Only moves between controls of this form count: the window losing or regaining
        // the focus (closing, switching to another program) is neither an enter nor an exit.
        if (old == nullptr || now == nullptr || !isAncestorOf(old) || !isAncestorOf(now)) return;
        const bool wasIn = Panel3->isAncestorOf(old);
        const bool isIn = Panel3->isAncestorOf(now);
        if (!wasIn && isIn) Panel3Enter();
        if (wasIn && !isIn) Panel3Exit();
      });
}

void TPaletteForm::BandsSystem2Execute(QObject* sender) {
  if (FBandsUpdateLock > 0) return;
  const bool all = sender != TrackBars[0] && sender != TrackBars[1] && sender != TrackBars[2];
  if (all || sender == TrackBars[0])
    Edits[0]->setText(QString::number(BandsAmplitudeFromBar(TrackBars[0]->value())));
  if (all || sender == TrackBars[1])
    Edits[1]->setText(QString::number(BandsFrequencyUnitsFromBar(TrackBars[1]->value())));
  if (all || sender == TrackBars[2])
    Edits[2]->setText(QString::number(BandsPhaseUnitsFromBar(TrackBars[2]->value())));
}

void TPaletteForm::BandsSystemExecute() {
  if (FBandsUpdateLock > 0) return;
  const std::string a = Edits[0]->text().toStdString();
  const std::string w = Edits[1]->text().toStdString();
  const std::string t = Edits[2]->text().toStdString();
  const BandsEditReading reading = ReadBandsEdits(a, w, t);
  if (reading.invalidEdit > 0) {
    // The replacement fires this handler again, with a number this time.
    Edits[reading.invalidEdit - 1]->setText(QString::fromUtf8(
        reading.replacement.data(), static_cast<qsizetype>(reading.replacement.size())));
    return;
  }
  FBandsParameters = *reading.parameters;
  ++FBandsUpdateLock;
  BandsSystemLoad->Execute(BandsSystem);
  --FBandsUpdateLock;
  BandsCalculate->Execute(BandsSystem);
}

void TPaletteForm::BandsSystemLoadExecute() {
  const BandsTrackPositions p = BandsTrackBarPositions(FBandsParameters);
  TrackBars[0]->setValue(p.amplitude);
  TrackBars[1]->setValue(p.frequency);
  TrackBars[2]->setValue(p.phase);
}

void TPaletteForm::BandsCalculateExecute() {
  const auto choice = ChoicePalette();
  if (!BandsActiveCheckBox->isChecked() || choice.empty()) return;
  // The base copy belongs to one palette; should another have become active meanwhile, it
  // starts from its own words rather than from the other palette's.
  if (!savedOwner_.IsActive(*this)) {
    FSavedPalette.assign(choice.begin(), choice.end());
    savedOwner_.Capture(*this);
  }
  BandsConfirm->show();
  BandsCancel->show();
  ApplyBands(FSavedPalette, choice, FChannelMask, FBandsParameters);
  ChoiceChanged(true);
}

void TPaletteForm::Panel3Enter() {
  if (!BandsActiveCheckBox->isChecked()) return;
  const auto choice = ChoicePalette();
  if (!choice.empty()) {
    FSavedPalette.assign(choice.begin(), choice.end());
    savedOwner_.Capture(*this);
  }
  BandsCalculate->Execute(Panel3);
}

void TPaletteForm::Panel3Exit() {
  if (BandsActiveCheckBox->isChecked() && !ChoicePalette().empty()) Button2Click();
}

void TPaletteForm::Button1Click() {
  const auto choice = ChoicePalette();
  // A confirmed change is one undo step, from the words the bands started from.
  if (!choice.empty() && savedOwner_.IsActive(*this) &&
      !std::equal(choice.begin(), choice.end(), FSavedPalette.begin(), FSavedPalette.end())) {
    if (auto step = history_->RowsBefore(QStringLiteral("Bands"), FChoiceFolder, {FChoiceIndex})) {
      step->SetWordsBefore(0, FSavedPalette);
      history_->Push(std::move(step));
    }
  }
  if (!choice.empty()) {
    FSavedPalette.assign(choice.begin(), choice.end());
    savedOwner_.Capture(*this);
  }
  BandsConfirm->hide();
  BandsCancel->hide();
}

void TPaletteForm::Button2Click() {
  RestoreSavedPalette();
  BandsConfirm->hide();
  BandsCancel->hide();
}

void TPaletteForm::BandsActiveCheckBoxClick() {
  if (BandsActiveCheckBox->isChecked()) {
    if (BandsCanActivate(!ChoicePalette().empty(), FPaletteSize))
      Panel3Enter();
    else
      BandsActiveCheckBox->setChecked(false);
  } else if (!ChoicePalette().empty()) {
    Button2Click();
  }
}

}  // namespace tesmo
