// SPDX-License-Identifier: MIT
#pragma once
// Readable failure messages for the layout records.

#include <ostream>

#include "layout/LayoutLine.h"
#include "layout/LayoutTable.h"

namespace tesmo {

// The int casts make slots and operator print as numbers; a byte-sized slot would otherwise come
// out as a character.
inline void PrintTo(const TLayoutLine& l, std::ostream* os) {
  *os << "{tag " << l.targetTag << " slot " << int(l.targetProperty) << " op " << int(l.op)
      << " source slot " << int(l.sourceProperty) << " source " << l.source << " level " << l.level
      << "}";
}

// The control reference is left out, so entries that differ only there print alike.
inline void PrintTo(const TLayoutEntry& e, std::ostream* os) {
  *os << "{tag " << e.tag << " v " << e.visible << " x " << e.x << " y " << e.y << " w " << e.w
      << " h " << e.h << "}";
}

}  // namespace tesmo
