// SPDX-License-Identifier: MIT
// One mouse move of a stop drag in the palette maker at 65,535 words, in Oklab, with and
// without equal steps: the palette made again, the strip, the preview, the channel graph and
// the perception panel brought up to date and the panel's next paint, against the 16 ms of a
// frame (counter "frames").
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <memory>

#include "bench/PairedTiming.h"
#include "dialog/form/PalForm.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/maker/PaletteMakerPanel.h"
#include "dialog/maker/StopsStrip.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 0.016;

void Send(QWidget* w, QEvent::Type type, QPoint at) {
  QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

void BM_StopDrag(benchmark::State& state) {
  QTemporaryDir dir;
  auto form = std::make_unique<tesmo::TPaletteForm>();
  form->FPalettePath = dir.path().toStdString() + "\\";
  form->FPaletteSize = tesmo::kMaxPaletteSize;
  form->Init();
  while (Private(form).ui.TransformerTimer->isActive()) form->TransformerTimerTimer();
  form->show();
  QCoreApplication::processEvents();
  tesmo::TPaletteMakerPanel& maker = *Private(form).PaletteMaker();
  maker.Start(tesmo::ParseStops("#440154,#21918c,#fde725"), QStringLiteral("drag"));
  maker.findChild<QComboBox*>(QStringLiteral("MakerSpaceCombo"))
      ->setCurrentIndex(static_cast<int>(tesmo::ColourSpace::Oklab));
  maker.findChild<QCheckBox*>(QStringLiteral("MakerUniformCheck"))->setChecked(state.range(0) != 0);
  state.SetLabel(state.range(0) != 0 ? "oklab uniform" : "oklab");
  tesmo::TStopsStrip* strip = maker.Strip();
  QCoreApplication::processEvents();
  const QPoint handle = strip->HandleRect(1).center();
  Send(strip, QEvent::MouseButtonPress, handle);
  double total = 0;
  int moves = 0;
  for (auto _ : state) {
    const QPoint at(handle.x() - 20 + (moves % 40), handle.y());
    const auto start = Clock::now();
    Send(strip, QEvent::MouseMove, at);
    maker.repaint();
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(s);
    total += s;
    ++moves;
  }
  Send(strip, QEvent::MouseButtonRelease, handle);
  state.counters["frames"] = total / moves / kFrameSeconds;
  form->hide();
}
BENCHMARK(BM_StopDrag)
    ->ArgNames({"uniform"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(40)
    ->Apply(tesmo::bench::Ranged<5>);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
