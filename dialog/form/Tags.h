// SPDX-License-Identifier: MIT
#pragma once
// Controls that take part in the form's layout carry a positive tag; this is the one place
// that stores and reads it.

class QObject;

namespace tesmo {

int TagOf(const QObject* control);
void SetTag(QObject* control, int tag);

}  // namespace tesmo
