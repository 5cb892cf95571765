// SPDX-License-Identifier: MIT
#include "palette/ContentHash.h"

#include <gtest/gtest.h>

#include <set>

namespace tesmo {
namespace {

TEST(ContentHash, EveryKindOfChangeChangesTheDigest) {
  Bitmap base(9, 5);  // 45 words: the lanes and the tail both see changes
  std::uint32_t v = 1;
  for (auto& w : base.Words()) w = (v++ * 2654435761u) & 0xFFFFFFu;

  std::set<std::uint64_t> digests{HashBitmap(base)};
  auto expectNew = [&](const Bitmap& b, const char* what) {
    EXPECT_TRUE(digests.insert(HashBitmap(b)).second) << what;
  };
  for (std::size_t i : {0u, 7u, 8u, 31u, 40u, 44u}) {
    Bitmap b = base;
    b.Words()[i] ^= 1u;
    expectNew(b, "low bit");
    b = base;
    b.Words()[i] ^= 0x80000000u;
    expectNew(b, "top bit");
  }
  // Two top-bit flips must not cancel each other, whatever lanes they fall in.
  Bitmap twice = base;
  twice.Words()[1] ^= 0x80000000u;
  twice.Words()[3] ^= 0x80000000u;
  expectNew(twice, "two top bits");
  Bitmap swapped = base;
  std::swap(swapped.Words()[0], swapped.Words()[9]);  // rows 0 and 1 change places
  expectNew(swapped, "order");
  expectNew(Bitmap(5, 9), "shape");
  expectNew(Bitmap(45, 1), "other shape, same words count");
  Bitmap shorter = base;
  shorter.SetHeight(4);
  expectNew(shorter, "a row less");
  EXPECT_EQ(HashBitmap(base), HashBitmap(Bitmap(base)));
}

}  // namespace
}  // namespace tesmo
