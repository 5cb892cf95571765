// SPDX-License-Identifier: MIT
#pragma once
// Well-known colour maps, stored as the tables their authors published (see
// ColourMapTables.h) and resampled to any palette length: by linear interpolation, or for a
// qualitative map as equal runs of its colours. The maps are grouped into folders by kind;
// each folder becomes one folder file of sample palettes, one map per row, with a names file
// that names every row after its map.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "palette/Bitmap.h"
#include "tools/ColourMapTables.h"
#include "tools/ToolsExport.h"

namespace tesmo {

// Every map, folders kept together, in the order they appear in the folder files.
TESMO_TOOLS_EXPORT std::span<const ColourMap> ColourMaps();

// The map called name, exactly as the catalogue spells it ("RdBu", "CET_L17"), or nullptr.
// Names are unique ignoring case too; see scripts/generate-colour-maps.py for how clashes
// between packages were settled (cmocean's gray is "cmocean_gray").
TESMO_TOOLS_EXPORT const ColourMap* FindColourMap(std::string_view name);

// The folder of maps of distinct colours (Set1, tab10, glasbey, batlowS, ...).
inline constexpr std::string_view kQualitativeFolder = "Qualitative";

// K, the number of colours, for a qualitative map; 0 for every other map.
TESMO_TOOLS_EXPORT int ColourMapClasses(const ColourMap& map);

// What the palette list tells about a palette of the catalogue.
struct CatalogueInfo {
  std::string kind;      // the folder it belongs to: "Sequential", "Qualitative", ...
  std::string source;    // where the table comes from, e.g. "matplotlib 3.6.3"
  std::string licence;   // under which licence it is distributed
  std::string citation;  // the work its authors ask to be cited, or empty
  int classes = 0;       // K for a qualitative map of K colours, else 0
};

// The catalogue entry a palette is: name is a catalogue map's name and words are that map
// at their length. Anything else (a renamed or edited palette) has none.
TESMO_TOOLS_EXPORT std::optional<CatalogueInfo> FindCatalogueInfo(
    std::string_view name, std::span<const std::uint32_t> words);

// The distinct folder names, in table order.
TESMO_TOOLS_EXPORT std::vector<std::string_view> ColourMapFolders();

// n words of the map (n < 1 gives nothing, n = 1 the first entry). Word i sits at
// p = i * (L - 1) / (n - 1) in a table of L entries; between entries j = floor(p) and j + 1
// each channel is a + (b - a) * (p - j), rounded to nearest with halves up. The arithmetic is
// exact, so where p is a whole number (every word when n = L) the word is the table entry.
// A GMT table is sampled the same way from the 256 colours GMT gives it (not evaluated again
// at the new positions), so all maps resample alike.
// A qualitative map of K colours is K equal runs instead: word i is colour floor(i * K / n),
// so its classes stay distinct colours at any length (at n = K, every colour once).
TESMO_TOOLS_EXPORT std::vector<std::uint32_t> SampleColourMap(const ColourMap& map, int n);

// The folder file contents for folder: one row per map of that folder, paletteSize words
// each (paletteSize < 1 gives an empty bitmap). An unknown folder has no rows.
TESMO_TOOLS_EXPORT Bitmap BuildColourMapFolder(std::string_view folder, int paletteSize);

// The names file to store beside that folder file: the name of each row's map, one UTF-8
// line per row in row order, each line ended by "\n".
TESMO_TOOLS_EXPORT std::string ColourMapNamesFile(std::string_view folder);

}  // namespace tesmo
