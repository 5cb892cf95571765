// SPDX-License-Identifier: MIT
// The dialog at its largest, as a host sees it:
// - a folder of 65,535 palettes of 1024 words reopened by Execute, timed until the first frame
//   that shows the palette list is painted (against a 16 ms frame), and until every thumbnail
//   is drawn;
// - the first open of that folder from its file (read from the page cache into fresh memory),
//   from setting the component up until the first frame, against reading the file into fresh
//   memory;
// - "Paste all lines" of a 65,536 x 1024 32-bit picture into an empty folder, against a
//   memcpy of the picture's bytes into fresh memory, and (with --peak-memory) the paste's
//   peak memory growth against what the list needs: its words and its thumbnails.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "bench/PairedTiming.h"
#include "component/TesmoDialog.h"
#include "dialog/form/PalForm.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/palettes/NoFlickerListView.h"
#include "palette/BmpCodec.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPalettes = 65535;
constexpr int kPasteRows = 65536;
constexpr int kWords = 1024;
constexpr double kFrameSeconds = 0.016;

// A component on an empty palette directory, with two folders made in memory: "big", the
// folder to reopen, and "paste", an empty folder bound to a file that is never written.
class Host {
 public:
  Host() {
    dialog_.SetPalettePath(dir_.path() + QStringLiteral("/"));
    dialog_.SetPaletteSize(kWords);
    dialog_.SetupForm();
    form_ = qobject_cast<tesmo::TPaletteForm*>(dialog_.GetPalList()->window());
    form_->SetSaveOnExit(false);
    big_ = &AddFolder("big");
    big_->Data->Bitmap = tesmo::Bitmap(kWords, kPalettes);
    std::uint32_t v = 0;
    for (auto& w : big_->Data->Bitmap.Words()) w = (v++ * 2654435761u) & 0xFFFFFFu;
    paste_ = &AddFolder("paste");
  }

  tesmo::TTesmoDialog& Dialog() { return dialog_; }
  tesmo::TPaletteForm& Form() { return *form_; }
  tesmo::TFolderItem& Big() { return *big_; }
  tesmo::TFolderItem& PasteFolder() { return *paste_; }

 private:
  tesmo::TFolderItem& AddFolder(const char* name) {
    tesmo::TFolderItem& item = form_->BmpList->Append();
    item.Caption = QString::fromLatin1(name);
    item.Data->FileName = (dir_.path() + QLatin1Char('/') + item.Caption + ".bmp").toStdString();
    item.Data->Bitmap = tesmo::Bitmap(kWords, 0);
    return item;
  }

  QTemporaryDir dir_;
  tesmo::TTesmoDialog dialog_;
  tesmo::TPaletteForm* form_ = nullptr;
  tesmo::TFolderItem* big_ = nullptr;
  tesmo::TFolderItem* paste_ = nullptr;
};

// Made in main and gone before the application is.
Host* theHost = nullptr;
Host& TheHost() {
  return *theHost;
}

// Watches the palette list's viewport during one Execute: notes when its first paint has
// finished, and then ends the run, either at once or once the event loop has nothing left to
// do (every deferred thumbnail drawn).
class FrameProbe : public QObject {
 public:
  FrameProbe(tesmo::TPaletteForm& form, bool waitForIdle) : form_(form), waitForIdle_(waitForIdle) {
    Private(form_).ui.PalListView->viewport()->installEventFilter(this);
  }
  ~FrameProbe() override {
    Private(form_).ui.PalListView->viewport()->removeEventFilter(this);
    if (idle_) QObject::disconnect(idle_);
  }

  Clock::time_point firstFrame{};
  Clock::time_point idle{};

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::Paint || painted_) return false;
    painted_ = true;
    // Let the paint happen, then note the time: the frame includes painting the list.
    watched->removeEventFilter(this);
    QCoreApplication::sendEvent(watched, e);
    firstFrame = Clock::now();
    if (!waitForIdle_) {
      QTimer::singleShot(0, &form_, [this] { form_.done(tesmo::mrCancel); });
    } else {
      idle_ =
          QObject::connect(QAbstractEventDispatcher::instance(),
                           &QAbstractEventDispatcher::aboutToBlock, &form_, [this] {
                             if (idle != Clock::time_point{} || form_.PalImages.PendingCount() > 0)
                               return;
                             idle = Clock::now();
                             QTimer::singleShot(0, &form_, [this] { form_.done(tesmo::mrCancel); });
                           });
    }
    return true;
  }

 private:
  tesmo::TPaletteForm& form_;
  bool waitForIdle_;
  bool painted_ = false;
  QMetaObject::Connection idle_;
};

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Warm reopen: the folder was open when the last run ended, so Execute reopens it.
void ReopenRuns(benchmark::State& state, bool waitForIdle) {
  Host& host = TheHost();
  host.Form().FLastFolder = &host.Big();
  {
    // The first open is not a reopen.
    FrameProbe probe(host.Form(), true);
    host.Dialog().Execute();
  }
  double total = 0;
  for (auto _ : state) {
    FrameProbe probe(host.Form(), waitForIdle);
    const auto start = Clock::now();
    host.Dialog().Execute();
    const double s = Seconds((waitForIdle ? probe.idle : probe.firstFrame) - start);
    state.SetIterationTime(s);
    total += s;
  }
  state.counters["frames"] = total / double(state.iterations()) / kFrameSeconds;
}

void BM_WarmReopenToFirstFrame(benchmark::State& state) {
  ReopenRuns(state, false);
}
BENCHMARK(BM_WarmReopenToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Apply(tesmo::bench::Ranged<5>);

void BM_WarmReopenUntilAllThumbsDrawn(benchmark::State& state) {
  ReopenRuns(state, true);
}
BENCHMARK(BM_WarmReopenUntilAllThumbsDrawn)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Apply(tesmo::bench::Ranged<5>);

// Cold open: a new component set up on a directory holding the folder file, as a host's first
// call does; Init reads the file, the first run opens its only folder with palettes. Each run
// also reads the file into fresh memory with read(2) (counter per_read: the open's time over
// the read's). The memory the last run freed is handed back first, so both write to new pages.
// The folder file holds the host's big folder; it is written once, for every repetition.
class ColdFolder {
 public:
  explicit ColdFolder(const tesmo::Bitmap& bitmap) {
    file_ = (dir_.path() + QStringLiteral("/big.bmp")).toStdString();
    tesmo::WriteFolderFile(file_, bitmap);
  }
  QString Dir() const { return dir_.path() + QLatin1Char('/'); }
  const std::string& File() const { return file_; }

 private:
  QTemporaryDir dir_;
  std::string file_;
};

double ReadFileIntoFreshMemory(const std::string& file) {
  const auto start = Clock::now();
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const auto size = std::size_t(in.tellg());
  in.seekg(0);
  std::unique_ptr<char[]> buffer(new char[size]);
  in.read(buffer.get(), std::streamsize(size));
  benchmark::DoNotOptimize(buffer.get());
  benchmark::ClobberMemory();
  const double s = Seconds(Clock::now() - start);
  if (std::size_t(in.gcount()) != size) std::fprintf(stderr, "short read of %s\n", file.c_str());
  return s;
}

void BM_ColdOpenToFirstFrame(benchmark::State& state) {
  static const ColdFolder folder(TheHost().Big().Data->Bitmap);
  ReadFileIntoFreshMemory(folder.File());  // into the page cache
  double opening = 0;
  double reading = 0;
  for (auto _ : state) {
    malloc_trim(0);
    {
      const auto start = Clock::now();
      tesmo::TTesmoDialog dialog;
      dialog.SetPalettePath(folder.Dir());
      dialog.SetPaletteSize(kWords);
      dialog.SetupForm();
      auto* form = qobject_cast<tesmo::TPaletteForm*>(dialog.GetPalList()->window());
      form->SetSaveOnExit(false);
      FrameProbe probe(*form, false);
      dialog.Execute();
      const double s = Seconds(probe.firstFrame - start);
      state.SetIterationTime(s);
      opening += s;
      const tesmo::TFolderItem* opened = form->FLastFolder;
      if (opened == nullptr || opened->Data->Bitmap.Height() != kPalettes)
        state.SkipWithError("the folder did not open");
    }
    malloc_trim(0);
    reading += ReadFileIntoFreshMemory(folder.File());
  }
  state.counters["per_read"] = opening / reading;
  state.counters["frames"] = opening / double(state.iterations()) / kFrameSeconds;
}
BENCHMARK(BM_ColdOpenToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2)
    ->Apply(tesmo::bench::Ranged<5>);

QImage PastePicture(QImage::Format format) {
  QImage image(kWords, kPasteRows, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    for (int x = 0; x < kWords; ++x) line[x] = 0xFF000000u | ((std::uint32_t(y) << 10) ^ x);
  }
  return format == QImage::Format_RGB32 ? image : image.convertToFormat(format);
}

void OfferPicture(QImage::Format format = QImage::Format_RGB32) {
  static QImage::Format offered = QImage::Format_Invalid;
  if (offered == format) return;
  QGuiApplication::clipboard()->setImage(PastePicture(format));
  offered = format;
}

void BM_MemcpyPictureIntoFreshMemory(benchmark::State& state) {
  const std::size_t words = std::size_t(kPasteRows) * kWords;
  std::vector<std::uint32_t> src(words, 1u);
  for (auto _ : state) {
    tesmo::bench::PageBuffer dst = tesmo::bench::DestinationFor(src.data(), words * 4);
    std::memcpy(dst.Data(), src.data(), words * 4);
    benchmark::DoNotOptimize(dst.Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyPictureIntoFreshMemory)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Apply(tesmo::bench::Ranged<5>);

// The paste itself; with the deferred messages it posted handled; and with every thumbnail
// drawn as well, which the program otherwise leaves to idle time. Each repetition also
// copies the picture's bytes into fresh memory, so the ratio (counter per_memcpy) compares
// measurements taken side by side.
enum class After { Nothing, DeferredMessages, AllThumbsDrawn };

void PasteRuns(benchmark::State& state, After after) {
  Host& host = TheHost();
  OfferPicture();
  tesmo::TPaletteForm& form = host.Form();
  const std::size_t words = std::size_t(kPasteRows) * kWords;
  std::vector<std::uint32_t> src(words, 1u);
  double pasting = 0;
  double copying = 0;
  for (auto _ : state) {
    form.SelectFolder(&host.PasteFolder());
    QCoreApplication::sendPostedEvents();
    const auto start = Clock::now();
    Private(form).ui.DoFullPaste->Execute();
    if (after != After::Nothing) QCoreApplication::sendPostedEvents();
    if (after == After::AllThumbsDrawn) form.PalImages.DrawPending(INT_MAX);
    const double s = Seconds(Clock::now() - start);
    state.SetIterationTime(s);
    pasting += s;
    if (form.PalList->Count() != kPasteRows) state.SkipWithError("the paste took too few rows");
    form.ClearFolder(form.BmpList->IndexOf(&host.PasteFolder()));
    form.SelectFolder(nullptr);
    QCoreApplication::sendPostedEvents();
    // Each paste starts as the first one of a program does: nothing it needs is in memory
    // already, as for the memcpy's fresh destination.
    form.PalImages = tesmo::ThumbnailStore();
    malloc_trim(0);

    const auto copyStart = Clock::now();
    {
      tesmo::bench::PageBuffer dst = tesmo::bench::DestinationFor(src.data(), words * 4);
      std::memcpy(dst.Data(), src.data(), words * 4);
      benchmark::DoNotOptimize(dst.Data());
      benchmark::ClobberMemory();
    }
    copying += Seconds(Clock::now() - copyStart);
  }
  state.counters["per_memcpy"] = pasting / copying;
}

void BM_PasteAllRows(benchmark::State& state) {
  PasteRuns(state, After::Nothing);
}
BENCHMARK(BM_PasteAllRows)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Apply(tesmo::bench::Ranged<5>);

void BM_PasteAllRowsAndDeferredMessages(benchmark::State& state) {
  PasteRuns(state, After::DeferredMessages);
}
BENCHMARK(BM_PasteAllRowsAndDeferredMessages)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Apply(tesmo::bench::Ranged<5>);

void BM_PasteAllRowsAndAllThumbs(benchmark::State& state) {
  PasteRuns(state, After::AllThumbsDrawn);
}
BENCHMARK(BM_PasteAllRowsAndAllThumbs)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Apply(tesmo::bench::Ranged<5>);

// One key typed into the search field with the big folder open and every palette named:
// filtering the list and the folders, and the list's next paint. Alternates between a key
// that hides two palettes in three (those without a 7 in their name) and clearing the field,
// the two largest changes a key
// can make. Counter: frames per key.
void BM_SearchKeyInNamedFolder(benchmark::State& state) {
  Host& host = TheHost();
  tesmo::TPaletteForm& form = host.Form();
  std::vector<std::string> names(kPalettes);
  for (int i = 0; i < kPalettes; ++i) names[std::size_t(i)] = "palette " + std::to_string(i);
  host.Big().Data->Names = tesmo::RowNames(std::move(names));
  form.SelectFolder(&host.Big());
  form.show();
  QCoreApplication::processEvents();
  QLineEdit* edit = form.findChild<QLineEdit*>(QStringLiteral("PaletteSearchEdit"));
  double total = 0;
  int keys = 0;
  for (auto _ : state) {
    double both = 0;
    for (const char* text : {"7", ""}) {
      const auto start = Clock::now();
      edit->setText(QString::fromLatin1(text));
      Private(form).ui.PalListView->viewport()->repaint();
      // While a search has matches, the list of them is what the user sees.
      if (auto* results = form.findChild<QWidget*>(QStringLiteral("PaletteSearchResults"));
          results != nullptr && results->isVisible())
        results->repaint();
      both += Seconds(Clock::now() - start);
      ++keys;
      QCoreApplication::processEvents();
    }
    state.SetIterationTime(both);
    total += both;
  }
  state.counters["frames_per_key"] = total / keys / kFrameSeconds;
  form.hide();
  form.SelectFolder(nullptr);
  host.Big().Data->Names = tesmo::RowNames();
  QCoreApplication::sendPostedEvents();
}
BENCHMARK(BM_SearchKeyInNamedFolder)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Apply(tesmo::bench::Ranged<5>);

double StatusMiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t n = std::strlen(field);
  while (std::getline(status, line))
    if (line.compare(0, n, field) == 0) return std::stod(line.substr(n + 1)) / 1024.0;
  return 0;
}

// Peak memory growth of one paste into the empty folder, the deferred work included, against
// the list's words and thumbnails; for a 32-bit picture, read where it is, and a 24-bit one,
// converted as it is read.
void PastePeakMemory(QImage::Format format, const char* name) {
  Host& host = TheHost();
  tesmo::TPaletteForm& form = host.Form();
  OfferPicture(format);
  form.SelectFolder(&host.PasteFolder());
  QCoreApplication::sendPostedEvents();
  malloc_trim(0);
  // Forget the peak of the set-up, then measure from here.
  std::ofstream("/proc/self/clear_refs") << "5";
  const double before = StatusMiB("VmRSS:");
  Private(form).ui.DoFullPaste->Execute();
  QCoreApplication::sendPostedEvents();
  while (form.PalImages.PendingCount() > 0) QCoreApplication::processEvents();
  const double peak = StatusMiB("VmHWM:");
  const double mib = 1024.0 * 1024.0;
  const double words = double(kPasteRows) * kWords * 4 / mib;
  const double thumbs = double(kPasteRows) * tesmo::kThumbWidth * 4 / mib;
  std::printf(
      "paste of a %d x %d %s picture: peak growth %.0f MiB; the list needs %.0f MiB of words + "
      "%.0f MiB of thumbnails = %.0f MiB; ratio %.3f\n",
      kWords, kPasteRows, name, peak - before, words, thumbs, words + thumbs,
      (peak - before) / (words + thumbs));
  form.ClearFolder(form.BmpList->IndexOf(&host.PasteFolder()));
  form.SelectFolder(nullptr);
  QCoreApplication::sendPostedEvents();
  form.PalImages = tesmo::ThumbnailStore();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  auto host = std::make_unique<Host>();
  theHost = host.get();
  if (argc > 1 && std::strcmp(argv[1], "--peak-memory") == 0) {
    PastePeakMemory(QImage::Format_RGB32, "32-bit");
    PastePeakMemory(QImage::Format_RGB888, "24-bit");
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
