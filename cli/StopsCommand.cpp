// SPDX-License-Identifier: MIT
#include <string>

#include "cli/Commands.h"
#include "cli/Output.h"
#include "palette/FolderWithNames.h"
#include "tools/StopPalette.h"

namespace tesmo::cli {

int RunStops(const CommandLine& line, std::FILE* out) {
  const std::string& path = line.files.at(0);
  // The stops are fitted at the folder's own length, the length make gives a rebuilt row.
  const FolderWithNames folder = ReadFolderWithNames(path, std::nullopt, false);
  const int rows = folder.bitmap.Height();
  // Rows count from 0: with 3 rows --row 2 is the last and --row 3 is refused. Without --row an
  // empty folder prints nothing and still returns 0.
  if (line.row && *line.row >= rows) {
    throw std::runtime_error(path + ": there is no row " + std::to_string(*line.row) +
                             (rows == 0
                                  ? std::string(" (the folder has no palettes)")
                                  : " (the folder has rows 0.." + std::to_string(rows - 1) + ")"));
  }
  const ColourSpace space = line.space.value_or(ColourSpace::Srgb);
  const double tolerance = line.tolerance.value_or(kDefaultFitTolerance);
  std::string text;
  for (int r = line.row.value_or(0); r < (line.row ? *line.row + 1 : rows); ++r) {
    const StopsFit fit = FitStops(folder.bitmap.Row(r), space, tolerance);
    text += folder.names[static_cast<std::size_t>(r)];
    text += '\t';
    text += FormatStops(fit.stops);
    text += '\n';
  }
  WriteAll(out, text);
  FinishOutput(out);
  return 0;
}

}  // namespace tesmo::cli
