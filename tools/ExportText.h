// SPDX-License-Identifier: MIT
#pragma once
// Export of palettes as source text (listing, C array, Pascal constant, bare hexadecimal).
// These texts are what users paste into their own programs, so their bytes are fixed:
// CR LF line ends, upper-case hexadecimal, the header lines and the palette heads exactly
// as below.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "palette/Bitmap.h"
#include "tools/ToolsExport.h"

namespace tesmo {

enum class ExportFormat : int {
  Text = 0,   // " R G B" per line, decimal
  Cpp = 1,    // a C/C++ int array, eight values per line
  Pas = 2,    // a Pascal array constant, eight values per line
  Plain = 3,  // the bare words in hexadecimal, one palette per line
};

// Starting capacity for an export of paletteCount palettes of paletteSize words. It covers
// words of up to six hex digits, so a typical export is built without reallocating.
std::size_t ExportCapacityEstimate(ExportFormat format, std::size_t paletteCount,
                                   std::size_t paletteSize);

// Appends the export of `palettes` to out. Each palette contributes its first paletteSize
// words; a span shorter than that reads as zeros past its end. Nothing is appended when
// there are no palettes or paletteSize < 1. The folder name and the date stay inside the
// comment or quotes they are written into: they are cleaned as stored names are (CleanName:
// no control characters, invalid UTF-8 or reordering marks), a quoted name's double quotes
// become single ones, and Pascal's '{' and '}' become '(' and ')'.
void AppendExportText(std::string& out, ExportFormat format, std::string_view folderName,
                      std::span<const std::span<const std::uint32_t>> palettes, int paletteSize,
                      std::string_view date);

// The export as a new string, reserved from ExportCapacityEstimate. Empty for no palettes.
TESMO_TOOLS_EXPORT std::string BuildExportText(
    ExportFormat format, std::string_view folderName,
    std::span<const std::span<const std::uint32_t>> palettes, int paletteSize,
    std::string_view date);

// Every row of a folder bitmap, each row one palette of folder.Width() words.
TESMO_TOOLS_EXPORT std::string BuildExportText(ExportFormat format, std::string_view folderName,
                                               const Bitmap& folder, std::string_view date);

// The most bytes WriteExportText hands on at once.
inline constexpr std::size_t kExportPieceBytes = std::size_t{64} << 10;

// BuildExportText(format, folderName, folder, date) made as it is written: write hears its
// bytes in order, in pieces of at most kExportPieceBytes, so an export of any size holds one
// piece. What write throws stops the export.
TESMO_TOOLS_EXPORT void WriteExportText(ExportFormat format, std::string_view folderName,
                                        const Bitmap& folder, std::string_view date,
                                        const std::function<void(std::string_view)>& write);

// "text", "cpp", "pas", "plain"; nothing for any other name.
TESMO_TOOLS_EXPORT std::optional<ExportFormat> ExportFormatFromName(std::string_view name);

}  // namespace tesmo
