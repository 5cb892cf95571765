// SPDX-License-Identifier: MIT
#pragma once
// Palettes from clipboard text.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/FormatsExport.h"
#include "formats/PaletteFormats.h"

namespace tesmo::formats {

// Reads clipboard text as palettes of `size` words (1..65535), or gives nothing when the
// text is none of what it knows. It takes:
//  - every text format of PaletteFormats.h (.gpl, .ggr, ImageJ text .lut, .cpt, CSV and
//    plain colour columns, ParaView JSON and XML presets, CSS and SVG gradients);
//  - the four "Copy data as..." export texts of tools/ExportText.h (listing, C array,
//    Pascal constant, bare hexadecimal lines), one palette per exported palette, words
//    exactly as exported (byte 3 cleared) when the lengths agree;
//  - a list of colours, one palette: "#rgb", "#rrggbb" (or "#rrggbbaa", alpha ignored),
//    "rgb(r, g, b)" / "rgba(r, g, b, a)" with 0..255 or percentages, and "0xRRGGBB",
//    separated by spaces, commas, semicolons or line ends;
//  - a JSON array of such colour strings, or of [r, g, b] arrays (0..255, or 0..1 when no
//    value exceeds 1).
// Palettes without a name in the text have an empty name. Never throws for bad text.
std::optional<std::vector<NamedPalette>> ParsePastedText(std::string_view text, int size);

// What a paste with room for a limited number of palettes gets from clipboard text.
struct PastedText {
  std::vector<NamedPalette> palettes;  // the text's first palettes, as many as there is room for
  std::size_t offered = 0;             // how many the text holds
  bool cancelled = false;              // the progress callback stopped the read
  std::string error;                   // why the text is not palettes; empty when it is
  bool Read() const { return !cancelled && error.empty(); }
};

// ParsePastedText for a caller with room for `most` palettes: only those are evaluated, the
// rest are counted, so the work and memory follow what is kept rather than what the text
// holds. `progress` hears how many palettes have been read so far and may stop the read by
// returning false.
TESMO_FORMATS_EXPORT PastedText
ReadPastedText(std::string_view text, int size, std::size_t most,
               const std::function<bool(std::size_t read)>& progress = {});

// A quick look at the start of clipboard text: whether a paste would probably read it as
// palettes. `start` is the whole text when `whole`; otherwise its beginning (a look does
// not read the rest), which is decided by the kind of text it begins. Costs about as much
// as reading kQuickLookBytes of text once.
TESMO_FORMATS_EXPORT bool LooksLikePastedText(std::string_view start, bool whole);
inline constexpr std::size_t kQuickLookBytes = std::size_t{64} << 10;

// The four export texts alone, `size` words a palette: nothing when the text is none of them,
// FormatError when it is one but damaged. Bare hexadecimal lines count only when each holds
// `size` words, unless anyLength.
std::optional<std::vector<NamedPalette>> ReadExportText(std::string_view text, int size,
                                                        bool anyLength = false);

}  // namespace tesmo::formats
