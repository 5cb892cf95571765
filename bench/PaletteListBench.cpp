// Opening a folder of 65,535 palettes of 1024 words: filling the palette list from the
// folder's bitmap plus the one deferred thumbnail refresh, against a plain copy of the same
// 256 MiB in the same run.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <memory>

#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm.h"

namespace {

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

void BM_MemcpyBaseline(benchmark::State& state) {
  const std::size_t bytes = std::size_t(kPalettes) * kWords * 4;
  std::vector<std::uint32_t> src(bytes / 4, 1u);
  for (auto _ : state) {
    // A fresh destination each time, as the palette list's buffers are fresh.
    std::unique_ptr<std::uint32_t[]> dst(new std::uint32_t[bytes / 4]);
    std::memcpy(dst.get(), src.data(), bytes);
    benchmark::DoNotOptimize(dst.get());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}
BENCHMARK(BM_MemcpyBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenFolderAndRefreshThumbs(benchmark::State& state) {
  auto form = MakeForm();
  tesmo::TFolderItem* folder = form->BmpList->Item(0);
  for (auto _ : state) {
    form->SelectFolder(folder);
    QCoreApplication::sendPostedEvents();
    state.PauseTiming();
    form->SelectFolder(nullptr);
    QCoreApplication::sendPostedEvents();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * kPalettes * kWords * 4);
}
BENCHMARK(BM_OpenFolderAndRefreshThumbs)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Peak resident memory of opening the folder once: the folder bitmap, the list's buffers
// and the thumbnails, against what they need at the least.
int PeakMemory() {
  auto form = MakeForm();
  form->SelectFolder(form->BmpList->Item(0));
  QCoreApplication::sendPostedEvents();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double mib = 1024.0 * 1024.0;
  const double palettes = double(kPalettes) * kWords * 4 / mib;
  const double thumbs = double(kPalettes) * tesmo::kThumbWidth * 4 / mib;
  const double peak = double(usage.ru_maxrss) * 1024.0 / mib;
  std::printf(
      "peak RSS %.0f MiB; folder bitmap %.0f MiB + list buffers %.0f MiB + thumbnails %.0f MiB = "
      "%.0f MiB (peak is %.1f%% above)\n",
      peak, palettes, palettes, thumbs, 2 * palettes + thumbs,
      100.0 * (peak / (2 * palettes + thumbs) - 1.0));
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
