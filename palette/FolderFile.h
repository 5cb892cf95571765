// SPDX-License-Identifier: MIT
#pragma once
// Folder files: one palette per row of a 32-bit BMP, every row paletteSize words wide.

#include <cstdint>
#include <filesystem>

#include "palette/Bitmap.h"
#include "palette/BmpCodec.h"
#include "palette/FileStamp.h"
#include "palette/PaletteExport.h"

namespace tesmo {

// A folder holds at most as many palettes as the palette list can show.
inline constexpr int kMaxFolderRows = 65536;

// The reader's default limits with the row count a folder holds.
inline BmpLimits FolderFileLimits() {
  BmpLimits limits;
  limits.maxRows = kMaxFolderRows;
  return limits;
}

// Brings a decoded picture to the folder shape: every row resampled to paletteSize words
// (nearest lower index) and byte 3 cleared. Refuses (BmpError) a picture with more rows
// than limits.maxRows and a result above limits.maxDecodedBytes.
TESMO_PALETTE_EXPORT Bitmap ShapeFolderBitmap(Bitmap decoded, int paletteSize,
                                              const BmpLimits& limits = {});

// Reads a folder file as a folder is bound to it: any BMP, shaped to paletteSize words per
// row. A zero-byte file is a folder without palettes (width paletteSize, no rows).
TESMO_PALETTE_EXPORT Bitmap ReadFolderFile(const std::filesystem::path& path, int paletteSize,
                                           const BmpLimits& limits = {});

struct FolderFileContents {
  Bitmap bitmap;    // as ReadFolderFile gives it
  FileStamp stamp;  // of the very file that was read
  // The file already holds exactly what WriteFolderFile would write for bitmap at this
  // palette size, so saving the folder unchanged would not change the file.
  bool inWrittenForm = false;
};

// ReadFolderFile together with what the caller needs to tell later whether the file on disk
// is still the one read, and whether a save would convert it. Throws BmpError naming the file.
// A large file whose rows lie in it as aligned words comes as a bitmap mapped from the file
// (Bitmap::MapRows, from limits.mapFromBytes): its rows are read as they are first used.
TESMO_PALETTE_EXPORT FolderFileContents LoadFolderFile(const std::filesystem::path& path,
                                                       int paletteSize,
                                                       const BmpLimits& limits = {});

}  // namespace tesmo
