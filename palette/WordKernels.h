// SPDX-License-Identifier: MIT
#pragma once
// Loops over runs of colour words that several operations share, one version per vector
// width (see SimdLevel.h). Each writes min(sizes) words; dst may be the very same words as a
// source but must not overlap one otherwise.

#include <cstdint>
#include <span>

#include "palette/PaletteExport.h"
#include "palette/SimdLevel.h"

namespace tesmo {

// dst[i] = src[i] AND keep.
void AndCopyWords(std::span<const std::uint32_t> src, std::span<std::uint32_t> dst,
                  std::uint32_t keep, TSimdLevel level = BestSimdLevel());

// The channel blend: dst[i] = (chosen[i] AND m) OR (other[i] AND (m XOR 0xFFFFFF)), m being
// the low 24 bits of mask, so the top byte of every result is 0.
TESMO_PALETTE_EXPORT void BlendWords(std::span<const std::uint32_t> chosen,
                                     std::span<const std::uint32_t> other,
                                     std::span<std::uint32_t> dst, std::uint32_t mask,
                                     TSimdLevel level = BestSimdLevel());

}  // namespace tesmo
