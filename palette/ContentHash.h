// SPDX-License-Identifier: MIT
#pragma once
// A 64-bit digest of a folder's palettes, to tell on saving whether anything changed since
// the folder was read or last written, without keeping a copy of it.

#include <cstdint>
#include <span>

#include "palette/Bitmap.h"
#include "palette/PaletteExport.h"

namespace tesmo {

// Digest of the words; any change of a word, of their number or of their order changes it
// (but for chance collisions, 1 in 2^64).
std::uint64_t HashWords(std::span<const std::uint32_t> words);

// Digest of a bitmap: its shape and its words.
TESMO_PALETTE_EXPORT std::uint64_t HashBitmap(const Bitmap& bitmap);

// Digest of count rows of a bitmap from row first on, as HashBitmap gives it for a bitmap of
// just those rows: HashBitmapRows(b, 0, b.Height()) == HashBitmap(b). It tells whether the
// rows a folder had are still among its rows, unchanged, after rows were added before or
// after them.
TESMO_PALETTE_EXPORT std::uint64_t HashBitmapRows(const Bitmap& bitmap, int first, int count);

}  // namespace tesmo
