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
#include <QStyle>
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

// The room the tool options box gives a panel, in design units: the box is 343 wide at 138
// in the form, the panel 6 from either side of it, and 70 high.
constexpr int kRoomHeight = 70;
int RoomWidth(const TDesignScale& d) {
  // The box's edges are scaled on their own, so its room may come out a pixel or two
  // narrower than 331 scaled.
  return d.Rect(138, 0, 343, 0).width() - 2 * d(6);
}

// Places in a room `width` wide: heights as the font makes them, positions and lengths across
// spread as much wider as the room is than the design's.
class Places {
 public:
  Places(const TDesignScale& d, int width)
      : d_(d),
        across_(d.Factor() * std::max(1.0, double(width) / std::max(1, RoomWidth(d)))),
        width_(width) {}
  int X(int x) const { return across_(x); }
  int Y(int y) const { return d_(y); }
  // A length as designed, not spread: what a control needs across for itself.
  int Length(int x, int w) const { return d_.Rect(x, 0, w, 0).width(); }
  QRect Rect(int x, int y, int w, int h) const {
    const QRect a = across_.Rect(x, 0, w, 0);
    const QRect b = d_.Rect(0, y, 0, h);
    return {a.x(), b.y(), a.width(), b.height()};
  }
  // A control as large as its text at its design place.
  template <class W>
  W* At(W* w, int x, int y) const {
    w->adjustSize();
    w->move(X(x), Y(y));
    return w;
  }
  // Ends a control at the right and bottom edges of the room, where it would go past.
  template <class W>
  W* InRoom(W* w) const {
    if (w->x() + w->width() > width_) w->resize(std::max(0, width_ - w->x()), w->height());
    if (w->y() + w->height() > Y(kRoomHeight)) w->move(w->x(), Y(kRoomHeight) - w->height());
    return w;
  }

 private:
  TDesignScale d_;
  TDesignScale across_;
  int width_;
};

// What a control's caption needs across, or 0 when it has none to show (a word-wrapped label
// is judged by its height).
int CaptionWidth(const QWidget* w) {
  const QFontMetrics m(w->font());
  const QStyle* style = w->style();
  // A push button's caption keeps a little room from its frame.
  constexpr int kButtonPad = 4;
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    if (label->wordWrap() || label->text().isEmpty()) return 0;
    return m.horizontalAdvance(label->text()) + 2 * label->margin() + 2 * label->frameWidth();
  }
  if (const auto* check = qobject_cast<const QCheckBox*>(w))
    return m.horizontalAdvance(check->text()) + style->pixelMetric(QStyle::PM_IndicatorWidth) +
           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
  if (const auto* radio = qobject_cast<const QRadioButton*>(w))
    return m.horizontalAdvance(radio->text()) +
           style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
           style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
  if (const auto* button = qobject_cast<const QPushButton*>(w))
    return m.horizontalAdvance(QString(button->text()).remove(QLatin1Char('&'))) + kButtonPad;
  if (const auto* box = qobject_cast<const QGroupBox*>(w))
    return std::max(box->minimumSizeHint().width(), m.horizontalAdvance(box->title()) + 8);
  return 0;
}

// Buttons of a tool panel never act on the Enter key of the dialog.
QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  b->setDefault(false);
  b->hide();
  return b;
}

QLabel* Text(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

// The texts of a panel's controls, by object name; the panel places them anew for each.
struct Caption {
  const char* object;
  const char* text;
};

constexpr Caption kDirectEditCaptions[] = {
    {"RadioGroup1", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "Use")},
    {"RadioGroup1Points", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "Points")},
    {"RadioGroup1Lines", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "Lines")},
    {"PPUndoButton", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "Undo")},
    {"StaticText2",
     QT_TRANSLATE_NOOP("tesmo::TToolPanel", "You can paint on palette graph using mouse.")},
};

constexpr Caption kBandsCaptions[] = {
    {"Label3", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "c' = c + Asin(wx+t)")},
    {"BandsActiveCheckBox", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "Active")},
    {"Label7", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "255 pixels")},
    {"Label6", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "0")},
    {"Label5", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "A=")},
    {"Label4", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "@w=")},
    {"Label10", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "0")},
    {"Label9", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "2Pi")},
    {"Label8", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "@t=")},
    {"Label11", QT_TRANSLATE_NOOP("tesmo::TToolPanel", "@=Pi/1000")},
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
QLineEdit* SpinEdit(QWidget* parent, const char* editName, const char* upDownName, int max,
                    int step, QWidget*& upDownOut) {
  auto* edit = new QLineEdit(QStringLiteral("0"), parent);
  edit->setObjectName(QString::fromLatin1(editName));
  edit->setFrame(false);
  auto* upDown = new QWidget(parent);
  upDown->setObjectName(QString::fromLatin1(upDownName));
  upDownOut = upDown;
  for (int i = 0; i < 2; ++i) {
    auto* b = new QToolButton(upDown);
    b->setObjectName(QString::fromLatin1(upDownName) +
                     (i == 0 ? QStringLiteral("Up") : QStringLiteral("Down")));
    b->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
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

// The field `w` design units wide (17 high) at `at` in pixels, its spin buttons right of it.
void PlaceSpinEdit(const TDesignScale& d, QLineEdit* edit, QWidget* upDown, QPoint at, int w) {
  const QRect r = d.Rect(0, 0, w, 17);
  edit->setGeometry(at.x(), at.y(), r.width(), r.height());
  upDown->setGeometry(edit->geometry().right() + 1, edit->y(), d(12), edit->height());
  const int half = upDown->height() / 2;
  const auto buttons = upDown->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
  for (qsizetype i = 0; i < buttons.size(); ++i)
    buttons[i]->setGeometry(0, int(i) * half, upDown->width(),
                            i == 0 ? half : upDown->height() - half);
}

QSlider* Track(QWidget* parent, const char* name, Qt::Orientation o, int max,
               QSlider::TickPosition ticks) {
  auto* track = new QSlider(o, parent);
  track->setObjectName(QString::fromLatin1(name));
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
  Rearrange();
}

void TToolPanel::SetArrange(std::function<void(int width)> arrange, int width, int height) {
  arrange_ = std::move(arrange);
  designWidth_ = width;
  roomHeight_ = height;
  Rearrange();
}

void TToolPanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange && retranslate_) {
    retranslate_();
    Rearrange();
  } else if (event->type() == QEvent::FontChange) {
    Rearrange();
  }
}

void TToolPanel::Rearrange() {
  if (!arrange_) return;
  // The least width, from the design's on, at which every text stands whole: tried in steps
  // of a fortieth of the design's, up to three times it, where a text would still not fit.
  const int step = std::max(1, designWidth_ / 40);
  int needed = designWidth_;
  for (; needed < 3 * designWidth_; needed += step) {
    arrange_(needed);
    if (Fits(needed)) break;
  }
  if (needed != neededWidth_) {
    neededWidth_ = needed;
    updateGeometry();
  }
  ArrangeAt(width());
}

QSize TToolPanel::minimumSizeHint() const {
  return {neededWidth_, roomHeight_};
}

bool TToolPanel::Fits(int width) const {
  // The buttons that come and go count as well.
  const QRect room(0, 0, width, roomHeight_);
  const auto controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (qsizetype i = 0; i < controls.size(); ++i) {
    const QWidget* a = controls[i];
    if (!room.contains(a->geometry()) || CaptionWidth(a) > a->width()) return false;
    if (const auto* label = qobject_cast<const QLabel*>(a);
        label != nullptr && label->wordWrap() &&
        label->heightForWidth(label->width()) > a->height())
      return false;
    for (qsizetype j = i + 1; j < controls.size(); ++j)
      if (a->geometry().intersects(controls[j]->geometry())) return false;
  }
  return true;
}

void TToolPanel::ArrangeAt(int width) {
  arrange_(width);
  places_.clear();
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    places_.emplace_back(w, w->geometry());
  Place();
}

void TToolPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (arrange_) ArrangeAt(width());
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
  auto* group = new QGroupBox(caption("RadioGroup1"), panel);
  group->setObjectName(QStringLiteral("RadioGroup1"));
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
  PPUndoButton = Button(panel, "PPUndoButton", caption("PPUndoButton"));
  StaticText2 = Text(panel, "StaticText2", caption("StaticText2"));
  StaticText2->setWordWrap(true);
  StaticText2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  panel->SetRetranslate([ui = *this] { ui.Retranslate(); });
  panel->SetArrange([ui = *this, d](int width) { ui.Arrange(d, width); }, RoomWidth(d),
                    d(kRoomHeight));
}

void Ui::TDirectEditPanel::Arrange(const TDesignScale& d, int width) const {
  const Places at(d, width);
  // Below the tool options box's caption, which is as tall as the font makes it.
  QRect group = at.Rect(0, 4, 107, 47);
  group.setWidth(std::max(group.width(), CaptionWidth(RadioGroup1)));
  RadioGroup1->setGeometry(group);
  // At the right, with room for the seconds its countdown adds to the caption.
  const QFontMetrics m(PPUndoButton->font());
  const int undo =
      std::max(at.Rect(240, 4, 75, 25).width(),
               CaptionWidth(PPUndoButton) + m.horizontalAdvance(QStringLiteral(" [8]")));
  const QRect designed = at.Rect(240, 4, 75, 25);
  PPUndoButton->setGeometry(std::min(designed.x(), width - undo), designed.y(), undo,
                            designed.height());
  // Under the modes on one line where it fits there; beside them, under the undo button, on
  // as many lines as it takes where it does not.
  const QRect line = at.Rect(0, 54, 260, 17);
  const int oneLine = m.horizontalAdvance(StaticText2->text());
  if (oneLine <= width) {
    StaticText2->setGeometry(line.x(), line.y(), std::min(width, std::max(line.width(), oneLine)),
                             line.height());
    at.InRoom(StaticText2);
  } else {
    const int left = RadioGroup1->geometry().right() + 1 + d(6);
    const int top = PPUndoButton->geometry().bottom() + 1 + d(2);
    StaticText2->setGeometry(left, top, std::max(0, width - left),
                             std::max(0, at.Y(kRoomHeight) - top));
  }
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
  auto* panel = new TToolPanel(parent);
  Panel3 = panel;
  const auto caption = [](const char* object) { return CaptionOf(kBandsCaptions, object); };
  panel->setObjectName(QStringLiteral("Panel3"));
  UseSmallFont(panel);
  panel->resize(d(337), d(75));
  // Made in the order they stand in, left to right and top to bottom, as before.
  Label3 = Text(panel, "Label3", caption("Label3"));
  BandsActiveCheckBox = new QCheckBox(caption("BandsActiveCheckBox"), panel);
  BandsActiveCheckBox->setObjectName(QStringLiteral("BandsActiveCheckBox"));
  // Position 0 ("255 pixels") is at the top.
  TrackBar1 =
      Track(panel, "TrackBar1", Qt::Vertical, kBandsAmplitudeBarMax, QSlider::TicksBothSides);
  TrackBar1->setInvertedAppearance(true);
  Label7 = Text(panel, "Label7", caption("Label7"));
  Label7->setWordWrap(true);
  Label6 = Text(panel, "Label6", caption("Label6"));
  Edit1 =
      SpinEdit(panel, "Edit1", "UpDown1", kBandsAmplitudeSpinMax, kBandsAmplitudeSpinStep, UpDown1);
  Label5 = Text(panel, "Label5", caption("Label5"));
  TrackBar2 = Track(panel, "TrackBar2", Qt::Horizontal, kBandsFrequencyBarMax, QSlider::TicksBelow);
  Edit2 = SpinEdit(panel, "Edit2", "UpDown2", kBandsFrequencySpinMax, kBandsAngleSpinStep, UpDown2);
  Label4 = Text(panel, "Label4", caption("Label4"));
  TrackBar3 = Track(panel, "TrackBar3", Qt::Horizontal, kBandsPhaseBarMax, QSlider::TicksAbove);
  Label10 = Text(panel, "Label10", caption("Label10"));
  Label9 = Text(panel, "Label9", caption("Label9"));
  Label8 = Text(panel, "Label8", caption("Label8"));
  Edit3 = SpinEdit(panel, "Edit3", "UpDown3", kBandsPhaseSpinMax, kBandsAngleSpinStep, UpDown3);
  Label11 = Text(panel, "Label11", caption("Label11"));
  Button1 = Button(panel, "Button1", caption("Button1"));
  Button2 = Button(panel, "Button2", caption("Button2"));
  panel->SetRetranslate([ui = *this] { ui.Retranslate(); });
  panel->SetArrange([ui = *this, d](int width) { ui.Arrange(d, width); }, RoomWidth(d),
                    d(kRoomHeight));
}

void Ui::TBandsPanel::Arrange(const TDesignScale& d, int width) const {
  // The design places these controls for a font of 8 points at 96 dpi, where several of them
  // touch or overlap. Those that would cover one another here are moved a few pixels or made
  // a little smaller; the texts beside an edit field or a track bar are placed against it in
  // whatever size the font gives them, so they never run into it.
  const Places at(d, width);
  // The right column ends at the room's right edge, whatever its width (the box's room may
  // come out a pixel or two narrower than designed), its controls as wide as their captions.
  const auto atRight = [&](QWidget* w, int x, int y, int wide, int high) {
    QRect r = at.Rect(x, y, wide, high);
    r.setWidth(std::max(at.Length(x, wide), CaptionWidth(w)));
    r.moveRight(width - 1);
    w->setGeometry(r);
    return w;
  };
  QLabel* formula = at.At(Label3, 2, 4);
  // Right of "255 pixels", level with it.
  QWidget* active = atRight(BandsActiveCheckBox, 276, 6, 55, 17);
  // The room's height, top to bottom: past its edges the panel would cut off the handle at
  // either end.
  QSlider* amplitude = TrackBar1;
  amplitude->setGeometry(at.Rect(186, 0, 37, kRoomHeight));
  // Between the amplitude bar and "Active", on two lines when one is too narrow.
  QLabel* top = Label7;
  const int topX = at.X(224);
  const int topWidth = std::max(0, active->x() - 2 - topX);
  top->setGeometry(topX, at.Y(6), topWidth, top->heightForWidth(topWidth));
  at.At(Label6, 224, 56);
  // Below "Active" instead of over it, as tall as the edit fields, so both end above
  // "@=Pi/1000"; as wide as the wider caption of the two.
  QWidget* confirm = atRight(Button1, 284, 23, 47, 17);
  QWidget* cancel = atRight(Button2, 284, 40, 47, 17);
  const int buttons = std::max(confirm->width(), cancel->width());
  for (QWidget* b : {confirm, cancel})
    b->setGeometry(width - buttons, b->y(), buttons, b->height());
  // "A=" right of the amplitude bar, its field after it; the field moves left towards the
  // text and then gives up width to the buttons, down to what its largest number needs.
  QLabel* amplitudeText = at.At(Label5, 224, 34);
  const int field = at.Length(242, 29);
  const int fieldEnd = width - buttons - 1 - d(12);
  const int edit1X = std::max(amplitude->geometry().right() + 2 + amplitudeText->width(),
                              std::min(at.X(242), fieldEnd - field));
  const QFontMetrics digits(Edit1->font());
  const int least = digits.horizontalAdvance(QString::number(kBandsAmplitudeSpinMax)) + 4;
  PlaceSpinEdit(d, Edit1, UpDown1, {edit1X, at.Y(32)}, 29);
  Edit1->resize(std::max(least, std::min(field, fieldEnd - edit1X)), Edit1->height());
  UpDown1->move(Edit1->geometry().right() + 1, UpDown1->y());
  LeftOf(amplitudeText, Edit1);
  // Its ticks end above "@w=" and its right end before TrackBar3; it begins at the panel's
  // left edge, so its handle shows whole at position 0.
  TrackBar2->setGeometry(at.Rect(0, 20, 120, 32));
  // "@w=" from the panel's left edge at the latest, its field after it.
  QLabel* frequencyText = at.At(Label4, 13, 54);
  PlaceSpinEdit(d, Edit2, UpDown2, {std::max(at.X(40), frequencyText->width() + 1), at.Y(52)}, 33);
  LeftOf(frequencyText, Edit2);
  // Ends before TrackBar1; "2Pi" moves with its right end.
  QSlider* phase = TrackBar3;
  phase->setGeometry(at.Rect(120, 38, 66, 31));
  Above(at.At(Label10, 130, 26), phase);
  QLabel* twoPi = Above(at.At(Label9, 170, 26), phase);
  twoPi->move(std::min(twoPi->x(), amplitude->x() - 1 - twoPi->width()), twoPi->y());
  // "@t=" and its field follow the formula on its line.
  QLabel* phaseText = at.At(Label8, 111, 6);
  const int edit3X =
      std::max(at.X(134), formula->x() + formula->width() + 2 + phaseText->width() + 1);
  PlaceSpinEdit(d, Edit3, UpDown3, {edit3X, at.Y(4)}, 33);
  LeftOf(phaseText, Edit3);
  // The unit of the angles, after the amplitude bar's "0", ending at the room's edge at the
  // latest.
  QLabel* unit = at.At(Label11, 240, 58);
  unit->move(
      std::max(Label6->geometry().right() + 1 + d(2), std::min(unit->x(), width - unit->width())),
      unit->y());
  at.InRoom(unit);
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
