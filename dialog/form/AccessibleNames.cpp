// SPDX-License-Identifier: MIT
#include "dialog/form/AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>

#include "dialog/form/PalForm_p.h"
#include "dialog/form/PictureBox.h"
#include "dialog/maker/StopsStrip.h"

namespace tesmo {

namespace {

// Controls whose caption and hint say too little, or say it in an identifier.
struct KnownName {
  const char* object;
  const char* name;
};
constexpr KnownName kKnownNames[] = {
    {"ToolButton2", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Confirm")},
    {"ToolButton15", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Confirm")},
    // Its caption is an exclamation; a reader says what it does.
    {"ToolButton1", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Exit")},
    {"ToolBar1", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Exit")},
    {"ToolBar2", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Confirm")},
    {"ToolBar3", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Palette list commands")},
    {"ToolBar4", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Window commands")},
    {"DefaultToolzBar", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Transforms")},
    {"ArrowDownToolButton",
     QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Move selected palettes down")},
    {"ArrowUpToolButton",
     QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Move selected palettes up")},
    {"ShiftLeftToolButton", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Rotate left")},
    {"ShiftRightToolButton", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Rotate right")},
    {"ColorFilterList1", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Visible channels")},
    {"ColorFilterList2", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Graph channels")},
    {"ColorEditList", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Edit channels")},
    {"ColorModeComboBox",
     QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Colour model of the edit channels")},
    {"Image2", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Channel graph")},
    {"ToolzOptBar", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Tool options")},
    {"TrackBar1", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Amplitude A")},
    {"TrackBar2", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Frequency w")},
    {"TrackBar3", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Phase t")},
    {"Edit1", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Amplitude A")},
    {"Edit2", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Frequency w in Pi/1000")},
    {"Edit3", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Phase t in Pi/1000")},
    {"UpDown1Up", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Increase amplitude")},
    {"UpDown1Down", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Decrease amplitude")},
    {"UpDown2Up", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Increase frequency")},
    {"UpDown2Down", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Decrease frequency")},
    {"UpDown3Up", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Increase phase")},
    {"UpDown3Down", QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Decrease phase")},
};

// Controls that show no hint, but whose caption alone says too little.
constexpr KnownName kKnownDescriptions[] = {
    {"SolidCheckBox",
     QT_TRANSLATE_NOOP("tesmo::TAccessibleNames", "Draws the channel graph with thicker lines.")},
};

// Set on every widget that is part of the dialog itself. A host's panels and tool bars live in
// the dialog's tool area too, and may carry the same object names as the dialog's controls;
// they are never named, described or given the dialog's accessible behaviour.
constexpr const char* kOwnProperty = "tesmoDialogControl";

bool IsMarkedOwn(const QObject* object) {
  return object != nullptr && object->property(kOwnProperty).toBool();
}

// A description is said as a sentence: it starts with a capital and ends with a stop.
QString Sentence(QString text) {
  text = text.trimmed();
  if (text.isEmpty()) return text;
  text[0] = text[0].toUpper();
  if (!text.endsWith(QLatin1Char('.')) && !text.endsWith(QLatin1Char('!')) &&
      !text.endsWith(QLatin1Char('?')))
    text += QLatin1Char('.');
  return text;
}

// A hint without the key that the dialog appends to it ("Cut selection (Ctrl+X)").
QString HintOf(const QWidget* control) {
  QString hint = control->toolTip();
  const auto* button = qobject_cast<const QToolButton*>(control);
  if (hint.isEmpty() && button != nullptr && button->defaultAction() != nullptr)
    hint = button->defaultAction()->toolTip();
  if (hint.endsWith(QLatin1Char(')'))) {
    const qsizetype open = hint.lastIndexOf(QStringLiteral(" ("));
    if (open > 0) hint.truncate(open);
  }
  return hint;
}

// A list's hint starts with what it is: "Palettes. Doubleclick one to select."
QString FirstSentence(const QString& text) {
  const qsizetype end = text.indexOf(QStringLiteral(". "));
  return end > 0 ? text.left(end) : text;
}

bool ShowsCaption(const QAbstractButton* button) {
  if (button->text().isEmpty()) return false;
  const auto* tool = qobject_cast<const QToolButton*>(button);
  return tool == nullptr || tool->icon().isNull() ||
         tool->toolButtonStyle() != Qt::ToolButtonIconOnly;
}

// The preview says the choice its box is captioned with, as words: "Choice: Recent\№5 copper"
// is said "Choice: Recent, copper", an unnamed one "Choice: Recent, palette 5".
class TPictureAccessible : public QAccessibleWidget {
 public:
  explicit TPictureAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Graphic) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      if (const auto* box = qobject_cast<const QGroupBox*>(widget()->parentWidget()))
        return TAccessibleNames::Spoken(box->title());
    return QAccessibleWidget::text(t);
  }
};

// The stops strip is a control the user works in, stop by stop: a reader says it as a slider
// (its description names the selected stop), never as a bare pane it may skip.
class TStopsAccessible : public QAccessibleWidget {
 public:
  explicit TStopsAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Slider) {}
  QString text(QAccessible::Text t) const override {
    const QString said = QAccessibleWidget::text(t);
    return t == QAccessible::Description ? Sentence(said) : said;
  }
};

// The confirm buttons are the dialog's default button: Enter does what they do, and a screen
// reader says so.
constexpr const char* kDefaultButtonProperty = "tesmoDefaultButton";

class TDefaultButtonAccessible : public QAccessibleWidget {
 public:
  explicit TDefaultButtonAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.defaultButton = true;
    if (const auto* b = qobject_cast<const QAbstractButton*>(widget())) s.pressed = b->isDown();
    return s;
  }
  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == pressAction() && widget()->isEnabled()) {
      if (auto* b = qobject_cast<QAbstractButton*>(widget())) b->click();
      return;
    }
    QAccessibleWidget::doAction(name);
  }
};

QAccessibleInterface* DialogAccessible(const QString& className, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(object);
  if (!IsMarkedOwn(w)) return nullptr;
  if (className == QLatin1String(TStopsStrip::staticMetaObject.className()))
    return new TStopsAccessible(w);
  if (className == QLatin1String(TPictureBox::staticMetaObject.className()))
    return new TPictureAccessible(w);
  if (className == QLatin1String("QToolButton") && w->property(kDefaultButtonProperty).toBool())
    return new TDefaultButtonAccessible(w);
  return nullptr;
}

}  // namespace

TAccessibleNames::TAccessibleNames(TPaletteFormPrivate& form) : QObject(&form.q), form_(form) {
  setObjectName(QStringLiteral("AccessibleNames"));
  static const bool installed = [] {
    QAccessible::installFactory(DialogAccessible);
    return true;
  }();
  (void)installed;
  // Made last, once every control of the dialog is there: whatever comes into the form later
  // through its tool area is the host's.
  form_.q.setProperty(kOwnProperty, true);
  for (QWidget* w : form_.q.findChildren<QWidget*>()) w->setProperty(kOwnProperty, true);
  for (QWidget* confirm :
       {static_cast<QWidget*>(form_.ui.ToolButton2), static_cast<QWidget*>(form_.ui.ToolButton15)})
    confirm->setProperty(kDefaultButtonProperty, true);
  // Qt asks for a control's accessible face as soon as the control sets a name on itself, while
  // it is made, and keeps that face: the controls this class gives a face of their own drop
  // what Qt made for them before, and get theirs when a reader next asks.
  for (QWidget* w : form_.q.findChildren<QWidget*>())
    if (qobject_cast<TStopsStrip*>(w) != nullptr || qobject_cast<TPictureBox*>(w) != nullptr ||
        w->property(kDefaultButtonProperty).toBool())
      if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(w))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  form_.q.installEventFilter(this);
  NameAll();
}

bool TAccessibleNames::IsOwn(QWidget* w) const {
  if (IsMarkedOwn(w)) return true;
  // A part a control of the dialog made later (the clear button of a field, an item's
  // editor) belongs to the dialog; a panel or tool bar given to the tool area does not, nor
  // does anything inside it.
  QWidget* parent = w->parentWidget();
  if (w->isWindow() || !IsMarkedOwn(parent) || parent == form_.q.ToolArea() ||
      parent == form_.ui.ToolzOptBar)
    return false;
  w->setProperty(kOwnProperty, true);
  return true;
}

QString TAccessibleNames::Spoken(const QString& caption) {
  // "Choice: Folder\№3 name": the folder, then the palette's name or its number in words.
  static const QRegularExpression choice(QStringLiteral("^(.*)\\\\№(\\d+)(?: (.*))?$"));
  const QRegularExpressionMatch m = choice.match(caption);
  if (!m.hasMatch()) return QString(caption).replace(QStringLiteral("№"), tr("number "));
  QString head = m.captured(1);
  head.replace(QLatin1Char('\\'), QStringLiteral(", "));
  const QString name = m.captured(3);
  return head + QStringLiteral(", ") +
         (name.isEmpty() ? tr("palette %1").arg(m.captured(2)) : name);
}

QString TAccessibleNames::NameOf(const QWidget* control) {
  const QString hint = HintOf(control);
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
    if (ShowsCaption(button)) return QString(button->text()).remove(QLatin1Char('&'));
    if (!hint.isEmpty()) return hint;
    // Buttons Qt adds inside other controls.
    if (qobject_cast<const QLineEdit*>(control->parentWidget()) != nullptr) return tr("Clear");
    if (control->objectName() == QLatin1String("qt_toolbar_ext_button")) return tr("More tools");
    return {};
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
    if (!edit->placeholderText().isEmpty()) return edit->placeholderText();
    // The field inside a spin box says what the spin box says.
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control->parentWidget());
        spin != nullptr && !spin->accessibleName().isEmpty())
      return spin->accessibleName();
  }
  return FirstSentence(hint);
}

void TAccessibleNames::NameAll() {
  for (QWidget* w : form_.q.findChildren<QWidget*>()) {
    // Parents come before their children here, so a part is seen after its control.
    if (!IsOwn(w)) continue;
    for (const KnownName& known : kKnownNames)
      if (w->objectName() == QLatin1String(known.object) && w->accessibleName().isEmpty())
        Name(w, tr(known.name));
    for (const KnownName& known : kKnownDescriptions)
      if (w->objectName() == QLatin1String(known.object) && w->accessibleDescription().isEmpty())
        Describe(w, tr(known.name));
    if (w->accessibleDescription().isEmpty()) {
      // Qt says the hint, or a field's placeholder, where no description is set: either is
      // said as a sentence. A hint that goes on from another's ("...and up") is said by the
      // control's name.
      const auto* edit = qobject_cast<QLineEdit*>(w);
      QString about = w->toolTip();
      if (about.startsWith(QStringLiteral("..."))) about = w->accessibleName();
      if (about.isEmpty() && edit != nullptr && !edit->placeholderText().isEmpty())
        about = w->accessibleName().isEmpty() ? edit->placeholderText() : w->accessibleName();
      if (!about.isEmpty()) Describe(w, Sentence(about));
    }
    const bool named = qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                       qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSlider*>(w) ||
                       qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w);
    if (!named) continue;
    if (!w->accessibleName().isEmpty()) continue;
    // A caption Qt reads itself, and that may change, is left to Qt.
    const auto* button = qobject_cast<QAbstractButton*>(w);
    if (button != nullptr && ShowsCaption(button)) continue;
    Name(w, NameOf(w));
  }
}

void TAccessibleNames::Watch(QWidget* w) {
  if (!given_.contains(w)) connect(w, &QObject::destroyed, this, [this, w] { given_.remove(w); });
}

void TAccessibleNames::Name(QWidget* w, const QString& name) {
  Watch(w);
  w->setAccessibleName(name);
  given_[w].name = name;
}

void TAccessibleNames::Describe(QWidget* w, const QString& description) {
  Watch(w);
  w->setAccessibleDescription(description);
  given_[w].description = description;
}

void TAccessibleNames::Retranslate() {
  for (auto it = given_.begin(); it != given_.end(); ++it) {
    auto* w = const_cast<QWidget*>(it.key());
    if (w->accessibleName() == it->name) w->setAccessibleName(QString());
    if (w->accessibleDescription() == it->description) w->setAccessibleDescription(QString());
  }
  given_.clear();
  NameAll();
}

bool TAccessibleNames::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &form_.q && event->type() == QEvent::Show) NameAll();
  return false;
}

}  // namespace tesmo
