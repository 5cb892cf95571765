// SPDX-License-Identifier: MIT
// The buttons that work while held: the four arrows repeat with acceleration, and the two
// drag buttons rotate or highlight the selected palettes by the distance the mouse travels,
// with a live preview in the thumbnails.
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include "dialog/form/ErrorReport.h"
#include "dialog/form/PalForm.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/palettes/NoFlickerListView.h"
#include "dialog/undo/UndoHistory.h"
#include "tools/RotateHighlight.h"

namespace tesmo {

namespace {
bool Shift(const QMouseEvent* e) {
  return e->modifiers() & Qt::ShiftModifier;
}
int ScreenX(const QMouseEvent* e) {
  return static_cast<int>(e->globalPosition().x());
}
}  // namespace

void TPaletteFormPrivate::ConnectInteractive() {
  QObject::connect(ui.ArrowTimer, &QTimer::timeout, &q,
                   [this] { RunReportingErrors([this] { q.ArrowTimerTimer(); }); });
  QObject::connect(ui.Timer2, &QTimer::timeout, &q, [this] { q.Timer2Timer(); });
}

void TPaletteFormPrivate::AddMouseButton(QToolButton* button) {
  button->installEventFilter(&q);
  mouseButtons_.push_back(button);
}

bool TPaletteForm::eventFilter(QObject* watched, QEvent* event) {
  auto* button = qobject_cast<QToolButton*>(watched);
  if (button == nullptr ||
      std::find(d->mouseButtons_.begin(), d->mouseButtons_.end(), button) == d->mouseButtons_.end())
    return QDialog::eventFilter(watched, event);
  const auto type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
      type != QEvent::MouseMove && type != QEvent::MouseButtonDblClick)
    return QDialog::eventFilter(watched, event);
  // A disabled button takes no press, but a release always ends what a press began.
  if (!button->isEnabled() && type != QEvent::MouseButtonRelease) return true;
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QString name = button->objectName();
  const bool drag = name.startsWith(QLatin1String("SpeedButton"));
  RunReportingErrors([&] {
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
      drag ? DragButtonMouseDown(button, mouse) : ShiftLeftToolButtonMouseDown(button);
    } else if (type == QEvent::MouseMove) {
      if (drag) DragButtonMouseMove(button, mouse);
    } else {
      drag ? DragButtonMouseUp(button, mouse) : ShiftLeftToolButtonMouseUp();
    }
  });
  return true;  // these buttons do their work here, not through clicks
}

void TPaletteForm::ShiftLeftToolButtonMouseDown(QToolButton* button) {
  FRepeatButton = button;
  button->setDown(true);
  // The whole press, however many repeats it makes, is one undo step.
  d->history_->EndGroup();
  d->history_->BeginGroup({});
  // Interval 0 marks the first, immediate step; the timer runs only after it.
  d->ui.ArrowTimer->stop();
  d->ui.ArrowTimer->setInterval(0);
  ArrowTimerTimer();
  d->ui.ArrowTimer->start();
}

void TPaletteForm::ShiftLeftToolButtonMouseUp() {
  d->ui.ArrowTimer->stop();
  if (FRepeatButton != nullptr) FRepeatButton->setDown(false);
  d->history_->EndGroup();
}

void TPaletteForm::ArrowTimerTimer() {
  const TArrowTick tick = ArrowTick(d->ui.ArrowTimer->interval());
  d->ui.ArrowTimer->setInterval(tick.nextInterval);
  if (FRepeatButton == nullptr) return;
  const QString name = FRepeatButton->objectName();
  if (name == QLatin1String("ShiftLeftToolButton") ||
      name == QLatin1String("ShiftRightToolButton")) {
    const auto direction = name == QLatin1String("ShiftLeftToolButton") ? TRotateDirection::Left
                                                                        : TRotateDirection::Right;
    const std::int64_t step = ArrowRotationStep(tick.speed, std::size_t(FPaletteSize), direction);
    RotateSelected(step, true);
    for (int row : SelectedPalettes()) PalList->SetChecked(row, true);
  } else if (name == QLatin1String("ArrowUpToolButton") ||
             name == QLatin1String("ArrowDownToolButton")) {
    TAction* move = name == QLatin1String("ArrowUpToolButton") ? d->ui.MoveUp : d->ui.MoveDown;
    for (int i = 0; i < ArrowMoveRepeats(tick.speed); ++i) {
      d->ui.DoDelete->Update(FRepeatButton);  // MoveDown takes its state from this rule
      move->Execute(FRepeatButton);
    }
  }
}

void TPaletteForm::DragButtonMouseDown(QToolButton* button, const QMouseEvent* e) {
  d->dragButton_ = button;
  button->setDown(true);
  FDragStartX = ScreenX(e);
  ShowToolHint(tr("Release button here to discard changes"), button);
}

void TPaletteForm::DragButtonMouseMove(QToolButton* button, const QMouseEvent* e) {
  if (d->dragButton_ != button) return;
  if (button->objectName() == QLatin1String("SpeedButton1")) {
    const std::int64_t amount = RotationDragAmount(DragDistance(FDragStartX, ScreenX(e)), Shift(e));
    d->ui.PalListView->RepaintAfter([&] { RotateSelected(amount, false); });
  } else {
    HighlightSelected(ScreenX(e), HighlightWeight(Shift(e)), false);
  }
}

void TPaletteForm::DragButtonMouseUp(QToolButton* button, const QMouseEvent* e) {
  if (d->dragButton_ != button) return;
  d->dragButton_ = nullptr;
  button->setDown(false);
  const QPoint at = e->position().toPoint();
  for (int row : SelectedPalettes()) PalList->SetChecked(row, true);
  if (ReleaseDiscards(at.x(), at.y(), button->width(), button->height())) return;
  if (button->objectName() == QLatin1String("SpeedButton1")) {
    const std::int64_t amount = RotationDragAmount(DragDistance(FDragStartX, ScreenX(e)), Shift(e));
    RotateSelected(amount, true);
  } else {
    HighlightSelected(ScreenX(e), HighlightWeight(Shift(e)), true);
  }
}

void TPaletteForm::RotateSelected(std::int64_t amount, bool commit) {
  // A preview goes through the scratch palette and leaves the palettes as they are.
  const std::vector<int> rows = SelectedPalettes();
  // A rotation undoes itself by the opposite amount (the step keeps no words) unless it loses
  // top bytes.
  const bool inverts = commit && amount != 0 && d->InvertsExactly(rows);
  auto kept = commit && amount != 0 && !inverts
                  ? d->history_->RowsBefore(tr("Rotate"), FOpenFolder, rows)
                  : nullptr;
  for (int row : rows) {
    RotatePalette(PalList->Item(row)->Data, amount, FChannelMask, FScratchPalette, commit);
    if (!commit) PreviewPalette(row, FScratchPalette);
  }
  d->ui.PalListView->SkipEraseCount = 1;
  d->history_->Push(std::move(kept));
  if (inverts && !rows.empty()) {
    auto step = d->history_->Begin<TInvertStep>(tr("Rotate"), d->history_->Handle(FOpenFolder),
                                                RangesOf(rows), TInvertStep::Kind::Rotate,
                                                FChannelMask, amount);
    d->history_->Push(std::move(step));
  }
}

void TPaletteForm::HighlightSelected(int screenX, int weight, bool commit) {
  const std::uint32_t factor = HighlightFactor(DragDistance(FDragStartX, screenX), weight);
  auto step =
      commit ? d->history_->RowsBefore(tr("Highlight"), FOpenFolder, SelectedPalettes()) : nullptr;
  d->ui.PalListView->RepaintAfter([&] {
    for (int row : SelectedPalettes()) {
      PaletteWords& palette = PalList->Item(row)->Data;
      std::span<std::uint32_t> result =
          commit ? std::span<std::uint32_t>(palette) : std::span<std::uint32_t>(FScratchPalette);
      HighlightPalette(palette, factor, FChannelMask, result);
      PreviewPalette(row, result);
    }
    d->ui.PalListView->SkipEraseCount = 1;
  });
  d->history_->Push(std::move(step));
}

void TPaletteFormPrivate::CreateHintWindow() {
  delete q.FHintWindow;
  q.FHintWindow = new QLabel(&q, Qt::ToolTip | Qt::FramelessWindowHint);
  q.FHintWindow->setObjectName(QStringLiteral("FHintWindow"));
  q.FHintWindow->setForegroundRole(QPalette::ToolTipText);
  q.FHintWindow->setBackgroundRole(QPalette::ToolTipBase);
  q.FHintWindow->setAutoFillBackground(true);
  q.FHintWindow->setMargin(3);
}

void TPaletteForm::ShowToolHint(const QString& text, QWidget* button) {
  if (FHintWindow == nullptr) d->CreateHintWindow();
  d->HideToolHint();
  d->ui.Timer2->stop();
  FHintWindow->setText(text);
  const QSize size = FHintWindow->sizeHint().boundedTo(QSize(kToolHintMaxWidth, kToolHintMaxWidth));
  const TToolHintRect r =
      ToolHintRect(button->width(), button->height(), size.width(), size.height());
  FHintWindow->setGeometry(QRect(button->mapToGlobal(QPoint(r.left, r.top)), size));
  FHintWindow->show();
  d->ui.Timer2->start();
}

void TPaletteFormPrivate::HideToolHint() {
  if (q.FHintWindow == nullptr || q.FHintWindow->isHidden()) return;
  // The hint is a window of its own, often over the palette list. The list may skip erasing
  // its background, and not every window system restores what a vanished window covered,
  // so the form draws that area again itself. Opaque controls such as the list are not
  // redrawn with their parent, so each control under the hint is asked in its own right.
  const QRect covered = q.FHintWindow->geometry();
  q.FHintWindow->hide();
  q.update(QRect(q.mapFromGlobal(covered.topLeft()), covered.size()));
  for (QWidget* control : q.findChildren<QWidget*>()) {
    if (control->isWindow() || !control->isVisible()) continue;
    const QRect local(control->mapFromGlobal(covered.topLeft()), covered.size());
    if (local.intersects(control->rect())) control->update(local);
  }
}

void TPaletteForm::Timer2Timer() {
  d->HideToolHint();
  d->ui.Timer2->stop();
}

}  // namespace tesmo
