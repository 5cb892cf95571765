// SPDX-License-Identifier: MIT
#include "layout/FormLayout.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

#include "layout/LayoutScripts.h"

namespace tesmo {

namespace {

// The form's tags that room changes. The palette list and the folder list grow; the tool
// bands grow in height so that the enhanced window, whose height they set, grows with the
// lists; what stands right of the palette list or below the lists moves.
constexpr int kFormTag = 1000;
constexpr int kPaletteListTag = 3;
constexpr int kFolderListTag = 300;
constexpr int kToolBandsTag = 200;
constexpr int kMovesRight[] = {2, 7, kToolBandsTag};
// TagLabel1 marks where the lists end in the enhanced window, so it moves down with the
// controls below them.
constexpr int kMovesDown[] = {100, 2, 1, 1001, 1002, 500, 700};
// From this level on the choice box stands under the palette list, the tool options box under
// it: they, the preview strip and the channel graph widen with the list.
constexpr int kUnderTheListFromLevel = 2;
constexpr int kWidenWithTheList[] = {100, 101, 102, 700};
// The channel options box and the folder list above it: the left column of the enhanced
// window. The choice box's own controls (101, 102) stand inside it, not in the form.
constexpr int kChannelOptionsTag = 500;
constexpr int kLeftColumn[] = {kFolderListTag, kChannelOptionsTag};
constexpr int kInTheChoiceBox[] = {101, 102};
constexpr int kToolOptionsTag = 700;

TLayoutEntry* Find(TLayoutTable& table, int tag) {
  const int i = FindEntry(table, tag);
  return i > 0 ? &table.Entry(i) : nullptr;
}

}  // namespace

void AddLayoutRoom(TLayoutTable& table, LayoutRoom room) {
  const int dx = std::max(room.width, 0);
  const int dy = std::max(room.height, 0);
  if (dx == 0 && dy == 0) return;
  for (int tag : {kFormTag, kPaletteListTag})
    if (TLayoutEntry* e = Find(table, tag)) e->w += dx;
  for (int tag : {kFormTag, kPaletteListTag, kFolderListTag, kToolBandsTag})
    if (TLayoutEntry* e = Find(table, tag)) e->h += dy;
  for (int tag : kMovesRight)
    if (TLayoutEntry* e = Find(table, tag)) e->x += dx;
  for (int tag : kMovesDown)
    if (TLayoutEntry* e = Find(table, tag)) e->y += dy;
}

LayoutNeeds NeedsForWidths(LayoutEngine& engine, int channelOptions, int toolOptions) {
  TLayoutTable& base = engine.BaseTable();
  const TLayoutEntry* channel = Find(base, kChannelOptionsTag);
  const TLayoutEntry* tool = Find(base, kToolOptionsTag);
  return {channel != nullptr ? std::max(0, channelOptions - channel->w) : 0,
          tool != nullptr ? std::max(0, toolOptions - tool->w) : 0};
}

void BuildLevelLayout(LayoutEngine& engine, int level, LayoutRoom room, TLayoutTable& out,
                      LayoutNeeds needs) {
  const bool enhanced = level >= kUnderTheListFromLevel;
  // The tool options box's column widens as it does for room the user gives.
  if (enhanced) room.width += std::max(needs.toolOptions, 0);
  CopyLayout(engine.BaseTable(), out);
  AddLayoutRoom(out, room);
  engine.SetCurrentTable(out);
  engine.ApplyLevels(0, level);
  if (enhanced && room.width > 0)
    for (int tag : kWidenWithTheList)
      if (TLayoutEntry* e = Find(out, tag)) e->w += room.width;
  // The left column widens; what stands right of it moves along, the form grows.
  const int left = std::max(needs.channelOptions, 0);
  const TLayoutEntry* box = Find(out, kChannelOptionsTag);
  if (!enhanced || left == 0 || box == nullptr) return;
  const int edge = box->x + box->w;
  for (int i = 1; i <= out.Count(); ++i) {
    TLayoutEntry& e = out.Entry(i);
    if (e.tag == kEndMarkTag) break;
    if (e.tag == kFormTag || std::ranges::find(kInTheChoiceBox, e.tag) != std::end(kInTheChoiceBox))
      continue;
    if (e.x >= edge) e.x += left;
  }
  for (int tag : kLeftColumn)
    if (TLayoutEntry* e = Find(out, tag)) e->w += left;
  if (TLayoutEntry* form = Find(out, kFormTag)) form->w += left;
}

LayoutRoom NaturalClientSize(LayoutEngine& engine, int level, LayoutNeeds needs) {
  TLayoutTable& keep = engine.CurrentTable();
  TLayoutTable scratch;
  BuildLevelLayout(engine, level, {}, scratch, needs);
  engine.SetCurrentTable(keep);
  const int form = FindEntry(scratch, kFormTag);
  if (form == 0) return {};
  return {scratch.Entry(form).w, scratch.Entry(form).h};
}

void LayOutNewForm(LayoutEngine& engine, ILayoutControls& controls, LayoutControlRef form,
                   LayoutControlRef choiceBox) {
  TLayoutTable& base = engine.BaseTable();
  base.Clear();
  CollectControl(controls, base, form);
  CollectChildren(controls, base, form);
  CollectChildren(controls, base, choiceBox);

  engine.ParseLayoutScript(BaseLayoutScript, base);
  engine.ApplyLevels(0, 0);
  ApplyLayout(controls, base);

  engine.ParseLayoutScript(LevelLayoutScript, engine.TargetTable());
}

LayoutLevelStep RunLayoutStep(LayoutEngine& engine, ILayoutControls& controls, int level,
                              int direction, LayoutRoom room, LayoutNeeds needs) {
  const int step = direction > 0 ? 1 : -1;
  const int fromLevel = static_cast<int>(
      std::clamp<std::int64_t>(std::int64_t{level} - step, -1, std::numeric_limits<int>::max()));

  TLayoutTable& frame = engine.FrameTable();
  TLayoutTable& start = engine.StartTable();
  TLayoutTable& target = engine.TargetTable();
  BuildLevelLayout(engine, fromLevel, room, frame, needs);
  CopyLayout(frame, start);
  BuildLevelLayout(engine, level, room, target, needs);

  const int firstMoving = FirstMovingEntry(level, step);
  const int shared = std::min(frame.Count(), target.Count());
  for (int k = 1; k <= kLayoutFrames; ++k) {
    InterpolateFrame(start, target, firstMoving, k, frame);
    ApplyLayout(controls, frame);
    for (int i = 2; i <= shared; ++i) {
      const TLayoutEntry& entry = frame.Entry(i);
      if (entry.control != nullptr && GeometryDiffers(entry, target.Entry(i))) {
        controls.RepaintNow(entry.control);
      }
    }
  }
  if (target.Count() >= 1 && target.Entry(1).control != nullptr) {
    controls.RepaintNow(target.Entry(1).control);
  }

  const LayoutLevelStep next = AdvanceLayoutLevel(level, step, engine.MaxLevel());
  ApplyLayout(controls, target);
  return next;
}

}  // namespace tesmo
