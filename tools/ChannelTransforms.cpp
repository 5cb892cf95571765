// SPDX-License-Identifier: MIT
#include "tools/ChannelTransforms.h"

#include <algorithm>
#include <utility>

namespace tesmo {

std::uint32_t FadeFactor(std::size_t index, std::size_t size) {
  if (size == 0) return 0;
  // Exact integer rounding of index * 256 / size: a floating-point quotient would round the
  // same way, but this way the result cannot depend on the FPU's rounding mode.
  const std::uint64_t numerator = static_cast<std::uint64_t>(index) * 256u;
  const std::uint64_t quotient = numerator / size;
  const std::uint64_t twiceRest = 2 * (numerator % size);
  const bool up = twiceRest > size || (twiceRest == size && (quotient & 1u) != 0);
  return static_cast<std::uint32_t>(quotient + (up ? 1u : 0u));
}

void MergePalettes(std::span<const std::span<const std::uint32_t>> sources,
                   std::span<std::uint32_t> result) {
  // Word by word rather than source by source, so result may alias a source.
  for (std::size_t i = 0; i < result.size(); ++i) {
    std::uint32_t word = 0;
    for (const auto& source : sources) {
      if (i < source.size()) word |= source[i];
    }
    result[i] = word;
  }
}

void MaskPalette(std::span<std::uint32_t> palette, std::uint32_t mask) {
  for (auto& word : palette) word &= mask;
}

void SplitPalette(std::span<const std::uint32_t> palette, std::span<std::uint32_t> red,
                  std::span<std::uint32_t> green, std::span<std::uint32_t> blue) {
  // Each word is read once before its three parts are written, so an output may be the
  // palette itself.
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const std::uint32_t word = palette[i];
    if (i < blue.size()) blue[i] = word & kBlueMask;
    if (i < green.size()) green[i] = word & kGreenMask;
    if (i < red.size()) red[i] = word & kRedMask;
  }
}

void FadePalette(std::span<std::uint32_t> palette, std::uint32_t mask) {
  const std::size_t n = palette.size();
  for (std::size_t i = 0; i < n; ++i) {
    palette[i] = BlendChannels(ScaleChannels(palette[i], FadeFactor(i, n)), palette[i], mask);
  }
}

void FlipPalette(std::span<std::uint32_t> palette, std::uint32_t mask) {
  if (palette.empty()) return;
  const bool wholeWords = (mask & kRgbMask) == kRgbMask;
  for (std::size_t i = 0, j = palette.size() - 1; i < j; ++i, --j) {
    if (wholeWords) {
      std::swap(palette[i], palette[j]);
    } else {
      const std::uint32_t a = palette[i];
      const std::uint32_t b = palette[j];
      palette[j] = BlendChannels(a, b, mask);
      palette[i] = BlendChannels(b, a, mask);
    }
  }
}

void GrayPalette(std::span<std::uint32_t> palette) {
  for (auto& word : palette) {
    const std::uint32_t g = (BlueOf(word) * 76u + GreenOf(word) * 120u + RedOf(word) * 58u) / 256u;
    word = g | (g << 8) | (g << 16);
  }
}

}  // namespace tesmo
