// SPDX-License-Identifier: MIT
#pragma once
// Options of the chosen palette that change what the host reads, never the stored palette:
// the palette reversed, and the palette cut into K equal classes.

#include <cstdint>
#include <span>

#include "tools/ToolsExport.h"

namespace tesmo {

// Most classes a palette may be cut into.
inline constexpr int kMaxClasses = 256;

// A classes value as it is kept: 0 (continuous) or 2..kMaxClasses. Below 0 is continuous, 1
// becomes 2 (one class would be a single colour), above kMaxClasses is kMaxClasses.
TESMO_TOOLS_EXPORT int ClampClasses(int classes);

// K equal bands: word w is in band floor(w * K / n), and every word of band j becomes the
// palette's colour at the band's centre, t = (j + 0.5) / K, where word k stands at
// t = k / (n - 1) as in a palette made from stops; the nearest word is taken, never one
// outside the band. Fewer than 2 classes change nothing; with K >= n every word stays.
void ApplyClasses(std::span<std::uint32_t> words, int classes);

// Cuts the words into classes first, then reverses them, so a reversed palette in classes
// is exactly its classes reversed: the same bands and colours, the larger bands (where K does
// not divide the length) now last. The other order would take the centres on the reversed
// words, whose edges need not fall on the bands' edges, and could lose a colour of a
// palette that is already in classes.
TESMO_TOOLS_EXPORT void ApplyChoiceOptions(std::span<std::uint32_t> words, bool reversed,
                                           int classes);

}  // namespace tesmo
