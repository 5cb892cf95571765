#pragma once
// The two built-in tool panels: direct edit (Panel2) and bands (Panel3), with their
// controls at their design places. Their work is wired by the tools themselves.

#include <QWidget>

namespace tesmo {

// The form's boxes and panels stand where a small dialog font puts their titles and
// controls; this gives a widget (and its children) that font.
void UseSmallFont(QWidget* widget);

QWidget* CreateDirectEditPanel(QWidget* parent);
QWidget* CreateBandsPanel(QWidget* parent);

}  // namespace tesmo
