// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/FileErrors.h"
#include "formats/PaletteFormats.h"
#include "formats/PaletteWindows.h"
#include "palette/BmpCodec.h"
#include "palette/FolderWithNames.h"
#include "palette/FolderWriter.h"
#include "palette/NamesFile.h"
#include "palette/Utf8Path.h"

namespace tesmo::cli {

namespace {

// The palettes of one file at length size, the unnamed ones named after the file.
std::vector<formats::NamedPalette> ReadNamedPalettes(const std::string& path, int size) {
  return ForFile(path, [&] { return formats::ReadNamedPaletteFile(PathFromUtf8(path), size); });
}

}  // namespace

int RunImport(const CommandLine& line) {
  const std::string& into = *line.into;
  // Read at --size when given, so that the writer can tell a length other than the folder's
  // own from it: it refuses that rather than resample the rows already there.
  // Only the palettes imported are held: the writer copies the rows already there from the
  // file.
  FolderToAddTo toAddTo = ReadFolderToAddTo(into, SizeOption(line));
  FolderWithNames& folder = toAddTo.added;
  const int width = folder.bitmap.Width();

  // Every file is read once at one colour a palette, which costs little at any length: a bad
  // file, or more palettes than the folder can hold, is refused before the folder is touched
  // and before memory goes to palettes that could not be kept.
  std::vector<std::size_t> counts;
  std::uint64_t rows = toAddTo.base.rows;
  for (const std::string& path : line.files) {
    counts.push_back(ReadNamedPalettes(path, 1).size());
    rows += counts.back();
  }
  CheckFolderShape(PathFromUtf8(into), width, rows, FolderRows::kKeepWidth);

  folder.bitmap.SetHeight(static_cast<int>(rows - toAddTo.base.rows));
  int row = 0;
  for (std::size_t f = 0; f < line.files.size(); ++f) {
    const std::string& path = line.files[f];
    // A window of palettes at a time, each put in its row before the next window is made:
    // the folder's rows and a whole file of palettes beside them would hold its size twice.
    std::size_t got = 0;
    ForFile(path, [&] {
      formats::ReadNamedPaletteWindows(
          PathFromUtf8(path), width, [&](std::size_t, formats::NamedPalette&& p) {
            if (++got > counts[f]) return;
            std::copy(p.words.begin(), p.words.end(), folder.bitmap.Row(row++).begin());
            folder.names.push_back(std::move(p.name));
          });
    });
    if (got != counts[f]) throw std::runtime_error(path + ": the file changed while it was read");
  }

  // Written so that a names file that cannot be written leaves the folder as it was, and a
  // second try does not append the palettes twice.
  AddToFolder(into, toAddTo);
  return 0;
}

}  // namespace tesmo::cli
