// SPDX-License-Identifier: MIT
#pragma once
// A palette for the transform tests: distinct bytes in every position and a top byte on every
// word, so a word from the wrong index, a channel from the wrong word, a byte in the wrong
// place or a top byte that survives shows up.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tesmo::testing {

inline std::vector<std::uint32_t> SamplePalette(std::size_t n) {
  std::vector<std::uint32_t> p(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto b = static_cast<std::uint32_t>(i);
    p[i] = (0xA1u + b) % 256 << 24 | (0x10u + 3 * b) % 256 << 16 | (0x80u + 5 * b) % 256 << 8 |
           (0xF0u + 7 * b) % 256;
  }
  return p;
}

}  // namespace tesmo::testing
