// SPDX-License-Identifier: MIT
#include "cli/Commands.h"
#include "cli/FileErrors.h"
#include "palette/FolderFile.h"
#include "palette/FolderWriter.h"
#include "palette/Utf8Path.h"

namespace tesmo::cli {

int RunConvert(const CommandLine& line) {
  const std::string& in = line.files.at(0);
  const std::string& out = line.files.at(1);
  const Bitmap folder = ForFile(
      in, [&] { return ReadFolderFile(PathFromUtf8(in), line.paletteSize, FolderFileLimits()); });
  // A new folder whole, in place of whatever file was there; the names file is left alone.
  FolderWrite write;
  write.bitmap = &folder;
  ForFile(out, [&] { WriteFolder(PathFromUtf8(out), write); });
  return 0;
}

}  // namespace tesmo::cli
