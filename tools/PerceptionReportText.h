// SPDX-License-Identifier: MIT
#pragma once
// The perception report written out: one JSON object per palette, or lines for people.

#include <string>

#include "tools/PerceptionReport.h"
#include "tools/ToolsExport.h"

namespace tesmo {

// Where a reported palette comes from.
struct PaletteOrigin {
  std::string folder;  // the folder file's name without its extension
  int row = 0;
  std::string name;  // empty for an unnamed palette (the JSON then has no "name")
};

// {"folder", "row", ["name",] "lightness", "lightness_range", "monotonic", "first_reversal",
// "delta_e": {"min", "mean", "max", "ratio"}, "cvd": {"protanopia": {"min_delta_e",
// "ends_delta_e"}, ...}[, "set": {"colours", "min_delta_e", "protanopia", "deuteranopia",
// "tritanopia"}]} ("set" for a set of colours only), indented to sit in a JSON array; bytes of
// names that are not UTF-8 become U+FFFD.
TESMO_TOOLS_EXPORT std::string PerceptionReportJson(const PaletteOrigin& origin,
                                                    const PerceptionReport& report);

// The verdict line and a line of figures, each ended by "\n".
TESMO_TOOLS_EXPORT std::string PerceptionReportText(const PaletteOrigin& origin,
                                                    const PerceptionReport& report);

}  // namespace tesmo
