// SPDX-License-Identifier: MIT
#pragma once
// Building blocks for the word loops that have one version per vector width: a vector of
// colour words in GCC's vector notation, unaligned loads and stores, and the attributes that
// compile a loop for AVX2 inside an otherwise baseline program. Only for the kernels' own
// source files.
//
// A loop is written once as an always-inline template over the vector type; a wrapper with
// TESMO_AVX2_FUNCTION instantiates it with 32-byte vectors, and the template's body is then
// compiled with AVX2 (a baseline function may be inlined into an AVX2 one, never the reverse).

#include <cstddef>
#include <cstdint>

#include "palette/SimdLevel.h"

#define TESMO_ALWAYS_INLINE inline __attribute__((always_inline))
#ifdef TESMO_X86_SIMD
#define TESMO_AVX2_FUNCTION __attribute__((target("avx2"), flatten))
// A helper of AVX2 functions that uses AVX2 intrinsics itself.
#define TESMO_AVX2_INLINE inline __attribute__((target("avx2"), always_inline))
#endif

// Every function of a kernel source that takes or returns a vector is always inlined into a
// function compiled for that vector's width, so no 32-byte vector ever crosses a call in
// baseline code, which is all GCC's ABI note is about. Hence silenced for the whole source.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace tesmo::simd {

using Words4 = std::uint32_t __attribute__((vector_size(16)));
using Words8 = std::uint32_t __attribute__((vector_size(32)));

template <class V>
inline constexpr std::size_t kLanes = sizeof(V) / sizeof(std::uint32_t);

template <class V>
TESMO_ALWAYS_INLINE V Load(const std::uint32_t* p) {
  V v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}

template <class V>
TESMO_ALWAYS_INLINE void Store(std::uint32_t* p, V v) {
  __builtin_memcpy(p, &v, sizeof v);
}

template <class V>
TESMO_ALWAYS_INLINE V Splat(std::uint32_t w) {
  return V{} + w;
}

// Words to handle one by one before dst + that count is aligned to a whole vector: a store
// that straddles two cache lines costs two, and these loops are mostly stores.
template <class V>
TESMO_ALWAYS_INLINE std::size_t WordsToAlign(const std::uint32_t* dst, std::size_t n) {
  const auto misalignment = reinterpret_cast<std::uintptr_t>(dst) % sizeof(V);
  if (misalignment % sizeof(std::uint32_t) != 0) return 0;  // can never be aligned
  const std::size_t words = misalignment == 0 ? 0 : (sizeof(V) - misalignment) / 4;
  return words < n ? words : n;
}

}  // namespace tesmo::simd
