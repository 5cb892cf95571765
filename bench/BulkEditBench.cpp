// SPDX-License-Identifier: MIT
// Commands on many palettes of the list at once, at the dialog's largest: Ctrl+A and Delete,
// deleting every other row, duplicating every palette, moving every other row up, and the
// undo of each, on folders of 8,000 and of 65,535 palettes of 1,024 words (--palettes=N for
// one size only, --repetitions=N for fewer runs). A duplicate starts from half as many
// palettes, so that the folder ends with at most that many.
//
// Each run times, in the UI thread's CPU time, the command with what it leaves for the next
// frame (its posted messages and the list's next paint; thumbnails are drawn later, in idle
// time), side by side with a memcpy of the words it involves into fresh memory placed as
// CopyBaseline.h says (counters ratio and baseline_ms). "frames" is the command's time over a
// 16 ms frame, and "frames_beyond_memcpy" the part of it beyond the memcpy.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/CopyBaseline.h"
#include "bench/PairedTiming.h"
#include "dialog/form/ErrorReport.h"
#include "dialog/form/PalForm.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/palettes/NoFlickerListView.h"
#include "dialog/undo/UndoHistory.h"

namespace {

constexpr int kWords = 1024;
constexpr double kFrameSeconds = 0.016;

enum class Kind {
  Delete,
  UndoDelete,
  DeleteEveryOther,
  UndoDeleteEveryOther,
  Duplicate,
  UndoDuplicate,
  MoveEveryOther,
  UndoMove
};

const char* NameOf(Kind kind) {
  switch (kind) {
    case Kind::Delete:
      return "CtrlA_Delete";
    case Kind::UndoDelete:
      return "Undo_CtrlA_Delete";
    case Kind::DeleteEveryOther:
      return "Delete_every_other_row";
    case Kind::UndoDeleteEveryOther:
      return "Undo_Delete_every_other_row";
    case Kind::Duplicate:
      return "Duplicate_all";
    case Kind::UndoDuplicate:
      return "Undo_Duplicate_all";
    case Kind::MoveEveryOther:
      return "Move_up_every_other_row";
    case Kind::UndoMove:
      return "Undo_Move_up_every_other_row";
  }
  return "";
}

// A form on an empty palette directory with one folder made in memory and open, shown.
class Host {
 public:
  explicit Host(int palettes) {
    form_ = std::make_unique<tesmo::TPaletteForm>();
    form_->FPalettePath = dir_.path().toStdString() + "\\";
    form_->FPaletteSize = kWords;
    form_->Init();
    form_->SetSaveOnExit(false);
    // Every step is kept, however large: its undo is what is measured.
    Private(*form_).History().SetMaxBytes(std::size_t{16} << 30);
    tesmo::TFolderItem& item = form_->BmpList->Append();
    item.Caption = QStringLiteral("big");
    item.Data->FileName = (dir_.path() + QStringLiteral("/big.bmp")).toStdString();
    item.Data->Bitmap = tesmo::Bitmap(kWords, palettes);
    std::uint32_t v = 0;
    for (auto& w : item.Data->Bitmap.Words()) w = (v++ * 2654435761u) & 0xFFFFFFu;
    form_->show();
    form_->SelectFolder(&item);
    QCoreApplication::processEvents();
  }
  ~Host() { form_->hide(); }

  tesmo::TPaletteForm& Form() { return *form_; }
  tesmo::TPaletteFormPrivate& D() { return Private(*form_); }

  // The command, its posted messages and the list's next paint.
  template <class Command>
  void Frame(Command&& command) {
    command();
    QCoreApplication::sendPostedEvents();
    D().ui.PalListView->viewport()->repaint();
  }
  void SelectAll() {
    D().PalListSelection->clearSelection();
    D().ui.PalListView->selectAll();
  }
  void SelectOddRows() {
    QItemSelection rows;
    for (int r = 1; r < form_->PalList->Count(); r += 2)
      rows.select(form_->PalList->index(r), form_->PalList->index(r));
    D().PalListSelection->clearSelection();
    D().PalListSelection->select(rows, QItemSelectionModel::Select);
  }
  // What idle time does between the user's commands: every thumbnail waiting is drawn.
  void Idle() {
    QCoreApplication::sendPostedEvents();
    form_->PalImages.DrawPending(INT_MAX);
  }
  void Undo() { D().History().UndoAction()->Execute(); }
  void Redo() { D().History().RedoAction()->Execute(); }

 private:
  QTemporaryDir dir_;
  std::unique_ptr<tesmo::TPaletteForm> form_;
};

void Run(benchmark::State& state, Kind kind, int palettes) {
  const bool duplicate = kind == Kind::Duplicate || kind == Kind::UndoDuplicate;
  const bool move = kind == Kind::MoveEveryOther || kind == Kind::UndoMove;
  const bool scattered = kind == Kind::DeleteEveryOther || kind == Kind::UndoDeleteEveryOther;
  const int rows = duplicate ? palettes / 2 : palettes;
  Host host(rows);
  std::size_t errors = 0;
  const tesmo::ErrorHandler previous =
      tesmo::SetErrorHandler([&errors](const std::string&) { ++errors; });
  move || scattered ? host.SelectOddRows() : host.SelectAll();
  host.Idle();
  const auto command = [&] {
    tesmo::TPaletteFormPrivate& d = host.D();
    if (kind == Kind::Delete || kind == Kind::UndoDelete || scattered) d.ui.DoDelete->Execute();
    if (duplicate) d.ui.DoDup->Execute();
    if (move) d.ui.MoveUp->Execute();
  };
  const bool undoing = kind == Kind::UndoDelete || kind == Kind::UndoDeleteEveryOther ||
                       kind == Kind::UndoDuplicate || kind == Kind::UndoMove;
  if (undoing) {
    host.Frame(command);
    host.Idle();
  }
  const std::size_t involved = std::size_t(move || scattered ? rows / 2 : rows) * kWords;
  const std::vector<std::uint32_t> source(involved, 1u);
  double work = 0;
  tesmo::bench::RunPaired(
      state,
      [&] {
        const double t0 = tesmo::bench::ThreadSeconds();
        host.Frame([&] { undoing ? host.Undo() : command(); });
        work += tesmo::bench::ThreadSeconds() - t0;
      },
      [&] {
        tesmo::bench::PageBuffer copy = tesmo::bench::DestinationFor(source.data(), involved * 4u);
        std::memcpy(copy.Data(), source.data(), involved * 4u);
        benchmark::DoNotOptimize(copy.Data());
        benchmark::ClobberMemory();
      },
      [&] {
        // Back to where the command starts, with the selection it starts from.
        undoing ? host.Redo() : host.Undo();
        host.Idle();
      });
  const double runs = state.iterations() > 0 ? double(state.iterations()) : 1.0;
  state.counters["frames"] = work / runs / kFrameSeconds;
  state.counters["frames_beyond_memcpy"] =
      (work / runs - state.counters["baseline_ms"] / 1e3) / kFrameSeconds;
  if (errors > 0) state.SkipWithError("the command reported errors");
  tesmo::SetErrorHandler(previous);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::vector<int> sizes = {8000, 65535};
  int repetitions = tesmo::bench::kRepetitions;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--palettes=", 11) == 0)
      sizes = {std::atoi(argv[i] + 11)};
    else if (std::strncmp(argv[i], "--repetitions=", 14) == 0)
      repetitions = std::max(1, std::atoi(argv[i] + 14));
    else
      rest.push_back(argv[i]);
  }
  for (int palettes : sizes)
    for (Kind kind :
         {Kind::Delete, Kind::UndoDelete, Kind::DeleteEveryOther, Kind::UndoDeleteEveryOther,
          Kind::Duplicate, Kind::UndoDuplicate, Kind::MoveEveryOther, Kind::UndoMove}) {
      const std::string name = std::string("BM_") + NameOf(kind) + "/" + std::to_string(palettes);
      tesmo::bench::RepeatedWithRange(
          benchmark::RegisterBenchmark(
              name.c_str(),
              [kind, palettes](benchmark::State& state) { Run(state, kind, palettes); })
              ->Unit(benchmark::kMillisecond)
              ->UseManualTime()
              ->Iterations(2),
          repetitions);
    }
  int restCount = int(rest.size());
  benchmark::Initialize(&restCount, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
