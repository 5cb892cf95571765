// SPDX-License-Identifier: MIT
// Resampling a palette against a plain copy of as many words as it writes, timed alternately
// in the same benchmark (see PairedTiming.h). Short destinations are resampled many times per
// timing so that reading the clock does not weigh in.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

#include "bench/PairedTiming.h"
#include "palette/PaletteBuffers.h"

namespace {

constexpr std::size_t kWordsPerTiming = 1 << 18;

std::vector<std::uint32_t> Source(std::size_t n) {
  std::vector<std::uint32_t> v(n);
  std::iota(v.begin(), v.end(), 0xAB000000u);
  return v;
}

// Arguments: source length, destination length, vector width (TSimdLevel; -1 for the best).
void BM_Resample(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const auto m = static_cast<std::size_t>(state.range(1));
  const tesmo::TSimdLevel level = state.range(2) < 0
                                      ? tesmo::BestSimdLevel()
                                      : tesmo::TSimdLevel(static_cast<int>(state.range(2)));
  if (tesmo::UsableSimdLevel(level) != level) {
    state.SkipWithError("this processor lacks that vector width");
    return;
  }
  state.SetLabel(tesmo::SimdLevelName(level));
  const auto src = Source(n);
  std::vector<std::uint32_t> dst(m);
  tesmo::bench::PageBuffer copySrc = tesmo::bench::SourceFor(dst.data(), m * 4);
  std::memcpy(copySrc.Data(), Source(m).data(), m * 4);
  const std::size_t repeats = std::max<std::size_t>(1, kWordsPerTiming / m);
  tesmo::bench::RunPaired(
      state,
      [&] {
        for (std::size_t r = 0; r < repeats; ++r) {
          tesmo::ResamplePalette(src, dst, level);
          benchmark::DoNotOptimize(dst.data());
          benchmark::ClobberMemory();
        }
      },
      [&] {
        for (std::size_t r = 0; r < repeats; ++r) {
          std::memcpy(dst.data(), copySrc.Data(), m * 4);
          benchmark::DoNotOptimize(dst.data());
          benchmark::ClobberMemory();
        }
      });
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(repeats * m * 4));
}

constexpr int kBest = -1;
constexpr int kPortable = static_cast<int>(tesmo::TSimdLevel::Portable);
constexpr int kSse2 = static_cast<int>(tesmo::TSimdLevel::Sse2);

BENCHMARK(BM_Resample)
    ->ArgNames({"from", "to", "level"})
    // Same length: every word copied with its top byte cleared.
    ->Args({65535, 65535, kBest})
    // Another length, one word short: the source read straight through.
    ->Args({65535, 65534, kBest})
    ->Args({65535, 65534, kSse2})
    ->Args({65535, 65534, kPortable})
    // Down by a ratio below 2, and by 4 (a thumbnail row of a 1024-word palette).
    ->Args({65535, 40000, kBest})
    ->Args({1024, 256, kBest})
    ->Args({1024, 256, kSse2})
    ->Args({65535, 40000, kSse2})
    // Up: every source word repeated.
    ->Args({1024, 4096, kBest})
    ->Args({1024, 65535, kBest})
    ->Apply(tesmo::bench::Paired)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
