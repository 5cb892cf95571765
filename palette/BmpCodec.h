// SPDX-License-Identifier: MIT
#pragma once
// Our own BMP reader and writer. The reader takes every standard variant and decodes
// straight to colour words; it treats its input as hostile: every size and offset is
// checked before use and allocations are capped by BmpLimits. The writer produces the
// folder file form: 54-byte header, 32 bits per pixel, bottom-up.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "palette/Bitmap.h"
#include "palette/FileStamp.h"
#include "palette/PaletteExport.h"

namespace tesmo {

// Raised for any file the reader refuses. what() is a one-line reason; ReadBmpFile
// prefixes it with the file's path.
class BmpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  BmpError(const std::string& what, std::error_code code) : std::runtime_error(what), code_(code) {}
  // The system's error for a file that could not be opened or read; none (zero) when the
  // file's content was refused.
  std::error_code code() const noexcept { return code_; }

 private:
  std::error_code code_;
};

struct BmpLimits {
  // Largest decoded picture, in bytes of 32-bit pixels (width x height x 4).
  std::uint64_t maxDecodedBytes = std::uint64_t{1} << 30;
  // Most rows a picture may have; checked from the header before any pixels are read.
  std::uint64_t maxRows = std::numeric_limits<std::uint64_t>::max();
  // ReadBmpFile maps rather than reads an uncompressed 32-bit file with this many bytes of
  // pixels or more whose rows lie in it as aligned words (see Bitmap::MapRows), where the system
  // can: the file's rows are then read when first used.
  std::uint64_t mapFromBytes = std::uint64_t{64} << 20;
};

// Decodes a whole BMP file held in memory. An empty input is an empty bitmap (0 x 0).
// Byte 3 of every word is clear; pixels an RLE stream skips are black. Throws BmpError.
TESMO_PALETTE_EXPORT Bitmap DecodeBmp(std::span<const std::uint8_t> bytes,
                                      const BmpLimits& limits = {});

// Reads and decodes a file. A zero-byte file is an empty bitmap. Throws BmpError whose
// message names the file, also when the file cannot be opened or read.
// The file is opened without blocking, so a FIFO or device under a BMP name is refused
// rather than waited on; only regular files are read.
Bitmap ReadBmpFile(const std::filesystem::path& path, const BmpLimits& limits = {});

// What ReadBmpFile learns about the file besides its picture.
struct BmpFileFacts {
  // Of the descriptor that was read, so it describes exactly the bytes decoded.
  FileStamp stamp;
  // The file holds exactly the bytes EncodeFolderBmp gives for the decoded picture (a
  // zero-byte file counts, as the encoding of an empty picture).
  bool isFolderEncoding = false;
};
Bitmap ReadBmpFile(const std::filesystem::path& path, const BmpLimits& limits, BmpFileFacts& facts);

// The size of a BMP file's picture as its headers give it, read without its pixels.
struct BmpShape {
  std::int64_t width = 0;
  std::int64_t rows = 0;
};
// None when there is no file at path (nor at the end of a link there); a zero-byte file has
// no rows. Throws BmpError naming the file when it cannot be read or its headers are not a
// BMP's. Opened as ReadBmpFile opens it, so a FIFO is refused rather than waited on.
TESMO_PALETTE_EXPORT std::optional<BmpShape> ReadBmpShape(const std::filesystem::path& path);

// The folder file form of a bitmap; a bitmap without rows (or of width 0) gives no bytes.
// Throws std::length_error for a bitmap too large for the format's 32-bit size fields.
std::vector<std::uint8_t> EncodeFolderBmp(const Bitmap& bitmap);

// How a write treats a symbolic link at the path it writes.
enum class LinkRule {
  // The link is kept and the file it leads to is replaced, but only when that file lies
  // inside the link's own directory; a link leading elsewhere is refused.
  kFollowInsideDirectory,
  // A link is refused (ELOOP): for files that must be nothing but themselves.
  kRefuse,
};

// Writes EncodeFolderBmp(bitmap) to path through a temporary file in the same directory
// that is renamed over the target only when complete, so a failed write never leaves a
// truncated file behind; returns the stamp of the file written. A replaced file keeps its
// permissions. A file the user may not write (or that has no write permission at all), a
// directory and anything but a regular file are refused. Links follow LinkRule
// kFollowInsideDirectory. Throws std::system_error naming the path.
FileStamp WriteFolderFile(const std::filesystem::path& path, const Bitmap& bitmap);

// Writes bytes to path the same way, with the same rules for permissions and read-only
// files, and links as the caller says.
TESMO_PALETTE_EXPORT FileStamp WriteWholeFile(const std::filesystem::path& path,
                                              std::span<const std::uint8_t> bytes,
                                              LinkRule links = LinkRule::kFollowInsideDirectory);

// A file written in full beside the file it will replace, not yet in place: Commit() renames
// it over its target; one dropped without a commit is deleted. Writing several files this way
// first and committing them after lets a caller change all of them or none for every failure
// but the rename itself (a full disk, a read-only file or directory, a link, a directory).
class TESMO_PALETTE_EXPORT PendingFile {
 public:
  PendingFile(std::filesystem::path path, std::filesystem::path target, std::filesystem::path temp,
              FileStamp stamp);
  PendingFile(PendingFile&& other) noexcept;
  PendingFile& operator=(PendingFile&&) = delete;
  ~PendingFile();
  // Puts the file in place; returns its stamp. Throws std::system_error naming the path.
  FileStamp Commit();

 private:
  std::filesystem::path path_;    // as the caller named it, for messages
  std::filesystem::path target_;  // what the rename replaces
  std::filesystem::path temp_;    // empty once committed or moved from
  FileStamp stamp_;
};

// WriteFolderFile and WriteWholeFile up to the last step. Throw as they do.
PendingFile PrepareFolderFile(const std::filesystem::path& path, const Bitmap& bitmap,
                              LinkRule links = LinkRule::kFollowInsideDirectory);
PendingFile PrepareWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                             LinkRule links = LinkRule::kFollowInsideDirectory);
// The same for bytes made while they are written (an export of any size): write(fd) writes
// them to the temporary file and returns false with errno set when it cannot. What write
// throws deletes the temporary file and reaches the caller as it was thrown.
TESMO_PALETTE_EXPORT PendingFile
PrepareStreamedFile(const std::filesystem::path& path, const std::function<bool(int fd)>& write,
                    LinkRule links = LinkRule::kFollowInsideDirectory);

// Temporary files of WriteFolderFile are named this prefix plus six mkstemp characters, a
// fixed length whatever the target's name.
inline constexpr const char* kTemporaryFilePrefix = ".tesmo-save-";

// Deletes the temporary files an interrupted WriteFolderFile left in dir: regular files
// whose name is exactly the prefix plus six letters or digits, last modified more than
// olderThan ago. Returns how many were deleted. Never throws; a directory that cannot be
// listed yields 0.
TESMO_PALETTE_EXPORT std::size_t RemoveStaleTemporaryFiles(const std::filesystem::path& dir,
                                                           std::chrono::seconds olderThan);

// The longest file name, in bytes, the file system of dir takes; 255 when it does not say.
TESMO_PALETTE_EXPORT std::size_t MaxFileNameBytes(const std::filesystem::path& dir);

}  // namespace tesmo
