// SPDX-License-Identifier: MIT
#pragma once
// Helpers shared by everything that moves palettes around: allocation, resampling,
// reading a bitmap row as a palette, colour strips and list thumbnails.

#include <cstdint>
#include <span>
#include <vector>

#include "palette/Bitmap.h"
#include "palette/PaletteExport.h"
#include "palette/SimdLevel.h"

namespace tesmo {

// Thumbnail size of the palette list's images.
inline constexpr int kThumbWidth = 256;
inline constexpr int kThumbHeight = 16;

// A zero-filled palette of paletteSize words (negative sizes give an empty one).
TESMO_PALETTE_EXPORT std::vector<std::uint32_t> NewPalette(int paletteSize);

// dst[i] = src[i * n / m] with byte 3 cleared (n = src.size(), m = dst.size()); the
// product is formed in 64 bits. An empty source yields zero words. dst may be src itself when
// the lengths are equal, and must not overlap it otherwise. level picks the vector width;
// every level gives the same words.
TESMO_PALETTE_EXPORT void ResamplePalette(std::span<const std::uint32_t> src,
                                          std::span<std::uint32_t> dst,
                                          TSimdLevel level = BestSimdLevel());

// Row `row` of the bitmap resampled into dst. A row that does not exist leaves dst as it was.
TESMO_PALETTE_EXPORT void ReadBitmapRow(const Bitmap& bitmap, int row,
                                        std::span<std::uint32_t> dst);

// Draws the palette as a strip of width w and height h on bitmap, inside a graded frame of
// frameWidth rings (dark outside, white inside). The bitmap is resized to w x h first.
TESMO_PALETTE_EXPORT Bitmap& DrawPaletteStrip(Bitmap& bitmap, int w,
                                              std::span<const std::uint32_t> palette,
                                              int frameWidth, int h);
// The same on a new bitmap.
TESMO_PALETTE_EXPORT Bitmap DrawPaletteStrip(int w, std::span<const std::uint32_t> palette,
                                             int frameWidth, int h);

// A new thumbnail-sized bitmap, white.
TESMO_PALETTE_EXPORT Bitmap NewThumbBitmap();

// Every row of the thumbnail becomes the palette resampled to the thumbnail width.
void DrawThumb(Bitmap& thumb, std::span<const std::uint32_t> palette);

}  // namespace tesmo
