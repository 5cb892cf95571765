// SPDX-License-Identifier: MIT
#include "cli/Commands.h"
#include "cli/FileErrors.h"
#include "palette/BmpCodec.h"
#include "palette/FolderWithNames.h"
#include "palette/FolderWriter.h"
#include "palette/Utf8Path.h"
#include "tools/DeficiencySimulation.h"

namespace tesmo::cli {

int RunSimulate(const CommandLine& line) {
  const std::string& in = line.files.at(0);
  const std::string& out = line.files.at(1);
  Bitmap folder = ForFile(in, [&] {
    return ReadFolderWithNames(in, SizeOption(line), /*missingIsEmpty=*/false).bitmap;
  });
  const double severity = line.severity.value_or(1.0);
  for (int r = 0; r < folder.Height(); ++r) {
    const auto row = folder.Row(r);
    SimulateVision(row, row, *line.kind, severity);
  }
  // A new folder whole, in place of whatever file was there; the names file is left alone.
  FolderWrite write;
  write.bitmap = &folder;
  ForFile(out, [&] { WriteFolder(PathFromUtf8(out), write); });
  return 0;
}

}  // namespace tesmo::cli
