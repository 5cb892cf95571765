// SPDX-License-Identifier: MIT
#include "layout/LayoutInterpreter.h"

#include <cstdint>

namespace tesmo {

void ExecuteLayoutLine(const TLayoutLine& line, TLayoutTable& table) {
  // Tag 0 is refused before the lookup: a script may have written 0 into an entry's tag, and a
  // constant target must still change nothing.
  if (line.targetTag == 0) return;
  const int target = FindEntry(table, line.targetTag);
  if (target == 0) return;

  std::int32_t value = line.source;
  if (line.sourceProperty != kConstantSource) {
    const int source = FindEntry(table, line.source);
    if (source == 0) return;
    value = table.Entry(source).Slot(line.sourceProperty);
  }

  std::int32_t& slot = table.Entry(target).Slot(line.targetProperty);
  // Unsigned arithmetic gives the two's-complement wrap-around without signed overflow.
  const auto current = static_cast<std::uint32_t>(slot);
  const auto operand = static_cast<std::uint32_t>(value);
  switch (line.op) {
    case LayoutOp::Assign:
      slot = value;
      break;
    case LayoutOp::Add:
      slot = static_cast<std::int32_t>(current + operand);
      break;
    case LayoutOp::Subtract:
      slot = static_cast<std::int32_t>(current - operand);
      break;
  }
}

}  // namespace tesmo
