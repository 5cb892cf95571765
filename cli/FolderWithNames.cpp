#include "cli/FolderWithNames.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>

#include "cli/CommandLine.h"
#include "cli/FileErrors.h"
#include "palette/ColourWord.h"
#include "palette/FolderFile.h"
#include "palette/NamesFile.h"

namespace tesmo::cli {

FolderWithNames ReadFolderWithNames(const std::string& path, std::optional<int> size,
                                    bool missingIsEmpty) {
  namespace fs = std::filesystem;
  FolderWithNames folder;
  std::error_code ec;
  const bool exists = fs::exists(fs::symlink_status(path, ec));
  Bitmap decoded;
  if (exists || !missingIsEmpty) {
    decoded = ForFile(path, [&] { return ReadBmpFile(path, FolderFileLimits()); });
  }
  int width = size.value_or(kDefaultPaletteSize);
  if (!size && !decoded.Empty()) width = std::min(decoded.Width(), kMaxPaletteSize);
  try {
    folder.bitmap = decoded.Empty()
                        ? Bitmap(width, 0)
                        : ShapeFolderBitmap(std::move(decoded), width, FolderFileLimits());
  } catch (const BmpError& e) {
    throw BmpError(path + ": " + e.what());
  }
  const fs::path namesPath = NamesFileFor(path);
  folder.namesFileExists = fs::is_regular_file(namesPath, ec);
  std::string text;
  if (folder.namesFileExists) {
    std::ifstream in(namesPath, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error(namesPath.string() + ": cannot be read");
  }
  folder.names = NamesForRows(text, static_cast<std::size_t>(folder.bitmap.Height()));
  return folder;
}

void WriteFolderWithNames(const std::string& path, const FolderWithNames& folder) {
  ForFile(path, [&] { WriteFolderFile(path, folder.bitmap); });
  // Names beside a folder that was not there before would name the wrong rows, so an old
  // names file is rewritten even when no row has a name.
  if (AnyName(folder.names) || folder.namesFileExists) {
    const std::string names = FormatNames(folder.names);
    const std::string namesPath = NamesFileFor(path).string();
    ForFile(namesPath, [&] {
      WriteWholeFile(namesPath,
                     std::span(reinterpret_cast<const std::uint8_t*>(names.data()), names.size()));
    });
  }
}

}  // namespace tesmo::cli
