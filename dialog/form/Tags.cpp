// SPDX-License-Identifier: MIT
#include "dialog/form/Tags.h"

#include <QObject>
#include <QVariant>

namespace tesmo {

namespace {
constexpr const char* kTagProperty = "tesmoTag";
}

int TagOf(const QObject* control) {
  return control == nullptr ? 0 : control->property(kTagProperty).toInt();
}

void SetTag(QObject* control, int tag) {
  if (control != nullptr) control->setProperty(kTagProperty, tag);
}

}  // namespace tesmo
