#include "dialog/PictureBox.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace tesmo {

TPictureBox::TPictureBox(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPictureBox::FitPicture() {
  Picture.Reset(width(), height());
}

void TPictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (Picture.Empty()) {
    painter.fillRect(rect(), palette().color(QPalette::Button));
    return;
  }
  // The bitmap's words are 0x00RRGGBB, the layout of QImage::Format_RGB32.
  const QImage image(reinterpret_cast<const uchar*>(Picture.Data()), Picture.Width(),
                     Picture.Height(), Picture.Width() * 4, QImage::Format_RGB32);
  painter.drawImage(QPoint(0, 0), image);
  if (Picture.Width() < width() || Picture.Height() < height()) {
    painter.fillRect(QRect(Picture.Width(), 0, width() - Picture.Width(), height()),
                     palette().color(QPalette::Button));
    painter.fillRect(QRect(0, Picture.Height(), Picture.Width(), height() - Picture.Height()),
                     palette().color(QPalette::Button));
  }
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
