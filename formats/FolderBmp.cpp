// SPDX-License-Identifier: MIT
// Our own folder files, read as any other file of palettes: every row of the picture is a
// palette, read the way a folder binds its rows.

#include <cstdint>
#include <span>
#include <string>

#include "formats/Common.h"
#include "formats/Readers.h"
#include "palette/BmpCodec.h"
#include "palette/FolderFile.h"

namespace tesmo::formats {

bool IsBmp(std::string_view bytes) {
  // The file header's reserved words are zero in every BMP, so no text starting with "BM"
  // passes for one.
  return bytes.size() >= 10 && bytes.starts_with("BM") &&
         bytes.substr(6, 4) == std::string_view("\0\0\0\0", 4);
}

std::vector<NamedPalette> ReadFolderBmp(std::string_view bytes, int size) {
  CheckSize(size);
  Bitmap picture;
  try {
    picture =
        DecodeBmp(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                  FolderFileLimits());
  } catch (const BmpError& e) {
    throw FormatError(std::string("BMP: ") + e.what());
  }
  if (picture.Empty()) Fail(0, "the folder file has no palettes");
  CheckPaletteCount(static_cast<std::size_t>(picture.Height()));
  std::vector<NamedPalette> palettes(static_cast<std::size_t>(picture.Height()));
  for (int r = 0; r < picture.Height(); ++r)
    palettes[static_cast<std::size_t>(r)].words = ResampleWords(picture.Row(r), size);
  return palettes;
}

}  // namespace tesmo::formats
