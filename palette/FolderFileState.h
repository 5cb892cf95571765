// SPDX-License-Identifier: MIT
#pragma once
// What a folder knows of its file on disk: the file as it was when last read or written, so
// that a save writes only what changed here and never overwrites or deletes what another
// program changed meanwhile.

#include <cstdint>
#include <optional>
#include <string>

#include "palette/FileStamp.h"

namespace tesmo {

struct TFolderFileState {
  // The file as last read or written; none when there was no file.
  std::optional<FileStamp> stamp;
  // Digest (HashBitmap) of the palettes as last read or written, and how many there were: a
  // save of a folder that only grew by palettes before or after them copies their rows from
  // the file.
  std::uint64_t contentHash = 0;
  std::uint64_t rows = 0;
  // The file already has the form a save writes at the current palette size.
  bool inWrittenForm = false;
  // The file is only listed: stamp, rows and the names are known, the palettes not read yet.
  bool listed = false;
  // Why the file could not be read; the folder then stays unbound and is never written.
  std::string readError;
  // The names file as last read or written: its stamp (none when there was none) and the
  // digest of the names it held (NamesDigest).
  std::optional<FileStamp> namesStamp;
  std::uint64_t namesHash = 0;
  // Why an existing names file could not be read; it is then left as it is.
  std::string namesError;
};

}  // namespace tesmo
