// SPDX-License-Identifier: MIT
#include <string>

#include "cli/Commands.h"
#include "palette/FolderWithNames.h"
#include "palette/FolderWriter.h"
#include "palette/NamesFile.h"
#include "tools/StopPalette.h"

namespace tesmo::cli {

int RunMake(const CommandLine& line) {
  const std::string& into = *line.into;
  // Without --size the palette takes the folder's own length; with another one the writer
  // refuses it, since the rows already there are never resampled.
  FolderWithNames folder = ReadFolderWithNames(into, SizeOption(line), true);
  const int row = folder.bitmap.Height();
  folder.bitmap.SetHeight(row + 1);
  MakePalette(line.recipe, folder.bitmap.Row(row));
  folder.names.push_back(CleanName(line.name.value_or("")));
  WriteFolderWithNames(into, folder, FolderRows::kKeepWidth);
  return 0;
}

}  // namespace tesmo::cli
