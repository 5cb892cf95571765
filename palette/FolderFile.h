#pragma once
// Folder files: one palette per row of a 32-bit BMP, every row paletteSize words wide.

#include <filesystem>

#include "palette/Bitmap.h"
#include "palette/BmpCodec.h"

namespace tesmo {

// Brings a decoded picture to the folder shape: every row resampled to paletteSize words
// (nearest lower index) and byte 3 cleared. Refuses (BmpError) a result above the limit.
Bitmap ShapeFolderBitmap(Bitmap decoded, int paletteSize, const BmpLimits& limits = {});

// Reads a folder file as a folder is bound to it: any BMP, shaped to paletteSize words per
// row. A zero-byte file is a folder without palettes (width paletteSize, no rows).
Bitmap ReadFolderFile(const std::filesystem::path& path, int paletteSize,
                      const BmpLimits& limits = {});

}  // namespace tesmo
