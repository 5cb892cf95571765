#include "dialog/WidgetLayoutControls.h"

#include <algorithm>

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

LayoutBounds TWidgetLayoutControls::Bounds(LayoutControlRef control) const {
  const QWidget* w = W(control);
  const QRect r = w == form_ ? w->frameGeometry() : w->geometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

void TWidgetLayoutControls::SetBounds(LayoutControlRef control, const LayoutBounds& b) {
  W(control)->setGeometry(b.left, b.top, std::max(b.width, 0), std::max(b.height, 0));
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
