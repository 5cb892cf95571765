// SPDX-License-Identifier: MIT
#include "dialog/toolz/ToolArea.h"

#include <QChildEvent>
#include <QVBoxLayout>

namespace tesmo {

TToolzReBar::TToolzReBar(QWidget* parent) : QFrame(parent) {
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(2);
  layout_->addStretch(1);
}

int TToolzReBar::BandCount() const {
  return layout_->count() - 1;
}

void TToolzReBar::childEvent(QChildEvent* event) {
  QFrame::childEvent(event);
  if (event->type() != QEvent::ChildAdded || !event->child()->isWidgetType()) return;
  auto* band = static_cast<QWidget*>(event->child());
  if (layout_->indexOf(band) >= 0) return;
  // New bands go below the existing ones, above the stretch that keeps them at the top.
  layout_->insertWidget(layout_->count() - 1, band);
  band->show();
}

}  // namespace tesmo
