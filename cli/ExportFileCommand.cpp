// SPDX-License-Identifier: MIT
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cli/Commands.h"
#include "cli/FileErrors.h"
#include "cli/Output.h"
#include "formats/PaletteFormats.h"
#include "palette/FolderWithNames.h"

namespace tesmo::cli {

int RunExportFile(const CommandLine& line, std::FILE* out) {
  const std::string& path = line.files.at(0);
  const formats::PaletteFormat format = *line.fileFormat;
  // A list of K colours at --size K takes one word from the middle of each of K bands of
  // the row as stored, so K colours imported at any length come out as themselves.
  const std::optional<int> size = SizeOption(line);
  const bool listed = formats::ListsColours(format) && size;
  const FolderWithNames folder = ReadFolderWithNames(path, listed ? std::nullopt : size, false);
  const int rows = folder.bitmap.Height();
  if (rows == 0) throw std::runtime_error(path + ": the folder has no palettes");
  if (line.row && *line.row >= rows) {
    throw std::runtime_error(path + ": there is no row " + std::to_string(*line.row) +
                             " (the folder has rows 0.." + std::to_string(rows - 1) + ")");
  }
  if (!line.row && rows > 1 && !formats::HoldsSeveralPalettes(format)) {
    throw std::runtime_error(path + ": the folder has " + std::to_string(rows) +
                             " palettes and a " + std::string(formats::FormatName(format)) +
                             " file holds one; choose it with --row R");
  }
  std::vector<formats::NamedPalette> palettes;
  for (int r = line.row.value_or(0); r < (line.row ? *line.row + 1 : rows); ++r) {
    const auto words = folder.bitmap.Row(r);
    palettes.push_back({folder.names[static_cast<std::size_t>(r)],
                        listed ? formats::ListedColours(words, *size)
                               : std::vector<std::uint32_t>(words.begin(), words.end())});
  }
  if (line.output) {
    ForFile(*line.output, [&] { formats::WritePaletteFile(*line.output, format, palettes); });
    return 0;
  }
  std::string bytes;
  try {
    bytes = formats::WritePalettes(format, palettes);
  } catch (const formats::FormatError& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
  WriteAll(out, bytes);
  FinishOutput(out);
  return 0;
}

}  // namespace tesmo::cli
