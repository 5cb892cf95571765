#include "tools/RotateHighlight.h"

#include <algorithm>
#include <functional>

#include "tools/ChannelTransforms.h"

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
                   std::span<std::uint32_t> scratch, bool commit) {
  const std::size_t n = palette.size();
  // The rotation reads every word of the palette after writing some of the scratch, so a
  // short or shared scratch would hand back garbage rather than a rotated palette.
  if (scratch.size() < n || Overlap(palette, scratch)) return false;
  if (n == 0) return true;

  const std::size_t k = RotationOffset(amount, n);
  std::rotate_copy(palette.begin(), palette.begin() + static_cast<std::ptrdiff_t>(k), palette.end(),
                   scratch.begin());
  if ((mask & kRgbMask) != kRgbMask) {
    for (std::size_t j = 0; j < n; ++j) scratch[j] = BlendChannels(scratch[j], palette[j], mask);
  }
  if (commit) std::copy_n(scratch.begin(), n, palette.begin());
  return true;
}

void HighlightPalette(std::span<const std::uint32_t> palette, std::uint32_t factor,
                      std::uint32_t mask, std::span<std::uint32_t> result) {
  // Word by word, each read before it is written, so the palette may be its own result.
  const std::size_t n = std::min(palette.size(), result.size());
  for (std::size_t i = 0; i < n; ++i) result[i] = HighlightWord(palette[i], factor, mask);
}

}  // namespace tesmo
