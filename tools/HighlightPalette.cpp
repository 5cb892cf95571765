// SPDX-License-Identifier: MIT
// The highlight of whole palettes. A drag recomputes every selected palette on every mouse
// move, so this is the loop the drag waits for; it keeps one version per vector width, all of
// them word for word equal to HighlightWord.
//
// Vector versions put each byte c of a word into a 16-bit lane as c * 256 and take the high
// half of its product with a factor: (c * 256 * f) >> 16 is exactly (c * f) div 256. Each lane
// has its own factor and its own addend, and one saturating add and one saturating subtract
// finish it: a chosen channel gets the highlight factor and min(x + 1, 255); a channel that is
// not chosen gets factor 256, which gives c back, and no +1; the top byte gets factor 0 and
// ends at 0. So the channel mask costs nothing per word.
#include <algorithm>

#include "palette/ColourWord.h"
#include "palette/VectorWords.h"
#include "tools/RotateHighlight.h"

#ifdef TESMO_X86_SIMD
#include <immintrin.h>
#endif

namespace tesmo {

namespace {

// A factor must fit a 16-bit lane. Capping it there changes no result: from 254 * 256 on, every
// non-zero channel already reaches 255 and a zero channel stays at 0 + 1.
constexpr std::uint32_t kLaneFactorLimit = 0xFFFF;

// 0xFF in each of the three channel bytes the mask chooses; a byte counts when it is non-zero.
constexpr std::uint32_t ChosenChannels(std::uint32_t mask) {
  std::uint32_t chosen = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    if (((mask >> shift) & 0xFFu) != 0) chosen |= 0xFFu << shift;
  }
  return chosen;
}

// min((c * factor) div 256 + 1, 255) for all three channels, without a branch, so a compiler
// may run it on whatever vectors the processor has.
void HighlightPortable(const std::uint32_t* src, std::uint32_t* dst, std::size_t n,
                       std::uint32_t factor, std::uint32_t mask) {
  const std::uint32_t f = std::min(factor, kLaneFactorLimit);
  const std::uint32_t chosen = ChosenChannels(mask);
  const std::uint32_t kept = chosen ^ kRgbMask;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t w = src[i];
    const std::uint32_t b = std::min(((w & 0xFF) * f >> 8) + 1, 255u);
    const std::uint32_t g = std::min((((w >> 8) & 0xFF) * f >> 8) + 1, 255u);
    const std::uint32_t r = std::min((((w >> 16) & 0xFF) * f >> 8) + 1, 255u);
    dst[i] = ((r << 16 | g << 8 | b) & chosen) | (w & kept);
  }
}

#ifdef TESMO_X86_SIMD

// The factor and the addend of the lanes of one word: blue, green, red, top byte. The addend is
// added with saturation and 0xFF00 subtracted with saturation again, which leaves
// min(x + addend - 0xFF00, 255) for x <= 0xFF00.
struct TLaneConstants {
  short factor[4];
  short addend[4];
};

TLaneConstants LaneConstants(std::uint32_t factor, std::uint32_t mask) {
  TLaneConstants k{};
  const auto f = static_cast<short>(std::min(factor, kLaneFactorLimit));
  for (int channel = 0; channel < 3; ++channel) {
    const bool chosen = ((mask >> (8 * channel)) & 0xFFu) != 0;
    k.factor[channel] = chosen ? f : short{256};
    k.addend[channel] = static_cast<short>(chosen ? 0xFF01 : 0xFF00);
  }
  k.factor[3] = 0;
  k.addend[3] = static_cast<short>(0xFF00);
  return k;
}

void HighlightSse2(const std::uint32_t* src, std::uint32_t* dst, std::size_t n,
                   std::uint32_t factor, std::uint32_t mask) {
  const TLaneConstants k = LaneConstants(factor, mask);
  const auto lanes = [](const short(&v)[4]) {
    return _mm_set_epi16(v[3], v[2], v[1], v[0], v[3], v[2], v[1], v[0]);
  };
  const __m128i f = lanes(k.factor);
  const __m128i addend = lanes(k.addend);
  const __m128i limit = _mm_set1_epi16(static_cast<short>(0xFF00));
  const __m128i zero = _mm_setzero_si128();
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i lo = _mm_mulhi_epu16(_mm_unpacklo_epi8(zero, v), f);
    __m128i hi = _mm_mulhi_epu16(_mm_unpackhi_epi8(zero, v), f);
    lo = _mm_subs_epu16(_mm_adds_epu16(lo, addend), limit);
    hi = _mm_subs_epu16(_mm_adds_epu16(hi, addend), limit);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
  for (; i < n; ++i) dst[i] = HighlightWord(src[i], factor, mask);
}

TESMO_AVX2_INLINE __m256i Lanes(const short (&v)[4]) {
  return _mm256_set_epi16(v[3], v[2], v[1], v[0], v[3], v[2], v[1], v[0], v[3], v[2], v[1], v[0],
                          v[3], v[2], v[1], v[0]);
}

TESMO_AVX2_FUNCTION void HighlightAvx2(const std::uint32_t* src, std::uint32_t* dst, std::size_t n,
                                       std::uint32_t factor, std::uint32_t mask) {
  const TLaneConstants k = LaneConstants(factor, mask);
  const __m256i f = Lanes(k.factor);
  const __m256i addend = Lanes(k.addend);
  const __m256i limit = _mm256_set1_epi16(static_cast<short>(0xFF00));
  const __m256i zero = _mm256_setzero_si256();
  // Unpacking and packing work within each 128-bit half, so the words come back in order.
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    __m256i lo = _mm256_mulhi_epu16(_mm256_unpacklo_epi8(zero, v), f);
    __m256i hi = _mm256_mulhi_epu16(_mm256_unpackhi_epi8(zero, v), f);
    lo = _mm256_subs_epu16(_mm256_adds_epu16(lo, addend), limit);
    hi = _mm256_subs_epu16(_mm256_adds_epu16(hi, addend), limit);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
  }
  for (; i < n; ++i) dst[i] = HighlightWord(src[i], factor, mask);
}

#endif

}  // namespace

void HighlightPalette(std::span<const std::uint32_t> palette, std::uint32_t factor,
                      std::uint32_t mask, std::span<std::uint32_t> result, TSimdLevel level) {
  // Each block of words is read before it is written, so the palette may be its own result.
  const std::size_t n = std::min(palette.size(), result.size());
  switch (UsableSimdLevel(level)) {
#ifdef TESMO_X86_SIMD
    case TSimdLevel::Avx2:
      return HighlightAvx2(palette.data(), result.data(), n, factor, mask);
    case TSimdLevel::Sse2:
      return HighlightSse2(palette.data(), result.data(), n, factor, mask);
#endif
    default:
      return HighlightPortable(palette.data(), result.data(), n, factor, mask);
  }
}

}  // namespace tesmo
