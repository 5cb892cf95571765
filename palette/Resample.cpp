// SPDX-License-Identifier: MIT
// Resampling a palette to another length: D[i] = S[(i * n) div m] with the top byte cleared.
//
// The source index of every word is computed on its own rather than stepped from the one
// before, so the words are independent and the loop runs several at a time. (i * n) div m is
// taken as (i * q) >> 32 with q = ceil(n * 2^32 / m): q exceeds n * 2^32 / m by e < 1, which
// adds less than i / 2^32 < m / 2^32 to i * n / m, and since i * n / m is never closer than 1 / m
// below the next integer, the floor is the same whenever m * m <= 2^32. Longer destinations
// step an exact quotient and remainder instead.
//
// With AVX2, eight words come from one, two or four loads of the source and a permutation
// each: eight consecutive indexes span at most 8 source words when n <= m, 15 when n < 2m and
// 29 when n <= 4m. Further apart, a gather fetches them. A source of exactly 2 or 4 times the
// length (a thumbnail of a 1024-word palette) takes every second or fourth word, which a few
// fixed shuffles of whole vectors pick out, also with SSE2.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "palette/ColourWord.h"
#include "palette/PaletteBuffers.h"
#include "palette/VectorWords.h"
#include "palette/WordKernels.h"

#ifdef TESMO_X86_SIMD
#include <immintrin.h>
#endif

namespace tesmo {

namespace {

// Longest destination for which the 32.32 fixed-point index is exact (see above).
constexpr std::uint64_t kMaxFixedPointLength = 65536;

// The exact stepping: the quotient and the remainder of i * n / m grow by n div m and n mod m.
void ResampleStepping(const std::uint32_t* in, std::uint64_t n, std::uint32_t* out,
                      std::uint64_t m) {
  const std::uint64_t whole = n / m;
  const std::uint64_t part = n % m;
  std::uint64_t index = 0;
  std::uint64_t remainder = 0;
  for (std::uint64_t i = 0; i < m; ++i) {
    out[i] = in[index] & kRgbMask;
    index += whole;
    remainder += part;
    if (remainder >= m) {
      remainder -= m;
      ++index;
    }
  }
}

// Where the lengths differ by little, the index mostly steps by exactly 1: the destination is a
// few long runs, each a straight copy of source words. The index of word j then exceeds j by
// c = floor(j * (n - m) / m) when n > m, or falls short of it by c = ceil(j * (m - n) / m) when
// n < m, and a run lasts as long as c stays the same.
void ResampleInRuns(std::span<const std::uint32_t> src, std::span<std::uint32_t> dst,
                    TSimdLevel level) {
  const std::uint64_t n = src.size();
  const std::uint64_t m = dst.size();
  const std::uint64_t d = n > m ? n - m : m - n;
  for (std::uint64_t i = 0; i < m;) {
    const std::uint64_t index = i * n / m;
    std::uint64_t end = 0;
    if (n > m) {
      const std::uint64_t c = index - i;
      end = ((c + 1) * m + d - 1) / d;  // the first j with floor(j * d / m) = c + 1
    } else {
      const std::uint64_t c = i - index;
      end = c * m / d + 1;  // the first j with ceil(j * d / m) = c + 1
    }
    end = std::min(end, m);
    AndCopyWords(src.subspan(index, end - i), dst.subspan(i, end - i), kRgbMask, level);
    i = end;
  }
}

// Runs shorter than this on average are not worth a copy each.
constexpr std::uint64_t kMinAverageRun = 64;

// Words from..to-1 of the destination, index (i * q) >> 32.
void ResampleFixedPoint(const std::uint32_t* in, std::uint64_t q, std::uint32_t* out,
                        std::uint64_t from, std::uint64_t to) {
  std::uint64_t position = from * q;
  std::uint64_t i = from;
  // Four words a step, each position from the step's first, which keeps the adds off one
  // long chain and the loop's own work small.
  const std::uint64_t q2 = 2 * q;
  const std::uint64_t q3 = 3 * q;
  for (; i + 4 <= to; i += 4, position += 4 * q) {
    out[i] = in[position >> 32] & kRgbMask;
    out[i + 1] = in[(position + q) >> 32] & kRgbMask;
    out[i + 2] = in[(position + q2) >> 32] & kRgbMask;
    out[i + 3] = in[(position + q3) >> 32] & kRgbMask;
  }
  for (; i < to; ++i, position += q) out[i] = in[position >> 32] & kRgbMask;
}

#ifdef TESMO_X86_SIMD

// Words 0, 2, 4 ... of the eight words in a, b.
TESMO_ALWAYS_INLINE __m128i EvenWords(__m128i a, __m128i b) {
  return _mm_castps_si128(
      _mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
}

// The same within each 16-byte half of 32-byte vectors.
TESMO_AVX2_INLINE __m256i EvenWordsByHalves(__m256i a, __m256i b) {
  return _mm256_castps_si256(
      _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
}

TESMO_AVX2_INLINE __m256i Load8(const std::uint32_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// A source exactly 2 or 4 times as long as the destination (a 1024-word palette's thumbnail,
// say): out[i] = in[step * i], a vector of words at a time from whole-vector loads and shuffles.
void ResampleEveryStepSse2(const std::uint32_t* in, std::uint64_t step, std::uint32_t* out,
                           std::uint64_t m) {
  const __m128i keep = _mm_set1_epi32(static_cast<int>(kRgbMask));
  const auto load = [](const std::uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  };
  std::uint64_t i = 0;
  for (; i + 4 <= m; i += 4) {
    const std::uint32_t* p = in + step * i;
    __m128i words = EvenWords(load(p), load(p + 4));
    if (step == 4) words = EvenWords(words, EvenWords(load(p + 8), load(p + 12)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_and_si128(words, keep));
  }
  for (; i < m; ++i) out[i] = in[step * i] & kRgbMask;
}

TESMO_AVX2_FUNCTION void ResampleEveryStepAvx2(const std::uint32_t* in, std::uint64_t step,
                                               std::uint32_t* out, std::uint64_t m) {
  const __m256i keep = _mm256_set1_epi32(static_cast<int>(kRgbMask));
  // Shuffles within halves leave the 64-bit quarters of the result in the order 0, 2, 1, 3
  // (step 2), or its words in the order 0, 2, 4, 6, 1, 3, 5, 7 (step 4); one shuffle across
  // the halves puts them right.
  const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  std::uint64_t i = 0;
  for (; i + 8 <= m; i += 8) {
    const std::uint32_t* p = in + step * i;
    __m256i words = EvenWordsByHalves(Load8(p), Load8(p + 8));
    if (step == 2) {
      words = _mm256_permute4x64_epi64(words, _MM_SHUFFLE(3, 1, 2, 0));
    } else {
      words = EvenWordsByHalves(words, EvenWordsByHalves(Load8(p + 16), Load8(p + 24)));
      words = _mm256_permutevar8x32_epi32(words, order);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_and_si256(words, keep));
  }
  for (; i < m; ++i) out[i] = in[step * i] & kRgbMask;
}

// The high halves of the positions in a and b, laid out as below.
TESMO_AVX2_INLINE __m256i Indexes(__m256i a, __m256i b) {
  return _mm256_castps_si256(
      _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
}

// Words 8k..8k+7 of the window, permuted by the low three bits of rel.
TESMO_AVX2_INLINE __m256i Permuted(const std::uint32_t* window, int k, __m256i rel) {
  return _mm256_permutevar8x32_epi32(
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(window + 8 * k)), rel);
}

// Eight words at offsets rel (each below 8 * Loads) from window, which holds 8 * Loads words.
template <int Loads>
TESMO_AVX2_INLINE __m256i FromWindow(const std::uint32_t* window, __m256i rel) {
  if constexpr (Loads == 1) {
    return Permuted(window, 0, rel);
  } else {
    const __m256i first = _mm256_blendv_epi8(Permuted(window, 0, rel), Permuted(window, 1, rel),
                                             _mm256_cmpgt_epi32(rel, _mm256_set1_epi32(7)));
    if constexpr (Loads == 2) {
      return first;
    } else {
      static_assert(Loads == 4);
      const __m256i second = _mm256_blendv_epi8(Permuted(window, 2, rel), Permuted(window, 3, rel),
                                                _mm256_cmpgt_epi32(rel, _mm256_set1_epi32(23)));
      return _mm256_blendv_epi8(first, second, _mm256_cmpgt_epi32(rel, _mm256_set1_epi32(15)));
    }
  }
}

// Eight consecutive indexes lie within 8 * Loads source words (n <= 4m for four loads); Loads
// 0 gathers them one by one instead. Returns the first destination word left undone: the
// last few, whose window would reach past the source, and those not filling a vector.
template <int Loads>
TESMO_AVX2_INLINE std::uint64_t ResampleAvx2Loop(const std::uint32_t* in, std::uint64_t n,
                                                 std::uint64_t q, std::uint32_t* out,
                                                 std::uint64_t from, std::uint64_t m) {
  // Positions i * q of words i..i+7 as 64-bit lanes, ordered so that one shuffle of their high
  // halves gives the eight indexes in order: a holds i, i+1 | i+4, i+5, b holds i+2, i+3 |
  // i+6, i+7.
  std::uint64_t i = from;
  const auto at = [&](std::uint64_t k) { return static_cast<long long>((i + k) * q); };
  __m256i a = _mm256_set_epi64x(at(5), at(4), at(1), at(0));
  __m256i b = _mm256_set_epi64x(at(7), at(6), at(3), at(2));
  const __m256i step = _mm256_set1_epi64x(static_cast<long long>(8 * q));
  const __m256i keep = _mm256_set1_epi32(static_cast<int>(kRgbMask));
  for (std::uint64_t position = i * q; i + 8 <= m; i += 8, position += 8 * q) {
    const __m256i indexes = Indexes(a, b);
    __m256i words;
    if constexpr (Loads == 0) {
      words = _mm256_i32gather_epi32(reinterpret_cast<const int*>(in), indexes, 4);
    } else {
      const std::uint64_t base = position >> 32;
      if (base + 8 * Loads > n) break;  // and so are all that follow
      const __m256i rel = _mm256_sub_epi32(indexes, _mm256_set1_epi32(static_cast<int>(base)));
      words = FromWindow<Loads>(in + base, rel);
    }
    _mm256_store_si256(reinterpret_cast<__m256i*>(out + i), _mm256_and_si256(words, keep));
    a = _mm256_add_epi64(a, step);
    b = _mm256_add_epi64(b, step);
  }
  return i;
}

TESMO_AVX2_FUNCTION void ResampleAvx2(const std::uint32_t* in, std::uint64_t n, std::uint64_t q,
                                      std::uint32_t* out, std::uint64_t m) {
  // Whole aligned vectors of the destination only; words before and after go one by one.
  const std::uint64_t head = simd::WordsToAlign<simd::Words8>(out, m);
  ResampleFixedPoint(in, q, out, 0, head);
  std::uint64_t done = head;
  if (n <= m) {
    done = ResampleAvx2Loop<1>(in, n, q, out, head, m);
  } else if (n < 2 * m) {
    done = ResampleAvx2Loop<2>(in, n, q, out, head, m);
  } else if (n <= 4 * m) {
    done = ResampleAvx2Loop<4>(in, n, q, out, head, m);
  } else if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
    done = ResampleAvx2Loop<0>(in, n, q, out, head, m);
  }
  ResampleFixedPoint(in, q, out, done, m);
}

#endif

}  // namespace

void ResamplePalette(std::span<const std::uint32_t> src, std::span<std::uint32_t> dst,
                     TSimdLevel level) {
  const std::uint64_t n = src.size();
  const std::uint64_t m = dst.size();
  if (m == 0) return;
  if (n == 0) {
    std::fill(dst.begin(), dst.end(), 0u);
    return;
  }
  level = UsableSimdLevel(level);
  if (n == m) {
    AndCopyWords(src, dst, kRgbMask, level);
    return;
  }
  if (m > kMaxFixedPointLength || n > std::numeric_limits<std::uint32_t>::max()) {
    ResampleStepping(src.data(), n, dst.data(), m);
    return;
  }
  if ((n > m ? n - m : m - n) * kMinAverageRun <= m) {
    ResampleInRuns(src, dst, level);
    return;
  }
#ifdef TESMO_X86_SIMD
  if (level != TSimdLevel::Portable && (n == 2 * m || n == 4 * m)) {
    const std::uint64_t step = n == 2 * m ? 2 : 4;
    if (level == TSimdLevel::Avx2)
      ResampleEveryStepAvx2(src.data(), step, dst.data(), m);
    else
      ResampleEveryStepSse2(src.data(), step, dst.data(), m);
    return;
  }
#endif
  const std::uint64_t q = ((n << 32) + m - 1) / m;
#ifdef TESMO_X86_SIMD
  if (level == TSimdLevel::Avx2) {
    ResampleAvx2(src.data(), n, q, dst.data(), m);
    return;
  }
#endif
  ResampleFixedPoint(src.data(), q, dst.data(), 0, m);
}

}  // namespace tesmo
