// SPDX-License-Identifier: MIT
#include "palette/ContentHash.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tesmo {

namespace {

// Multiply-rotate rounds over four independent lanes, so the loop runs at memory speed;
// the rotation keeps high-bit changes from cancelling out, which a plain multiply would not.
constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ull;

inline std::uint64_t Round(std::uint64_t acc, std::uint64_t v) {
  return std::rotl(acc + v * kPrime2, 31) * kPrime1;
}

inline std::uint64_t Avalanche(std::uint64_t h) {
  h ^= h >> 33;
  h *= kPrime2;
  h ^= h >> 29;
  h *= kPrime3;
  h ^= h >> 32;
  return h;
}

}  // namespace

std::uint64_t HashWords(std::span<const std::uint32_t> words) {
  std::uint64_t lane[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
  const std::uint32_t* p = words.data();
  std::size_t n = words.size();
  while (n >= 8) {
    std::uint64_t v[4];
    std::memcpy(v, p, sizeof v);
    for (int i = 0; i < 4; ++i) lane[i] = Round(lane[i], v[i]);
    p += 8;
    n -= 8;
  }
  std::uint64_t h = std::rotl(lane[0], 1) + std::rotl(lane[1], 7) + std::rotl(lane[2], 12) +
                    std::rotl(lane[3], 18);
  for (int i = 0; i < 4; ++i) h = (h ^ Round(0, lane[i])) * kPrime1 + kPrime3;
  h += std::uint64_t(words.size());
  // Takes the up to seven words the block loop left: of 19 words, two blocks use 16 and three
  // arrive here.
  for (; n > 0; --n, ++p) h = std::rotl(h ^ (std::uint64_t(*p) * kPrime1), 23) * kPrime2 + kPrime3;
  return Avalanche(h);
}

std::uint64_t HashBitmap(const Bitmap& bitmap) {
  return HashBitmapRows(bitmap, 0, bitmap.Height());
}

std::uint64_t HashBitmapRows(const Bitmap& bitmap, int first, int count) {
  first = std::clamp(first, 0, bitmap.Height());
  count = std::clamp(count, 0, bitmap.Height() - first);
  const std::uint64_t shape =
      (std::uint64_t(std::uint32_t(bitmap.Width())) << 32) | std::uint32_t(count);
  const std::size_t width = std::size_t(std::max(bitmap.Width(), 0));
  return Avalanche(
      HashWords(bitmap.Words().subspan(std::size_t(first) * width, std::size_t(count) * width)) ^
      (shape * kPrime3));
}

}  // namespace tesmo
