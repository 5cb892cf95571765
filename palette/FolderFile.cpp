#include "palette/FolderFile.h"

#include <algorithm>
#include <string>

#include "palette/ColourWord.h"
#include "palette/PaletteBuffers.h"

namespace tesmo {

Bitmap ShapeFolderBitmap(Bitmap decoded, int paletteSize, const BmpLimits& limits) {
  paletteSize = std::clamp(paletteSize, 1, kMaxPaletteSize);
  if (decoded.Width() == paletteSize) {
    decoded.ClearTopBytes();
    return decoded;
  }
  const std::uint64_t bytes = std::uint64_t(paletteSize) * std::uint64_t(decoded.Height()) * 4u;
  if (bytes > limits.maxDecodedBytes) {
    throw BmpError("resampling " + std::to_string(decoded.Height()) + " rows to " +
                   std::to_string(paletteSize) + " words needs " + std::to_string(bytes) +
                   " bytes, more than the limit of " + std::to_string(limits.maxDecodedBytes));
  }
  Bitmap shaped(paletteSize, decoded.Height());
  for (int r = 0; r < decoded.Height(); ++r) ReadBitmapRow(decoded, r, shaped.Row(r));
  return shaped;
}

Bitmap ReadFolderFile(const std::filesystem::path& path, int paletteSize, const BmpLimits& limits) {
  Bitmap decoded = ReadBmpFile(path, limits);
  try {
    return ShapeFolderBitmap(std::move(decoded), paletteSize, limits);
  } catch (const BmpError& e) {
    throw BmpError(path.string() + ": " + e.what());
  }
}

}  // namespace tesmo
