// SPDX-License-Identifier: MIT
#include "dialog/form/FocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace tesmo {

TFocusRing::TFocusRing(QWidget* window) : QWidget(window), window_(window) {
  setObjectName(QStringLiteral("FocusRing"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  hide();
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
}

TFocusRing::~TFocusRing() {
  Unwatch();
}

void TFocusRing::Follow(QWidget* focused) {
  Unwatch();
  target_ = nullptr;
  // A window that is not shown, or is being taken down, has no focus to show.
  if (focused == nullptr || focused == window_ || focused->window() != window_ ||
      !window_->isVisible()) {
    hide();
    return;
  }
  target_ = focused;
  for (QWidget* w = focused; w != nullptr && w != window_; w = w->parentWidget()) {
    w->installEventFilter(this);
    watched_.emplace_back(w);
  }
  Place();
}

void TFocusRing::Unwatch() {
  for (const QPointer<QWidget>& w : watched_)
    if (w != nullptr) w->removeEventFilter(this);
  watched_.clear();
}

void TFocusRing::Place() {
  if (target_ == nullptr || !target_->isVisibleTo(window_)) {
    hide();
    return;
  }
  const int out = kGap + kThickness;
  setGeometry(
      QRect(target_->mapTo(window_, QPoint(0, 0)), target_->size()).adjusted(-out, -out, out, out));
  raise();
  show();
  update();
}

bool TFocusRing::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
      if (watched == target_ && event->type() == QEvent::ParentChange) {
        Follow(target_);  // the chain of parents to watch is another now
      } else {
        Place();
      }
      break;
    default:
      break;
  }
  return false;
}

void TFocusRing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QPen pen(palette().color(QPalette::Highlight), kThickness);
  pen.setJoinStyle(Qt::MiterJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  const qreal half = kThickness / 2.0;
  p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}

}  // namespace tesmo
