// SPDX-License-Identifier: MIT
#include "palette/WordKernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "palette/SimdLevel.h"

namespace tesmo {
namespace {

using Words = std::vector<std::uint32_t>;

Words RandomWords(std::size_t n, std::mt19937& random) {
  Words w(n);
  for (auto& x : w) x = static_cast<std::uint32_t>(random());
  return w;
}

TEST(SimdLevel, LevelsRunFromPortableToTheBest) {
  const auto levels = SupportedSimdLevels();
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(levels.front(), TSimdLevel::Portable);
  EXPECT_EQ(levels.back(), BestSimdLevel());
  for (const TSimdLevel level : levels) EXPECT_EQ(UsableSimdLevel(level), level);
  // Asking for more than the processor has gives what it has.
  EXPECT_EQ(UsableSimdLevel(TSimdLevel::Avx2), BestSimdLevel());
}

// Every length up to a few vectors, at every start within a vector, so the aligned middle, the
// words before it and the words after it all get their turn; also a run written in place.
TEST(WordKernels, EveryLevelGivesThePlainLoopsWords) {
  std::mt19937 random(7);
  const Words source = RandomWords(160, random);
  const Words other = RandomWords(160, random);
  // The last mask has a top byte: AndCopyWords applies it as given, while BlendWords leaves the
  // top byte of its result zero.
  const std::uint32_t masks[] = {0xFFFFFF, 0x00FF00, 0xFF00FF, 0x0F0F0F, 0x000000, 0xFF123456};
  for (const TSimdLevel level : SupportedSimdLevels()) {
    for (std::size_t offset = 0; offset < 8; ++offset) {
      // Lengths go up by one to 80, then jump by 37. The 8 words held back keep rest, which starts
      // at word 6, 7 or 8, inside its source.
      for (std::size_t n = 0; n + offset + 8 <= source.size(); n += (n < 80 ? 1 : 37)) {
        const std::span<const std::uint32_t> chosen(source.data() + offset, n);
        const std::span<const std::uint32_t> rest(other.data() + 8 - offset % 3, n);
        for (const std::uint32_t mask : masks) {
          // The run starts at most 7 words in, so at least 9 filler words follow it.
          Words dst(n + 16, 0xDEADBEEF);
          const std::span<std::uint32_t> out(dst.data() + offset, n);
          AndCopyWords(chosen, out, mask, level);
          for (std::size_t i = 0; i < n; ++i) {
            ASSERT_EQ(out[i], chosen[i] & mask)
                << SimdLevelName(level) << " n=" << n << " offset=" << offset << " i=" << i;
          }
          BlendWords(chosen, rest, out, mask, level);
          const std::uint32_t m = mask & 0xFFFFFF;
          for (std::size_t i = 0; i < n; ++i) {
            // With mask 0x00FF00 the middle byte comes from chosen and the outer two from rest.
            // This also shows that the copy's earlier result in out is fully replaced.
            ASSERT_EQ(out[i], (chosen[i] & m) | (rest[i] & ~m & 0xFFFFFF))
                << SimdLevelName(level) << " n=" << n << " offset=" << offset << " i=" << i;
          }
          // Nothing outside the run is touched.
          for (std::size_t i = 0; i < offset; ++i) ASSERT_EQ(dst[i], 0xDEADBEEFu);
          for (std::size_t i = offset + n; i < dst.size(); ++i) ASSERT_EQ(dst[i], 0xDEADBEEFu);
        }
        Words inPlace(chosen.begin(), chosen.end());
        AndCopyWords(inPlace, inPlace, 0x00FFFFFF, level);
        for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(inPlace[i], chosen[i] & 0xFFFFFF);
      }
    }
  }
}

TEST(WordKernels, TheShortestSpanDecides) {
  const Words a(10, 0xFFFFFFFF), b(7, 0);
  for (const TSimdLevel level : SupportedSimdLevels()) {
    Words dst(12, 5);
    AndCopyWords(a, dst, 0xFF, level);
    EXPECT_EQ(dst, (Words{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 5, 5}));
    Words blended(12, 5);
    // The second source has 7 words, so 7 are blended and the other five keep their 5, although
    // the first source and the destination are longer.
    BlendWords(a, b, blended, 0xFFFFFF, level);
    EXPECT_EQ(blended, (Words{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                              5, 5, 5, 5, 5}));
  }
}

}  // namespace
}  // namespace tesmo
