// SPDX-License-Identifier: MIT
// PNG strips in a build without libpng (the Windows one: Debian has no libpng for mingw-w64).
// Every other format works; a PNG is refused with a message that says why, rather than
// misread as some other format or written as nothing.
#include "formats/Common.h"
#include "formats/Readers.h"

namespace tesmo::formats {

std::vector<NamedPalette> ReadPng(std::string_view, int) {
  throw FormatError("PNG import is not available in this build");
}

void WritePng(PaletteSource&, StreamOut&) {
  throw FormatError("PNG export is not available in this build");
}

}  // namespace tesmo::formats
