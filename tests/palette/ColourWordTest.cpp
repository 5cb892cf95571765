// SPDX-License-Identifier: MIT
#include "palette/ColourWord.h"

#include <gtest/gtest.h>

namespace tesmo {
namespace {

TEST(ColourWord, SwapRedBlueExchangesBytesZeroAndTwoAndClearsTheTopByte) {
  struct Case {
    TColourWord in, out;
  } cases[] = {
      {0x00112233u, 0x00332211u}, {0xFF112233u, 0x00332211u}, {0x00FF0000u, 0x000000FFu},
      {0x0000FF00u, 0x0000FF00u}, {0xFFFFFFFFu, 0x00FFFFFFu},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SwapRedBlue(c.in), c.out) << std::hex << c.in;
    // Swapped twice, 0xFF112233 gives 0x00112233: just the top byte is lost.
    EXPECT_EQ(SwapRedBlue(SwapRedBlue(c.in)), c.in & kRgbMask) << std::hex << c.in;
  }
}

TEST(ColourWord, ChannelsSitInTheirBytes) {
  constexpr TColourWord w = MakeColourWord(10, 11, 12);
  static_assert(w == 0x000A0B0Cu);
  EXPECT_EQ(RedOf(w), 10);
  EXPECT_EQ(GreenOf(w), 11);
  EXPECT_EQ(BlueOf(w), 12);
}

}  // namespace
}  // namespace tesmo
