#pragma once
// Pictures of the form's buttons, drawn in code.

#include <QIcon>

namespace tesmo {

enum class ButtonPicture { Confirm, Exit, Save };

QIcon ButtonIcon(ButtonPicture picture);

}  // namespace tesmo
