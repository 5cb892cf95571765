// SPDX-License-Identifier: MIT
#include "tools/RotateHighlight.h"

#include <cstring>
#include <functional>

#include "palette/ColourWord.h"
#include "palette/WordKernels.h"

namespace tesmo {

namespace {

bool Overlap(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b) {
  if (a.empty() || b.empty()) return false;
  // std::less gives a total order even for pointers into different buffers.
  const std::less<const std::uint32_t*> before;
  return before(a.data(), b.data() + b.size()) && before(b.data(), a.data() + a.size());
}

}  // namespace

bool RotatePalette(std::span<std::uint32_t> palette, std::int64_t amount, std::uint32_t mask,
                   std::span<std::uint32_t> scratch, bool commit, TSimdLevel level) {
  const std::size_t n = palette.size();
  // The rotation reads every word of the palette after writing some of the scratch, so a
  // short or shared scratch would hand back garbage rather than a rotated palette.
  if (scratch.size() < n || Overlap(palette, scratch)) return false;
  if (n == 0) return true;

  // The palette's head p[0..k-1] goes to the back of the scratch and its tail p[k..N-1] in
  // front of it: two straight copies, or two straight blends with the words that stay. Head
  // first, so the palette is read from its start to its end as the prefetcher expects; the
  // other order costs a third more on a palette that is not in the cache.
  const std::size_t k = RotationOffset(amount, n);
  const std::span<const std::uint32_t> p = palette;
  if ((mask & kRgbMask) == kRgbMask) {
    std::memcpy(scratch.data() + (n - k), p.data(), k * sizeof(std::uint32_t));
    std::memcpy(scratch.data(), p.data() + k, (n - k) * sizeof(std::uint32_t));
  } else {
    BlendWords(p.subspan(k), p.first(n - k), scratch.first(n - k), mask, level);
    BlendWords(p.first(k), p.subspan(n - k), scratch.subspan(n - k, k), mask, level);
  }
  if (commit) std::memcpy(palette.data(), scratch.data(), n * sizeof(std::uint32_t));
  return true;
}

}  // namespace tesmo
