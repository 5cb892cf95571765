#pragma once
// Well-known colour maps, computed from their defining formulas or published fits rather
// than stored as tables, so any palette length samples them without interpolation steps.
// The maps are grouped into folders; each folder becomes one folder file of sample
// palettes, one map per row, in the order of the table in ColourMaps.cpp.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "palette/Bitmap.h"

namespace tesmo {

// A display (sRGB) colour with channels nominally in [0, 1]; a formula may stray outside,
// ColourMapAt clamps.
struct UnitRgb {
  double r = 0;
  double g = 0;
  double b = 0;
};

struct ColourMap {
  std::string_view folder;   // the folder file it belongs to, e.g. "Classic"
  std::string_view name;     // lower case, e.g. "viridis"
  UnitRgb (*rgb)(double t);  // t in [0, 1]
};

// Every map, folders kept together, in the order they appear in the folder files.
std::span<const ColourMap> ColourMaps();

// The map called name (exact, lower case), or nullptr.
const ColourMap* FindColourMap(std::string_view name);

// The distinct folder names, in table order.
std::vector<std::string_view> ColourMapFolders();

// The map at t (clamped to [0, 1]) as a colour word: each channel clamped to [0, 1], scaled
// to 0..255 and rounded to nearest; byte 3 is zero.
std::uint32_t ColourMapAt(const ColourMap& map, double t);

// n words of the map, word i at t = i / (n - 1), so both ends are included; n = 1 gives the
// colour at t = 0, n < 1 gives nothing.
std::vector<std::uint32_t> SampleColourMap(const ColourMap& map, int n);

// The folder file contents for folder: one row per map of that folder, paletteSize words
// each (paletteSize < 1 gives an empty bitmap). An unknown folder has no rows.
Bitmap BuildColourMapFolder(std::string_view folder, int paletteSize);

}  // namespace tesmo
