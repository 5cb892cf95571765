// SPDX-License-Identifier: MIT
#include "palette/PaletteBuffers.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "palette/SimdLevel.h"

namespace tesmo {
namespace {

// Word i holds i, with top ORed in as a marker. Index and marker stay apart while n is at most
// 2^24, far above the lengths used here.
std::vector<std::uint32_t> Ramp(int n, std::uint32_t top = 0) {
  std::vector<std::uint32_t> v(n);
  for (int i = 0; i < n; ++i) v[i] = top | static_cast<std::uint32_t>(i);
  return v;
}

TEST(PaletteBuffers, NewPaletteIsZeroFilled) {
  auto p = NewPalette(1024);
  ASSERT_EQ(p.size(), 1024u);
  EXPECT_TRUE(std::all_of(p.begin(), p.end(), [](auto w) { return w == 0; }));
  EXPECT_TRUE(NewPalette(0).empty());
}

TEST(PaletteBuffers, ResampleTakesNearestLowerIndexAndClearsTheTopByte) {
  struct Case {
    int n, m;
  } cases[] = {{1024, 331}, {1024, 4096}, {1024, 256}, {2, 4}, {7, 7}, {65535, 65535}, {65535, 3}};
  for (const auto& c : cases) {
    // The expected values below are bare indexes, so a copy that keeps the 0xAB top byte fails
    // even for 7 -> 7.
    const auto src = Ramp(c.n, 0xAB000000u);
    std::vector<std::uint32_t> dst(c.m, 0xDEADBEEFu);
    ResamplePalette(src, dst);
    for (int i = 0; i < c.m; ++i) {
      // For 1024 -> 331, i = 1 gives 1024 / 331 = 3. The product is taken in 64 bits because 65534
      // * 65535 does not fit an int.
      const auto expected = static_cast<std::uint32_t>((std::uint64_t(i) * c.n) / c.m);
      ASSERT_EQ(dst[i], expected) << c.n << " -> " << c.m << " at " << i;
    }
  }
}

// Word i of the result is source word (i * n) div m without its top byte, for every pair of
// a spread of lengths: 1, the longest palette, primes, powers of two and their neighbours,
// lengths nearly equal (long straight runs), ratios just under and over 2 and 4, up and down,
// and exactly 2 and 4 with a destination that is no whole number of vectors (33 from 66, 132).
// Every vector width the processor runs is held to the same words, at every alignment of the
// destination's start.
TEST(PaletteBuffers, ResampleMatchesTheRuleForManyLengthPairs) {
  const std::size_t lengths[] = {
      1,    2,    3,    5,    7,    8,    9,    15,    16,    17,    31,    32,    33,   63,   64,
      65,   66,   127,  128,  129,  132,  255,  256,   257,   331,   509,   1000,  1023, 1024, 1025,
      2047, 4093, 4096, 4100, 8191, 8192, 8256, 40000, 65472, 65519, 65521, 65534, 65535};
  std::mt19937 random(11);
  std::vector<std::uint32_t> source(65535);
  // The top bit is set in each word, so a word copied without the mask cannot match.
  for (auto& w : source) w = static_cast<std::uint32_t>(random()) | 0x80000000u;
  std::vector<std::uint32_t> buffer(65535 + 8);
  int pair = 0;
  for (const std::size_t n : lengths) {
    for (const std::size_t m : lengths) {
      const std::span<const std::uint32_t> src(source.data(), n);
      for (const TSimdLevel level : SupportedSimdLevels()) {
        // The counter advances with each call, not with each length pair, so the start moves on by
        // one word from level to level. It is at most 7, which the 8 spare words of buffer cover.
        const std::size_t offset = static_cast<std::size_t>(pair++) % 8;
        const std::span<std::uint32_t> dst(buffer.data() + offset, m);
        ResamplePalette(src, dst, level);
        for (std::size_t i = 0; i < m; ++i) {
          ASSERT_EQ(dst[i], source[i * n / m] & 0xFFFFFFu)
              << n << " -> " << m << " at " << i << ", " << SimdLevelName(level);
        }
      }
    }
  }
}

// Destinations longer than the longest palette (a wide bitmap row, say) and sources longer than
// 32 bits of index would allow the 32.32 stepping go the exact way.
TEST(PaletteBuffers, ResampleBeyondPaletteLengths) {
  const std::size_t pairs[][2] = {{65535, 65537},  {3, 70001},      {70001, 70000},
                                  {200003, 65537}, {131072, 65536}, {65537, 131075}};
  for (const auto& [n, m] : pairs) {
    std::vector<std::uint32_t> src(n);
    // The multiplier is odd, so the low 24 bits differ for any two indexes below 2^24. A word from
    // a wrong index still shows after its top byte is masked off.
    for (std::size_t i = 0; i < n; ++i) src[i] = static_cast<std::uint32_t>(i * 2654435761u);
    for (const TSimdLevel level : SupportedSimdLevels()) {
      std::vector<std::uint32_t> dst(m);
      ResamplePalette(src, dst, level);
      for (std::size_t i = 0; i < m; ++i) {
        // The product passes 2^32 for pairs such as 200003 -> 65537, hence the 64-bit index.
        ASSERT_EQ(dst[i], src[std::uint64_t(i) * n / m] & 0xFFFFFFu)
            << n << " -> " << m << " at " << i << ", " << SimdLevelName(level);
      }
    }
  }
}

TEST(PaletteBuffers, ResampleInPlaceAtTheSameLength) {
  for (const TSimdLevel level : SupportedSimdLevels()) {
    auto p = Ramp(1000, 0xAB000000u);
    // With equal lengths i * n div n is i: each word is read from the place it is written to, so
    // both spans may be the same memory.
    ResamplePalette(p, p, level);
    EXPECT_EQ(p, Ramp(1000)) << SimdLevelName(level);
  }
}

TEST(PaletteBuffers, ResampleEdgeLengths) {
  const auto src = Ramp(4);
  std::vector<std::uint32_t> none;
  ResamplePalette(src, none);  // writes nothing, must not touch memory
  std::vector<std::uint32_t> dst(3, 7u);
  // Without a source word to take, the destination is zeroed rather than left at 7.
  ResamplePalette(std::span<const std::uint32_t>(), dst);
  EXPECT_EQ(dst, (std::vector<std::uint32_t>{0, 0, 0}));
}

TEST(PaletteBuffers, ReadBitmapRowResamplesExistingRowsOnly) {
  Bitmap b(4, 2);
  for (int x = 0; x < 4; ++x) b.Row(1)[x] = 0xFF000010u + x;
  std::vector<std::uint32_t> dst(8, 5u);
  ReadBitmapRow(b, 1, dst);
  // Four words spread over eight: x = 5 takes word 5 * 4 / 8 = 2, which is 0x12 without its top
  // byte.
  EXPECT_EQ(dst, (std::vector<std::uint32_t>{0x10, 0x10, 0x11, 0x11, 0x12, 0x12, 0x13, 0x13}));
  std::vector<std::uint32_t> untouched(8, 5u);
  // Row 2 lies just past the last row and row -1 just before the first; neither call may write to
  // the destination.
  ReadBitmapRow(b, 2, untouched);
  ReadBitmapRow(b, -1, untouched);
  EXPECT_EQ(untouched, std::vector<std::uint32_t>(8, 5u));
}

TEST(PaletteBuffers, StripWithoutFrameRepeatsRowZero) {
  const auto pal = Ramp(1024);
  Bitmap b;
  // The bitmap starts out default-constructed and gets its 100 by 5 size from this call.
  DrawPaletteStrip(b, 100, pal, 0, 5);
  ASSERT_EQ(b.Width(), 100);
  ASSERT_EQ(b.Height(), 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(b.Row(y)[x], std::uint32_t(x * 1024 / 100));
}

TEST(PaletteBuffers, StripWithFrameHasGradedRingsAroundThePalette) {
  const auto pal = Ramp(1024, 0x11000000u);
  // Three rings on each side leave 262 - 6 = 256 columns and 38 - 6 = 32 rows for the palette, so
  // column x inside shows word 4 * x.
  const Bitmap b = DrawPaletteStrip(262, pal, 3, 38);
  ASSERT_EQ(b.Width(), 262);
  ASSERT_EQ(b.Height(), 38);
  // The greys are 255 * (i + 1) / 3, that is 85, 170 and 255, from the outer edge to the ring that
  // touches the palette.
  const std::uint32_t rings[] = {0x555555u, 0xAAAAAAu, 0xFFFFFFu};
  for (int i = 0; i < 3; ++i) {
    for (int x = i; x <= 261 - i; ++x) {
      ASSERT_EQ(b.Row(i)[x], rings[i]) << "top ring " << i << " x " << x;
      ASSERT_EQ(b.Row(37 - i)[x], rings[i]) << "bottom ring " << i;
    }
    for (int y = i; y <= 37 - i; ++y) {
      ASSERT_EQ(b.Row(y)[i], rings[i]);
      ASSERT_EQ(b.Row(y)[261 - i], rings[i]);
    }
  }
  for (int y = 3; y < 35; ++y)
    for (int x = 0; x < 256; ++x) ASSERT_EQ(b.Row(y)[3 + x], std::uint32_t(x * 4)) << y << "," << x;
}

TEST(PaletteBuffers, SingleRingIsWhiteAndDegenerateSizesAreSafe) {
  const auto pal = Ramp(16);
  const Bitmap one = DrawPaletteStrip(10, pal, 1, 4);
  EXPECT_EQ(one.Row(0)[0], 0xFFFFFFu);
  EXPECT_EQ(one.Row(3)[9], 0xFFFFFFu);
  // The first pixel inside the ring is palette word 0; the palette starts after the frame and is
  // not hidden under it.
  EXPECT_EQ(one.Row(1)[1], 0u);
  // Frames wider than the strip, and empty strips, draw only what fits.
  for (auto [w, f, h] : {std::tuple{4, 5, 4}, {0, 0, 3}, {3, 0, 0}, {5, 2, 3}}) {
    // The bitmap keeps the size asked for even when the rings overlap or there is nothing to draw.
    const Bitmap b = DrawPaletteStrip(w, pal, f, h);
    EXPECT_EQ(b.Width(), w);
    EXPECT_EQ(b.Height(), h);
  }
}

TEST(PaletteBuffers, ThumbnailsAreWhiteUntilDrawnThenEveryRowIsThePalette) {
  Bitmap thumb = NewThumbBitmap();
  ASSERT_EQ(thumb.Width(), 256);
  ASSERT_EQ(thumb.Height(), 16);
  EXPECT_TRUE(std::all_of(thumb.Words().begin(), thumb.Words().end(),
                          [](auto w) { return w == 0xFFFFFFu; }));
  DrawThumb(thumb, Ramp(1024));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 256; ++x) ASSERT_EQ(thumb.Row(y)[x], std::uint32_t(4 * x));
}

TEST(Bitmap, SetHeightKeepsRowsAndZeroesNewOnes) {
  Bitmap b(3, 2);
  b.Row(0)[0] = 1;
  b.Row(1)[2] = 2;
  b.SetHeight(4);
  EXPECT_EQ(b.Row(0)[0], 1u);
  EXPECT_EQ(b.Row(1)[2], 2u);
  EXPECT_EQ(b.Row(3)[2], 0u);
  b.SetHeight(1);
  EXPECT_EQ(b.Height(), 1);
  EXPECT_EQ(b.Row(0)[0], 1u);
  // Height 0 leaves no words, yet the width of 3 is kept.
  b.SetHeight(0);
  EXPECT_EQ(b.WordCount(), 0u);
  EXPECT_EQ(b.Width(), 3);
}

}  // namespace
}  // namespace tesmo
