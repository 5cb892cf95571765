#include "layout/FormLayout.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "layout/LayoutScripts.h"

namespace tesmo {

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
                              int direction) {
  const int step = direction > 0 ? 1 : -1;
  const int fromLevel = static_cast<int>(
      std::clamp<std::int64_t>(std::int64_t{level} - step, -1, std::numeric_limits<int>::max()));

  TLayoutTable& frame = engine.FrameTable();
  TLayoutTable& start = engine.StartTable();
  TLayoutTable& target = engine.TargetTable();
  engine.BuildLevelLayout(fromLevel, frame);
  CopyLayout(frame, start);
  engine.BuildLevelLayout(level, target);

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
