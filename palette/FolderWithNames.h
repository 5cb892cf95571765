// SPDX-License-Identifier: MIT
#pragma once
// A folder file read together with the names of its rows, for everything that moves
// palettes between folder files and other programs' formats (the command line, scripts).

#include <optional>
#include <string>
#include <vector>

#include "palette/Bitmap.h"
#include "palette/FolderWriter.h"
#include "palette/PaletteExport.h"

namespace tesmo {

// The width of a folder without palettes when the caller names none.
inline constexpr int kDefaultFolderWidth = 1024;

struct FolderWithNames {
  Bitmap bitmap;                   // rows of the folder, every row one palette
  std::vector<std::string> names;  // one per row, empty for an unnamed row
  bool namesFileExists = false;
};

// Reads path as a folder: with size its rows are resampled to size words, without it they
// keep the picture's own width (at most 65535). A folder without palettes has width size,
// or kDefaultFolderWidth without it. When missingIsEmpty is set, a path that does not exist
// is a folder without palettes. Names come from the names file beside it. Errors name the
// file: BmpError for the picture, std::system_error or std::runtime_error otherwise.
// Here and below path is the file's name in UTF-8 (see Utf8Path.h).
TESMO_PALETTE_EXPORT FolderWithNames ReadFolderWithNames(const std::string& path,
                                                         std::optional<int> size,
                                                         bool missingIsEmpty);

// Writes the folder file and, when any row has a name or a names file was there, its names
// file, through WriteFolder (see FolderWriter.h), which refuses what the rules forbid before
// anything is written: rows says whether the folder on disk is replaced whole or added to at
// the width of its rows. Errors name the file.
TESMO_PALETTE_EXPORT void WriteFolderWithNames(const std::string& path,
                                               const FolderWithNames& folder,
                                               FolderRows rows = FolderRows::kReplaceWhole);

// A folder that palettes are added to, read without its rows: added has the folder's width
// (size, or the width of the rows in the file, or kDefaultFolderWidth for a folder without
// any) and no rows yet, for the palettes to add, and the names of the rows already there; base
// is the file they are added to. A path that does not exist is a folder without palettes.
// Errors as ReadFolderWithNames gives them.
struct FolderToAddTo {
  FolderWithNames added;
  FolderBase base;
};
TESMO_PALETTE_EXPORT FolderToAddTo ReadFolderToAddTo(const std::string& path,
                                                     std::optional<int> size);

// Writes the rows of folder.added after the rows of the file, at their width, with the names
// of all rows, through WriteFolder, which refuses the write when the file changed since it
// was read. The rows already there are not read into memory.
TESMO_PALETTE_EXPORT void AddToFolder(const std::string& path, const FolderToAddTo& folder);

}  // namespace tesmo
