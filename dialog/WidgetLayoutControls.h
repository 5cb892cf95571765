#pragma once
// The layout engine's view of the form's widgets.

#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

#include "layout/LayoutControls.h"

namespace tesmo {

class TWidgetLayoutControls final : public ILayoutControls {
 public:
  explicit TWidgetLayoutControls(QWidget* form) : form_(form) {}

  // The layout hands `control` a room instead of placing it: `place` puts the control (and
  // whatever shares the room with it) inside, and `room` tells the room it last got, which is
  // what the layout reads back as the control's bounds.
  void SetPlacer(QWidget* control, std::function<QRect()> room,
                 std::function<void(const QRect&)> place);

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

 private:
  static QWidget* W(LayoutControlRef control) { return static_cast<QWidget*>(control); }
  struct Placer {
    QWidget* control;
    std::function<QRect()> room;
    std::function<void(const QRect&)> place;
  };
  const Placer* PlacerOf(const QWidget* control) const;

  QWidget* form_;
  std::vector<Placer> placers_;
};

}  // namespace tesmo
