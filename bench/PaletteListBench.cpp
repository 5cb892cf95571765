// Reopening a folder of 65,535 palettes of 1024 words in the palette list (the folder was open
// before, so the list's memory is warm), with its deferred thumbnail refresh, and with every
// thumbnail drawn as well. Each repetition also copies the folder's 256 MiB into memory that
// was written before, so the counter per_warm_memcpy compares like with like, side by side.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QApplication>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPalettes = 65535;
constexpr int kWords = 1024;

std::unique_ptr<tesmo::TPaletteForm> MakeForm() {
  auto form = std::make_unique<tesmo::TPaletteForm>();
  form->FPaletteSize = kWords;
  form->FBlankThumb = tesmo::NewThumbBitmap();
  tesmo::TFolderItem& item = form->BmpList->Append();
  item.Caption = QStringLiteral("big");
  item.Data->Bitmap = tesmo::Bitmap(kWords, kPalettes);
  std::uint32_t v = 0;
  for (auto& w : item.Data->Bitmap.Words()) w = (v++ * 2654435761u) & 0xFFFFFFu;
  return form;
}

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

void Open(tesmo::TPaletteForm& form, bool drawAll) {
  form.SelectFolder(form.BmpList->Item(0));
  QCoreApplication::sendPostedEvents();
  if (drawAll) form.PalImages.DrawPending(INT_MAX);
}

void Close(tesmo::TPaletteForm& form) {
  form.SelectFolder(nullptr);
  QCoreApplication::sendPostedEvents();
}

void ReopenRuns(benchmark::State& state, bool drawAll) {
  auto form = MakeForm();
  const std::size_t words = std::size_t(kPalettes) * kWords;
  std::vector<std::uint32_t> src(words, 1u);
  std::vector<std::uint32_t> dst(words, 0u);
  // The first open is not a reopen.
  Open(*form, true);
  Close(*form);
  double opening = 0;
  double copying = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    Open(*form, drawAll);
    const double s = Seconds(Clock::now() - start);
    state.SetIterationTime(s);
    opening += s;
    Close(*form);

    const auto copyStart = Clock::now();
    std::memcpy(dst.data(), src.data(), words * 4);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
    copying += Seconds(Clock::now() - copyStart);
  }
  state.counters["per_warm_memcpy"] = opening / copying;
}

void BM_ReopenFolderWithRefresh(benchmark::State& state) {
  ReopenRuns(state, false);
}
BENCHMARK(BM_ReopenFolderWithRefresh)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ReopenFolderAndDrawAllThumbs(benchmark::State& state) {
  ReopenRuns(state, true);
}
BENCHMARK(BM_ReopenFolderAndDrawAllThumbs)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

// Peak resident memory of opening the folder once, every thumbnail drawn: the folder bitmap
// (the list's palettes are its rows) and the thumbnails, against what they need at the least.
int PeakMemory() {
  auto form = MakeForm();
  Open(*form, true);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double mib = 1024.0 * 1024.0;
  const double palettes = double(kPalettes) * kWords * 4 / mib;
  const double thumbs = double(kPalettes) * tesmo::kThumbWidth * 4 / mib;
  const double peak = double(usage.ru_maxrss) * 1024.0 / mib;
  std::printf(
      "peak RSS %.0f MiB; folder bitmap %.0f MiB + thumbnails %.0f MiB = %.0f MiB (peak is "
      "%.1f%% above)\n",
      peak, palettes, thumbs, palettes + thumbs, 100.0 * (peak / (palettes + thumbs) - 1.0));
  return 0;
}

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], "--peak-memory") == 0) return PeakMemory();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
