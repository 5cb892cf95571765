// SPDX-License-Identifier: MIT
#pragma once
// What tells one version of a file from another: the file it is (device and inode) and its
// size and modification time. Two equal stamps mean nobody replaced or rewrote the file in
// between, as far as the file system can tell.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "palette/PaletteExport.h"

namespace tesmo {

struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t mtimeNs = 0;  // nanoseconds since the epoch

  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file a path names, following symbolic links; nullopt when there is no
// such file or it cannot be examined. Never throws.
TESMO_PALETTE_EXPORT std::optional<FileStamp> StampOfFile(const std::filesystem::path& path);

// The stamp of an open file descriptor; nullopt when fstat fails.
std::optional<FileStamp> StampOfDescriptor(int fd);

}  // namespace tesmo
