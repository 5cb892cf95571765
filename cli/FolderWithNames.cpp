#include "cli/FolderWithNames.h"

#include <algorithm>
#include <filesystem>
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
  // Through the dialog's reader: within its size limit, never waiting on a FIFO, and never
  // through a symbolic link (names read through one would come from some other file).
  NamesFileText names = ReadNamesFile(NamesFileFor(path));
  if (!names.error.empty()) throw std::runtime_error(names.error);
  folder.namesFileExists = names.stamp.has_value();
  const std::string& text = names.text;
  folder.names = NamesForRows(text, static_cast<std::size_t>(folder.bitmap.Height()));
  return folder;
}

}  // namespace tesmo::cli
