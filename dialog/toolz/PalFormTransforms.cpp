// SPDX-License-Identifier: MIT
// The one-click channel transforms of the selected palettes.
#include "dialog/form/PalForm.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/undo/UndoHistory.h"
#include "palette/ColourWord.h"
#include "palette/PaletteBuffers.h"
#include "tools/ChannelTransforms.h"

namespace tesmo {

void TPaletteFormPrivate::ConnectTransforms() {
  auto add = [this](TAction* a, std::function<void()> run) {
    a->OnUpdate = [this](TAction& action, QObject* s) { q._DoStdUpdateUpdate(action, s); };
    // Each press is one undo step, named as the button is: by the action's text.
    a->OnExecute = [this, run, text = a->Q()->text()](TAction&, QObject*) {
      const TUndoGroup step(*history_, text);
      run();
    };
    return a;
  };
  add(ui.FuckMerge, [this] { q.FuckMergeExecute(); });
  add(ui.FuckFade,
      [this] { TransformSelected([this](auto p) { FadePalette(p, q.FChannelMask); }); });
  add(ui.FuckFlip, [this] {
    // A flip undoes itself: the step keeps which rows, not their words.
    const std::vector<int> rows = q.SelectedPalettes();
    if (!InvertsExactly(rows)) {
      TransformSelected([this](auto p) { FlipPalette(p, q.FChannelMask); });
      return;
    }
    auto step = history_->Begin<TInvertStep>(TPaletteForm::tr("Flip horizontal"),
                                             history_->Handle(q.FOpenFolder), RangesOf(rows),
                                             TInvertStep::Kind::Flip, q.FChannelMask);
    TransformRows(rows, [this](auto p) { FlipPalette(p, q.FChannelMask); });
    if (!rows.empty()) history_->Push(std::move(step));
  });
  add(ui.FuckSplit, [this] { q.FuckSplitExecute(); });
  ui.FuckSplit->OnUpdate = [this](TAction& a, QObject*) {
    // Counted from the selection's ranges: this runs at every idle moment.
    int selected = 0;
    for (const QItemSelectionRange& range : PalListSelection->selection())
      selected += range.height();
    a.SetEnabled(selected == 1);
  };
  add(ui.FuckR, [this] { TransformSelected([](auto p) { MaskPalette(p, kRedMask); }); });
  add(ui.FuckG, [this] { TransformSelected([](auto p) { MaskPalette(p, kGreenMask); }); });
  add(ui.FuckB, [this] { TransformSelected([](auto p) { MaskPalette(p, kBlueMask); }); });
  add(ui.FuckGray, [this] { TransformSelected([](auto p) { GrayPalette(p); }); });
}

void TPaletteFormPrivate::TransformSelected(
    const std::function<void(std::span<std::uint32_t>)>& change) {
  const std::vector<int> rows = q.SelectedPalettes();
  auto step = history_->RowsBefore(TPaletteForm::tr("Transform"), q.FOpenFolder, rows);
  TransformRows(rows, change);
  history_->Push(std::move(step));
}

void TPaletteFormPrivate::TransformRows(
    const std::vector<int>& rows, const std::function<void(std::span<std::uint32_t>)>& change) {
  // Changed in place; the refresh marks redraw the thumbnails and the preview once.
  for (int row : rows) {
    change(q.PalList->Item(row)->Data);
    q.PalList->SetChecked(row, true);
  }
}

bool TPaletteFormPrivate::InvertsExactly(const std::vector<int>& rows) const {
  if ((q.FChannelMask & kRgbMask) == kRgbMask) return true;
  for (int row : rows)
    for (std::uint32_t word : q.PalList->Item(row)->Data)
      if ((word & ~kRgbMask) != 0) return false;
  return true;
}

void TPaletteFormPrivate::RecordInsertion(const QString& text, TFolderItem* folder,
                                          const std::function<void()>& insert) {
  const int rows = history_->RowCount(folder);
  TViewState before = TViewState::Capture(*this, *history_);
  insert();
  history_->PushInserted(text, folder, rows, std::move(before));
}

void TPaletteForm::FuckMergeExecute() {
  std::vector<std::span<const std::uint32_t>> sources;
  for (int row : SelectedPalettes()) sources.emplace_back(PalList->Item(row)->Data);
  if (sources.empty()) return;
  MergePalettes(sources, FScratchPalette);
  d->RecordInsertion(tr("Merge"), FChoiceFolder,
                     [this] { InsertPalette(ChoiceFolderIndex(), FScratchPalette); });
}

void TPaletteForm::FuckSplitExecute() {
  const std::vector<int> selected = SelectedPalettes();
  if (selected.empty()) return;
  // A copy: inserting into the open folder moves the item being split.
  const std::vector<std::uint32_t> source = PalList->Item(selected.front())->Data;
  const QString name = PalList->Item(selected.front())->Name;
  // A named palette's channels are named after it.
  const auto channelName = [&name](const char* channel) {
    return name.isEmpty() ? QString() : name + QLatin1Char(' ') + QLatin1String(channel);
  };
  std::vector<std::uint32_t> channel = NewPalette(FPaletteSize);
  d->RecordInsertion(tr("Split"), FChoiceFolder, [&] {
    SplitPalette(source, {}, {}, channel);
    InsertPalette(ChoiceFolderIndex(), channel, channelName("blue"));
    SplitPalette(source, {}, channel, {});
    InsertPalette(ChoiceFolderIndex(), channel, channelName("green"));
    SplitPalette(source, channel, {}, {});
    InsertPalette(ChoiceFolderIndex(), channel, channelName("red"));
  });
}

}  // namespace tesmo
