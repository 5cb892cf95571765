// SPDX-License-Identifier: MIT
#pragma once
// The one way a folder file (NAME.bmp) and its names file (NAME.names) are changed. Every
// rule that keeps a folder readable is checked here, before anything is written: the width
// of the rows already in the folder, the most rows and bytes every reader takes, the names
// file's size cap and its path. Both files are written beside their targets and put in
// place together.
//
// Adding palettes to a large folder costs the new rows, not the folder: the writer copies the
// rows already in the file from the file itself (see GrownFolderFile.h). It still writes a new
// file beside the old one and renames it over it, rather than appending in place and then
// rewriting the header. The file's rows are stored bottom-up, last palette first, so
// palettes added at the end of a folder go between the header and the rows already there,
// where an append cannot put them. And the rename keeps every write all-or-nothing the one way
// it already is: the names file and the folder file are both complete beside their targets
// before either is put in place; any failure before that (a full disk, the file size limit, a
// names file that cannot be written) deletes what was written beside them and leaves both
// targets byte for byte as they were, and a crash leaves the old file or the new one, never a
// mixture.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "palette/Bitmap.h"
#include "palette/FileStamp.h"
#include "palette/PaletteExport.h"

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

// The folder file as the caller last read or wrote it, for a write that may only add rows.
struct FolderBase {
  // Its stamp then; none when there was no file.
  std::optional<FileStamp> stamp;
  // The rows it held then.
  std::uint64_t rows = 0;
  // HashBitmapRows of those rows as they were, when the bitmap written is the whole folder;
  // none when the bitmap holds only the rows that follow them.
  std::optional<std::uint64_t> hash;
};

struct FolderWrite {
  FolderRows rows = FolderRows::kReplaceWhole;
  // The rows to write; none leaves the folder file as it is.
  const Bitmap* bitmap = nullptr;
  // With a base, the writer finds out whether the folder only grew: whether the file is still
  // the one of base.stamp, in the written form, and (for a whole bitmap) the rows it held are
  // the bitmap's first or last rows, unchanged. Then the rows already in the file are copied
  // from it by the kernel rather than written from memory. Otherwise the bitmap is written
  // whole; but a bitmap of only the rows that follow base.rows is refused when the file is no
  // longer the one of base.stamp, since the rows before them would have to be guessed.
  std::optional<FolderBase> base;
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
TESMO_PALETTE_EXPORT FolderWritten WriteFolder(const std::filesystem::path& path,
                                               const FolderWrite& write);

// What a caller that only adds rows needs of the folder file at path, from its header alone:
// the base to write against (without hash) and the width of its rows (0 when it has none).
// No file there is a folder without rows. Throws BmpError naming the file when its header is
// not a BMP's.
struct FolderFileBase {
  FolderBase base;
  std::int64_t width = 0;
};
TESMO_PALETTE_EXPORT FolderFileBase ReadFolderBase(const std::filesystem::path& path);

// The rules for the folder file alone (its path among them), for a caller that wants to
// refuse before it spends memory on rows: throws the FolderWriteError WriteFolder would give
// for rows rows of width words at path.
TESMO_PALETTE_EXPORT void CheckFolderShape(const std::filesystem::path& path, int width,
                                           std::uint64_t rows, FolderRows mode);

}  // namespace tesmo
