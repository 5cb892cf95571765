// SPDX-License-Identifier: MIT
#pragma once
// The one-click channel transforms: merge by OR, keep one channel, split into channels,
// linear fade, flip and grey, plus the channel blend that lets an edit touch only the
// channels chosen in the channel options. Everything works in place on plain palettes
// (spans of colour words); choosing which palettes, inserting new ones and asking for
// thumbnail refreshes is the caller's business.
//
// A channel mask holds 0xFF in each chosen channel byte (0xFF0000 red, 0x00FF00 green,
// 0x0000FF blue). Its top byte is ignored: a blended word never takes a top byte from
// either side.

#include <cstddef>
#include <cstdint>
#include <span>

#include "palette/ColourWord.h"
#include "tools/ToolsExport.h"

namespace tesmo {

// The chosen channels of newWord, the other channels of oldWord, top byte 0.
constexpr std::uint32_t BlendChannels(std::uint32_t newWord, std::uint32_t oldWord,
                                      std::uint32_t mask) {
  const std::uint32_t m = mask & kRgbMask;
  return (newWord & m) | (oldWord & (m ^ kRgbMask));
}

// Each of the blue, green and red bytes becomes (byte * k) div 256, kept to 8 bits so a
// channel never spills into its neighbour; the top byte becomes 0. For k <= 256 nothing
// is cut off: the result is at most the original byte.
constexpr std::uint32_t ScaleChannels(std::uint32_t word, std::uint32_t k) {
  std::uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t byte = (word >> shift) & 0xFFu;
    result |= (((byte * k) >> 8) & 0xFFu) << shift;
  }
  return result;
}

// The fade factor of word `index` in a palette of `size` words: index * 256 / size
// rounded to nearest, halves to even; 0 <= k <= 256 for index < size. 0 when size is 0.
std::uint32_t FadeFactor(std::size_t index, std::size_t size);

// result[i] = OR of source[i] over all sources, all 32 bits (top bytes too); 0 where no
// source reaches index i. The channel options play no part. result may be one of the
// sources.
TESMO_TOOLS_EXPORT void MergePalettes(std::span<const std::span<const std::uint32_t>> sources,
                                      std::span<std::uint32_t> result);

// palette[i] &= mask for every word. With kRedMask, kGreenMask or kBlueMask the palette
// keeps that channel only; the other channels and the top byte become 0.
TESMO_TOOLS_EXPORT void MaskPalette(std::span<std::uint32_t> palette, std::uint32_t mask);

// red/green/blue[i] = palette[i] AND the channel's mask; each output is filled up to the
// shorter of its length and the palette's. An output may be the palette itself.
// To make a folder read red, green, blue from the top, insert blue first, then green,
// then red: each insertion goes to the top.
TESMO_TOOLS_EXPORT void SplitPalette(std::span<const std::uint32_t> palette,
                                     std::span<std::uint32_t> red, std::span<std::uint32_t> green,
                                     std::span<std::uint32_t> blue);

// Linear fade from black: palette[i] = blend(ScaleChannels(palette[i], FadeFactor(i, N)),
// palette[i]) with N = palette.size(). Chosen channels rise from 0 at index 0; the others
// keep their values; every top byte becomes 0.
TESMO_TOOLS_EXPORT void FadePalette(std::span<std::uint32_t> palette, std::uint32_t mask);

// Reverses the palette. With all three channels chosen, whole words change places and
// keep their top bytes; otherwise only the chosen channels change places and every word
// but the middle one of an odd length loses its top byte. Applied twice it restores the
// channels.
TESMO_TOOLS_EXPORT void FlipPalette(std::span<std::uint32_t> palette, std::uint32_t mask);

// Every word becomes the grey (blue * 76 + green * 120 + red * 58) div 256 in all three
// channels, top byte 0. The weights add up to 254, so white becomes 253.
TESMO_TOOLS_EXPORT void GrayPalette(std::span<std::uint32_t> palette);

}  // namespace tesmo
