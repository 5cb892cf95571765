// SPDX-License-Identifier: MIT
#include "tools/RotateHighlight.h"

#include <gtest/gtest.h>

#include "support/SamplePalette.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace tesmo {
namespace {

using Palette = std::vector<std::uint32_t>;

Palette Sample(std::size_t n) {
  return testing::SamplePalette(n);
}

// The rotation written out index by index, independent of how the library does it.
Palette ExpectedRotation(const Palette& p, std::int64_t amount, std::uint32_t mask) {
  // Signed, so that an index plus a negative amount can go below zero. An empty palette skips the
  // loop and so the remainder by zero.
  const auto n = static_cast<std::int64_t>(p.size());
  Palette out(p.size());
  for (std::int64_t j = 0; j < n; ++j) {
    // The remainder in C++ keeps the sign of the left side, so n is added and the remainder taken
    // again. For j = 0, amount -1 and n = 4 this gives -1, then 3, then 3: the last word moves to
    // the front.
    const std::int64_t from = (((j + amount) % n) + n) % n;
    const std::uint32_t moved = p[static_cast<std::size_t>(from)];
    const std::uint32_t here = p[static_cast<std::size_t>(j)];
    // With all three channels chosen the whole word moves, top byte included. Any other mask mixes
    // two words and leaves the top byte zero. The mask must come without a top byte of its own, or
    // the moved byte would slip in.
    out[static_cast<std::size_t>(j)] =
        mask == 0xFFFFFF ? moved : (moved & mask) | (here & ~mask & 0x00FFFFFFu);
  }
  return out;
}

TEST(RotateHighlight, RotationOffsetIsANonNegativeRemainder) {
  // Large amounts reduce to the same small offsets: 3074 is 3 * 1024 + 2, and -2049 is -3 * 1024 +
  // 1023. INT64_MIN has no positive counterpart, so an implementation that negates the amount
  // first would overflow. Size 0 gives 0 instead of dividing by it.
  const struct {
    std::int64_t amount;
    std::size_t size, expected;
  } cases[] = {
      {0, 1024, 0},
      {2, 1024, 2},
      {-1, 1024, 1023},
      {1024, 1024, 0},
      {-1024, 1024, 0},
      {3074, 1024, 2},
      {-2049, 1024, 1023},
      {5, 1, 0},
      {-5, 1, 0},
      {7, 3, 1},
      {-7, 3, 2},
      {INT64_MIN, 3, 1},
      {INT64_MAX, 65535, INT64_MAX % 65535},
      {12, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RotationOffset(c.amount, c.size), c.expected) << c.amount << " mod " << c.size;
  }
}

TEST(RotateHighlight, PositiveAmountsMoveColoursTowardsIndexZero) {
  // With amount 1 the word at index 1 goes to index 0 and the first word wraps to the end. Amount
  // -6 equals 2 modulo 4, so both rows expect the same order.
  const Palette p{0x00000001, 0x00000002, 0x00000003, 0x00000004};
  const struct {
    std::int64_t amount;
    Palette expected;
  } cases[] = {
      {1, {2, 3, 4, 1}}, {-1, {4, 1, 2, 3}}, {2, {3, 4, 1, 2}},
      {4, {1, 2, 3, 4}}, {-6, {3, 4, 1, 2}}, {0, {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    Palette q = p;
    Palette scratch(4);
    ASSERT_TRUE(RotatePalette(q, c.amount, 0xFFFFFF, scratch, true));
    EXPECT_EQ(q, c.expected) << c.amount;
  }
}

TEST(RotateHighlight, RotationMovesOnlyChosenChannels) {
  const std::uint32_t masks[] = {0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x00FFFF};
  const std::size_t sizes[] = {1, 2, 5, 1024};
  for (const std::uint32_t mask : masks) {
    for (const std::size_t n : sizes) {
      const auto sn = static_cast<std::int64_t>(n);
      // The amounts cover nothing, single steps both ways, full turns and more than a full turn.
      // The last, 12 * 85, is what RotationDragAmount gives for a distance of 85 with its second
      // argument true.
      const std::int64_t amounts[] = {0, 1, -1, 2, sn, -sn, 3 * sn + 2, -300, 12 * 85};
      const Palette original = Sample(n);
      for (const std::int64_t amount : amounts) {
        const Palette expected = ExpectedRotation(original, amount, mask);

        // Preview: the result lands in the scratch, the palette stays as it was, and
        // scratch words past N are not touched.
        Palette p = original;
        Palette scratch(n + 1, 0xDEADBEEF);
        ASSERT_TRUE(RotatePalette(p, amount, mask, scratch, false));
        EXPECT_EQ(p, original);
        EXPECT_EQ(Palette(scratch.begin(), scratch.begin() + sn), expected)
            << std::hex << mask << std::dec << " n=" << n << " amount=" << amount;
        EXPECT_EQ(scratch.back(), 0xDEADBEEFu);

        // Commit: the palette becomes the result.
        ASSERT_TRUE(RotatePalette(p, amount, mask, scratch, true));
        // The commit starts again from the words the preview left alone. Had the preview changed
        // them, the palette would now be rotated twice.
        EXPECT_EQ(p, expected) << std::hex << mask << std::dec << " n=" << n
                               << " amount=" << amount;
      }
    }
  }
}

TEST(RotateHighlight, RotationByZeroOrNKeepsColoursAndClearsTopBytesOnlyForSomeChannels) {
  // Moving by nothing is still not a no-op for a partial mask, because mixing the channels clears
  // the top byte. A caller that skips the call for amount 0 would keep that byte and so give a
  // different palette.
  const struct {
    std::uint32_t mask;
    bool keepsTopBytes;
  } cases[] = {
      {0xFFFFFF, true},
      {0xFF00FF, false},
      {0x000000, false},
      // A top byte in the mask does not count as a fourth channel.
      {0xFFFFFFFF, true},
      {0xFF00FF00, false},
  };
  for (const std::size_t n : {std::size_t{1}, std::size_t{7}}) {
    const Palette original = Sample(n);
    for (const auto& c : cases) {
      // Amount n reduces to offset 0 and has to behave just like amount 0.
      for (const std::int64_t amount : {std::int64_t{0}, static_cast<std::int64_t>(n)}) {
        Palette p = original;
        Palette scratch(n);
        ASSERT_TRUE(RotatePalette(p, amount, c.mask, scratch, true));
        for (std::size_t i = 0; i < n; ++i) {
          const std::uint32_t expected = c.keepsTopBytes ? original[i] : original[i] & 0xFFFFFF;
          EXPECT_EQ(p[i], expected)
              << std::hex << c.mask << std::dec << " n=" << n << " amount=" << amount;
        }
      }
    }
  }
}

TEST(RotateHighlight, RotationRefusesAShortOrSharedScratch) {
  const Palette original = Sample(8);
  Palette p = original;
  Palette shortScratch(7, 0x12345678);
  // The length is checked before anything is written, so a refused call leaves both the palette
  // and the scratch as they were.
  EXPECT_FALSE(RotatePalette(p, 3, 0xFFFFFF, shortScratch, true));
  EXPECT_EQ(p, original);
  EXPECT_EQ(shortScratch, Palette(7, 0x12345678));

  const std::span<std::uint32_t> whole(p);
  // The palette covers words 0 to 5 and the scratch words 2 to 7, so they share 2 to 5. A result
  // written there would overwrite colours that are still to be read. The next call is refused even
  // as a preview, since the scratch is the palette itself.
  EXPECT_FALSE(RotatePalette(whole.first(6), 1, 0xFFFFFF, whole.subspan(2), true));
  EXPECT_FALSE(RotatePalette(whole, 1, 0xFF0000, whole, false));
  EXPECT_EQ(p, original);

  // Neighbouring but separate parts of one buffer are fine.
  ASSERT_TRUE(RotatePalette(whole.first(4), 1, 0xFFFFFF, whole.subspan(4), false));
  // The scratch, words 4 to 7, now holds the first four words moved by one: original 1, 2, 3 and
  // then 0.
  EXPECT_EQ(p[4], original[1]);
  EXPECT_EQ(p[7], original[0]);

  Palette empty;
  // No words need no scratch, so an empty palette succeeds with an empty buffer.
  EXPECT_TRUE(RotatePalette(empty, 5, 0xFFFFFF, {}, true));
}

TEST(RotateHighlight, OneScratchServesEverySelectedPalette) {
  // Three palettes previewed and then applied with the same amount through one scratch: each
  // result comes from its own palette, and earlier previews leave nothing behind.
  Palette palettes[] = {Sample(16), Sample(16), Sample(16)};
  for (std::size_t i = 0; i < 16; ++i) {
    // Flips red and blue and leaves green alone. As only green is moved below, a result built from
    // the wrong palette would show in the two unmoved channels. The third palette differs in all
    // its bits.
    palettes[1][i] ^= 0x00FF00FF;
    palettes[2][i] = ~palettes[2][i];
  }
  // Copied after the changes above, as these are the words each result is worked out from.
  const Palette originals[] = {palettes[0], palettes[1], palettes[2]};
  Palette scratch(16);
  // On 16 words the amounts come down to offsets 14, 4 and 12, so each preview puts different
  // words in the scratch than the one before.
  for (const std::int64_t amount : {std::int64_t{30}, std::int64_t{-12}, std::int64_t{60}}) {
    for (std::size_t k = 0; k < 3; ++k) {
      ASSERT_TRUE(RotatePalette(palettes[k], amount, 0x00FF00, scratch, false));
      EXPECT_EQ(scratch, ExpectedRotation(originals[k], amount, 0x00FF00)) << k;
    }
  }
  for (std::size_t k = 0; k < 3; ++k) {
    ASSERT_TRUE(RotatePalette(palettes[k], 60, 0x00FF00, scratch, true));
    EXPECT_EQ(palettes[k], ExpectedRotation(originals[k], 60, 0x00FF00)) << k;
  }
}

TEST(RotateHighlight, DragDistanceAndRotationAmount) {
  // The distance is start minus current, so dragging left is positive. It counts three colours a
  // unit, or twelve in the shifted column. From INT_MAX to INT_MIN is 4294967295, which does not
  // fit an int, so the subtraction must be done in 64 bits.
  const struct {
    int start, current;
    std::int64_t distance, plain, shifted;
  } cases[] = {
      {100, 90, 10, 30, 120},
      {100, 110, -10, -30, -120},
      {100, 100, 0, 0, 0},
      {-5, 3, -8, -24, -96},
      {INT_MAX, INT_MIN, 4294967295LL, 3 * 4294967295LL, 12 * 4294967295LL},
  };
  for (const auto& c : cases) {
    const std::int64_t d = DragDistance(c.start, c.current);
    EXPECT_EQ(d, c.distance) << c.start << " -> " << c.current;
    EXPECT_EQ(RotationDragAmount(d, false), c.plain) << d;
    EXPECT_EQ(RotationDragAmount(d, true), c.shifted) << d;
  }
}

TEST(RotateHighlight, HighlightFactorFromDistanceAndWeight) {
  // The factor is (256 + 3 * distance) * weight, held within 0..65536, where 256 stands for
  // unchanged. Distance 10 with weight 4 gives 286 * 4 = 1144. Distance -85 leaves 1 and -86 would
  // be -2, so it becomes 0. With weight 1 the upper limit is met exactly at 21760, since 65280 +
  // 256 = 65536.
  const struct {
    std::int64_t distance;
    int weight;
    std::uint32_t expected;
  } cases[] = {
      {0, 1, 256},       {0, 4, 1024},      {10, 1, 286},
      {10, 4, 1144},     {-85, 1, 1},       {-85, 4, 4},
      {-86, 1, 0},       {-86, 4, 0},       {-1000, 1, 0},
      {21759, 1, 65533}, {21760, 1, 65536}, {21760, 4, 65536},
      {5000, 4, 61024},  {6000, 4, 65536},  {4294967295LL, 4, 65536},
      {0, 0, 0},         {100, -1, 0},      {100000, INT_MAX, 65536},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HighlightFactor(c.distance, c.weight), c.expected)
        << c.distance << " weight " << c.weight;
  }
  EXPECT_EQ(HighlightWeight(false), 1);
  EXPECT_EQ(HighlightWeight(true), 4);
}

TEST(RotateHighlight, HighlightWordAddsOneAfterScaling) {
  // A chosen channel becomes c * factor / 256 + 1, at most 255. For 0x30 with factor 1024 that is
  // 48 * 4 + 1 = 193, or 0xC1. The last row needs more than 32 bits for the product or a limit on
  // the factor beforehand.
  const struct {
    std::uint32_t word, factor, mask, expected;
  } cases[] = {
      // No movement, no Shift: every chosen channel one up, 255 stays, top byte goes.
      {0xAA102030, 256, 0xFFFFFF, 0x00112131},
      {0xFFFFFFFF, 256, 0xFFFFFF, 0x00FFFFFF},
      {0x00FE00FF, 256, 0xFFFFFF, 0x00FF01FF},
      // No movement with Shift: 4c + 1, at most 255.
      {0x00102030, 1024, 0xFFFFFF, 0x004181C1},
      {0x003F3F3F, 1024, 0xFFFFFF, 0x00FDFDFD},
      {0x00404040, 1024, 0xFFFFFF, 0x00FFFFFF},
      // Factor 0 leaves a chosen channel at 1, never 0.
      {0x00FF8000, 0, 0xFFFFFF, 0x00010101},
      {0xAA102030, 0, 0xFF0000, 0x00012030},
      // Division truncates before the 1 is added.
      {0x000301FF, 128, 0xFFFFFF, 0x00020180},
      // Unchosen channels keep their values; the top byte goes all the same.
      {0xAA102030, 1024, 0x000000, 0x00102030},
      {0xAA102030, 1024, 0x00FF00, 0x00108130},
      {0xAA102030, 1024, 0xFF00FF00, 0x00108130},
      // Huge factors saturate instead of wrapping.
      {0x00FF0100, 0xFFFFFFFF, 0xFFFFFF, 0x00FFFF01},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HighlightWord(c.word, c.factor, c.mask), c.expected)
        << std::hex << c.word << " factor " << std::dec << c.factor << " mask " << std::hex
        << c.mask;
  }
}

TEST(RotateHighlight, HighlightFactorCapChangesNoResult) {
  // Holding factors at kMaxHighlightFactor must give what the unbounded factor would.
  for (std::uint32_t c = 0; c < 256; ++c) {
    // The same value goes into all three channels, so one word tests it in each position.
    const std::uint32_t word = c | c << 8 | c << 16;
    // Factor 65536, where HighlightFactor stops, already takes a channel of 1 to 256 + 1, past the
    // limit of 255, and a channel of 0 gives 1 under any factor. A larger factor therefore has
    // nothing left to change.
    EXPECT_EQ(HighlightWord(word, kMaxHighlightFactor, 0xFFFFFF),
              HighlightWord(word, 0x7FFFFFFF, 0xFFFFFF))
        << c;
  }
}

TEST(RotateHighlight, HighlightDragFarRightTurnsChosenChannelsToOne) {
  const Palette original = Sample(64);
  // 586 is the first position with factor 0, as its distance from 500 is -86. Dragging further
  // right must give the same words.
  for (const int current : {586, 600, 5000}) {
    const std::uint32_t factor =
        HighlightFactor(DragDistance(500, current), HighlightWeight(false));
    Palette result(64);
    HighlightPalette(original, factor, 0xFF00FF, result);
    for (std::size_t i = 0; i < result.size(); ++i) {
      // Red and blue are at 1, green keeps its value and the top byte is gone.
      EXPECT_EQ(result[i], 0x00010001u | (original[i] & 0x00FF00u)) << current << " i=" << i;
    }
  }
}

TEST(RotateHighlight, HighlightPreviewLeavesThePaletteAndCommitWritesIt) {
  const Palette original = Sample(5);
  // Distance 10 with weight 4 gives factor 1144, so a channel of 16 becomes 71 + 1 = 72.
  const std::uint32_t factor = HighlightFactor(DragDistance(200, 190), HighlightWeight(true));
  Palette expected(5);
  for (std::size_t i = 0; i < 5; ++i) expected[i] = HighlightWord(original[i], factor, 0xFFFFFF);

  Palette p = original;
  Palette scratch(6, 0xDEADBEEF);
  HighlightPalette(p, factor, 0xFFFFFF, scratch);
  EXPECT_EQ(p, original);
  EXPECT_EQ(Palette(scratch.begin(), scratch.begin() + 5), expected);
  EXPECT_EQ(scratch.back(), 0xDEADBEEFu);

  // The commit passes the palette as its own result. That is allowed here, unlike for
  // RotatePalette, because each result word depends only on the word at the same index.
  HighlightPalette(p, factor, 0xFFFFFF, p);
  EXPECT_EQ(p, expected);

  // A short result takes what fits and nothing more.
  Palette small(2);
  HighlightPalette(original, factor, 0xFFFFFF, small);
  EXPECT_EQ(small, Palette(expected.begin(), expected.begin() + 2));
}

// The highlight of whole palettes has one loop per vector width; each must give exactly the
// words of HighlightWord. Every channel value in every channel byte, under every factor up to
// and past the drag's cap.
TEST(RotateHighlight, HighlightAtEveryLevelMatchesHighlightWordForAllChannelsAndFactors) {
  Palette words(256);
  for (std::uint32_t c = 0; c < 256; ++c) {
    // Blue runs up and green runs down through 0..255. The multipliers 37 and 5 are odd, so red
    // and the top byte also take each of the 256 values once, in another order. Neighbouring bytes
    // thus differ, and a mix-up between channels shows.
    words[c] = ((c * 5 + 3) & 0xFF) << 24 | ((c * 37 + 11) & 0xFF) << 16 | (255 - c) << 8 | c;
  }
  std::vector<std::uint32_t> factors;
  for (std::uint32_t f = 0; f <= kMaxHighlightFactor; ++f) factors.push_back(f);
  // Factors past the cap, up to all bits set. They catch vector code that narrows the factor or
  // reads it as a signed number before limiting it.
  for (const std::uint32_t f : {65537u, 70000u, 1u << 20, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    factors.push_back(f);
  }
  Palette expected(256), result(256);
  for (const std::uint32_t factor : factors) {
    for (std::size_t i = 0; i < 256; ++i) expected[i] = HighlightWord(words[i], factor, 0xFFFFFF);
    for (const TSimdLevel level : SupportedSimdLevels()) {
      HighlightPalette(words, factor, 0xFFFFFF, result, level);
      // The palettes are compared as a whole, and the differing word is looked up only on failure.
      // FAIL also leaves the test, so one broken level does not print a message for each factor.
      if (result != expected) {
        const auto at = std::mismatch(result.begin(), result.end(), expected.begin());
        FAIL() << SimdLevelName(level) << " factor " << factor << ": word " << std::hex
               << words[static_cast<std::size_t>(at.first - result.begin())] << " gives "
               << *at.first << ", not " << *at.second;
      }
    }
  }
}

// Random words, masks (any bits, also partial channel bytes and the top byte), factors and
// lengths, at every alignment of the source and the result, and in place.
TEST(RotateHighlight, HighlightAtEveryLevelMatchesHighlightWordForRandomPalettes) {
  // The fixed seed makes a failure repeatable, as std::mt19937 gives the same numbers on each
  // platform.
  std::mt19937 random(5);
  // Large enough for the worst case: an offset of 7 plus 67 words ends at 74.
  Palette source(80), buffer(80);
  for (int trial = 0; trial < 20000; ++trial) {
    for (auto& w : source) w = static_cast<std::uint32_t>(random());
    // Lengths 0 to 67 include the empty palette and many remainders that do not fill a vector.
    const std::size_t n = random() % 68;
    const std::size_t from = random() % 8, to = random() % 8;
    std::uint32_t factor = static_cast<std::uint32_t>(random());
    // Evenly spread 32-bit factors would nearly all lie beyond the cap. A third of the trials
    // therefore stay below 1100, where channels still differ, and a third below 70000, around the
    // cap.
    if (trial % 3 == 0) factor %= 1100;
    if (trial % 3 == 1) factor %= 70000;
    std::uint32_t mask = static_cast<std::uint32_t>(random());
    // Each lowest bit of a byte grows to a full byte without a carry: 0x010001 * 0xFF is 0xFF00FF.
    if (trial % 2 == 0) mask = (mask & 0x010101) * 0xFF;  // whole channels, as the options set
    const std::span<const std::uint32_t> palette(source.data() + from, n);
    for (const TSimdLevel level : SupportedSimdLevels()) {
      const bool inPlace = trial % 5 == 0;
      const std::span<std::uint32_t> result(inPlace ? source.data() + from : buffer.data() + to, n);
      // The expected words must come from this copy, because in place the source has been
      // overwritten by the time it is compared.
      const Palette before(palette.begin(), palette.end());
      HighlightPalette(palette, factor, mask, result, level);
      for (std::size_t i = 0; i < n; ++i) {
        ASSERT_EQ(result[i], HighlightWord(before[i], factor, mask))
            << SimdLevelName(level) << " factor " << factor << " mask " << std::hex << mask
            << " word " << before[i] << std::dec << " n=" << n << " i=" << i;
      }
      // Puts the source back so that the next level starts from the same words and not from
      // highlighted ones.
      if (inPlace) std::copy(before.begin(), before.end(), source.begin() + from);
    }
  }
}

TEST(RotateHighlight, RotationIsTheSameAtEveryLevel) {
  std::mt19937 random(3);
  std::vector<std::size_t> sizes;
  // Each short length is tried, so loops that work in blocks meet all their remainders. The longer
  // ones lie on and beside powers of two.
  for (std::size_t n = 1; n <= 40; ++n) sizes.push_back(n);
  for (const std::size_t n : {63, 64, 65, 1000, 4096, 4097}) sizes.push_back(n);
  const std::uint32_t masks[] = {0xFFFFFF, 0xFF00FF,   0x00FF00,   0x0F0F0F,
                                 0x000000, 0xFF00FF00, 0xFFFFFFFF, 0x12345678};
  for (const std::size_t n : sizes) {
    const Palette original = Sample(n);
    const auto sn = static_cast<std::int64_t>(n);
    for (int trial = 0; trial < 6; ++trial) {
      // Runs from -3n to 3n. The remainder is made signed before 3n is taken off, as the unsigned
      // subtraction would wrap. The first trial is fixed at 0 so that the case without movement is
      // covered for each length.
      const std::int64_t amount =
          trial == 0 ? 0 : static_cast<std::int64_t>(random() % (6 * n + 1)) - 3 * sn;
      for (const std::uint32_t mask : masks) {
        // The reference needs a mask without a top byte, while RotatePalette gets the mask as it
        // is and has to ignore that byte itself. 0xFFFFFFFF must therefore count as all three
        // channels.
        const Palette expected = ExpectedRotation(original, amount, mask & 0xFFFFFF);
        for (const TSimdLevel level : SupportedSimdLevels()) {
          Palette p = original;
          // Three spare words let the scratch start at offset 0 to 3, which varies its alignment.
          // At offset 3 exactly n words remain, the least that is accepted.
          Palette scratch(n + 3, 0xDEADBEEF);
          ASSERT_TRUE(
              RotatePalette(p, amount, mask, std::span(scratch).subspan(trial % 4), true, level));
          ASSERT_EQ(p, expected) << SimdLevelName(level) << " n=" << n << " amount=" << amount
                                 << " mask " << std::hex << mask;
        }
      }
    }
  }
}

TEST(RotateHighlight, ReleaseOnTheButtonIncludingItsFarEdgesDiscards) {
  // For a button of 23 by 22 the range is 0..23 across and 0..22 down, both ends included, so (23,
  // 22) still discards. A usual half-open rectangle test would leave out that last column and row.
  const struct {
    int x, y;
    bool discards;
  } cases[] = {
      {0, 0, true},   {23, 22, true},  {23, 5, true},       {5, 22, true},
      {11, 11, true}, {24, 5, false},  {5, 23, false},      {-1, 5, false},
      {5, -1, false}, {24, 23, false}, {-300, -300, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReleaseDiscards(c.x, c.y, 23, 22), c.discards) << c.x << "," << c.y;
  }
}

TEST(RotateHighlight, ArrowTickTable) {
  // Interval 0 is the press, with speed 0 and a wait of 500. After 500 the wait drops to 100, and
  // from then on each tick takes off 5 at speed 1. At 50 or less the speed is 2 and the wait
  // stays. Only the old interval is tested against 50, so 52 still has speed 1 although it leads
  // to 47.
  const struct {
    int interval;
    TArrowTick expected;
  } cases[] = {
      {0, {0, 500}}, {500, {1, 100}}, {100, {1, 95}}, {55, {1, 50}},    {50, {2, 50}},
      {47, {2, 47}}, {51, {1, 46}},   {52, {1, 47}},  {1000, {1, 995}}, {1, {2, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ArrowTick(c.interval), c.expected) << c.interval;
  }
}

TEST(RotateHighlight, HeldArrowButtonAccelerates) {
  // Feeding each tick's interval back in, as the timer does: one step at the press, one after
  // 500 ms, ten more at speed 1 with shrinking waits, then every 50 ms at speed 2.
  std::vector<int> speeds, waits;
  int interval = 0;
  for (int tick = 0; tick < 16; ++tick) {
    const TArrowTick t = ArrowTick(interval);
    speeds.push_back(t.speed);
    waits.push_back(t.nextInterval);
    // The interval is all that is carried from tick to tick. The speed follows from it, so a
    // caller has to start at 0 for each new press.
    interval = t.nextInterval;
  }
  EXPECT_EQ(speeds, (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2}));
  EXPECT_EQ(waits,
            (std::vector<int>{500, 100, 95, 90, 85, 80, 75, 70, 65, 60, 55, 50, 50, 50, 50, 50}));
}

TEST(RotateHighlight, ArrowStepsGrowWithSpeedAndPaletteSize) {
  // The step is 2 + speed * (size / 32), dividing first. Size 31 therefore stays at 2 even at
  // speed 2, where multiplying first would give 3, and 65535 gives 2 + 2 * 2047 = 4096.
  const struct {
    std::size_t size;
    std::int64_t bySpeed[3];
  } cases[] = {
      {1024, {2, 34, 66}}, {1, {2, 2, 2}},  {31, {2, 2, 2}},
      {32, {2, 3, 4}},     {64, {2, 4, 6}}, {65535, {2, 2049, 4096}},
  };
  for (const auto& c : cases) {
    for (int speed = 0; speed <= 2; ++speed) {
      EXPECT_EQ(ArrowRotationStep(speed, c.size, TRotateDirection::Left), c.bySpeed[speed])
          << c.size << " speed " << speed;
      // Right is the exact negative of left, so one step each way brings the palette back.
      EXPECT_EQ(ArrowRotationStep(speed, c.size, TRotateDirection::Right), -c.bySpeed[speed])
          << c.size << " speed " << speed;
    }
  }
  EXPECT_EQ(ArrowMoveRepeats(0), 1);
  EXPECT_EQ(ArrowMoveRepeats(1), 1);
  EXPECT_EQ(ArrowMoveRepeats(2), 2);
}

TEST(RotateHighlight, HeldRotateButtonAddsUpItsSteps) {
  // Press plus fourteen ticks of the rotate-left button on a 64-colour palette: steps of 2,
  // then eleven of 4, then two of 6, 58 colours in all.
  const Palette original = Sample(64);
  Palette p = original;
  Palette scratch(64);
  int interval = 0;
  std::int64_t total = 0;
  for (int tick = 0; tick < 14; ++tick) {
    const TArrowTick t = ArrowTick(interval);
    interval = t.nextInterval;
    // With 64 colours the step is 2 + 2 * speed, so speeds 0, 1 and 2 move 2, 4 and 6.
    const std::int64_t step = ArrowRotationStep(t.speed, p.size(), TRotateDirection::Left);
    total += step;
    ASSERT_TRUE(RotatePalette(p, step, 0xFFFFFF, scratch, true));
  }
  EXPECT_EQ(total, 58);
  // Each tick was committed on top of the last, so the small rotations must add up to a single one
  // by their sum. A lost or doubled tick would show here.
  EXPECT_EQ(p, ExpectedRotation(original, 58, 0xFFFFFF));
}

TEST(RotateHighlight, HintIsCentredOnTheButton) {
  // The rectangle is left, top, right, bottom. The left edge is half the spare width, (23 - 15) /
  // 2 = 4, and the right edge adds the hint width, 19. A hint wider than the button starts at a
  // negative position: (23 - 200) / 2 is -88.5 and becomes -88.
  const struct {
    int buttonWidth, buttonHeight, w, h;
    TToolHintRect expected;
  } cases[] = {
      {23, 22, 15, 10, {4, 6, 19, 16}},
      {10, 10, 10, 10, {0, 0, 10, 10}},
      // Halves truncate towards zero, not down.
      {10, 10, 13, 13, {-1, -1, 12, 12}},
      {23, 22, 200, 16, {-88, 3, 112, 19}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToolHintRect(c.buttonWidth, c.buttonHeight, c.w, c.h), c.expected)
        << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace tesmo
