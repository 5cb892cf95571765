// SPDX-License-Identifier: MIT
#pragma once
// A surface that shows a 32-bit bitmap one to one, like a picture painted as a control's
// background. Mouse events are offered to whoever installs handlers (the editing tools).

#include <QFrame>
#include <functional>

#include "palette/Bitmap.h"

namespace tesmo {

class TPictureBox : public QWidget {
  Q_OBJECT

 public:
  explicit TPictureBox(QWidget* parent = nullptr);

  // The picture; draw on it and call update() or repaint(). It has a pixel of its own for
  // every device pixel of the widget, so on a dense screen it is larger than the widget.
  Bitmap Picture;
  // Gives the picture the widget's size in device pixels (contents cleared).
  void FitPicture();
  // Device pixels per widget pixel that the picture was made for.
  double PictureRatio() const { return pictureRatio_; }

  // OnMouseDown also receives the second press of a double click, after doubleClicked().
  std::function<void(QMouseEvent*)> OnMouseDown;
  std::function<void(QMouseEvent*)> OnMouseMove;
  std::function<void(QMouseEvent*)> OnMouseUp;

 signals:
  void doubleClicked();
  // The widget now stands on a screen of another density than its picture was made for.
  void pictureRatioChanged();
  // The widget took another size; its picture still has the old one.
  void resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  double pictureRatio_ = 1.0;
  bool ratioChangeTold_ = false;
};

}  // namespace tesmo
