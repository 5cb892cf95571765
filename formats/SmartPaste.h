#pragma once
// Palettes from clipboard text.

#include <optional>
#include <string_view>
#include <vector>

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

// The four export texts alone, `size` words a palette: nothing when the text is none of them,
// FormatError when it is one but damaged. Bare hexadecimal lines count only when each holds
// `size` words, unless anyLength.
std::optional<std::vector<NamedPalette>> ReadExportText(std::string_view text, int size,
                                                        bool anyLength = false);

}  // namespace tesmo::formats
