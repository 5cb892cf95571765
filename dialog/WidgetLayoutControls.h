#pragma once
// The layout engine's view of the form's widgets.

#include <QWidget>

#include "layout/LayoutControls.h"

namespace tesmo {

class TWidgetLayoutControls final : public ILayoutControls {
 public:
  explicit TWidgetLayoutControls(QWidget* form) : form_(form) {}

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
};

}  // namespace tesmo
