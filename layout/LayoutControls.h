// SPDX-License-Identifier: MIT
#pragma once
// What the layout engine needs of a form's controls, and the three operations that read the
// controls into a table and push a table back to them.

#include <vector>

#include "layout/LayoutExport.h"
#include "layout/LayoutTable.h"

namespace tesmo {

struct LayoutBounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Implemented by the form for its widgets; every LayoutControlRef the engine passes in is one
// the implementation handed out (the form, or one of the children it listed).
class ILayoutControls {
 public:
  // The control's layout tag; only tags above 0 take part in the layout.
  virtual int Tag(LayoutControlRef control) const = 0;
  virtual void SetTag(LayoutControlRef control, int tag) = 0;

  // True for the form itself, whose table entry sets its client size and nothing else.
  virtual bool IsForm(LayoutControlRef control) const = 0;

  // The control's own visible flag, not whether it is on screen now: a child of a form that
  // has not been shown yet still counts as visible.
  virtual bool Visible(LayoutControlRef control) const = 0;
  virtual void SetVisible(LayoutControlRef control, bool visible) = 0;

  // Position and size in the parent's client coordinates; for the form, its outer frame.
  virtual LayoutBounds Bounds(LayoutControlRef control) const = 0;
  // Scripts may compute negative sizes; the implementation clamps them as its toolkit needs.
  virtual void SetBounds(LayoutControlRef control, const LayoutBounds& bounds) = 0;

  virtual void SetClientSize(LayoutControlRef form, int width, int height) = 0;

  // The direct children of `parent` in a fixed order (the order they were created in).
  virtual std::vector<LayoutControlRef> Children(LayoutControlRef parent) const = 0;

  // Puts the control on screen at once, before the next animation frame is computed. A
  // control that cannot paint on its own (one without a window of its own) may ignore it.
  virtual void RepaintNow(LayoutControlRef control) = 0;

 protected:
  ~ILayoutControls() = default;
};

// Entries a table takes from one parent's children at most; the form and the choice box both
// fit well within it.
inline constexpr int kMaxCollectedEntries = 31;

// Adds an entry for `control` when its tag is above 0 and the table has room. Does not write
// the end mark. True when an entry was added.
bool CollectControl(const ILayoutControls& controls, TLayoutTable& table, LayoutControlRef control);

// Collects the tagged direct children of `parent` in their order, stopping once the table
// holds kMaxCollectedEntries entries, then marks the end.
void CollectChildren(const ILayoutControls& controls, TLayoutTable& table, LayoutControlRef parent);

// Pushes every entry to its control: the form takes w and h as its client size; any other
// control takes the tag, x, y, w, h, and is shown exactly when the visible field is 1.
TESMO_LAYOUT_EXPORT void ApplyLayout(ILayoutControls& controls, const TLayoutTable& table);

}  // namespace tesmo
