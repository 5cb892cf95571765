// SPDX-License-Identifier: MIT
#pragma once
// Reading UTF-8 one character at a time, for the places that clean or escape text that may
// hold any bytes (names files, file names, exports).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tesmo {

struct Utf8Char {
  std::size_t length = 0;  // bytes of the sequence; 0 when text[i] does not start a valid one
  std::uint32_t codePoint = 0;
};

// The character whose sequence starts at text[i] (i < text.size()). Overlong forms,
// surrogates, code points past U+10FFFF and sequences cut short are not valid.
constexpr Utf8Char DecodeUtf8At(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t b0 = byte(i);
  if (b0 < 0x80) return {1, b0};
  std::size_t n = 0;
  std::uint32_t cp = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
    cp = b0 & 0x1Fu;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    cp = b0 & 0x0Fu;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    cp = b0 & 0x07u;
  } else {
    return {};
  }
  if (text.size() - i < n) return {};
  for (std::size_t k = 1; k < n; ++k) {
    const std::uint8_t b = byte(i + k);
    if ((b & 0xC0u) != 0x80u) return {};
    cp = (cp << 6) | (b & 0x3Fu);
  }
  const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
  return {n, cp};
}

}  // namespace tesmo
