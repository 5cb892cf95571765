// SPDX-License-Identifier: MIT
#pragma once
// The layout engine's view of the form's widgets.

#include <QWidget>

#include "layout/LayoutControls.h"

namespace tesmo {

class TWidgetLayoutControls final : public ILayoutControls {
 public:
  explicit TWidgetLayoutControls(QWidget* form) : form_(form) {}

  // The footer takes the bottom of the control's room, at its own height and the control's
  // width; the layout sees the two as the one control, shown and hidden together.
  void SetFooter(QWidget* control, QWidget* footer);

  int Tag(LayoutControlRef control) const override;
  void SetTag(LayoutControlRef control, int tag) override;
  bool IsForm(LayoutControlRef control) const override { return control == form_; }
  bool Visible(LayoutControlRef control) const override;
  void SetVisible(LayoutControlRef control, bool visible) override;
  LayoutBounds Bounds(LayoutControlRef control) const override;
  void SetBounds(LayoutControlRef control, const LayoutBounds& bounds) override;
  void SetClientSize(LayoutControlRef form, int width, int height) override;
  std::vector<LayoutControlRef> Children(LayoutControlRef parent) const override;
  void RepaintNow(LayoutControlRef control) override;
  // Whether enough of the control lies inside its parent to be seen and used.
  static bool InSight(const QWidget* control);

 private:
  static QWidget* W(LayoutControlRef control) { return static_cast<QWidget*>(control); }
  QWidget* form_;
  QWidget* footed_ = nullptr;
  QWidget* footer_ = nullptr;
  int footerHeight_ = 0;
};

}  // namespace tesmo
