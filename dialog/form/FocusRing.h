// SPDX-License-Identifier: MIT
#pragma once
// A ring around the control of a window that has the keyboard focus. Styles mark focus very
// differently, some hardly at all (a flat tool button changes a few pixels of its border);
// the ring makes it plain on every control, in the palette's highlight colour.

#include <QPointer>
#include <QWidget>
#include <vector>

namespace tesmo {

class TFocusRing : public QWidget {
  Q_OBJECT

 public:
  // Follows the focus among the controls of `window` for as long as the window lives.
  explicit TFocusRing(QWidget* window);
  ~TFocusRing() override;

  // The control the ring stands around, or null while it is hidden.
  QWidget* Target() const { return target_; }
  // Pixels between a control and its ring, and the ring's thickness.
  static constexpr int kGap = 1;
  static constexpr int kThickness = 2;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Follow(QWidget* focused);
  void Place();
  void Unwatch();

  QWidget* window_;
  QPointer<QWidget> target_;
  // The target and its parents below the window: a move of any of them moves the target.
  std::vector<QPointer<QWidget>> watched_;
};

}  // namespace tesmo
