// SPDX-License-Identifier: MIT
#include "palette/PaletteBuffers.h"

#include <algorithm>
#include <cstring>

#include "palette/ColourWord.h"

namespace tesmo {

std::vector<std::uint32_t> NewPalette(int paletteSize) {
  // The clamp comes before the cast, since a negative int would become an enormous size_t.
  return std::vector<std::uint32_t>(static_cast<std::size_t>(std::max(paletteSize, 0)), 0u);
}

void ReadBitmapRow(const Bitmap& bitmap, int row, std::span<std::uint32_t> dst) {
  if (row < 0 || row >= bitmap.Height()) return;
  ResamplePalette(bitmap.Row(row), dst);
}

namespace {

void PutPixel(Bitmap& b, int x, int y, std::uint32_t c) {
  if (x >= 0 && y >= 0 && x < b.Width() && y < b.Height()) b.Row(y)[x] = c;
}

// One-pixel outline of the rectangle with corners (x0, y0) and (x1, y1), clipped.
void DrawOutline(Bitmap& b, int x0, int y0, int x1, int y1, std::uint32_t c) {
  // Rings past the middle of a small strip have crossed corners and draw nothing: with w = 4, ring
  // 2 would run from x = 2 to x = 1.
  if (x1 < x0 || y1 < y0) return;
  for (int x = x0; x <= x1; ++x) {
    PutPixel(b, x, y0, c);
    PutPixel(b, x, y1, c);
  }
  for (int y = y0; y <= y1; ++y) {
    PutPixel(b, x0, y, c);
    PutPixel(b, x1, y, c);
  }
}

}  // namespace

Bitmap& DrawPaletteStrip(Bitmap& bitmap, int w, std::span<const std::uint32_t> palette,
                         int frameWidth, int h) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  const int f = std::max(frameWidth, 0);
  bitmap.Reset(w, h);
  if (w == 0 || h == 0) return bitmap;

  if (f == 0) {
    ResamplePalette(palette, bitmap.Row(0));
    for (int y = 1; y < h; ++y) std::memcpy(bitmap.Row(y).data(), bitmap.Row(0).data(), w * 4u);
    return bitmap;
  }

  const int inner = w - 2 * f;
  // Row f is the source of the copies below, so it must exist. When h <= 2 * f it lies under the
  // frame, and the rings drawn afterwards cover it.
  if (inner > 0 && f < h) {
    auto first =
        bitmap.Row(f).subspan(static_cast<std::size_t>(f), static_cast<std::size_t>(inner));
    ResamplePalette(palette, first);
    for (int y = f + 1; y <= h - f - 1; ++y) {
      std::memcpy(bitmap.Row(y).data() + f, first.data(), static_cast<std::size_t>(inner) * 4u);
    }
  }
  for (int i = 0; i < f; ++i) {
    // Multiplying before dividing keeps the steps even: f = 3 gives 85, 170 and 255.
    const auto g = static_cast<std::uint8_t>(((i + 1) * 255) / f);
    DrawOutline(bitmap, i, i, w - 1 - i, h - 1 - i, MakeColourWord(g, g, g));
  }
  return bitmap;
}

Bitmap DrawPaletteStrip(int w, std::span<const std::uint32_t> palette, int frameWidth, int h) {
  Bitmap b;
  DrawPaletteStrip(b, w, palette, frameWidth, h);
  return b;
}

Bitmap NewThumbBitmap() {
  Bitmap b(kThumbWidth, kThumbHeight);
  std::fill(b.Words().begin(), b.Words().end(), 0x00FFFFFFu);
  return b;
}

void DrawThumb(Bitmap& thumb, std::span<const std::uint32_t> palette) {
  DrawPaletteStrip(thumb, kThumbWidth, palette, 0, kThumbHeight);
}

}  // namespace tesmo
