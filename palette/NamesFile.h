// SPDX-License-Identifier: MIT
#pragma once
// Palette names kept beside a folder file in NAME.names: UTF-8 text, one line per row of
// the folder file in row order, an empty line for an unnamed row. Extra lines are ignored
// by the reader of a folder; missing lines mean unnamed rows.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "palette/BmpCodec.h"
#include "palette/FileStamp.h"
#include "palette/PaletteExport.h"
#include "palette/RowNames.h"

namespace tesmo {

// The names file beside a folder file: the same path with the extension ".names".
TESMO_PALETTE_EXPORT std::filesystem::path NamesFileFor(const std::filesystem::path& folderFile);

// One name per line; a line ends at "\n" or "\r\n", and a last line without an end counts.
// A byte order mark before the first line is dropped. A name is kept as written except as
// CleanName cleans it, so a damaged file cannot put a line break into a name.
std::vector<std::string> ParseNames(std::string_view text);

// The names for `rows` rows: ParseNames' lines cut or padded with empty names.
TESMO_PALETTE_EXPORT std::vector<std::string> NamesForRows(std::string_view text, std::size_t rows);

// One line per name, each ending in "\n"; names are cleaned as ParseNames cleans them.
TESMO_PALETTE_EXPORT std::string FormatNames(std::span<const std::string> names);

// True when at least one name is not empty (only then is a names file written).
TESMO_PALETTE_EXPORT bool AnyName(std::span<const std::string> names);

// Names files larger than this are not read: 65,536 rows of long names fit many times over.
inline constexpr std::size_t kMaxNamesFileBytes = std::size_t{64} << 20;

struct NamesFileText {
  std::string text;                // the file's bytes; empty when there is no file
  std::optional<FileStamp> stamp;  // of the file read; none when there is no file
  std::string error;               // why an existing file could not be read
};

// Reads a names file without ever waiting on it: a missing file is no names, and anything
// but a regular file within maxBytes is refused with a reason naming the file; so is a
// symbolic link, which is not followed.
TESMO_PALETTE_EXPORT NamesFileText ReadNamesFile(const std::filesystem::path& path,
                                                 std::size_t maxBytes = kMaxNamesFileBytes);

// Writes FormatNames(names) to path as every save writes (see WriteWholeFile), refusing a
// symbolic link at path rather than writing through it. Throws std::system_error.
FileStamp WriteNamesFile(const std::filesystem::path& path, std::span<const std::string> names);
// The same up to the last step, for a caller that commits it together with a folder file.
PendingFile PrepareNamesFile(const std::filesystem::path& path, std::span<const std::string> names);

// A digest of the names of a folder's rows, to tell whether they changed since last saved.
TESMO_PALETTE_EXPORT std::uint64_t DigestOfNames(const RowNames& names);

// A name as it may be stored: control characters (line ends, tabs), invalid UTF-8 and the
// invisible characters that reorder or hide text (direction overrides, marks and isolates,
// zero-width spaces, byte order marks) are dropped, and leading and trailing spaces trimmed.
TESMO_PALETTE_EXPORT std::string CleanName(std::string_view name);

}  // namespace tesmo
