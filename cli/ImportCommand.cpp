#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/FileErrors.h"
#include "formats/PaletteFormats.h"
#include "palette/BmpCodec.h"
#include "palette/FolderFile.h"
#include "palette/FolderWithNames.h"
#include "palette/NamesFile.h"

namespace tesmo::cli {

namespace {

// The palettes of one file at length size, the unnamed ones named after the file.
std::vector<formats::NamedPalette> ReadNamedPalettes(const std::string& path, int size) {
  return ForFile(path, [&] { return formats::ReadNamedPaletteFile(path, size); });
}

}  // namespace

int RunImport(const CommandLine& line) {
  const std::string& into = *line.into;
  // The folder is read at its own length: --size may only say what that length is, since
  // resampling the rows already there is no part of appending.
  FolderWithNames folder = ReadFolderWithNames(into, std::nullopt, true);
  if (const std::optional<int> size = SizeOption(line)) {
    if (folder.bitmap.Height() > 0 && folder.bitmap.Width() != *size) {
      throw std::runtime_error(into + ": its palettes have " +
                               std::to_string(folder.bitmap.Width()) +
                               " colours; import with --size " +
                               std::to_string(folder.bitmap.Width()) + " or without --size");
    }
    if (folder.bitmap.Height() == 0) folder.bitmap = Bitmap(*size, 0);
  }
  const int width = folder.bitmap.Width();
  // As many rows as the folder reader takes back at this length.
  const std::uint64_t maxRows =
      std::min<std::uint64_t>(kMaxFolderRows, FolderFileLimits().maxDecodedBytes /
                                                  (static_cast<std::uint64_t>(width) * 4u));

  // Every file is read once at one colour a palette, which costs little at any length: a bad
  // file, or more palettes than the folder can hold, is refused before the folder is touched
  // and before memory goes to palettes that could not be kept.
  std::vector<std::size_t> counts;
  std::uint64_t rows = static_cast<std::uint64_t>(folder.bitmap.Height());
  for (const std::string& path : line.files) {
    counts.push_back(ReadNamedPalettes(path, 1).size());
    rows += counts.back();
    if (rows > maxRows) {
      throw std::runtime_error(
          into + ": the import would give the folder more than " + std::to_string(maxRows) +
          " palettes" +
          (maxRows < kMaxFolderRows
               ? ", the most a folder holds at " + std::to_string(width) + " colours a palette"
               : std::string()));
    }
  }

  const int first = folder.bitmap.Height();
  folder.bitmap.SetHeight(static_cast<int>(rows));
  int row = first;
  for (std::size_t f = 0; f < line.files.size(); ++f) {
    const std::vector<formats::NamedPalette> palettes = ReadNamedPalettes(line.files[f], width);
    if (palettes.size() != counts[f])
      throw std::runtime_error(line.files[f] + ": the file changed while it was read");
    for (const formats::NamedPalette& palette : palettes) {
      std::copy(palette.words.begin(), palette.words.end(), folder.bitmap.Row(row++).begin());
      folder.names.push_back(palette.name);
    }
  }

  // Written so that a names file that cannot be written leaves the folder as it was, and a
  // second try does not append the palettes twice.
  WriteFolderWithNames(into, folder);
  return 0;
}

}  // namespace tesmo::cli
