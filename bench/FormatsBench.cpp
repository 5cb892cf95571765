// Reading a CSS file of many gradients against reading a quarter of it four times: a reader
// linear in its input keeps the ratio near 1; one that counts lines or searches for comments
// from the start for every gradient grows it with the file (see PairedTiming.h).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/PairedTiming.h"
#include "formats/PaletteFormats.h"

namespace {

std::string Gradients(int count, int stops) {
  std::string one = "/* ramp */\n.p {\n  background: linear-gradient(to right";
  for (int s = 0; s < stops; ++s) one += s % 2 ? ", #123456" : ", rgb(1, 2, 3)";
  one += ");\n}\n";
  std::string text;
  for (int g = 0; g < count; ++g) text += one;
  return text;
}

void BM_CssGradients(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int stops = static_cast<int>(state.range(1));
  const std::string whole = Gradients(count, stops);
  const std::string quarter = Gradients(count / 4, stops);
  tesmo::bench::RunPaired(
      state,
      [&] {
        benchmark::DoNotOptimize(
            tesmo::formats::ReadPalettes(tesmo::formats::PaletteFormat::Css, whole, 256));
      },
      [&] {
        for (int r = 0; r < 4; ++r)
          benchmark::DoNotOptimize(
              tesmo::formats::ReadPalettes(tesmo::formats::PaletteFormat::Css, quarter, 256));
      });
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(whole.size()));
}

BENCHMARK(BM_CssGradients)
    ->ArgNames({"gradients", "stops"})
    ->Args({4096, 16})
    ->Args({1024, 256})
    ->Apply(tesmo::bench::Paired)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
