// SPDX-License-Identifier: MIT
// Making a 65,535-word palette from its stops again after a stop moved, as every mouse move of
// a stop drag does, against a plain copy of as many words (see PairedTiming.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "bench/PairedTiming.h"
#include "tools/StopPalette.h"

namespace {

constexpr int kWords = 65535;

// Arguments: the colour space, and 1 for equal steps.
void BM_MoveStop(benchmark::State& state) {
  tesmo::PaletteRecipe recipe;
  recipe.stops = tesmo::ParseStops("#440154,#21918c@0.5,#fde725");
  recipe.space = tesmo::ColourSpace(static_cast<int>(state.range(0)));
  recipe.uniform = state.range(1) != 0;
  state.SetLabel(std::string(tesmo::ColourSpaceName(recipe.space)) +
                 (recipe.uniform ? " uniform" : ""));
  std::vector<std::uint32_t> words(kWords);
  tesmo::bench::PageBuffer source = tesmo::bench::SourceFor(words.data(), kWords * 4);
  std::fill_n(source.Data<std::uint32_t>(), kWords, 0x123456u);
  int move = 0;
  tesmo::bench::RunPaired(
      state,
      [&] {
        // The middle stop steps back and forth, as under the mouse.
        recipe.stops[1].position = 0.45 + 0.001 * (move++ % 100);
        tesmo::MakePalette(recipe, words);
        benchmark::DoNotOptimize(words.data());
        benchmark::ClobberMemory();
      },
      [&] {
        std::memcpy(words.data(), source.Data(), kWords * 4);
        benchmark::DoNotOptimize(words.data());
        benchmark::ClobberMemory();
      });
}

constexpr int kOklab = static_cast<int>(tesmo::ColourSpace::Oklab);

BENCHMARK(BM_MoveStop)
    ->ArgNames({"space", "uniform"})
    ->Args({kOklab, 0})
    ->Args({kOklab, 1})
    ->Args({static_cast<int>(tesmo::ColourSpace::Srgb), 0})
    ->Args({static_cast<int>(tesmo::ColourSpace::Oklch), 0})
    ->Args({static_cast<int>(tesmo::ColourSpace::Lab), 0})
    ->Args({static_cast<int>(tesmo::ColourSpace::Diverging), 0})
    ->Apply(tesmo::bench::Paired)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
