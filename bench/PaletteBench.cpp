// Resampling a palette against a plain copy of the same bytes, measured in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "palette/PaletteBuffers.h"

namespace {

constexpr int kWords = 65535;

std::vector<std::uint32_t> Source() {
  std::vector<std::uint32_t> v(kWords);
  std::iota(v.begin(), v.end(), 0xAB000000u);
  return v;
}

void BM_MemcpyBaseline(benchmark::State& state) {
  const auto src = Source();
  std::vector<std::uint32_t> dst(kWords);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), kWords * 4u);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * kWords * 4);
}
BENCHMARK(BM_MemcpyBaseline);

// Same length: every word copied with its top byte cleared.
void BM_ResampleSameLength(benchmark::State& state) {
  const auto src = Source();
  std::vector<std::uint32_t> dst(kWords);
  for (auto _ : state) {
    tesmo::ResamplePalette(src, dst);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * kWords * 4);
}
BENCHMARK(BM_ResampleSameLength);

// Another length: nearest lower index with 64-bit products.
void BM_ResampleToOtherLength(benchmark::State& state) {
  const auto src = Source();
  std::vector<std::uint32_t> dst(kWords - 1);
  for (auto _ : state) {
    tesmo::ResamplePalette(src, dst);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * (kWords - 1) * 4);
}
BENCHMARK(BM_ResampleToOtherLength);

}  // namespace

BENCHMARK_MAIN();
