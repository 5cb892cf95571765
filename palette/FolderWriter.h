// SPDX-License-Identifier: MIT
#pragma once
// The one way a folder file (NAME.bmp) and its names file (NAME.names) are changed. Every
// rule that keeps a folder readable is checked here, before anything is written: the width
// of the rows already in the folder, the most rows and bytes every reader takes, the names
// file's size cap and its path. Both files are written beside their targets and put in
// place together.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "palette/Bitmap.h"
#include "palette/FileStamp.h"

namespace tesmo {

// A write the rules refuse. what() names the file and says why; nothing was written.
class FolderWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the caller does to the rows of the folder file on disk.
enum class FolderRows {
  // Appends to or updates the folder as it is: the rows written must be as wide as the rows
  // already in the file (a file without rows, or none, takes any width). Rows there are
  // never resampled to fit.
  kKeepWidth,
  // Replaces the folder whole: the rows there before do not matter.
  kReplaceWhole,
};

struct FolderWrite {
  FolderRows rows = FolderRows::kReplaceWhole;
  // The rows to write; none leaves the folder file as it is.
  const Bitmap* bitmap = nullptr;
  // The names to write to the names file, one per row (written even when all are empty);
  // none leaves the names file as it is.
  std::optional<std::span<const std::string>> names;
};

// The stamps of the files written; none for a file not written.
struct FolderWritten {
  std::optional<FileStamp> folder;
  std::optional<FileStamp> names;
};

// Checks every rule, then writes. Throws FolderWriteError for a write the rules refuse, and
// the errors of BmpError or std::system_error (naming the file) for one that fails.
FolderWritten WriteFolder(const std::filesystem::path& path, const FolderWrite& write);

// The rules for the folder file alone (its path among them), for a caller that wants to
// refuse before it spends memory on rows: throws the FolderWriteError WriteFolder would give
// for rows rows of width words at path.
void CheckFolderShape(const std::filesystem::path& path, int width, std::uint64_t rows,
                      FolderRows mode);

}  // namespace tesmo
