// SPDX-License-Identifier: MIT
// Reading a CSS file of many gradients against reading a quarter of it four times: a reader
// linear in its input keeps the ratio near 1; one that counts lines or searches for comments
// from the start for every gradient grows it with the file (see PairedTiming.h).
//
// Reading a preset file of many maps over one range at the longest palettes against mixing
// as many palettes' words from two colours: the exact positions of a layout are worked out
// once, not for every preset, where they cost ten times the colours at them (RGB); identical
// presets cost a copy each, in any space.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/PairedTiming.h"
#include "formats/Common.h"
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

// count presets in space over 0..1, identical or each with its own middle colour.
std::string Presets(int count, const char* space, bool identical) {
  std::string text = "[";
  for (int p = 0; p < count; ++p) {
    const double middle = identical ? 0.5 : double(p % 100) / 100;
    text += std::string(p ? "," : "") + "{\"Name\":\"p" + std::to_string(p) +
            "\",\"ColorSpace\":\"" + space + "\",\"RGBPoints\":[0,0.23,0.299,0.754,0.5," +
            std::to_string(middle) + ",0.865,0.865,1,0.706,0.016,0.15]}";
  }
  return text + "]";
}

// Arguments: presets, 0 for RGB or 1 for CIELAB, 1 for identical presets.
void BM_PresetsOverOneRange(benchmark::State& state) {
  constexpr int kWords = 65535;
  const int count = static_cast<int>(state.range(0));
  const char* space = state.range(1) ? "Lab" : "RGB";
  const bool identical = state.range(2) != 0;
  state.SetLabel(std::string(space) + (identical ? " identical" : " distinct"));
  const std::string text = Presets(count, space, identical);
  const tesmo::formats::Rgb blue{0.23, 0.299, 0.754}, red{0.706, 0.016, 0.15};
  // Every palette on fresh pages on both sides, whatever the order they run in.
  mallopt(M_MMAP_THRESHOLD, 64 << 10);
  tesmo::bench::RunPaired(
      state,
      [&] {
        benchmark::DoNotOptimize(
            tesmo::formats::ReadPalettes(tesmo::formats::PaletteFormat::Json, text, kWords));
      },
      [&] {
        // As many palettes, each word mixed from two colours at k / (n - 1), kept until all
        // are made as the reader keeps its palettes.
        std::vector<std::vector<std::uint32_t>> palettes;
        for (int p = 0; p < count; ++p) {
          std::vector<std::uint32_t>& words = palettes.emplace_back(std::size_t(kWords));
          for (int k = 0; k < kWords; ++k)
            words[std::size_t(k)] =
                tesmo::formats::ToWord(tesmo::formats::Mix(blue, red, double(k) / (kWords - 1)));
        }
        benchmark::DoNotOptimize(palettes.data());
      });
}

BENCHMARK(BM_PresetsOverOneRange)
    ->ArgNames({"presets", "lab", "identical"})
    ->Args({64, 0, 0})
    ->Args({64, 0, 1})
    ->Args({64, 1, 0})
    ->Args({64, 1, 1})
    ->Apply(tesmo::bench::Paired)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
