// SPDX-License-Identifier: MIT
#include "palette/FolderWithNames.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "palette/BmpCodec.h"
#include "palette/ColourWord.h"
#include "palette/FolderFile.h"
#include "palette/NamesFile.h"
#include "palette/PathErrors.h"
#include "palette/Utf8Path.h"

namespace tesmo {

FolderWithNames ReadFolderWithNames(const std::string& path, std::optional<int> size,
                                    bool missingIsEmpty) {
  namespace fs = std::filesystem;
  FolderWithNames folder;
  const fs::path file = PathFromUtf8(path);
  std::error_code ec;
  const bool exists = fs::exists(fs::symlink_status(file, ec));
  Bitmap decoded;
  if (exists || !missingIsEmpty) {
    decoded = WithPath(path, [&] { return ReadBmpFile(file, FolderFileLimits()); });
  }
  int width = size.value_or(kDefaultFolderWidth);
  if (!size && !decoded.Empty()) width = std::min(decoded.Width(), kMaxPaletteSize);
  try {
    // The reader cleared byte 3 and kept to the folder's row limit already: a picture of the
    // folder's width is its bitmap as it stands, without another pass over its words.
    folder.bitmap = decoded.Empty() ? Bitmap(width, 0)
                    : decoded.Width() == width
                        ? std::move(decoded)
                        : ShapeFolderBitmap(std::move(decoded), width, FolderFileLimits());
  } catch (const BmpError& e) {
    throw BmpError(path + ": " + e.what());
  }
  // Through the dialog's reader: within its size limit, never waiting on a FIFO, and never
  // through a symbolic link (names read through one would come from some other file).
  NamesFileText names = ReadNamesFile(NamesFileFor(file));
  if (!names.error.empty()) throw std::runtime_error(names.error);
  folder.namesFileExists = names.stamp.has_value();
  const std::string& text = names.text;
  folder.names = NamesForRows(text, static_cast<std::size_t>(folder.bitmap.Height()));
  return folder;
}

FolderToAddTo ReadFolderToAddTo(const std::string& path, std::optional<int> size) {
  FolderToAddTo folder;
  const std::filesystem::path file = PathFromUtf8(path);
  const FolderFileBase read = WithPath(path, [&] { return ReadFolderBase(file); });
  folder.base = read.base;
  int width = size.value_or(kDefaultFolderWidth);
  if (!size && read.base.rows > 0)
    width = int(std::clamp<std::int64_t>(read.width, 1, kMaxPaletteSize));
  folder.added.bitmap = Bitmap(width, 0);
  NamesFileText names = ReadNamesFile(NamesFileFor(file));
  if (!names.error.empty()) throw std::runtime_error(names.error);
  folder.added.namesFileExists = names.stamp.has_value();
  folder.added.names = NamesForRows(names.text, static_cast<std::size_t>(read.base.rows));
  return folder;
}

void AddToFolder(const std::string& path, const FolderToAddTo& folder) {
  FolderWrite write;
  write.rows = FolderRows::kKeepWidth;
  write.bitmap = &folder.added.bitmap;
  write.base = folder.base;
  write.base->hash.reset();
  if (AnyName(folder.added.names) || folder.added.namesFileExists) write.names = folder.added.names;
  WriteFolder(PathFromUtf8(path), write);
}

void WriteFolderWithNames(const std::string& path, const FolderWithNames& folder, FolderRows rows) {
  // Names beside a folder that was not there before would name the wrong rows, so an old
  // names file is rewritten even when no row has a name.
  FolderWrite write;
  write.rows = rows;
  write.bitmap = &folder.bitmap;
  if (AnyName(folder.names) || folder.namesFileExists) write.names = folder.names;
  WriteFolder(PathFromUtf8(path), write);
}

}  // namespace tesmo
