// SPDX-License-Identifier: MIT
// Opening a folder of 65,535 palettes of 1024 words: filling the palette list from the
// folder's bitmap plus the one deferred thumbnail refresh, against a plain copy of the same
// 256 MiB, timed alternately in one benchmark (see PairedTiming.h).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "bench/PairedTiming.h"
#include "dialog/folders/FolderListModel.h"
#include "dialog/form/PalForm.h"
#include "dialog/palettes/NoFlickerListView.h"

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

// Opening the folder against copying its 256 MiB, both into memory in the same state. Warm:
// the copy goes to one buffer written before, and the folder is opened once before timing, so
// the list's buffers come from memory the process already holds. Cold: the copy goes to a new
// buffer, and after each close the freed memory is handed back to the system, so both write
// to fresh pages. Argument: 1 for cold.
void BM_OpenFolderAndRefreshThumbs(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  state.SetLabel(cold ? "cold: fresh memory for both" : "warm: reused memory for both");
  auto form = MakeForm();
  tesmo::TFolderItem* folder = form->BmpList->Item(0);
  // Closing stores the palettes back into the folder's bitmap, so its words are looked up anew
  // for every copy.
  const auto words = [&] { return std::as_const(folder->Data->Bitmap).Words(); };
  const std::size_t bytes = words().size_bytes();
  const auto open = [&] {
    form->SelectFolder(folder);
    QCoreApplication::sendPostedEvents();
  };
  const auto close = [&] {
    form->SelectFolder(nullptr);
    QCoreApplication::sendPostedEvents();
    if (cold) malloc_trim(0);
  };
  // Copies go where CopyBaseline.h places a copy's destination, the warm one in a buffer written
  // before.
  std::optional<tesmo::bench::ReusedDestination> warmCopy;
  if (cold) {
    malloc_trim(0);  // what earlier benchmarks freed would otherwise warm the first open
  } else {
    open();
    close();
    warmCopy.emplace(bytes);
  }
  tesmo::bench::RunPaired(
      state, open,
      [&] {
        if (cold) {
          tesmo::bench::PageBuffer dst = tesmo::bench::DestinationFor(words().data(), bytes);
          std::memcpy(dst.Data(), words().data(), bytes);
          benchmark::DoNotOptimize(dst.Data());
        } else {
          void* dst = warmCopy->For(words().data());
          std::memcpy(dst, words().data(), bytes);
          benchmark::DoNotOptimize(dst);
        }
        benchmark::ClobberMemory();
      },
      close);
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}
BENCHMARK(BM_OpenFolderAndRefreshThumbs)
    ->ArgName("cold")
    ->Arg(0)
    ->Arg(1)
    ->Apply(tesmo::bench::Paired)
    ->Repetitions(5)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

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
