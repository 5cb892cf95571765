// SPDX-License-Identifier: MIT
#include "palette/SimdLevel.h"

#include <vector>

namespace tesmo {

namespace {

std::vector<TSimdLevel> DetectLevels() {
  std::vector<TSimdLevel> levels{TSimdLevel::Portable};
#ifdef TESMO_X86_SIMD
  levels.push_back(TSimdLevel::Sse2);
  // Also checks that the operating system saves the wide registers.
  if (__builtin_cpu_supports("avx2")) levels.push_back(TSimdLevel::Avx2);
#endif
  return levels;
}

const std::vector<TSimdLevel>& Levels() {
  static const std::vector<TSimdLevel> levels = DetectLevels();
  return levels;
}

}  // namespace

TSimdLevel BestSimdLevel() {
  static const TSimdLevel best = Levels().back();
  return best;
}

TSimdLevel UsableSimdLevel(TSimdLevel wanted) {
  const TSimdLevel best = BestSimdLevel();
  // Compares enumerator values, so TSimdLevel must stay declared narrowest first: Avx2 (2) wanted
  // where Sse2 (1) is best gives Sse2.
  return static_cast<int>(wanted) <= static_cast<int>(best) ? wanted : best;
}

std::span<const TSimdLevel> SupportedSimdLevels() {
  return Levels();
}

const char* SimdLevelName(TSimdLevel level) {
  switch (level) {
    case TSimdLevel::Portable:
      return "portable";
    case TSimdLevel::Sse2:
      return "sse2";
    case TSimdLevel::Avx2:
      return "avx2";
  }
  return "?";
}

}  // namespace tesmo
