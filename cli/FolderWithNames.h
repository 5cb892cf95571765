#pragma once
// A folder file read together with the names of its rows, for the commands that move
// palettes between folder files and the formats of other programs.

#include <optional>
#include <string>
#include <vector>

#include "palette/Bitmap.h"

namespace tesmo::cli {

struct FolderWithNames {
  Bitmap bitmap;                   // rows of the folder, every row one palette
  std::vector<std::string> names;  // one per row, empty for an unnamed row
  bool namesFileExists = false;
};

// Reads path as a folder: with size its rows are resampled to size words, without it they
// keep the picture's own width (at most 65535). A folder without palettes has width size,
// or 1024 without it. When missingIsEmpty is set, a path that does not exist is a folder
// without palettes. Names come from the names file beside it. Errors name the file.
FolderWithNames ReadFolderWithNames(const std::string& path, std::optional<int> size,
                                    bool missingIsEmpty);

// Writes the folder file and, when any row has a name or a names file was there, its names
// file, each through the folder files' safe writer. Errors name the file.
void WriteFolderWithNames(const std::string& path, const FolderWithNames& folder);

}  // namespace tesmo::cli
