// SPDX-License-Identifier: MIT
#pragma once
// Executing one stored statement against a layout table.

#include "layout/LayoutLine.h"
#include "layout/LayoutTable.h"

namespace tesmo {

// Applies `line` to `table`. A statement whose target or source tag no entry carries is
// skipped, and one with target tag 0 (a constant written as the target, or the end line) never
// changes anything. "+=" and "-=" wrap around in 32 bits.
void ExecuteLayoutLine(const TLayoutLine& line, TLayoutTable& table);

}  // namespace tesmo
