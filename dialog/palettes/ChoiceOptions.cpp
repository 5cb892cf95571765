// SPDX-License-Identifier: MIT
#include "dialog/palettes/ChoiceOptions.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QSpinBox>
#include <utility>

#include "tools/ColourMaps.h"
#include "tools/PaletteClasses.h"

namespace tesmo {

namespace {

// Classes are 0 (continuous) or 2 and up: a step from 0 goes to 2 and a step down from 2
// back to 0, and a typed 1 becomes 2.
class TClassesSpin : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;

  void stepBy(int steps) override {
    const int now = value();
    int next = now + steps;
    if (now == 0 && steps > 0) next = 1 + steps;
    if (next < 2) next = 0;
    setValue(ClampClasses(next));
    selectAll();
  }

 protected:
  StepEnabled stepEnabled() const override {
    StepEnabled enabled = StepNone;
    if (value() > 0) enabled |= StepDownEnabled;
    if (value() < maximum()) enabled |= StepUpEnabled;
    return enabled;
  }
  QValidator::State validate(QString& text, int& pos) const override {
    const QValidator::State state = QSpinBox::validate(text, pos);
    // "1" may still become "12"; it is not a value by itself.
    if (state == QValidator::Acceptable && valueFromText(text) == 1)
      return QValidator::Intermediate;
    return state;
  }
  void fixup(QString& text) const override {
    if (valueFromText(text) == 1) text = textFromValue(2);
    QSpinBox::fixup(text);
  }
};

int CatalogueClasses(std::string_view name, std::span<const std::uint32_t> words) {
  // Only a qualitative map has classes: the words, which may be many, are compared only then.
  const ColourMap* map = FindColourMap(name);
  if (map == nullptr || ColourMapClasses(*map) == 0) return 0;
  const auto info = FindCatalogueInfo(name, words);
  return info ? info->classes : 0;
}

}  // namespace

TChoiceOptions::TChoiceOptions(QWidget* parent)
    : QWidget(parent),
      reverse_(new QCheckBox(this)),
      classes_(new TClassesSpin(this)),
      classesLabel_(new QLabel(this)),
      lookup_(CatalogueClasses) {
  setObjectName(QStringLiteral("ChoiceOptions"));
  reverse_->setObjectName(QStringLiteral("ChoiceReverseCheck"));
  classes_->setObjectName(QStringLiteral("ChoiceClassesSpin"));
  classes_->setRange(0, kMaxClasses);
  classesLabel_->setObjectName(QStringLiteral("ChoiceClassesLabel"));
  classesLabel_->setBuddy(classes_);
  Retranslate();

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 2, 0, 0);
  row->setSpacing(6);
  row->addWidget(reverse_);
  row->addSpacing(6);
  row->addWidget(classesLabel_);
  row->addWidget(classes_);
  row->addStretch(1);

  connect(reverse_, &QCheckBox::toggled, this, &TChoiceOptions::changed);
  connect(classes_, &QSpinBox::valueChanged, this, [this](int value) {
    // Set by typing or by a program, 1 is not a classes value.
    if (value != ClampClasses(value)) return classes_->setValue(ClampClasses(value));
    // Classes changed by the user or the host are theirs: no later choice takes them back.
    if (!following_) classesBeforeSet_.reset();
    emit changed();
  });
}

TChoiceOptions::~TChoiceOptions() = default;

void TChoiceOptions::Retranslate() {
  reverse_->setText(tr("Reverse"));
  reverse_->setToolTip(tr("Hand the palette over reversed; the stored palette stays as it is"));
  classes_->setSpecialValueText(tr("Continuous"));
  classes_->setAccessibleName(tr("Classes"));
  classes_->setToolTip(tr("Hand the palette over in equal bands, each the colour at its centre"));
  classesLabel_->setText(tr("Classes:"));
}

void TChoiceOptions::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) Retranslate();
}

bool TChoiceOptions::Reversed() const {
  return reverse_->isChecked();
}

void TChoiceOptions::SetReversed(bool reversed) {
  reverse_->setChecked(reversed);
}

int TChoiceOptions::Classes() const {
  return classes_->value();
}

void TChoiceOptions::SetClasses(int classes) {
  classes_->setValue(ClampClasses(classes));
}

std::span<const std::uint32_t> TChoiceOptions::Apply(std::span<const std::uint32_t> words) {
  if (!Reversed() && !InClasses()) return words;
  applied_.assign(words.begin(), words.end());
  ApplyChoiceOptions(applied_, Reversed(), Classes());
  return applied_;
}

void TChoiceOptions::FollowChoice(const void* folder, int row, const QString& name,
                                  std::span<const std::uint32_t> words) {
  if (folder == seenFolder_ && row == seenRow_) return;
  ChoiceSeen(folder, row);
  const int k = lookup_ ? lookup_(name.toStdString(), words) : 0;
  std::optional<int> next;
  if (k >= 2) {
    // From one set to the next, what goes back is still what was there before the first.
    if (!classesBeforeSet_) classesBeforeSet_ = Classes();
    next = k;
  } else if (classesBeforeSet_) {
    // The set's bands would cut a continuous map into its classes.
    next = std::exchange(classesBeforeSet_, std::nullopt);
  }
  if (!next) return;
  following_ = true;
  const auto done = qScopeGuard([this] { following_ = false; });
  SetClasses(*next);
}

void TChoiceOptions::ChoiceSeen(const void* folder, int row) {
  seenFolder_ = folder;
  seenRow_ = row;
}

void TChoiceOptions::SetClassesLookup(ClassesLookup lookup) {
  lookup_ = std::move(lookup);
}

}  // namespace tesmo
