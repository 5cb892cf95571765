#pragma once
// The palette form's use of the layout engine: the compact window set up when the form is
// created, and one step of the animation between the compact and the enhanced window.

#include "layout/LayoutAnimation.h"
#include "layout/LayoutControls.h"
#include "layout/LayoutEngine.h"

namespace tesmo {

// Fills the base table with the form (entry 1, at its outer size), the form's tagged children
// and the tagged children of the choice box, runs BaseLayoutScript on it and applies it, so the
// form has its compact client size. Then keeps LevelLayoutScript parsed in the engine, with
// the target table current, for RunLayoutStep.
void LayOutNewForm(LayoutEngine& engine, ILayoutControls& controls, LayoutControlRef form,
                   LayoutControlRef choiceBox);

// One animation step at `level` (-1 is the compact window, engine.MaxLevel() the enhanced one)
// in `direction` (above 0 enlarges, otherwise shrinks): moves the controls from the layout of
// level - direction to that of `level` in kLayoutFrames frames, repainting the controls still
// on their way after each frame and the form after the last, and ends on the layout of `level`.
// Returns the level of the next step and whether the animation has arrived.
LayoutLevelStep RunLayoutStep(LayoutEngine& engine, ILayoutControls& controls, int level,
                              int direction);

}  // namespace tesmo
