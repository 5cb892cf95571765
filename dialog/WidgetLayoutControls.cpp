#include "dialog/WidgetLayoutControls.h"

#include <algorithm>
#include <utility>

#include "dialog/Tags.h"

namespace tesmo {

int TWidgetLayoutControls::Tag(LayoutControlRef control) const {
  return TagOf(W(control));
}

void TWidgetLayoutControls::SetTag(LayoutControlRef control, int tag) {
  tesmo::SetTag(W(control), tag);
}

bool TWidgetLayoutControls::Visible(LayoutControlRef control) const {
  // The control's own flag: children of a form not shown yet still count as visible.
  return !W(control)->isHidden();
}

void TWidgetLayoutControls::SetVisible(LayoutControlRef control, bool visible) {
  W(control)->setVisible(visible);
}

void TWidgetLayoutControls::SetPlacer(QWidget* control, std::function<QRect()> room,
                                      std::function<void(const QRect&)> place) {
  placers_.push_back({control, std::move(room), std::move(place)});
}

const TWidgetLayoutControls::Placer* TWidgetLayoutControls::PlacerOf(const QWidget* control) const {
  for (const Placer& p : placers_)
    if (p.control == control) return &p;
  return nullptr;
}

LayoutBounds TWidgetLayoutControls::Bounds(LayoutControlRef control) const {
  const QWidget* w = W(control);
  const Placer* placer = PlacerOf(w);
  const QRect r = placer != nullptr ? placer->room()
                  : w == form_      ? w->frameGeometry()
                                    : w->geometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

void TWidgetLayoutControls::SetBounds(LayoutControlRef control, const LayoutBounds& b) {
  const QRect r(b.left, b.top, std::max(b.width, 0), std::max(b.height, 0));
  if (const Placer* placer = PlacerOf(W(control)))
    placer->place(r);
  else
    W(control)->setGeometry(r);
}

void TWidgetLayoutControls::SetClientSize(LayoutControlRef form, int width, int height) {
  W(form)->resize(std::max(width, 1), std::max(height, 1));
}

std::vector<LayoutControlRef> TWidgetLayoutControls::Children(LayoutControlRef parent) const {
  std::vector<LayoutControlRef> children;
  for (QObject* child : W(parent)->children())
    if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
      children.push_back(child);
  return children;
}

void TWidgetLayoutControls::RepaintNow(LayoutControlRef control) {
  QWidget* w = W(control);
  if (w->isVisible()) w->repaint();
}

}  // namespace tesmo
