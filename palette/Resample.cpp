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
// 29 when n <= 4m. Further apart, a gather fetches them.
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
  for (std::uint64_t i = from; i < to; ++i, position += q) out[i] = in[position >> 32] & kRgbMask;
}

#ifdef TESMO_X86_SIMD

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
