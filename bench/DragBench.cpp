// SPDX-License-Identifier: MIT
// The palette arithmetic of one mouse move during a rotation or highlight drag with 1,000
// palettes of 4,096 words selected, as the dialog runs it: every palette into the one scratch
// palette (the thumbnail redraw that follows is not measured here). The baseline copies the same
// 16 MB the same way, palette by palette into a scratch palette, so both read what the drag
// reads; its scratch lies in a buffer a page larger, each copy starting where CopyBaseline.h
// places a copy's destination from that palette: the palettes' vectors lie at every offset from
// one scratch modulo a page, and those a few bytes before it would slow the memcpy for where
// they lie.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/PairedTiming.h"
#include "tools/RotateHighlight.h"

namespace {

constexpr int kPalettes = 1000;
constexpr std::size_t kWords = 4096;
constexpr int kDragDistance = 37;  // pixels left of the start

struct Selection {
  std::vector<std::vector<std::uint32_t>> palettes;
  std::vector<std::uint32_t> scratch;
  tesmo::bench::ReusedDestination copyScratch{kWords * 4};

  Selection() : palettes(kPalettes, std::vector<std::uint32_t>(kWords)), scratch(kWords) {
    std::uint32_t v = 0x12345678u;
    for (auto& p : palettes) {
      for (auto& w : p) {
        v = v * 1664525u + 1013904223u;
        w = v;
      }
    }
  }

  void CopyEach() {
    for (const auto& p : palettes) {
      void* to = copyScratch.For(p.data());
      std::memcpy(to, p.data(), kWords * 4);
      benchmark::DoNotOptimize(to);
    }
    benchmark::ClobberMemory();
  }
};

// The vector width from the benchmark's second argument (TSimdLevel; -1 for the best), or
// none when this processor lacks it.
bool PickLevel(benchmark::State& state, tesmo::TSimdLevel& level) {
  level = state.range(1) < 0 ? tesmo::BestSimdLevel()
                             : tesmo::TSimdLevel(static_cast<int>(state.range(1)));
  if (tesmo::UsableSimdLevel(level) != level) {
    state.SkipWithError("this processor lacks that vector width");
    return false;
  }
  state.SetLabel(tesmo::SimdLevelName(level));
  return true;
}

// Arguments: channel mask, vector width.
void BM_RotationDragMove(benchmark::State& state) {
  const auto mask = static_cast<std::uint32_t>(state.range(0));
  tesmo::TSimdLevel level{};
  if (!PickLevel(state, level)) return;
  Selection s;
  const std::int64_t amount = tesmo::RotationDragAmount(kDragDistance, false);
  tesmo::bench::RunPaired(
      state,
      [&] {
        for (auto& p : s.palettes) {
          tesmo::RotatePalette(p, amount, mask, s.scratch, false, level);
          benchmark::DoNotOptimize(s.scratch.data());
        }
        benchmark::ClobberMemory();
      },
      [&] { s.CopyEach(); });
  state.SetBytesProcessed(std::int64_t(state.iterations()) * kPalettes * kWords * 4);
}

// Arguments: channel mask, vector width.
void BM_HighlightDragMove(benchmark::State& state) {
  const auto mask = static_cast<std::uint32_t>(state.range(0));
  tesmo::TSimdLevel level{};
  if (!PickLevel(state, level)) return;
  Selection s;
  const std::uint32_t factor = tesmo::HighlightFactor(kDragDistance, tesmo::HighlightWeight(false));
  tesmo::bench::RunPaired(
      state,
      [&] {
        for (const auto& p : s.palettes) {
          tesmo::HighlightPalette(p, factor, mask, s.scratch, level);
          benchmark::DoNotOptimize(s.scratch.data());
        }
        benchmark::ClobberMemory();
      },
      [&] { s.CopyEach(); });
  state.SetBytesProcessed(std::int64_t(state.iterations()) * kPalettes * kWords * 4);
}

constexpr int kBest = -1;
constexpr int kPortable = static_cast<int>(tesmo::TSimdLevel::Portable);
constexpr int kSse2 = static_cast<int>(tesmo::TSimdLevel::Sse2);
constexpr int kAllChannels = 0xFFFFFF;  // the usual case
constexpr int kRedAndBlue = 0xFF00FF;

BENCHMARK(BM_RotationDragMove)
    ->ArgNames({"mask", "level"})
    ->Args({kAllChannels, kBest})
    ->Args({kRedAndBlue, kBest})
    ->Args({kRedAndBlue, kSse2})
    ->Args({kRedAndBlue, kPortable})
    ->Apply(tesmo::bench::Paired)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HighlightDragMove)
    ->ArgNames({"mask", "level"})
    ->Args({kAllChannels, kBest})
    ->Args({kRedAndBlue, kBest})
    ->Args({kAllChannels, kSse2})
    ->Args({kAllChannels, kPortable})
    ->Apply(tesmo::bench::Paired)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
