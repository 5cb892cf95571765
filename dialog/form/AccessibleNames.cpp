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
#include <QStringList>
#include <QToolButton>

#include "dialog/form/PalForm_p.h"
#include "dialog/form/PictureBox.h"

namespace tesmo {

namespace {

// Controls whose caption and hint say too little, or say it in an identifier.
struct KnownName {
  const char* object;
  const char* name;
};
constexpr KnownName kKnownNames[] = {
    {"ToolButton2", "Confirm"},
    {"ToolButton15", "Confirm"},
    {"ArrowDownToolButton", "Move selected palettes down"},
    {"ArrowUpToolButton", "Move selected palettes up"},
    {"ShiftLeftToolButton", "Rotate left"},
    {"ShiftRightToolButton", "Rotate right"},
    {"ColorFilterList1", "Visible channels"},
    {"ColorFilterList2", "Graph channels"},
    {"ColorEditList", "Edit channels"},
    {"ColorModeComboBox", "Colour model of the edit channels"},
    {"Image2", "Channel graph"},
    {"ToolzOptBar", "Tool options"},
    {"TrackBar1", "Amplitude A"},
    {"TrackBar2", "Frequency w"},
    {"TrackBar3", "Phase t"},
    {"Edit1", "Amplitude A"},
    {"Edit2", "Frequency w in Pi/1000"},
    {"Edit3", "Phase t in Pi/1000"},
    {"UpDown1Up", "Increase amplitude"},
    {"UpDown1Down", "Decrease amplitude"},
    {"UpDown2Up", "Increase frequency"},
    {"UpDown2Down", "Decrease frequency"},
    {"UpDown3Up", "Increase phase"},
    {"UpDown3Down", "Decrease phase"},
};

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

// The preview says the choice its box is captioned with; the graph says what it is.
class TPictureAccessible : public QAccessibleWidget {
 public:
  explicit TPictureAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Graphic) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      if (const auto* box = qobject_cast<const QGroupBox*>(widget()->parentWidget()))
        return box->title();
    return QAccessibleWidget::text(t);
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
  for (QWidget* confirm :
       {static_cast<QWidget*>(form_.ui.ToolButton2), static_cast<QWidget*>(form_.ui.ToolButton15)})
    confirm->setProperty(kDefaultButtonProperty, true);
  form_.q.installEventFilter(this);
  NameAll();
}

QString TAccessibleNames::NameOf(const QWidget* control) {
  const QString hint = HintOf(control);
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
    if (ShowsCaption(button)) return QString(button->text()).remove(QLatin1Char('&'));
    if (!hint.isEmpty()) return hint;
    // Buttons Qt adds inside other controls.
    if (qobject_cast<const QLineEdit*>(control->parentWidget()) != nullptr)
      return QStringLiteral("Clear");
    if (control->objectName() == QLatin1String("qt_toolbar_ext_button"))
      return QStringLiteral("More tools");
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
  for (const KnownName& known : kKnownNames)
    if (auto* w = form_.q.findChild<QWidget*>(QLatin1String(known.object));
        w != nullptr && w->accessibleName().isEmpty())
      w->setAccessibleName(QString::fromUtf8(known.name));
  for (QWidget* w : form_.q.findChildren<QWidget*>()) {
    const bool named = qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                       qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSlider*>(w) ||
                       qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w);
    if (!named || !w->accessibleName().isEmpty()) continue;
    // A caption Qt reads itself, and that may change, is left to Qt.
    const auto* button = qobject_cast<QAbstractButton*>(w);
    if (button != nullptr && ShowsCaption(button)) continue;
    w->setAccessibleName(NameOf(w));
    if (w->accessibleDescription().isEmpty() && !w->toolTip().isEmpty())
      w->setAccessibleDescription(w->toolTip());
  }
}

bool TAccessibleNames::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &form_.q && event->type() == QEvent::Show) NameAll();
  return false;
}

}  // namespace tesmo
