// SPDX-License-Identifier: MIT
#pragma once
// Which vector instructions the palette loops use. Every x86-64 processor has SSE2; AVX2 is
// looked up once at run time, so one binary runs on any of them and uses the wider registers
// where they exist. Other processors take the portable loops.
//
// Each loop keeps one version per level, and all versions give the same words; the tests run
// every level the processor has against the same reference.

#include <span>

#include "palette/PaletteExport.h"

#if defined(__x86_64__) && defined(__GNUC__)
// SSE2 and AVX2 versions are built (AVX2 ones through the target attribute, so the rest of the
// program stays baseline x86-64).
#define TESMO_X86_SIMD 1
#endif

namespace tesmo {

enum class TSimdLevel { Portable, Sse2, Avx2 };

// The widest level this processor runs.
TESMO_PALETTE_EXPORT TSimdLevel BestSimdLevel();

// The level itself when this processor runs it, otherwise the best one it does run: a version
// the processor lacks must never be entered.
TESMO_PALETTE_EXPORT TSimdLevel UsableSimdLevel(TSimdLevel wanted);

// Every level this processor runs, narrowest first.
std::span<const TSimdLevel> SupportedSimdLevels();

const char* SimdLevelName(TSimdLevel level);

}  // namespace tesmo
