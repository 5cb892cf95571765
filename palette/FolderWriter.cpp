// SPDX-License-Identifier: MIT
#include "palette/FolderWriter.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <system_error>

#include "palette/BmpCodec.h"
#include "palette/ColourWord.h"
#include "palette/ContentHash.h"
#include "palette/FolderFile.h"
#include "palette/GrownFolderFile.h"
#include "palette/NamesFile.h"
#include "palette/PathErrors.h"
#include "palette/Utf8Path.h"

namespace tesmo {

namespace {

namespace fs = std::filesystem;

constexpr const char* kNotWritten = "; nothing is written";

[[noreturn]] void Refuse(const fs::path& path, const std::string& why) {
  throw FolderWriteError(Utf8FromPath(path) + ": " + why + kNotWritten);
}

[[noreturn]] void RefuseChanged(const fs::path& path) {
  Refuse(path,
         "it changed since it was read, so the palettes added would not follow the "
         "ones it holds now");
}

// The names file of a folder file named NAME.names would be the folder file itself, and
// every reader would take the picture's bytes for names (and a save would overwrite one with
// the other). On a file system that ignores case ".NAMES" is the same file, so case is
// ignored; a link or a second name of the same file is caught by asking the file system.
void CheckPath(const fs::path& path) {
  std::string extension = Utf8FromPath(path.extension());
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  });
  std::error_code ec;
  if (extension == ".names" || fs::equivalent(path, NamesFileFor(path), ec)) {
    Refuse(path, "a folder file cannot be its own names file (" + Utf8FromPath(NamesFileFor(path)) +
                     "); name it with .bmp");
  }
}

// As many rows of width words as every reader of a folder takes.
std::uint64_t MostRows(int width) {
  const std::uint64_t bytesPerRow = static_cast<std::uint64_t>(width) * 4u;
  return std::min<std::uint64_t>(kMaxFolderRows, FolderFileLimits().maxDecodedBytes / bytesPerRow);
}

}  // namespace

void CheckFolderShape(const fs::path& path, int width, std::uint64_t rows, FolderRows mode) {
  CheckPath(path);
  if (mode == FolderRows::kKeepWidth) {
    // The rows already there keep their length: resampling them is no part of adding to a
    // folder, and cutting a wider folder another program wrote would lose its colours.
    const std::optional<BmpShape> disk = ReadBmpShape(path);
    if (disk && disk->rows > 0) {
      if (disk->width > kMaxPaletteSize) {
        Refuse(path, "its palettes have " + std::to_string(disk->width) +
                         " colours, more than the " + std::to_string(kMaxPaletteSize) +
                         " a folder's palettes may have");
      }
      if (disk->width != width) {
        Refuse(path, "its palettes have " + std::to_string(disk->width) +
                         " colours, the new ones " + std::to_string(width) +
                         "; the palettes of a folder all have one length");
      }
    }
  }
  if (rows == 0) return;
  if (width < 1 || width > kMaxPaletteSize) {
    Refuse(path, "palettes of " + std::to_string(width) +
                     " colours do not fit a folder, whose palettes have 1 to " +
                     std::to_string(kMaxPaletteSize));
  }
  const std::uint64_t most = MostRows(width);
  if (rows > most) {
    Refuse(path, "the folder would hold " + std::to_string(rows) + " palettes, more than the " +
                     std::to_string(most) + " a folder holds" +
                     (most < kMaxFolderRows ? " at " + std::to_string(width) + " colours a palette"
                                            : std::string()));
  }
}

FolderFileBase ReadFolderBase(const fs::path& path) {
  FolderFileBase read;
  // The stamp is taken first: should the file change before its header is read, the write
  // finds a stamp that is no longer the file's and refuses to add to it.
  read.base.stamp = StampOfFile(path);
  if (!read.base.stamp) return read;
  if (const std::optional<BmpShape> shape = ReadBmpShape(path); shape && shape->rows > 0) {
    read.base.rows = static_cast<std::uint64_t>(shape->rows);
    read.width = shape->width;
  }
  return read;
}

namespace {

// Which rows of the bitmap a write of a grown folder adds, and where they go.
struct Growth {
  int first = 0;
  int count = 0;
  AddedRows where = AddedRows::kAfter;
};

// Whether the write only adds rows to the rows the caller knew, and which.
std::optional<Growth> FindGrowth(const Bitmap& bitmap, const FolderBase& base) {
  const auto height = static_cast<std::uint64_t>(bitmap.Height());
  if (!base.stamp || base.rows == 0 || base.rows > kMaxFolderRows || bitmap.Width() < 1) return {};
  const int rows = static_cast<int>(base.rows);
  if (!base.hash) return Growth{0, bitmap.Height(), AddedRows::kAfter};
  if (height <= base.rows) return {};
  if (HashBitmapRows(bitmap, 0, rows) == *base.hash)
    return Growth{rows, bitmap.Height() - rows, AddedRows::kAfter};
  if (HashBitmapRows(bitmap, bitmap.Height() - rows, rows) == *base.hash)
    return Growth{0, bitmap.Height() - rows, AddedRows::kBefore};
  return {};
}

}  // namespace

FolderWritten WriteFolder(const fs::path& path, const FolderWrite& write) {
  // A bitmap of only the rows that follow those in the file holds fewer rows than the folder.
  const bool onlyAdded = write.bitmap != nullptr && write.base && !write.base->hash;
  if (write.bitmap != nullptr) {
    CheckFolderShape(
        path, write.bitmap->Width(),
        static_cast<std::uint64_t>(write.bitmap->Height()) + (onlyAdded ? write.base->rows : 0),
        write.rows);
  } else {
    CheckPath(path);
  }
  const fs::path namesPath = NamesFileFor(path);
  std::string text;
  if (write.names) {
    text = FormatNames(*write.names);
    // Every reader refuses a larger names file, and with it the folder's names.
    if (text.size() > kMaxNamesFileBytes) {
      Refuse(namesPath, "the names take " + std::to_string(text.size()) + " bytes, more than the " +
                            std::to_string(kMaxNamesFileBytes) + " a names file may have");
    }
  }

  // Both files are written beside their targets before either is put in place: a names file
  // that cannot be written (read-only, a link, a directory, a full disk) leaves the folder as
  // it was. A link in place of the names file is refused: writing through it could overwrite
  // another folder's file.
  std::optional<PendingFile> names;
  if (write.names) {
    names.emplace(WithPath(Utf8FromPath(namesPath), [&] {
      return PrepareWholeFile(
          namesPath, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
          LinkRule::kRefuse);
    }));
  }
  std::optional<PendingFile> folder;
  if (write.bitmap != nullptr) {
    folder.emplace(WithPath(Utf8FromPath(path), [&] {
      const std::optional<Growth> growth =
          write.base ? FindGrowth(*write.bitmap, *write.base) : std::nullopt;
      // The rows already there are copied from the file only when it still is the file the
      // caller knew, in the written form at this width.
      const std::optional<OldFolderRows> old =
          growth ? OldFolderRows::Open(path, *write.base->stamp,
                                       static_cast<std::uint32_t>(write.bitmap->Width()),
                                       static_cast<std::uint32_t>(write.base->rows))
                 : std::nullopt;
      if (old) {
        return PrepareGrownFolderFile(path, *old, *write.bitmap, growth->first, growth->count,
                                      growth->where);
      }
      if (!onlyAdded || write.base->rows == 0) {
        if (onlyAdded && StampOfFile(path) != write.base->stamp) RefuseChanged(path);
        return PrepareFolderFile(path, *write.bitmap);
      }
      // The file is not in the written form (or changed): its rows are read, as the file is
      // now, and written whole with the added ones after them, unless it is no longer the
      // file the caller added to.
      FolderFileContents read = LoadFolderFile(path, write.bitmap->Width(), FolderFileLimits());
      if (read.stamp != *write.base->stamp ||
          static_cast<std::uint64_t>(read.bitmap.Height()) != write.base->rows)
        RefuseChanged(path);
      const int had = read.bitmap.Height();
      read.bitmap.SetHeight(had + write.bitmap->Height());
      for (int r = 0; r < write.bitmap->Height(); ++r) {
        const auto from = write.bitmap->Row(r);
        std::copy(from.begin(), from.end(), read.bitmap.Row(had + r).begin());
      }
      return PrepareFolderFile(path, read.bitmap);
    }));
  }
  // The names first: should the folder's own rename fail after all, names past its last row
  // are ignored by every reader.
  FolderWritten written;
  if (names) written.names = names->Commit();
  if (folder) written.folder = folder->Commit();
  return written;
}

}  // namespace tesmo
