// SPDX-License-Identifier: MIT
#pragma once
// A folder file that grew by rows before or after the rows it had, written without reading
// those rows into memory: their bytes go from the old file to the new one as they are, by
// the kernel. The new file is written beside its target and put in place by the caller, as
// every other write of a folder file is. The few system calls this takes live here.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "palette/Bitmap.h"
#include "palette/BmpCodec.h"
#include "palette/FileStamp.h"

namespace tesmo {

// The folder file at a path, open for reading, when it is still the file of a stamp and
// holds exactly the written form of rows rows of width words: the header the writer writes
// and nothing past the rows.
class OldFolderRows {
 public:
  static std::optional<OldFolderRows> Open(const std::filesystem::path& path,
                                           const FileStamp& stamp, std::uint32_t width,
                                           std::uint32_t rows);
  OldFolderRows(OldFolderRows&& other) noexcept;
  OldFolderRows& operator=(OldFolderRows&&) = delete;
  ~OldFolderRows();

  int Descriptor() const { return fd_; }
  std::uint64_t PixelBytes() const { return pixelBytes_; }

 private:
  OldFolderRows(int fd, std::uint64_t pixelBytes) : fd_(fd), pixelBytes_(pixelBytes) {}
  int fd_ = -1;
  std::uint64_t pixelBytes_ = 0;
};

// Where the rows added lie in the folder's order (row 0 first) beside the rows it had.
enum class AddedRows { kAfter, kBefore };

// Writes, beside path, the folder file of the old rows together with rows first..first+count-1
// of added (as wide as the old rows), the added ones placed as where says. The file's rows are
// stored bottom-up, so rows added after the old ones come first in the file and rows added
// before them last. Throws as PrepareStreamedFile does; nothing is then left beside path.
PendingFile PrepareGrownFolderFile(const std::filesystem::path& path, const OldFolderRows& old,
                                   const Bitmap& added, int first, int count, AddedRows where);

}  // namespace tesmo
