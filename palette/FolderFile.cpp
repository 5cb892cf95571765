// SPDX-License-Identifier: MIT
#include "palette/FolderFile.h"

#include <algorithm>
#include <string>

#include "palette/ColourWord.h"
#include "palette/PaletteBuffers.h"
#include "palette/Utf8Path.h"

namespace tesmo {

Bitmap ShapeFolderBitmap(Bitmap decoded, int paletteSize, const BmpLimits& limits) {
  paletteSize = std::clamp(paletteSize, 1, kMaxPaletteSize);
  const auto rows = static_cast<std::uint64_t>(decoded.Height());
  if (rows > limits.maxRows) {
    throw BmpError("picture has " + std::to_string(rows) + " rows, more than the limit of " +
                   std::to_string(limits.maxRows));
  }
  // At equal width no second bitmap is allocated, so the byte limit below is not applied on this
  // path.
  if (decoded.Width() == paletteSize) {
    decoded.ClearTopBytes();
    return decoded;
  }
  // Computed in 64 bits and before allocating: 65535 words by 65536 rows take 17179607040 bytes,
  // more than 32 bits hold.
  const std::uint64_t bytes = std::uint64_t(paletteSize) * rows * 4u;
  if (bytes > limits.maxDecodedBytes) {
    throw BmpError("resampling " + std::to_string(rows) + " rows to " +
                   std::to_string(paletteSize) + " words needs " + std::to_string(bytes) +
                   " bytes, more than the limit of " + std::to_string(limits.maxDecodedBytes));
  }
  Bitmap shaped(paletteSize, decoded.Height());
  for (int r = 0; r < decoded.Height(); ++r) ReadBitmapRow(decoded, r, shaped.Row(r));
  return shaped;
}

Bitmap ReadFolderFile(const std::filesystem::path& path, int paletteSize, const BmpLimits& limits) {
  return LoadFolderFile(path, paletteSize, limits).bitmap;
}

FolderFileContents LoadFolderFile(const std::filesystem::path& path, int paletteSize,
                                  const BmpLimits& limits) {
  BmpFileFacts facts;
  Bitmap decoded = ReadBmpFile(path, limits, facts);
  const int width = std::clamp(paletteSize, 1, kMaxPaletteSize);
  // The writer writes a folder without palettes as a zero-byte file, whatever its width.
  const bool inWrittenForm =
      facts.isFolderEncoding && (decoded.Height() == 0 || decoded.Width() == width);
  // The reader cleared byte 3 and kept to limits.maxRows already: a picture of the folder's
  // width is the folder's bitmap as it stands.
  if (decoded.Width() == width) return {std::move(decoded), facts.stamp, inWrittenForm};
  try {
    return {ShapeFolderBitmap(std::move(decoded), paletteSize, limits), facts.stamp, inWrittenForm};
  } catch (const BmpError& e) {
    throw BmpError(Utf8FromPath(path) + ": " + e.what());
  }
}

}  // namespace tesmo
