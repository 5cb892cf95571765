// SPDX-License-Identifier: MIT
#pragma once
// The formats this build reads and writes: one without libpng (the Windows build) has no PNG
// and refuses it (FormatsTest.PngWithoutLibpngIsRefusedSayingSo).

#include "formats/PaletteFormats.h"

namespace tesmo::formats {

inline bool IsBuilt(PaletteFormat format) {
#ifdef TESMO_HAVE_PNG
  (void)format;
  return true;
#else
  return format != PaletteFormat::Png;
#endif
}

}  // namespace tesmo::formats
