// SPDX-License-Identifier: MIT
#include "dialog/form/PictureBox.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tesmo {

TPictureBox::TPictureBox(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPictureBox::FitPicture() {
  pictureRatio_ = std::max(1.0, devicePixelRatioF());
  ratioChangeTold_ = false;
  Picture.Reset(int(std::ceil(width() * pictureRatio_)), int(std::ceil(height() * pictureRatio_)));
}

void TPictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (std::max(1.0, devicePixelRatioF()) != pictureRatio_ && !ratioChangeTold_) {
    // Drawn scaled this once; whoever draws the picture makes it anew for this screen.
    ratioChangeTold_ = true;
    QMetaObject::invokeMethod(this, &TPictureBox::pictureRatioChanged, Qt::QueuedConnection);
  }
  if (Picture.Empty()) {
    painter.fillRect(rect(), palette().color(QPalette::Button));
    return;
  }
  // The bitmap's words are 0x00RRGGBB, the layout of QImage::Format_RGB32.
  QImage image(reinterpret_cast<const uchar*>(Picture.Data()), Picture.Width(), Picture.Height(),
               Picture.Width() * 4, QImage::Format_RGB32);
  image.setDevicePixelRatio(pictureRatio_);
  painter.drawImage(QPointF(0, 0), image);
  const QSizeF shown = image.deviceIndependentSize();
  if (shown.width() < width() || shown.height() < height()) {
    const QColor face = palette().color(QPalette::Button);
    painter.fillRect(QRectF(shown.width(), 0, width() - shown.width(), height()), face);
    painter.fillRect(QRectF(0, shown.height(), shown.width(), height() - shown.height()), face);
  }
}

void TPictureBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit resized();
}

void TPictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit doubleClicked();
  // Qt reports the second press of a quick double click only as this event; a drag that
  // starts with it must still begin with a press.
  if (OnMouseDown) OnMouseDown(event);
}

void TPictureBox::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) OnMouseDown(event);
}

void TPictureBox::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(event);
}

void TPictureBox::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseUp) OnMouseUp(event);
}

}  // namespace tesmo
