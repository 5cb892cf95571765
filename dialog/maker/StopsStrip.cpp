// SPDX-License-Identifier: MIT
#include "dialog/maker/StopsStrip.h"

#include <QColorDialog>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>

#include "palette/PaletteBuffers.h"

namespace tesmo {

namespace {

// Room beside the strip so the handles at 0 and 1 show whole, the handles' row under it,
// and how far above or below the strip a dragged handle goes before it is taken off.
constexpr int kSide = 6;
constexpr int kHandleHeight = 11;
constexpr int kHandleWidth = 9;
constexpr int kTearOff = 24;
// The steps of the arrow keys: plain, with Shift, with Ctrl.
constexpr double kStep = 0.01;
constexpr double kBigStep = 0.1;
constexpr double kFineStep = 0.001;

QString Hex(std::uint32_t colour) {
  return QStringLiteral("#%1").arg(colour & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

}  // namespace

TStopsStrip::TStopsStrip(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MakerStopsStrip"));
  setFocusPolicy(Qt::StrongFocus);
  setMinimumHeight(22);
  stops_ = {{0, 0x000000}, {1, 0xFFFFFF}};
  Retranslate();
}

void TStopsStrip::Retranslate() {
  setAccessibleName(tr("Colour stops"));
  Describe();
}

void TStopsStrip::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) Retranslate();
}

void TStopsStrip::SetStops(std::vector<ColourStop> stops, int selected) {
  if (stops.size() < 2) return;
  stops_ = std::move(stops);
  selected_ = std::clamp(selected, 0, static_cast<int>(stops_.size()) - 1);
  dragging_ = -1;
  Describe();
  update();
}

void TStopsStrip::Select(int index) {
  if (index < 0 || index >= static_cast<int>(stops_.size()) || index == selected_) return;
  selected_ = index;
  Describe();
  update();
  emit SelectionChanged(selected_);
}

void TStopsStrip::SetPreview(std::span<const std::uint32_t> words) {
  preview_.assign(words.begin(), words.end());
  update();
}

std::uint32_t TStopsStrip::ColourAt(double position) const {
  if (preview_.empty()) return stops_[std::size_t(selected_)].colour;
  const auto last = static_cast<double>(preview_.size() - 1);
  return preview_[static_cast<std::size_t>(std::lround(position * last))] & 0xFFFFFFu;
}

void TStopsStrip::Edited(bool finished) {
  Describe();
  update();
  emit StopsEdited(finished);
}

void TStopsStrip::AddStopAt(double position) {
  position = std::clamp(position, 0.0, 1.0);
  // After every stop at or before the place, so a click on a hard edge adds to its right.
  const auto at = std::upper_bound(stops_.begin(), stops_.end(), position,
                                   [](double p, const ColourStop& s) { return p < s.position; });
  const ColourStop stop{position, ColourAt(position)};
  const auto added = stops_.insert(at, stop);
  selected_ = static_cast<int>(added - stops_.begin());
  emit SelectionChanged(selected_);
  Edited(true);
}

void TStopsStrip::MoveSelected(double position) {
  const auto i = std::size_t(selected_);
  // A stop never passes its neighbours; meeting one makes a hard edge.
  const double low = i > 0 ? stops_[i - 1].position : 0.0;
  const double high = i + 1 < stops_.size() ? stops_[i + 1].position : 1.0;
  const double p = std::clamp(position, low, high);
  if (p == stops_[i].position) return;
  stops_[i].position = p;
  Edited(true);
}

void TStopsStrip::SetSelectedColour(std::uint32_t colour) {
  colour &= 0xFFFFFFu;
  if (stops_[std::size_t(selected_)].colour == colour) return;
  stops_[std::size_t(selected_)].colour = colour;
  Edited(true);
}

void TStopsStrip::DeleteSelected() {
  if (stops_.size() <= 2) return;
  stops_.erase(stops_.begin() + selected_);
  selected_ = std::min(selected_, static_cast<int>(stops_.size()) - 1);
  emit SelectionChanged(selected_);
  Edited(true);
}

bool TStopsStrip::SelectedIsHardEdge() const {
  const auto i = std::size_t(selected_);
  return (i > 0 && stops_[i - 1].position == stops_[i].position) ||
         (i + 1 < stops_.size() && stops_[i + 1].position == stops_[i].position);
}

void TStopsStrip::ToggleHardEdge() {
  const auto i = std::size_t(selected_);
  if (SelectedIsHardEdge()) {
    // Joined again: the partner goes, the selected stop stays.
    const bool right = i + 1 < stops_.size() && stops_[i + 1].position == stops_[i].position;
    if (stops_.size() <= 2) return;
    stops_.erase(stops_.begin() + static_cast<std::ptrdiff_t>(right ? i + 1 : i - 1));
    if (!right) --selected_;
  } else {
    // Split: the new stop on the right starts with the same colour, so nothing shows until
    // one side gets another colour; it is selected for that.
    stops_.insert(stops_.begin() + static_cast<std::ptrdiff_t>(i + 1), stops_[i]);
    ++selected_;
  }
  emit SelectionChanged(selected_);
  Edited(true);
}

void TStopsStrip::PickColour() {
  if (colourDialog_ != nullptr) {
    colourDialog_->raise();
    return;
  }
  auto* dialog = new QColorDialog(this);
  dialog->setObjectName(QStringLiteral("MakerColourDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(tr("Stop colour"));
  const int index = selected_;
  dialog->setCurrentColor(QColor::fromRgb(stops_[std::size_t(index)].colour));
  connect(dialog, &QColorDialog::colorSelected, this, [this, index](const QColor& colour) {
    if (index >= static_cast<int>(stops_.size())) return;
    Select(index);
    SetSelectedColour(colour.rgb() & 0xFFFFFFu);
  });
  colourDialog_ = dialog;
  dialog->open();
}

int TStopsStrip::XOf(double position) const {
  const int room = std::max(1, width() - 2 * kSide - 1);
  return kSide + static_cast<int>(std::lround(position * room));
}

double TStopsStrip::PositionAt(int x) const {
  const int room = std::max(1, width() - 2 * kSide - 1);
  return std::clamp(double(x - kSide) / room, 0.0, 1.0);
}

QRect TStopsStrip::HandleRect(int index) const {
  const auto i = std::size_t(index);
  int x = XOf(stops_[i].position);
  // The two stops of a hard edge stand apart, each on its own side.
  if (i > 0 && stops_[i - 1].position == stops_[i].position) x += kHandleWidth / 2;
  if (i + 1 < stops_.size() && stops_[i + 1].position == stops_[i].position) x -= kHandleWidth / 2;
  return {x - kHandleWidth / 2, height() - kHandleHeight, kHandleWidth, kHandleHeight};
}

int TStopsStrip::HandleAt(QPoint at) const {
  int best = -1;
  int bestDistance = kHandleWidth;
  for (int i = 0; i < static_cast<int>(stops_.size()); ++i) {
    const QRect r = HandleRect(i);
    if (at.y() < r.top() - 2) continue;
    const int distance = std::abs(at.x() - r.center().x());
    if (distance < bestDistance || (distance == bestDistance && i == selected_)) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

void TStopsStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect strip(kSide, 0, std::max(1, width() - 2 * kSide), height() - kHandleHeight - 1);
  if (!preview_.empty() && strip.width() > 0) {
    QImage row(strip.width(), 1, QImage::Format_RGB32);
    ResamplePalette(preview_, std::span(reinterpret_cast<std::uint32_t*>(row.bits()),
                                        std::size_t(strip.width())));
    p.drawImage(strip, row);
  }
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(strip.adjusted(0, 0, -1, -1));
  for (int i = 0; i < static_cast<int>(stops_.size()); ++i) {
    if (i == dragging_ && dragOff_) continue;
    const QRect r = HandleRect(i);
    const bool selected = i == selected_;
    p.fillRect(r, QColor::fromRgb(stops_[std::size_t(i)].colour));
    p.setPen(QPen(selected ? palette().color(QPalette::Highlight) : palette().color(QPalette::Text),
                  selected ? 2 : 1));
    p.drawRect(selected ? r.adjusted(0, 0, -1, -1) : r.adjusted(0, 0, -1, -1));
    // A tick from the handle up to its place on the strip.
    const int x = XOf(stops_[std::size_t(i)].position);
    p.drawLine(x, r.top() - 1, x, strip.bottom() - 2);
    if (selected && hasFocus()) {
      p.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
      p.drawRect(r.adjusted(-2, -2, 1, 1));
    }
  }
}

void TStopsStrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  setFocus(Qt::MouseFocusReason);
  const QPoint at = event->position().toPoint();
  const int handle = HandleAt(at);
  if (handle >= 0) {
    Select(handle);
  } else {
    AddStopAt(PositionAt(at.x()));
  }
  dragging_ = selected_;
  dragOff_ = false;
  dragMoved_ = false;
}

void TStopsStrip::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_ < 0 || !(event->buttons() & Qt::LeftButton)) return;
  const QPoint at = event->position().toPoint();
  const bool off = (at.y() < -kTearOff || at.y() > height() + kTearOff) && stops_.size() > 2;
  if (off != dragOff_) {
    dragOff_ = off;
    update();
  }
  if (off) return;
  const auto i = std::size_t(selected_);
  const double low = i > 0 ? stops_[i - 1].position : 0.0;
  const double high = i + 1 < stops_.size() ? stops_[i + 1].position : 1.0;
  const double p = std::clamp(PositionAt(at.x()), low, high);
  if (p == stops_[i].position) return;
  stops_[i].position = p;
  dragMoved_ = true;
  Edited(false);
}

void TStopsStrip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || dragging_ < 0) return;
  dragging_ = -1;
  if (dragOff_) {
    dragOff_ = false;
    DeleteSelected();
  } else if (dragMoved_) {
    Edited(true);
  }
  dragMoved_ = false;
}

void TStopsStrip::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (HandleAt(event->position().toPoint()) >= 0) PickColour();
}

void TStopsStrip::keyPressEvent(QKeyEvent* event) {
  ++byKey_;
  const auto done = qScopeGuard([this] { --byKey_; });
  const auto mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
  const double step = mods == Qt::ShiftModifier     ? kBigStep
                      : mods == Qt::ControlModifier ? kFineStep
                                                    : kStep;
  const double at = stops_[std::size_t(selected_)].position;
  switch (event->key()) {
    case Qt::Key_Left:
      MoveSelected(at - step);
      return;
    case Qt::Key_Right:
      MoveSelected(at + step);
      return;
    case Qt::Key_Home:
      MoveSelected(0);
      return;
    case Qt::Key_End:
      MoveSelected(1);
      return;
    case Qt::Key_Up:
      Select(selected_ - 1);
      return;
    case Qt::Key_Down:
      Select(selected_ + 1);
      return;
    case Qt::Key_Insert:
    case Qt::Key_Plus: {
      const auto i = std::size_t(selected_);
      const double other = i + 1 < stops_.size() ? stops_[i + 1].position : stops_[i - 1].position;
      AddStopAt((at + other) / 2);
      return;
    }
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
      DeleteSelected();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        PickColour();
        return;
      }
      break;
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

void TStopsStrip::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() == QContextMenuEvent::Mouse) {
    const int handle = HandleAt(event->pos());
    if (handle < 0) return;
    Select(handle);
  }
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("MakerStopMenu"));
  QAction* colour = menu.addAction(tr("Colour..."));
  colour->setObjectName(QStringLiteral("MakerStopColour"));
  QAction* edge = menu.addAction(tr("Hard edge"));
  edge->setObjectName(QStringLiteral("MakerStopHardEdge"));
  edge->setCheckable(true);
  edge->setChecked(SelectedIsHardEdge());
  QAction* remove = menu.addAction(tr("Delete"));
  remove->setObjectName(QStringLiteral("MakerStopDelete"));
  remove->setEnabled(stops_.size() > 2);
  connect(colour, &QAction::triggered, this, &TStopsStrip::PickColour);
  connect(edge, &QAction::triggered, this, &TStopsStrip::ToggleHardEdge);
  connect(remove, &QAction::triggered, this, &TStopsStrip::DeleteSelected);
  const QPoint at = event->reason() == QContextMenuEvent::Mouse
                        ? event->globalPos()
                        : mapToGlobal(HandleRect(selected_).center());
  menu.exec(at);
}

void TStopsStrip::Describe() {
  const ColourStop& s = stops_[std::size_t(selected_)];
  const QString text = tr("Stop %1 of %2 at %3%, %4%5")
                           .arg(selected_ + 1)
                           .arg(stops_.size())
                           .arg(s.position * 100, 0, 'f', 1)
                           .arg(Hex(s.colour))
                           .arg(SelectedIsHardEdge() ? tr(", hard edge") : QString());
  setAccessibleDescription(text);
  setToolTip(text + tr("\nClick to add a stop, drag to move, drag off or Delete to remove, "
                       "double click or Enter for its colour"));
}

}  // namespace tesmo
