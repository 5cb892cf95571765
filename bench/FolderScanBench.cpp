// SPDX-License-Identifier: MIT
// Initialising the dialog on a palette directory of many small folder files: the scan must
// grow like n log n, so the time per folder at 3,000 files stays close to that at 1,000.
// And on a few large ones: folders are read when first opened, so the dialog shown on one of
// eight folders of 256 MiB costs what it costs on that folder alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/PairedTiming.h"
#include "dialog/folders/FolderListModel.h"
#include "dialog/form/ErrorReport.h"
#include "dialog/form/PalForm.h"
#include "dialog/palettes/PaletteListModel.h"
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

// A directory of `folders` folders of 65,535 palettes of 1,024 colours (256 MiB each); the
// folders are hard links of one file, so that every directory takes the room of one.
fs::path MakeLargeDirectory(int folders) {
  const fs::path root = fs::temp_directory_path() / "tesmo-scan-bench-large";
  const fs::path first = root / "folder.bmp";
  if (!fs::exists(root / "done")) {
    fs::remove_all(root);
    fs::create_directories(root);
    tesmo::Bitmap b(1024, 65535);
    for (int r = 0; r < b.Height(); ++r)
      for (auto& w : b.Row(r)) w = std::uint32_t(r) * 0x010203u;
    tesmo::WriteFolderFile(first, b);
    std::ofstream(root / "done");
  }
  const fs::path dir = root / std::to_string(folders);
  if (!fs::exists(dir / ("Folder " + std::to_string(folders - 1) + ".bmp"))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (int i = 0; i < folders; ++i)
      fs::create_hard_link(first, dir / ("Folder " + std::to_string(i) + ".bmp"));
  }
  return dir;
}

// Init and the first activation, which opens the first folder, as a host's first run shows it.
void InitAndShow(const fs::path& dir) {
  auto form = std::make_unique<tesmo::TPaletteForm>();
  form->FPalettePath = dir.string() + "\\";
  form->FPaletteSize = 1024;
  form->Init();
  form->FormActivate();
  benchmark::DoNotOptimize(form->PalList->Count());
  form->SetSaveOnExit(false);
}

// ratio: Init and show with eight folders of 256 MiB against the same with one.
void BM_InitEightLargeFoldersAgainstOne(benchmark::State& state) {
  const fs::path eight = MakeLargeDirectory(8);
  const fs::path one = MakeLargeDirectory(1);
  tesmo::bench::RunPaired(
      state, [&] { InitAndShow(eight); }, [&] { InitAndShow(one); });
}
BENCHMARK(BM_InitEightLargeFoldersAgainstOne)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Apply(tesmo::bench::Paired);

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
