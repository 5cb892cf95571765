// SPDX-License-Identifier: MIT
#include "dialog/toolz/ToolPanels.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

#include "tools/Bands.h"

namespace tesmo {

namespace {

// Controls at their design places, made as much larger as the font asks for.
template <class W>
W* At(const TDesignScale& d, W* w, const char* name, int x, int y, int width = -1,
      int height = -1) {
  w->setObjectName(QString::fromLatin1(name));
  if (width < 0) {
    w->adjustSize();
    w->move(d(x), d(y));
  } else {
    w->setGeometry(d.Rect(x, y, width, height));
  }
  return w;
}

// The room the tool options box gives a panel, in design units: the box is 343 wide at 138
// in the form, the panel 6 from either side of it, and 70 high.
constexpr int kRoomHeight = 70;
int RoomWidth(const TDesignScale& d) {
  // The box's edges are scaled on their own, so its room may come out a pixel or two
  // narrower than 331 scaled.
  return d.Rect(138, 0, 343, 0).width() - 2 * d(6);
}

// Ends a control at the right and bottom edges of the panel's room, where it would go past.
template <class W>
W* InRoom(const TDesignScale& d, W* w) {
  const int right = RoomWidth(d);
  if (w->x() + w->width() > right) w->resize(right - w->x(), w->height());
  if (w->y() + w->height() > d(kRoomHeight)) w->move(w->x(), d(kRoomHeight) - w->height());
  return w;
}

// Buttons of a tool panel never act on the Enter key of the dialog.
QPushButton* Button(const TDesignScale& d, QWidget* parent, const char* name, const QString& text,
                    int x, int y, int w, int h) {
  auto* b = At(d, new QPushButton(text, parent), name, x, y, w, h);
  b->setAutoDefault(false);
  b->setDefault(false);
  b->hide();
  return b;
}

QLabel* Text(const TDesignScale& d, QWidget* parent, const char* name, const QString& text, int x,
             int y) {
  return At(d, new QLabel(text, parent), name, x, y);
}

// The texts of a panel's controls, by object name. A label sized to its text is sized again
// when the text changes, keeping its right edge when it names the field right of it.
struct Caption {
  const char* object;
  const char* text;
  enum Fit { Kept, FromLeft, FromRight } fit = Kept;
};

constexpr Caption kDirectEditCaptions[] = {
    {"RadioGroup1", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "Use")},
    {"RadioGroup1Points", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "Points")},
    {"RadioGroup1Lines", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "Lines")},
    {"PPUndoButton", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "Undo")},
    {"StaticText2",
     QT_TRANSLATE_NOOP("tesmo::TToolPanel", "You can paint on palette graph using mouse."),
     Caption::FromLeft},
};

constexpr Caption kBandsCaptions[] = {
    {"Label3", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "c' = c + Asin(wx+t)"), Caption::FromLeft},
    {"BandsActiveCheckBox", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "Active")},
    {"Label7", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "255 pixels")},
    {"Label6", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "0"), Caption::FromLeft},
    {"Label5", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "A="), Caption::FromRight},
    {"Label4", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "@w="), Caption::FromRight},
    {"Label10", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "0"), Caption::FromLeft},
    {"Label9", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "2Pi"), Caption::FromRight},
    {"Label8", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "@t="), Caption::FromRight},
    {"Label11", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "@=Pi/1000"), Caption::FromLeft},
    {"Button1", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "Confirm")},
    {"Button2", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "Cancel")},
};

template <std::size_t N>
QString CaptionOf(const Caption (&table)[N], const char* object) {
  for (const Caption& c : table)
    if (std::strcmp(c.object, object) == 0) return TToolPanel::tr(c.text);
  return {};
}

template <std::size_t N>
void SetCaptions(QWidget* panel, const Caption (&table)[N]) {
  for (const Caption& c : table) {
    QWidget* w = panel->findChild<QWidget*>(QString::fromLatin1(c.object));
    if (w == nullptr) continue;
    const QString text = TToolPanel::tr(c.text);
    if (auto* box = qobject_cast<QGroupBox*>(w)) {
      box->setTitle(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      label->setText(text);
      if (label->wordWrap()) {
        label->resize(label->width(),
                      std::max(label->height(), label->heightForWidth(label->width())));
      } else if (c.fit != Caption::Kept) {
        const int right = label->geometry().right();
        label->adjustSize();
        if (c.fit == Caption::FromRight) label->move(right + 1 - label->width(), label->y());
      }
    }
  }
}

// A text that names the field right of it ends a pixel before the field.
QLabel* LeftOf(QLabel* label, const QWidget* field) {
  label->move(field->x() - 1 - label->width(), label->y());
  return label;
}

// A text over a track bar ends where the bar begins.
QLabel* Above(QLabel* label, const QWidget* bar) {
  label->move(label->x(), std::min(label->y(), bar->y() - label->height()));
  return label;
}

// A borderless edit field with spin buttons beside it. The edit may hold any text (the bands
// tool replaces what is not a number); the buttons step the number it holds within its range.
// `at` is in pixels, the width in design units.
QLineEdit* SpinEdit(const TDesignScale& d, QWidget* parent, const char* editName,
                    const char* upDownName, QPoint at, int w, int max, int step,
                    QWidget*& upDownOut) {
  auto* edit = new QLineEdit(QStringLiteral("0"), parent);
  edit->setObjectName(QString::fromLatin1(editName));
  const QRect r = d.Rect(0, 0, w, 17);
  edit->setGeometry(at.x(), at.y(), r.width(), r.height());
  edit->setFrame(false);
  auto* upDown = new QWidget(parent);
  upDown->setObjectName(QString::fromLatin1(upDownName));
  upDownOut = upDown;
  upDown->setGeometry(edit->geometry().right() + 1, edit->y(), d(12), edit->height());
  const int half = upDown->height() / 2;
  for (int i = 0; i < 2; ++i) {
    auto* b = new QToolButton(upDown);
    b->setObjectName(QString::fromLatin1(upDownName) +
                     (i == 0 ? QStringLiteral("Up") : QStringLiteral("Down")));
    b->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
    b->setGeometry(0, i * half, upDown->width(), i == 0 ? half : upDown->height() - half);
    b->setAutoRepeat(true);
    // A click moves the focus into the panel first, so the tool takes its base copy.
    b->setFocusPolicy(Qt::StrongFocus);
    const int delta = i == 0 ? step : -step;
    QObject::connect(b, &QToolButton::clicked, edit, [edit, delta, max] {
      const int value = ParseBandsInteger(edit->text().toStdString()).value_or(0);
      edit->setText(QString::number(SpinButtonStep(value, delta, 0, max)));
    });
  }
  return edit;
}

QSlider* Track(const TDesignScale& d, QWidget* parent, const char* name, Qt::Orientation o, int x,
               int y, int w, int h, int max, QSlider::TickPosition ticks) {
  auto* track = At(d, new QSlider(o, parent), name, x, y, w, h);
  track->setRange(0, max);
  track->setTickInterval(1);
  track->setTickPosition(ticks);
  // The wheel, too, brings the focus into the panel before it changes anything.
  track->setFocusPolicy(Qt::WheelFocus);
  return track;
}

}  // namespace

double DesignScale(const QFont& app) {
  // The design font, in the family and unit of the font in use.
  QFont design = app;
  if (app.pointSizeF() > 0)
    design.setPointSizeF(9);
  else
    design.setPixelSize(12);
  const QString sample = QStringLiteral("You can paint on palette graph using mouse.");
  double scale = 1.0;
  // The boxes' small font grows a little faster than the application's.
  for (const auto& [now, then] :
       {std::pair{app, design}, std::pair{SmallFont(app), SmallFont(design)}}) {
    const QFontMetricsF n(now);
    const QFontMetricsF t(then);
    scale = std::max({scale, n.height() / t.height(),
                      n.horizontalAdvance(sample) / t.horizontalAdvance(sample)});
  }
  return scale;
}

int TDesignScale::operator()(int length) const {
  return static_cast<int>(std::lround(length * scale_));
}

QRect TDesignScale::Rect(int x, int y, int width, int height) const {
  const int left = (*this)(x);
  const int top = (*this)(y);
  return {left, top, (*this)(x + width) - left, (*this)(y + height) - top};
}

QFont SmallFont(const QFont& base) {
  QFont font = base;
  if (base.pointSizeF() > 0) {
    font.setPointSizeF(std::max(kSmallestPointSize, base.pointSizeF() - 1));
  } else {
    // A font set in pixels: a point is 4/3 of a pixel at the usual 96 dots per inch.
    font.setPixelSize(std::max(base.pixelSize() - 1, int(kSmallestPointSize * 4 / 3 + 0.5)));
  }
  return font;
}

namespace {

// Gives a widget the small font again when the application's font changes, which Qt would
// otherwise leave at the size worked out from the old one.
class SmallFontKeeper : public QObject {
 public:
  explicit SmallFontKeeper(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ApplicationFontChange && watched == parent())
      static_cast<QWidget*>(watched)->setFont(SmallFont(QApplication::font()));
    return false;
  }
};

}  // namespace

void UseSmallFont(QWidget* widget) {
  widget->setFont(SmallFont(QApplication::font()));
  if (widget->findChild<SmallFontKeeper*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
    new SmallFontKeeper(widget);
}

TToolPanel::TToolPanel(QWidget* parent) : QWidget(parent) {}

void TToolPanel::SetRetranslate(std::function<void()> retranslate) {
  retranslate_ = std::move(retranslate);
  if (retranslate_) retranslate_();
}

void TToolPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && retranslate_) {
    retranslate_();
    // New texts may have made labels wider or moved them across; their rows stay.
    for (auto& [w, place] : places_) {
      place.setLeft(w->x());
      place.setWidth(w->width());
    }
  }
  QWidget::changeEvent(event);
}

void TToolPanel::KeepPlaces(int height) {
  roomHeight_ = height;
  places_.clear();
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    places_.emplace_back(w, w->geometry());
  Place();
}

void TToolPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Place();
}

void TToolPanel::Place() {
  const int missing = std::max(0, roomHeight_ - height());
  for (const auto& [w, place] : places_) {
    QRect r = place;
    if (r.top() >= missing) {
      r.translate(0, -missing);
    } else {
      r.setBottom(r.bottom() - missing);
      r.setTop(0);
    }
    w->setGeometry(r);
  }
}

void Ui::TDirectEditPanel::setupUi(QWidget* parent, const TDesignScale& d) {
  auto* panel = new TToolPanel(parent);
  Panel2 = panel;
  panel->setObjectName(QStringLiteral("Panel2"));
  UseSmallFont(panel);
  panel->resize(d(339), d(71));
  const auto caption = [](const char* object) { return CaptionOf(kDirectEditCaptions, object); };
  // Below the tool options box's caption, which is as tall as the font makes it.
  auto* group = At(d, new QGroupBox(caption("RadioGroup1"), panel), "RadioGroup1", 0, 4, 107, 47);
  RadioGroup1 = group;
  auto* layout = new QVBoxLayout(group);
  layout->setContentsMargins(6, 2, 6, 2);
  layout->setSpacing(0);
  for (const char* name : {"RadioGroup1Points", "RadioGroup1Lines"}) {
    auto* radio = new QRadioButton(caption(name), group);
    radio->setObjectName(QString::fromLatin1(name));
    layout->addWidget(radio);
    (name == std::string_view("RadioGroup1Points") ? RadioGroup1Points : RadioGroup1Lines) = radio;
  }
  PPUndoButton = Button(d, panel, "PPUndoButton", caption("PPUndoButton"), 240, 4, 75, 25);
  StaticText2 =
      InRoom(d, At(d, new QLabel(caption("StaticText2"), panel), "StaticText2", 0, 54, 260, 17));
  panel->SetRetranslate([ui = *this] { ui.Retranslate(); });
  panel->KeepPlaces(d(kRoomHeight));
}

void Ui::TDirectEditPanel::Retranslate() const {
  // While it shows, the undo button's caption is the countdown's.
  const bool counting = !PPUndoButton->isHidden();
  const QString undo = PPUndoButton->text();
  SetCaptions(Panel2, kDirectEditCaptions);
  if (counting) PPUndoButton->setText(undo);
}

QWidget* CreateDirectEditPanel(QWidget* parent, TDesignScale d) {
  Ui::TDirectEditPanel ui;
  ui.setupUi(parent, d);
  return ui.Panel2;
}

void Ui::TBandsPanel::setupUi(QWidget* parent, const TDesignScale& d) {
  // The design places these controls for a font of 8 points at 96 dpi, where several of them
  // touch or overlap. Those that would cover one another here are moved a few pixels or made
  // a little smaller; the texts beside an edit field or a track bar are placed against it in
  // whatever size the font gives them, so they never run into it.
  auto* panel = new TToolPanel(parent);
  Panel3 = panel;
  const auto caption = [](const char* object) { return CaptionOf(kBandsCaptions, object); };
  panel->setObjectName(QStringLiteral("Panel3"));
  UseSmallFont(panel);
  panel->resize(d(337), d(75));
  // Where the box's room comes out narrower than designed, the right column moves left by
  // the difference and the field of "A=" gives it up.
  const int slack = std::max(0, d(331) - RoomWidth(d));
  const auto toLeft = [slack](auto* w) {
    w->move(w->x() - slack, w->y());
    return w;
  };
  QLabel* formula = Label3 = Text(d, panel, "Label3", caption("Label3"), 2, 4);
  // Right of "255 pixels", level with it, as wide as the panel lets it be.
  auto* active = InRoom(d, toLeft(At(d, new QCheckBox(caption("BandsActiveCheckBox"), panel),
                                     "BandsActiveCheckBox", 276, 6, 55, 17)));
  BandsActiveCheckBox = active;
  // Position 0 ("255 pixels") is at the top. The room's height, top to bottom: past its edges
  // the panel would cut off the handle at either end.
  QSlider* amplitude = Track(d, panel, "TrackBar1", Qt::Vertical, 186, 0, 37, kRoomHeight,
                             kBandsAmplitudeBarMax, QSlider::TicksBothSides);
  amplitude->setInvertedAppearance(true);
  TrackBar1 = amplitude;
  // Between the amplitude bar and "Active", on two lines when one is too narrow.
  QLabel* top = Label7 = Text(d, panel, "Label7", caption("Label7"), 224, 6);
  top->setWordWrap(true);
  const int topWidth = active->x() - 2 - top->x();
  top->setGeometry(top->x(), top->y(), topWidth, top->heightForWidth(topWidth));
  Label6 = Text(d, panel, "Label6", caption("Label6"), 224, 56);
  QLineEdit* edit1 = SpinEdit(d, panel, "Edit1", "UpDown1", {d(242), d(32)}, 29,
                              kBandsAmplitudeSpinMax, kBandsAmplitudeSpinStep, UpDown1);
  edit1->resize(edit1->width() - slack, edit1->height());
  toLeft(UpDown1);
  Label5 = LeftOf(Text(d, panel, "Label5", caption("Label5"), 224, 34), edit1);
  Edit1 = edit1;
  // Its ticks end above "@w=" and its right end before TrackBar3; it begins at the panel's
  // left edge, so its handle shows whole at position 0.
  TrackBar2 = Track(d, panel, "TrackBar2", Qt::Horizontal, 0, 20, 120, 32, kBandsFrequencyBarMax,
                    QSlider::TicksBelow);
  QLineEdit* edit2 = SpinEdit(d, panel, "Edit2", "UpDown2", {d(40), d(52)}, 33,
                              kBandsFrequencySpinMax, kBandsAngleSpinStep, UpDown2);
  Label4 = LeftOf(Text(d, panel, "Label4", caption("Label4"), 13, 54), edit2);
  Edit2 = edit2;
  // Ends before TrackBar1; "2Pi" moves with its right end.
  QSlider* phase = Track(d, panel, "TrackBar3", Qt::Horizontal, 120, 38, 66, 31, kBandsPhaseBarMax,
                         QSlider::TicksAbove);
  TrackBar3 = phase;
  Label10 = Above(Text(d, panel, "Label10", caption("Label10"), 130, 26), phase);
  QLabel* twoPi = Label9 = Above(Text(d, panel, "Label9", caption("Label9"), 170, 26), phase);
  twoPi->move(std::min(twoPi->x(), amplitude->x() - 1 - twoPi->width()), twoPi->y());
  // "@t=" and its field follow the formula on its line.
  QLabel* phaseText = Label8 = Text(d, panel, "Label8", caption("Label8"), 111, 6);
  const int edit3X = std::max(d(134), formula->x() + formula->width() + 2 + phaseText->width() + 1);
  QLineEdit* edit3 = SpinEdit(d, panel, "Edit3", "UpDown3", {edit3X, d(4)}, 33, kBandsPhaseSpinMax,
                              kBandsAngleSpinStep, UpDown3);
  LeftOf(phaseText, edit3);
  Edit3 = edit3;
  Label11 = InRoom(d, Text(d, panel, "Label11", caption("Label11"), 240, 58));
  // Below "Active" instead of over it, as tall as the edit fields, so both end above
  // "@=Pi/1000"; from the spin buttons of "A=" to the panel's edge, wide enough for their
  // captions.
  Button1 = InRoom(d, toLeft(Button(d, panel, "Button1", caption("Button1"), 284, 23, 47, 17)));
  Button2 = InRoom(d, toLeft(Button(d, panel, "Button2", caption("Button2"), 284, 40, 47, 17)));
  panel->SetRetranslate([ui = *this] { ui.Retranslate(); });
  panel->KeepPlaces(d(kRoomHeight));
}

void Ui::TBandsPanel::Retranslate() const {
  SetCaptions(Panel3, kBandsCaptions);
}

QWidget* CreateBandsPanel(QWidget* parent, TDesignScale d) {
  Ui::TBandsPanel ui;
  ui.setupUi(parent, d);
  return ui.Panel3;
}

}  // namespace tesmo
