// SPDX-License-Identifier: MIT
#include "layout/LayoutControls.h"

namespace tesmo {

bool CollectControl(const ILayoutControls& controls, TLayoutTable& table,
                    LayoutControlRef control) {
  const int tag = controls.Tag(control);
  if (tag <= 0) return false;
  const LayoutBounds bounds = controls.Bounds(control);
  return table.Append(TLayoutEntry{tag, controls.Visible(control) ? 1 : 0, bounds.left, bounds.top,
                                   bounds.width, bounds.height, control});
}

void CollectChildren(const ILayoutControls& controls, TLayoutTable& table,
                     LayoutControlRef parent) {
  for (LayoutControlRef child : controls.Children(parent)) {
    CollectControl(controls, table, child);
    // The limit counts the whole table, not this parent's share: with the form and 20 children
    // already collected, the next parent can add 10 entries.
    if (table.Count() >= kMaxCollectedEntries) break;
  }
  table.WriteEndMark();
}

void ApplyLayout(ILayoutControls& controls, const TLayoutTable& table) {
  for (int i = 1; i <= table.Count(); ++i) {
    const TLayoutEntry& entry = table.Entry(i);
    if (entry.control == nullptr) continue;
    // Only w and h of the form's entry are pushed, so applying a layout leaves the window where it
    // stands.
    if (controls.IsForm(entry.control)) {
      controls.SetClientSize(entry.control, entry.w, entry.h);
      continue;
    }
    controls.SetTag(entry.control, entry.tag);
    controls.SetBounds(entry.control, LayoutBounds{entry.x, entry.y, entry.w, entry.h});
    controls.SetVisible(entry.control, entry.visible == 1);
  }
}

}  // namespace tesmo
