// SPDX-License-Identifier: MIT
#include "tools/PaletteClasses.h"

#include <algorithm>

namespace tesmo {

int ClampClasses(int classes) {
  if (classes <= 0) return 0;
  return std::clamp(classes, 2, kMaxClasses);
}

void ApplyClasses(std::span<std::uint32_t> words, int classes) {
  if (classes < 2) return;
  const std::uint64_t n = words.size();
  const std::uint64_t k = static_cast<std::uint64_t>(classes);
  if (n < 2) return;
  std::uint64_t from = 0;
  while (from < n) {
    const std::uint64_t band = from * k / n;
    std::uint64_t to = from + 1;
    while (to < n && to * k / n == band) ++to;
    // round((band + 0.5) * (n - 1) / k), halves up, in whole numbers.
    const std::uint64_t centre = ((2 * band + 1) * (n - 1) + k) / (2 * k);
    // With 10 words and 4 classes, words 3 and 4 form band 1, whose centre is (3 * 9 + 4) / 8 = 3.
    // The clamp keeps the pick inside the band, even a band of one word.
    const std::uint32_t colour = words[std::clamp(centre, from, to - 1)];
    std::fill(words.begin() + std::ptrdiff_t(from), words.begin() + std::ptrdiff_t(to), colour);
    from = to;
  }
}

void ApplyChoiceOptions(std::span<std::uint32_t> words, bool reversed, int classes) {
  ApplyClasses(words, classes);
  if (reversed) std::reverse(words.begin(), words.end());
}

}  // namespace tesmo
