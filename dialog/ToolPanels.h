#pragma once
// The two built-in tool panels: direct edit (Panel2) and bands (Panel3), with their
// controls at their design places. Their work is wired by the tools themselves.

#include <QFont>
#include <QWidget>

namespace tesmo {

// The small font of the form's boxes and panels: a point smaller than `base`, never below
// kSmallestPointSize.
inline constexpr double kSmallestPointSize = 7.0;
QFont SmallFont(const QFont& base);

// Gives a widget (and its children) the small font of the application's font, and keeps it
// so when the application's font changes.
void UseSmallFont(QWidget* widget);

QWidget* CreateDirectEditPanel(QWidget* parent);
QWidget* CreateBandsPanel(QWidget* parent);

}  // namespace tesmo
