// SPDX-License-Identifier: MIT
#pragma once
// Byte-level pieces of the BMP layout shared by the reader and the writer. All BMP fields
// are little-endian whatever the host, so they are assembled byte by byte.

#include <cstddef>
#include <cstdint>

namespace tesmo::bmp {

inline constexpr std::size_t kFileHeaderSize = 14;
inline constexpr std::uint32_t kCoreHeaderSize = 12;  // OS/2 1.x
inline constexpr std::uint32_t kInfoHeaderSize = 40;
inline constexpr std::uint32_t kV2HeaderSize = 52;  // masks for red, green, blue
inline constexpr std::uint32_t kV3HeaderSize = 56;  // and alpha
inline constexpr std::uint32_t kOs2MinHeaderSize = 16;
inline constexpr std::uint32_t kOs2MaxHeaderSize = 64;
inline constexpr std::uint32_t kV4HeaderSize = 108;
inline constexpr std::uint32_t kV5HeaderSize = 124;

// Compression codes of the Windows headers. OS/2 2.x gives 3 and 4 other meanings.
inline constexpr std::uint32_t kBiRgb = 0;
inline constexpr std::uint32_t kBiRle8 = 1;
inline constexpr std::uint32_t kBiRle4 = 2;
inline constexpr std::uint32_t kBiBitfields = 3;
inline constexpr std::uint32_t kBiJpeg = 4;
inline constexpr std::uint32_t kBiPng = 5;
inline constexpr std::uint32_t kBiAlphaBitfields = 6;

inline std::uint16_t LoadU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t LoadU32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}
inline std::int32_t LoadI32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(LoadU32(p));
}

inline void StoreU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void StoreU32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}

// The folder file form: a 40-byte info header right after the file header, 32 bits per
// pixel, BI_RGB, bottom-up rows; resolution and colour counts zero.
inline constexpr std::size_t kFolderHeaderSize = kFileHeaderSize + kInfoHeaderSize;

// Fills the kFolderHeaderSize bytes at h for a picture of width x height words. The caller
// has checked that the file size fits 32 bits.
inline void StoreFolderHeader(std::uint8_t* h, std::uint32_t width, std::uint32_t height) {
  const std::uint32_t imageBytes = width * height * 4u;
  for (std::size_t i = 0; i < kFolderHeaderSize; ++i) h[i] = 0;
  h[0] = 'B';
  h[1] = 'M';
  StoreU32(h + 2, static_cast<std::uint32_t>(kFolderHeaderSize) + imageBytes);
  StoreU32(h + 10, static_cast<std::uint32_t>(kFolderHeaderSize));
  StoreU32(h + 14, kInfoHeaderSize);
  StoreU32(h + 18, width);
  StoreU32(h + 22, height);  // positive: bottom-up
  StoreU16(h + 26, 1);
  StoreU16(h + 28, 32);
  StoreU32(h + 30, kBiRgb);
  StoreU32(h + 34, imageBytes);
}

}  // namespace tesmo::bmp
