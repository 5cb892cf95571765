// SPDX-License-Identifier: MIT
#pragma once
// Names that a screen reader says for the dialog's controls: a control's caption when it
// shows one, otherwise its hint (the transform buttons: "Combine selection using OR"), and
// the hint, as a sentence, as the description. Object names and action identifiers are never
// said. The preview says the choice as its box shows it, in words ("Choice: Recent, palette
// 5"); the confirm buttons say that they are the dialog's default button. Only the dialog's
// own controls are named: a host's panels and tool bars in the tool area keep what the host
// gave them, whatever their object names.

#include <QHash>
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
  // Names and describes the controls anew in the language now installed: what this class
  // gave them goes, what others set stays.
  void Retranslate();
  // The name a screen reader says for a control with nothing set on it by hand: its caption
  // or its hint; empty when it has neither.
  static QString NameOf(const QWidget* control);
  // A caption as a reader should say it: "Choice: Recent\№5 copper" becomes "Choice: Recent,
  // copper", "Choice: Recent\№5" becomes "Choice: Recent, palette 5".
  static QString Spoken(const QString& caption);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Whether w is a part of the dialog rather than of a host's panel.
  bool IsOwn(QWidget* w) const;
  void Watch(QWidget* w);
  void Name(QWidget* w, const QString& name);
  void Describe(QWidget* w, const QString& description);

  TPaletteFormPrivate& form_;
  // What this class set, by control: Retranslate takes back only these.
  struct Given {
    QString name;
    QString description;
  };
  QHash<const QWidget*, Given> given_;
};

}  // namespace tesmo
