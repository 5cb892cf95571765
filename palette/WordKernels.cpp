// SPDX-License-Identifier: MIT
#include "palette/WordKernels.h"

#include <algorithm>

#include "palette/ColourWord.h"
#include "palette/VectorWords.h"

namespace tesmo {

namespace {

using simd::Load;
using simd::Splat;
using simd::Store;

// Four vectors per round: loads of one round are all issued before its stores, so the loop
// keeps the memory system busy and dst may be src itself.
template <class V>
TESMO_ALWAYS_INLINE void AndCopyLoop(const std::uint32_t* src, std::uint32_t* dst, std::size_t n,
                                     std::uint32_t keep) {
  constexpr std::size_t L = simd::kLanes<V>;
  // Only dst is brought to a vector boundary; src may stay unaligned, which Load allows. With
  // 32-byte vectors and dst 20 bytes past a boundary, (32 - 20) / 4 = 3 words go singly first.
  std::size_t i = simd::WordsToAlign<V>(dst, n);
  for (std::size_t j = 0; j < i; ++j) dst[j] = src[j] & keep;
  const V k = Splat<V>(keep);
  // Continuing with n = 50 and L = 8: one round takes i from 3 to 35, the single-vector loop takes
  // it to 43, and the last 7 words go one by one.
  for (; i + 4 * L <= n; i += 4 * L) {
    const V a = Load<V>(src + i), b = Load<V>(src + i + L);
    const V c = Load<V>(src + i + 2 * L), d = Load<V>(src + i + 3 * L);
    Store(dst + i, a & k);
    Store(dst + i + L, b & k);
    Store(dst + i + 2 * L, c & k);
    Store(dst + i + 3 * L, d & k);
  }
  for (; i + L <= n; i += L) Store(dst + i, Load<V>(src + i) & k);
  for (; i < n; ++i) dst[i] = src[i] & keep;
}

template <class V>
TESMO_ALWAYS_INLINE void BlendLoop(const std::uint32_t* chosen, const std::uint32_t* other,
                                   std::uint32_t* dst, std::size_t n, std::uint32_t mask) {
  constexpr std::size_t L = simd::kLanes<V>;
  const std::uint32_t m = mask & kRgbMask;
  // m lies within the low 24 bits, so the XOR gives exactly the other colour bits: mask 0xFF00FF00
  // gives m = 0x00FF00 and rest = 0xFF00FF. Neither has a top byte, which clears it in every
  // result.
  const std::uint32_t rest = m ^ kRgbMask;
  std::size_t i = simd::WordsToAlign<V>(dst, n);
  for (std::size_t j = 0; j < i; ++j) dst[j] = (chosen[j] & m) | (other[j] & rest);
  const V vm = Splat<V>(m), vrest = Splat<V>(rest);
  for (; i + 2 * L <= n; i += 2 * L) {
    const V a = Load<V>(chosen + i), b = Load<V>(chosen + i + L);
    const V c = Load<V>(other + i), d = Load<V>(other + i + L);
    Store(dst + i, (a & vm) | (c & vrest));
    Store(dst + i + L, (b & vm) | (d & vrest));
  }
  // Fewer than two vectors remain here, so this runs at most once.
  for (; i + L <= n; i += L) {
    Store(dst + i, (Load<V>(chosen + i) & vm) | (Load<V>(other + i) & vrest));
  }
  for (; i < n; ++i) dst[i] = (chosen[i] & m) | (other[i] & rest);
}

void AndCopyPortable(const std::uint32_t* src, std::uint32_t* dst, std::size_t n,
                     std::uint32_t keep) {
  for (std::size_t i = 0; i < n; ++i) dst[i] = src[i] & keep;
}

void BlendPortable(const std::uint32_t* chosen, const std::uint32_t* other, std::uint32_t* dst,
                   std::size_t n, std::uint32_t mask) {
  const std::uint32_t m = mask & kRgbMask;
  const std::uint32_t rest = m ^ kRgbMask;
  for (std::size_t i = 0; i < n; ++i) dst[i] = (chosen[i] & m) | (other[i] & rest);
}

#ifdef TESMO_X86_SIMD
void AndCopySse2(const std::uint32_t* src, std::uint32_t* dst, std::size_t n, std::uint32_t keep) {
  AndCopyLoop<simd::Words4>(src, dst, n, keep);
}

// The target attribute and flatten compile the inlined loop as AVX2 code, so this may be entered
// only after UsableSimdLevel has allowed Avx2.
TESMO_AVX2_FUNCTION void AndCopyAvx2(const std::uint32_t* src, std::uint32_t* dst, std::size_t n,
                                     std::uint32_t keep) {
  AndCopyLoop<simd::Words8>(src, dst, n, keep);
}

void BlendSse2(const std::uint32_t* chosen, const std::uint32_t* other, std::uint32_t* dst,
               std::size_t n, std::uint32_t mask) {
  BlendLoop<simd::Words4>(chosen, other, dst, n, mask);
}

TESMO_AVX2_FUNCTION void BlendAvx2(const std::uint32_t* chosen, const std::uint32_t* other,
                                   std::uint32_t* dst, std::size_t n, std::uint32_t mask) {
  BlendLoop<simd::Words8>(chosen, other, dst, n, mask);
}
#endif

}  // namespace

void AndCopyWords(std::span<const std::uint32_t> src, std::span<std::uint32_t> dst,
                  std::uint32_t keep, TSimdLevel level) {
  const std::size_t n = std::min(src.size(), dst.size());
  switch (UsableSimdLevel(level)) {
#ifdef TESMO_X86_SIMD
    case TSimdLevel::Avx2:
      return AndCopyAvx2(src.data(), dst.data(), n, keep);
    case TSimdLevel::Sse2:
      return AndCopySse2(src.data(), dst.data(), n, keep);
#endif
    // Takes Portable, and every level in builds without TESMO_X86_SIMD.
    default:
      return AndCopyPortable(src.data(), dst.data(), n, keep);
  }
}

void BlendWords(std::span<const std::uint32_t> chosen, std::span<const std::uint32_t> other,
                std::span<std::uint32_t> dst, std::uint32_t mask, TSimdLevel level) {
  // Words of dst beyond the shortest span keep their values; an empty span means nothing is
  // written.
  const std::size_t n = std::min({chosen.size(), other.size(), dst.size()});
  switch (UsableSimdLevel(level)) {
#ifdef TESMO_X86_SIMD
    case TSimdLevel::Avx2:
      return BlendAvx2(chosen.data(), other.data(), dst.data(), n, mask);
    case TSimdLevel::Sse2:
      return BlendSse2(chosen.data(), other.data(), dst.data(), n, mask);
#endif
    default:
      return BlendPortable(chosen.data(), other.data(), dst.data(), n, mask);
  }
}

}  // namespace tesmo
