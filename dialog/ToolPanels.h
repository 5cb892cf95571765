#pragma once
// The two built-in tool panels: direct edit (Panel2) and bands (Panel3), with their
// controls at their design places. Their work is wired by the tools themselves.

#include <QWidget>

namespace tesmo {

QWidget* CreateDirectEditPanel(QWidget* parent);
QWidget* CreateBandsPanel(QWidget* parent);

}  // namespace tesmo
