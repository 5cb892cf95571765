// SPDX-License-Identifier: MIT
#pragma once
// Reading a whole small file that another program may have replaced with anything: it is
// opened without blocking (a FIFO under the file's name would otherwise wait for a writer
// forever), and only a regular file within a size limit is read.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "palette/FileStamp.h"
#include "palette/PaletteExport.h"

namespace tesmo {

enum class RegularFileError { kNone, kAbsent, kOpen, kNotRegular, kTooLarge, kRead, kLink };

struct RegularFileBytes {
  std::string bytes;
  std::optional<FileStamp> stamp;  // of the file read, when it was read
  RegularFileError error = RegularFileError::kNone;
  int errnum = 0;  // the system's error number for kAbsent, kOpen and kRead
};

// The bytes of path, at most maxBytes of them; a file that shrinks while it is read gives
// what is there. Without followLinks a symbolic link at path is refused (kLink) rather than
// read through. Never throws for the file's sake.
TESMO_PALETTE_EXPORT RegularFileBytes ReadRegularFile(const std::filesystem::path& path,
                                                      std::size_t maxBytes,
                                                      bool followLinks = true);

}  // namespace tesmo
