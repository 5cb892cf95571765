#include <string>

#include "cli/Commands.h"
#include "palette/FolderFile.h"
#include "palette/FolderWithNames.h"
#include "palette/NamesFile.h"
#include "tools/StopPalette.h"

namespace tesmo::cli {

int RunMake(const CommandLine& line) {
  const std::string& into = *line.into;
  // Without --size the palette takes the folder's own length, so its rows stay as they are.
  FolderWithNames folder = ReadFolderWithNames(into, SizeOption(line), true);
  if (folder.bitmap.Height() >= kMaxFolderRows) {
    throw std::runtime_error(into + ": the folder already holds " + std::to_string(kMaxFolderRows) +
                             " palettes");
  }
  const int row = folder.bitmap.Height();
  folder.bitmap.SetHeight(row + 1);
  MakePalette(line.recipe, folder.bitmap.Row(row));
  folder.names.push_back(CleanName(line.name.value_or("")));
  WriteFolderWithNames(into, folder);
  return 0;
}

}  // namespace tesmo::cli
