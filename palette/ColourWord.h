// SPDX-License-Identifier: MIT
#pragma once
// Colour words: 32-bit little-endian values laid out like a 32-bit bitmap pixel,
// 0x00RRGGBB (blue in byte 0, green in byte 1, red in byte 2, byte 3 reserved).

#include <cstdint>

namespace tesmo {

using TColourWord = std::uint32_t;

inline constexpr TColourWord kRgbMask = 0x00FFFFFFu;
inline constexpr TColourWord kRedMask = 0x00FF0000u;
inline constexpr TColourWord kGreenMask = 0x0000FF00u;
inline constexpr TColourWord kBlueMask = 0x000000FFu;

// Longest palette the system handles, in colour words.
inline constexpr int kMaxPaletteSize = 65535;

constexpr TColourWord MakeColourWord(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return (TColourWord{red} << 16) | (TColourWord{green} << 8) | TColourWord{blue};
}
constexpr std::uint8_t RedOf(TColourWord w) {
  return static_cast<std::uint8_t>(w >> 16);
}
constexpr std::uint8_t GreenOf(TColourWord w) {
  return static_cast<std::uint8_t>(w >> 8);
}
constexpr std::uint8_t BlueOf(TColourWord w) {
  return static_cast<std::uint8_t>(w);
}

// Converts between colour words and platform colour values (red in the low byte).
// Exchanges bytes 0 and 2 and clears byte 3, so applying it twice only clears byte 3.
constexpr TColourWord SwapRedBlue(TColourWord w) {
  return ((w & 0xFFu) << 16) | (w & 0xFF00u) | ((w >> 16) & 0xFFu);
}

}  // namespace tesmo
