// SPDX-License-Identifier: MIT
#include "tools/PaletteClasses.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "palette/PaletteBuffers.h"

namespace tesmo {
namespace {

using Words = std::vector<std::uint32_t>;

Words Ramp(int n) {
  Words w(static_cast<std::size_t>(n));
  std::iota(w.begin(), w.end(), 0u);
  return w;
}

TEST(PaletteClasses, ClampKeepsContinuousOrTwoTo256) {
  const struct {
    int written, kept;
  } cases[] = {{-5, 0}, {0, 0}, {1, 2}, {2, 2}, {17, 17}, {256, 256}, {257, 256}, {1 << 30, 256}};
  for (const auto& c : cases) EXPECT_EQ(ClampClasses(c.written), c.kept) << c.written;
}

TEST(PaletteClasses, EachBandTakesTheWordAtItsCentre) {
  const struct {
    int n;
    bool reversed;
    int classes;
    Words expected;
  } cases[] = {
      {8, false, 4, {1, 1, 3, 3, 4, 4, 6, 6}},
      {5, false, 2, {1, 1, 1, 3, 3}},
      // In classes first, then reversed: the same bands and colours, the larger band last.
      {5, true, 2, {3, 3, 1, 1, 1}},
      {5, true, 0, {4, 3, 2, 1, 0}},
      {5, false, 5, {0, 1, 2, 3, 4}},  // one word per class
      {3, false, 10, {0, 1, 2}},       // more classes than words
      {6, false, 0, {0, 1, 2, 3, 4, 5}},
      {6, false, 1, {0, 1, 2, 3, 4, 5}},  // not a classes value: nothing happens
      {1, false, 4, {0}},
      {0, true, 4, {}},
  };
  for (const auto& c : cases) {
    Words w = Ramp(c.n);
    ApplyChoiceOptions(w, c.reversed, c.classes);
    EXPECT_EQ(w, c.expected) << c.n << " words, reversed " << c.reversed << ", " << c.classes;
  }
}

TEST(PaletteClasses, AQualitativePaletteReadAtAnyLengthKeepsItsColours) {
  // Seven colours as seven equal bands of a 1024-word palette; a host that reads it at
  // another length and asks for seven classes gets the seven colours, in equal bands of its
  // own length, because the centres are taken after resampling (reversed here).
  const Words colours{0x111111, 0x222222, 0x333333, 0x444444, 0x555555, 0x666666, 0x777777};
  Words stored(1024);
  for (std::size_t w = 0; w < stored.size(); ++w) stored[w] = colours[w * 7 / 1024];
  Words same = stored;
  ApplyClasses(same, 7);
  EXPECT_EQ(same, stored);
  for (int length : {10, 100, 1000, 3000}) {
    Words read(static_cast<std::size_t>(length));
    ResamplePalette(stored, read);
    ApplyChoiceOptions(read, true, 7);
    for (std::size_t i = 0; i < read.size(); ++i)
      ASSERT_EQ(read[i], colours[(read.size() - 1 - i) * 7 / read.size()])
          << length << " word " << i;
  }
}

}  // namespace
}  // namespace tesmo
