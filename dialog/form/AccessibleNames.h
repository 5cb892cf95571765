// SPDX-License-Identifier: MIT
#pragma once
// Names that a screen reader says for the dialog's controls: a control's caption when it
// shows one, otherwise its hint (the transform buttons: "Combine selection using OR"), and
// the hint as the description. Object names and action identifiers are never said. The
// preview says the choice as its box shows it ("Choice: Recent\№5"); the confirm buttons say
// that they are the dialog's default button.

#include <QObject>

class QWidget;

namespace tesmo {

class TPaletteFormPrivate;

class TAccessibleNames : public QObject {
  Q_OBJECT

 public:
  explicit TAccessibleNames(TPaletteFormPrivate& form);

  // Names every control of the form that has no name yet; controls added later (host bands,
  // tool panels) are named when the form is shown.
  void NameAll();
  // The name a screen reader says for a control with nothing set on it by hand: its caption
  // or its hint; empty when it has neither.
  static QString NameOf(const QWidget* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TPaletteFormPrivate& form_;
};

}  // namespace tesmo
