// The highlight of whole palettes. A drag recomputes every selected palette on every mouse
// move, so this is the loop the drag waits for; it keeps one version per vector width, all of
// them word for word equal to HighlightWord.
//
// Vector versions put each channel c into a 16-bit lane as c * 256 and take the high half of
// its product with the factor: (c * 256 * factor) >> 16 is exactly (c * factor) div 256. The
// +1 and the limit of 255 are one saturating add and one saturating subtract, and the chosen
// channels are then picked from the result and the others from the word as it was.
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

// One table lookup per channel, chosen or not, then the blend.
void HighlightPortable(const std::uint32_t* src, std::uint32_t* dst, std::size_t n,
                       std::uint32_t factor, std::uint32_t mask) {
  std::uint8_t table[256];
  for (std::uint32_t c = 0; c < 256; ++c) {
    table[c] = static_cast<std::uint8_t>(HighlightWord(c, factor, 0xFF));
  }
  const std::uint32_t chosen = ChosenChannels(mask);
  const std::uint32_t kept = chosen ^ kRgbMask;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t w = src[i];
    const std::uint32_t lit = std::uint32_t{table[w & 0xFF]} |
                              std::uint32_t{table[(w >> 8) & 0xFF]} << 8 |
                              std::uint32_t{table[(w >> 16) & 0xFF]} << 16;
    dst[i] = (lit & chosen) | (w & kept);
  }
}

#ifdef TESMO_X86_SIMD

void HighlightSse2(const std::uint32_t* src, std::uint32_t* dst, std::size_t n,
                   std::uint32_t factor, std::uint32_t mask) {
  const __m128i f = _mm_set1_epi16(static_cast<short>(std::min(factor, kLaneFactorLimit)));
  const __m128i zero = _mm_setzero_si128();
  // (x + 0xFF01 saturated) - 0xFF00 saturated = min(x + 1, 255) for x <= 0xFF00.
  const __m128i addOne = _mm_set1_epi16(static_cast<short>(0xFF01));
  const __m128i limit = _mm_set1_epi16(static_cast<short>(0xFF00));
  const std::uint32_t chosenBytes = ChosenChannels(mask);
  const __m128i chosen = _mm_set1_epi32(static_cast<int>(chosenBytes));
  const __m128i kept = _mm_set1_epi32(static_cast<int>(chosenBytes ^ kRgbMask));
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i lo = _mm_mulhi_epu16(_mm_unpacklo_epi8(zero, v), f);
    __m128i hi = _mm_mulhi_epu16(_mm_unpackhi_epi8(zero, v), f);
    lo = _mm_subs_epu16(_mm_adds_epu16(lo, addOne), limit);
    hi = _mm_subs_epu16(_mm_adds_epu16(hi, addOne), limit);
    const __m128i lit = _mm_packus_epi16(lo, hi);
    const __m128i out = _mm_or_si128(_mm_and_si128(lit, chosen), _mm_and_si128(v, kept));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
  }
  for (; i < n; ++i) dst[i] = HighlightWord(src[i], factor, mask);
}

TESMO_AVX2_FUNCTION void HighlightAvx2(const std::uint32_t* src, std::uint32_t* dst, std::size_t n,
                                       std::uint32_t factor, std::uint32_t mask) {
  const __m256i f = _mm256_set1_epi16(static_cast<short>(std::min(factor, kLaneFactorLimit)));
  const __m256i zero = _mm256_setzero_si256();
  const __m256i addOne = _mm256_set1_epi16(static_cast<short>(0xFF01));
  const __m256i limit = _mm256_set1_epi16(static_cast<short>(0xFF00));
  const std::uint32_t chosenBytes = ChosenChannels(mask);
  const __m256i chosen = _mm256_set1_epi32(static_cast<int>(chosenBytes));
  const __m256i kept = _mm256_set1_epi32(static_cast<int>(chosenBytes ^ kRgbMask));
  // Unpacking and packing work within each 128-bit half, so the words come back in order.
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    __m256i lo = _mm256_mulhi_epu16(_mm256_unpacklo_epi8(zero, v), f);
    __m256i hi = _mm256_mulhi_epu16(_mm256_unpackhi_epi8(zero, v), f);
    lo = _mm256_subs_epu16(_mm256_adds_epu16(lo, addOne), limit);
    hi = _mm256_subs_epu16(_mm256_adds_epu16(hi, addOne), limit);
    const __m256i lit = _mm256_packus_epi16(lo, hi);
    const __m256i out = _mm256_or_si256(_mm256_and_si256(lit, chosen), _mm256_and_si256(v, kept));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), out);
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
