// SPDX-License-Identifier: MIT
// Initialising the dialog on a palette directory of many small folder files: the scan must
// grow like n log n, so the time per folder at 3,000 files stays close to that at 1,000.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/PairedTiming.h"
#include "dialog/folders/FolderListModel.h"
#include "dialog/form/ErrorReport.h"
#include "dialog/form/PalForm.h"
#include "palette/BmpCodec.h"

namespace {

namespace fs = std::filesystem;

fs::path MakeDirectory(int folders) {
  const fs::path dir = fs::temp_directory_path() / ("tesmo-scan-bench-" + std::to_string(folders));
  if (fs::exists(dir / "done")) return dir;
  fs::remove_all(dir);
  fs::create_directories(dir);
  tesmo::Bitmap b(8, 1);
  for (int i = 0; i < folders; ++i)
    tesmo::WriteFolderFile(dir / ("Folder " + std::to_string(i) + ".bmp"), b);
  std::ofstream(dir / "done");
  return dir;
}

void BM_InitWithFolders(benchmark::State& state) {
  const int folders = int(state.range(0));
  const fs::path dir = MakeDirectory(folders);
  for (auto _ : state) {
    auto form = std::make_unique<tesmo::TPaletteForm>();
    form->FPalettePath = dir.string() + "\\";
    form->FPaletteSize = 8;
    form->Init();
    benchmark::DoNotOptimize(form->BmpList->Count());
    state.PauseTiming();
    form->SetSaveOnExit(false);
    form.reset();
    state.ResumeTiming();
  }
  // Folders per second: about the same at every directory size when the scan is n log n.
  state.counters["folders_per_s"] =
      benchmark::Counter(double(folders), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_InitWithFolders)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(tesmo::bench::Ranged<5>);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  tesmo::SetErrorHandler([](const std::string&) {});
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
