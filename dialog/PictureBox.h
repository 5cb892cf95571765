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

  // The picture; draw on it and call update() or repaint().
  Bitmap Picture;
  // Gives the picture the widget's size (contents cleared).
  void FitPicture();

  // OnMouseDown also receives the second press of a double click, after doubleClicked().
  std::function<void(QMouseEvent*)> OnMouseDown;
  std::function<void(QMouseEvent*)> OnMouseMove;
  std::function<void(QMouseEvent*)> OnMouseUp;

 signals:
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace tesmo
