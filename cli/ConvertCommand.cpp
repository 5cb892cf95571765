/*
 * Rewrites one folder file as another, reading the input at line.paletteSize words, 1024 without
 * --size, before it writes the output.
 */
#include "cli/Commands.h"
#include "cli/FileErrors.h"
#include "palette/FolderFile.h"

namespace tesmo::cli {

int RunConvert(const CommandLine& line) {
  const std::string& in = line.files.at(0);
  const std::string& out = line.files.at(1);
  const Bitmap folder =
      ForFile(in, [&] { return ReadFolderFile(in, line.paletteSize, FolderFileLimits()); });
  ForFile(out, [&] { WriteFolderFile(out, folder); });
  return 0;
}

}  // namespace tesmo::cli
