// SPDX-License-Identifier: MIT
#pragma once
// Pictures of the form's buttons, drawn in code.

#include <QIcon>

namespace tesmo {

enum class ButtonPicture { Confirm, Exit, Save };

QIcon ButtonIcon(ButtonPicture picture);

// A small picture made of a short symbol on a tinted square, for the tool buttons.
QIcon GlyphIcon(const QString& glyph, const QColor& tint);

// "Copy data as...": lines of text between braces on the copy button's tinted square.
QIcon CopyDataIcon();

}  // namespace tesmo
