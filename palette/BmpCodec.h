#pragma once
// Our own BMP reader and writer. The reader takes every standard variant and decodes
// straight to colour words; it treats its input as hostile: every size and offset is
// checked before use and allocations are capped by BmpLimits. The writer produces the
// folder file form: 54-byte header, 32 bits per pixel, bottom-up.

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "palette/Bitmap.h"

namespace tesmo {

// Raised for any file the reader refuses. what() is a one-line reason; ReadBmpFile
// prefixes it with the file's path.
class BmpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BmpLimits {
  // Largest decoded picture, in bytes of 32-bit pixels (width x height x 4).
  std::uint64_t maxDecodedBytes = std::uint64_t{1} << 30;
};

// Decodes a whole BMP file held in memory. An empty input is an empty bitmap (0 x 0).
// Byte 3 of every word is clear; pixels an RLE stream skips are black. Throws BmpError.
Bitmap DecodeBmp(std::span<const std::uint8_t> bytes, const BmpLimits& limits = {});

// Reads and decodes a file. A zero-byte file is an empty bitmap. Throws BmpError whose
// message names the file, also when the file cannot be opened or read.
Bitmap ReadBmpFile(const std::filesystem::path& path, const BmpLimits& limits = {});

// The folder file form of a bitmap; a bitmap without rows (or of width 0) gives no bytes.
// Throws std::length_error for a bitmap too large for the format's 32-bit size fields.
std::vector<std::uint8_t> EncodeFolderBmp(const Bitmap& bitmap);

// Writes EncodeFolderBmp(bitmap) to path through a temporary file in the same directory
// that is renamed over the target only when complete, so a failed write never leaves a
// truncated file behind. Throws std::system_error naming the path.
void WriteFolderFile(const std::filesystem::path& path, const Bitmap& bitmap);

}  // namespace tesmo
