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
  // Only the new row is held: the writer copies the rows already there from the file.
  FolderToAddTo folder = ReadFolderToAddTo(into, SizeOption(line));
  folder.added.bitmap.SetHeight(1);
  MakePalette(line.recipe, folder.added.bitmap.Row(0));
  folder.added.names.push_back(CleanName(line.name.value_or("")));
  AddToFolder(into, folder);
  return 0;
}

}  // namespace tesmo::cli
