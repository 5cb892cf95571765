// SPDX-License-Identifier: MIT
#pragma once
// The palette form's use of the layout engine: the compact window set up when the form is
// created, and one step of the animation between the compact and the enhanced window.

#include "layout/LayoutAnimation.h"
#include "layout/LayoutControls.h"
#include "layout/LayoutEngine.h"
#include "layout/LayoutExport.h"

namespace tesmo {

// Fills the base table with the form (entry 1, at its outer size), the form's tagged children
// and the tagged children of the choice box, runs BaseLayoutScript on it and applies it, so the
// form has its compact client size. Then keeps LevelLayoutScript parsed in the engine, with
// the target table current, for RunLayoutStep.
TESMO_LAYOUT_EXPORT void LayOutNewForm(LayoutEngine& engine, ILayoutControls& controls,
                                       LayoutControlRef form, LayoutControlRef choiceBox);

// Room the user gave the window beyond the size its layout asks for, in pixels.
struct LayoutRoom {
  int width = 0;
  int height = 0;
  friend bool operator==(const LayoutRoom&, const LayoutRoom&) = default;
};

// Room the texts of the enhanced window ask for beyond its design, in pixels: the channel
// options box's extra width (the folder list's column widens with it) and the tool options
// box's (the column of the palette list, the choice box and the tool options box widens with
// it). The compact window shows neither box and keeps its size.
struct LayoutNeeds {
  int channelOptions = 0;
  int toolOptions = 0;
  friend bool operator==(const LayoutNeeds&, const LayoutNeeds&) = default;
};

// The needs of a channel options box and a tool options box as wide as given, beyond the
// widths the base table gives them.
TESMO_LAYOUT_EXPORT LayoutNeeds NeedsForWidths(LayoutEngine& engine, int channelOptions,
                                               int toolOptions);

// Gives `room` to a table of the compact window (the base table or a copy of it): the palette
// list takes all of it, the folder list and the tool bands the extra height, and what stands
// right of or below the lists moves along, so that every level built on the table keeps its
// proportions and only the lists grow.
void AddLayoutRoom(TLayoutTable& table, LayoutRoom room);

// `out` := the base table with `room` added and levels 0 to `level` applied (a level below 0
// is the compact window); `out` becomes the engine's current table. Once the choice box
// stands under the palette list (level 2 on), it, the strip, the graph and the tool options
// box take the room's width as well; the compact window keeps their design widths. From that
// level on the window also makes the room `needs` asks for.
TESMO_LAYOUT_EXPORT void BuildLevelLayout(LayoutEngine& engine, int level, LayoutRoom room,
                                          TLayoutTable& out, LayoutNeeds needs = {});

// The client size the layout of `level` gives the form without any room: the smallest size
// that window may have. Leaves the engine's tables and current table as they were.
TESMO_LAYOUT_EXPORT LayoutRoom NaturalClientSize(LayoutEngine& engine, int level,
                                                 LayoutNeeds needs = {});

// One animation step at `level` (-1 is the compact window, engine.MaxLevel() the enhanced one)
// in `direction` (above 0 enlarges, otherwise shrinks): moves the controls from the layout of
// level - direction to that of `level` in kLayoutFrames frames, repainting the controls still
// on their way after each frame and the form after the last, and ends on the layout of `level`.
// Returns the level of the next step and whether the animation has arrived.
// Both layouts of the step carry `room`, so a window the user made larger keeps its extra size
// through the animation, and both the room `needs` asks for.
TESMO_LAYOUT_EXPORT LayoutLevelStep RunLayoutStep(LayoutEngine& engine, ILayoutControls& controls,
                                                  int level, int direction, LayoutRoom room = {},
                                                  LayoutNeeds needs = {});

}  // namespace tesmo
