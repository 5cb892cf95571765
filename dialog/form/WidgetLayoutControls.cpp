// SPDX-License-Identifier: MIT
#include "dialog/form/WidgetLayoutControls.h"

#include <algorithm>

#include "dialog/form/Tags.h"

namespace tesmo {

void TWidgetLayoutControls::SetFooter(QWidget* control, QWidget* footer) {
  footed_ = control;
  footer_ = footer;
  footerHeight_ = footer != nullptr ? footer->height() : 0;
}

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

namespace {
// Fewer pixels than this in sight, across or down, and a control is out of the window.
constexpr int kLeastInSight = 8;
}  // namespace

bool TWidgetLayoutControls::InSight(const QWidget* control) {
  const QWidget* parent = control->parentWidget();
  if (parent == nullptr) return true;
  const QRect seen = control->geometry().intersected(parent->rect());
  return seen.width() >= kLeastInSight && seen.height() >= kLeastInSight;
}

void TWidgetLayoutControls::SetVisible(LayoutControlRef control, bool visible) {
  // A control the layout parks outside the window (the tool area of the compact window) is
  // hidden as well, so that neither Tab nor a screen reader finds it there.
  W(control)->setVisible(visible && InSight(W(control)));
  if (control == footed_ && footer_ != nullptr) footer_->setVisible(!W(control)->isHidden());
}

LayoutBounds TWidgetLayoutControls::Bounds(LayoutControlRef control) const {
  const QWidget* w = W(control);
  const QRect r = w == form_ ? w->frameGeometry() : w->geometry();
  const int footer = w == footed_ ? footerHeight_ : 0;
  return {r.x(), r.y(), r.width(), r.height() + footer};
}

void TWidgetLayoutControls::SetBounds(LayoutControlRef control, const LayoutBounds& b) {
  const int width = std::max(b.width, 0);
  int height = std::max(b.height, 0);
  if (control == footed_ && footer_ != nullptr) {
    const int footer = std::min(footerHeight_, height);
    height -= footer;
    footer_->setGeometry(b.left, b.top + height, width, footer);
  }
  W(control)->setGeometry(b.left, b.top, width, height);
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
  if (w == footed_ && footer_ != nullptr && footer_->isVisible()) footer_->repaint();
}

}  // namespace tesmo
