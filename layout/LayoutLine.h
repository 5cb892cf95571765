// SPDX-License-Identifier: MIT
#pragma once
// One stored statement of a layout script, "[level] T<tag>.<letter> <op> <source>".

#include <cstdint>

namespace tesmo {

enum class LayoutOp : std::uint8_t {
  Assign = 0,    // =
  Add = 1,       // +=
  Subtract = 2,  // -=
};

// Source property of a statement whose source is a constant rather than a slot of an entry.
inline constexpr std::uint8_t kConstantSource = 6;

struct TLayoutLine {
  std::int32_t targetTag = 0;  // 0 in the end line and for a constant written as the target
  std::uint8_t targetProperty = 0;
  LayoutOp op = LayoutOp::Assign;
  std::uint8_t sourceProperty = 0;  // a slot, or kConstantSource
  std::int32_t source = 0;          // the source tag, or the constant
  std::int32_t level = 0;

  friend bool operator==(const TLayoutLine&, const TLayoutLine&) = default;
};

}  // namespace tesmo
