// SPDX-License-Identifier: MIT
#include "tools/ChannelTransforms.h"

#include <gtest/gtest.h>

#include "support/SamplePalette.h"

#include <cstdint>
#include <span>
#include <vector>

#include "palette/ColourWord.h"

namespace tesmo {
namespace {

using Palette = std::vector<std::uint32_t>;

Palette Sample(std::size_t n) {
  return testing::SamplePalette(n);
}

TEST(ChannelTransforms, BlendTakesChosenChannelsFromNewWord) {
  // With mask 0xFF0000, red 11 comes from the new word and 55 and 66 from the old. The top bytes
  // AA and BB reach no result, not even with an empty mask.
  const struct {
    std::uint32_t newWord, oldWord, mask, expected;
  } cases[] = {
      {0xAA112233, 0xBB445566, 0xFFFFFF, 0x00112233},
      {0xAA112233, 0xBB445566, 0x000000, 0x00445566},
      {0xAA112233, 0xBB445566, 0xFF0000, 0x00115566},
      {0xAA112233, 0xBB445566, 0x00FFFF, 0x00442233},
      {0xAA112233, 0xBB445566, 0x00FF00, 0x00442266},
      // A top byte in the mask must not let a top byte through.
      {0xAA112233, 0xBB445566, 0xFF00FF00, 0x00442266},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BlendChannels(c.newWord, c.oldWord, c.mask), c.expected) << std::hex << c.mask;
  }
}

TEST(ChannelTransforms, ScaleChannelsTruncatesEachByte) {
  // Each byte becomes byte * k / 256 rounded down: for k = 128, FF gives 127 (7F), 80 gives 40 and
  // 01 gives 0. A factor of 256 keeps the colour whole, and at 512 the byte 80 becomes 256, which
  // is cut to 0.
  const struct {
    std::uint32_t word, k, expected;
  } cases[] = {
      {0xFFFFFFFF, 0, 0x000000},
      {0xFFFFFFFF, 256, 0x00FFFFFF},
      {0x00FF8001, 128, 0x007F4000},
      {0x00030201, 255, 0x00020100},
      {0x12C86432, 64, 0x0032190C},
      // Past 256 a byte is cut to 8 bits instead of carrying into the next channel.
      {0x00808080, 512, 0x000000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScaleChannels(c.word, c.k), c.expected) << std::hex << c.word << " k=" << c.k;
  }
}

TEST(ChannelTransforms, FadeFactorRoundsHalvesToEven) {
  // The factor is 256 * index / size, to the nearest integer. At size 1024, indices 2, 6, 10 and
  // 14 fall on 0.5, 1.5, 2.5 and 3.5 and give 0, 2, 2 and 4. The divisor is size, not size - 1,
  // yet the last index of a long palette still reaches 256, as 255.75 rounds up.
  const struct {
    std::size_t index, size;
    std::uint32_t expected;
  } cases[] = {
      {0, 1024, 0},  {1, 1024, 0},        {2, 1024, 0},  {3, 1024, 1},      {5, 1024, 1},
      {6, 1024, 2},  {10, 1024, 2},       {14, 1024, 4}, {1023, 1024, 256}, {0, 1, 0},
      {1, 2, 128},   {1, 3, 85},          {2, 3, 171},   {511, 512, 256},   {510, 511, 255},
      {1, 65535, 0}, {65534, 65535, 256},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FadeFactor(c.index, c.size), c.expected) << c.index << " of " << c.size;
  }
}

TEST(ChannelTransforms, MergeOrsAllThirtyTwoBits) {
  const Palette a{0x01000001, 0x00000000, 0x80FF0000};
  const Palette b{0x02000100, 0x00123456, 0x00000000};
  const Palette c{0x00010000, 0x00000000, 0x400000FF};
  const struct {
    std::vector<Palette> sources;
    Palette expected;
  } cases[] = {
      {{a}, a},  // one palette: an exact copy, top bytes included
      {{a, b}, {0x03000101, 0x00123456, 0x80FF0000}},
      {{a, b, c}, {0x03010101, 0x00123456, 0xC0FF00FF}},
      {{}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    const std::vector<std::span<const std::uint32_t>> spans(c.sources.begin(), c.sources.end());
    // The nonzero fill shows whether old content leaks into the OR; with no sources at all the
    // result must still become zero.
    Palette result(3, 0xDEADBEEF);  // whatever the scratch held before
    MergePalettes(spans, result);
    EXPECT_EQ(result, c.expected) << c.sources.size() << " sources";
  }
}

TEST(ChannelTransforms, MergeIntoOneOfItsSources) {
  Palette a{0x01000001, 0x00000010};
  const Palette b{0x10000100, 0x00001000};
  const std::span<const std::uint32_t> spans[] = {a, b};
  // The output is also the first source, so clearing it before reading would lose a's bits:
  // 0x01000001 | 0x10000100 must give 0x11000101.
  MergePalettes(spans, a);
  EXPECT_EQ(a, (Palette{0x11000101, 0x00001010}));
}

TEST(ChannelTransforms, MasksKeepOneChannelAndClearTheRest) {
  const struct {
    std::vector<std::uint32_t> masks;
    Palette expected;
  } cases[] = {
      {{kRedMask}, {0x00330000, 0x00FF0000}},
      {{kGreenMask}, {0x00002200, 0x0000FF00}},
      {{kBlueMask}, {0x00000011, 0x000000FF}},
      {{kRedMask, kGreenMask}, {0, 0}},
      {{kBlueMask, kBlueMask}, {0x00000011, 0x000000FF}},
  };
  for (const auto& c : cases) {
    Palette p{0xEE332211, 0xFFFFFFFF};
    // Masks applied in turn intersect: red then green leaves nothing, while blue twice equals blue
    // once.
    for (const std::uint32_t mask : c.masks) MaskPalette(p, mask);
    EXPECT_EQ(p, c.expected) << std::hex << c.masks.front();
  }
}

TEST(ChannelTransforms, SplitGivesOneChannelEachAndLeavesTheSource) {
  const Palette p{0xEE332211, 0x00FFFFFF, 0x7F000000, 0x00ABCDEF};
  // Filling with 1 exposes a skipped word, as index 2 has no colour and must be written as 0.
  Palette red(4, 1), green(4, 1), blue(4, 1);
  SplitPalette(p, red, green, blue);
  EXPECT_EQ(red, (Palette{0x00330000, 0x00FF0000, 0, 0x00AB0000}));
  EXPECT_EQ(green, (Palette{0x00002200, 0x0000FF00, 0, 0x0000CD00}));
  EXPECT_EQ(blue, (Palette{0x00000011, 0x000000FF, 0, 0x000000EF}));
  EXPECT_EQ(p, (Palette{0xEE332211, 0x00FFFFFF, 0x7F000000, 0x00ABCDEF}));

  // The palette may receive one of its own parts.
  Palette q = p;
  // Here q is both source and red output, so each word must be read before its red part is stored;
  // otherwise blue at index 0 would be taken from 0x00330000 and give 0 instead of 0x11.
  SplitPalette(q, q, green, blue);
  EXPECT_EQ(q, red);
  EXPECT_EQ(blue, (Palette{0x00000011, 0x000000FF, 0, 0x000000EF}));
}

TEST(ChannelTransforms, FadeOfOneWordClearsTheChosenChannels) {
  const struct {
    std::uint32_t mask, expected;
  } cases[] = {
      {0xFFFFFF, 0x00000000}, {0xFF0000, 0x00002211}, {0x00FF00, 0x00330011},
      {0x0000FF, 0x00332200}, {0x000000, 0x00332211},
  };
  for (const auto& c : cases) {
    // A single word has index 0 and hence factor 0, so chosen channels vanish instead of staying
    // full. The top byte EE goes even when the mask chooses nothing.
    Palette p{0xEE332211};
    FadePalette(p, c.mask);
    EXPECT_EQ(p, Palette{c.expected}) << std::hex << c.mask;
  }
}

TEST(ChannelTransforms, FadeScalesChosenChannelsByPosition) {
  const struct {
    std::uint32_t mask;
    std::uint32_t (*expected)(std::uint32_t word, std::uint32_t k);
  } cases[] = {
      {0xFFFFFF, [](std::uint32_t w, std::uint32_t k) { return ScaleChannels(w, k); }},
      {0x00FF00,
       [](std::uint32_t w, std::uint32_t k) {
         return (ScaleChannels(w, k) & 0x00FF00u) | (w & 0xFF00FFu);
       }},
      {0xFF00FF,
       [](std::uint32_t w, std::uint32_t k) {
         return (ScaleChannels(w, k) & 0xFF00FFu) | (w & 0x00FF00u);
       }},
      {0x000000, [](std::uint32_t w, std::uint32_t) { return w & 0xFFFFFFu; }},
  };
  const Palette original = Sample(1024);
  for (const auto& c : cases) {
    Palette p = original;
    FadePalette(p, c.mask);
    for (std::size_t i = 0; i < p.size(); ++i) {
      // ASSERT stops at the first wrong index, which avoids up to 1024 repeated failures for one
      // mask.
      ASSERT_EQ(p[i], c.expected(original[i], FadeFactor(i, p.size())))
          << "mask " << std::hex << c.mask << std::dec << " index " << i;
    }
  }
  // White shows k directly: a byte of 255 scales to k - 1 (or 0 for k = 0).
  Palette white(1024, 0x00FFFFFF);
  FadePalette(white, 0xFFFFFF);
  EXPECT_EQ(white[2], 0u);
  EXPECT_EQ(white[6], 0x00010101u);
  // Index 10 tells the rounding rules apart: 2.5 to even gives k = 2 and byte 1, while rounding up
  // would give k = 3 and byte 2.
  EXPECT_EQ(white[10], 0x00010101u);
  EXPECT_EQ(white[14], 0x00030303u);
  EXPECT_EQ(white[1023], 0x00FFFFFFu);
}

// What a flip must give, stated per word: chosen channels from the mirrored word, the
// others from the word itself; top bytes travel only when whole words move, and the middle
// word of an odd length is never written.
Palette ExpectedFlip(const Palette& p, std::uint32_t mask) {
  const std::size_t n = p.size();
  const bool whole = mask == 0xFFFFFF;
  Palette out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t mirror = p[n - 1 - i];
    // True only for the middle of an odd length, such as i = 2 of n = 5. That word keeps its top
    // byte under every mask.
    if (2 * i + 1 == n) {
      out[i] = p[i];
    } else if (whole) {
      out[i] = mirror;
    } else {
      // ~mask also has the top eight bits set, so the extra 0xFFFFFF is what strips the word's own
      // top byte.
      out[i] = (mirror & mask) | (p[i] & ~mask & 0xFFFFFFu);
    }
  }
  return out;
}

TEST(ChannelTransforms, FlipReversesChosenChannelsAndTwiceRestoresThem) {
  for (const std::uint32_t mask : {0xFFFFFFu, 0x000000u, 0xFF0000u, 0x00FFFFu, 0x00FF00u}) {
    // Length 1 is nothing but a middle word, 5 has pairs around one, and 2 and 6 have pairs only.
    for (const std::size_t n : {1u, 2u, 5u, 6u}) {
      const Palette original = Sample(n);
      Palette p = original;
      FlipPalette(p, mask);
      EXPECT_EQ(p, ExpectedFlip(original, mask)) << std::hex << mask << std::dec << " n=" << n;

      FlipPalette(p, mask);
      for (std::size_t i = 0; i < n; ++i) {
        // Two flips restore the colours for any mask, but a partial flip drops top bytes for good,
        // so only whole-word flips and the untouched middle word get theirs back.
        const bool keepsTop = mask == 0xFFFFFF || 2 * i + 1 == n;
        const std::uint32_t expected = keepsTop ? original[i] : original[i] & 0xFFFFFFu;
        EXPECT_EQ(p[i], expected) << std::hex << mask << std::dec << " n=" << n << " i=" << i;
      }
    }
  }
}

TEST(ChannelTransforms, GrayWeighsBlueGreenRed) {
  // White gives FD (253), more than the 75 + 119 + 57 = 251 of the three pure channels, so
  // fractions are dropped once from the weighted sum and not per channel. The top byte neither
  // adds to the grey nor survives.
  const struct {
    std::uint32_t word, expected;
  } cases[] = {
      {0x00FFFFFF, 0x00FDFDFD}, {0x000000FF, 0x004B4B4B}, {0x0000FF00, 0x00777777},
      {0x00FF0000, 0x00393939}, {0xFF000000, 0x00000000}, {0x80102030, 0x00202020},
  };
  for (const auto& c : cases) {
    Palette p{c.word};
    GrayPalette(p);
    EXPECT_EQ(p[0], c.expected) << std::hex << c.word;
  }
}

}  // namespace
}  // namespace tesmo
