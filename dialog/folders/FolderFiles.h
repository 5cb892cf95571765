// SPDX-License-Identifier: MIT
#pragma once
// Reading and writing the folder files of the palette directory so that nothing is lost:
// the directory's folders share a memory budget, a save writes only folders that changed
// here (or whose file is not yet in the written form), and a file another program changed
// since it was read is never overwritten or deleted.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "palette/Blob.h"

namespace tesmo {

struct TFolderItem;

class TFolderFiles {
 public:
  // Decoded words all folders of one directory scan may take, in bytes.
  static constexpr std::uint64_t kDirectoryBudgetBytes = std::uint64_t{2} << 30;

  explicit TFolderFiles(std::uint64_t budgetBytes = kDirectoryBudgetBytes) : budget_(budgetBytes) {}

  // A new scan of the directory begins: the budget is whole again.
  void BeginScan() { used_ = 0; }

  // Binds the blob to an existing file and lists it: its stamp, the row count its header
  // gives and its names file are read, not its palettes, which Open reads when the folder is
  // first needed. A folder is thus what its file holds when it is first opened, and a
  // directory of many large folders costs at start what the one shown costs. Throws
  // (BmpError) when the header cannot be read; the blob then keeps no file name and records
  // the reason.
  void Read(TBlob& blob, const std::filesystem::path& path, int paletteSize);
  // Reads the palettes of a blob that is only listed (at most as many rows as a folder
  // holds, within what is left of the budget) and remembers the file as read; a blob read
  // already, or not bound, is left as it is. A file that cannot be read is reported (through
  // ReportError) and leaves the blob unbound, without palettes and never written. Returns
  // whether the blob now has its palettes.
  bool Open(TBlob& blob, int paletteSize);
  // Open for a folder of the list; none is nothing to open.
  bool Open(TFolderItem* item, int paletteSize);
  // The blob is listed and its palettes are not read yet.
  static bool Listed(const TBlob& blob) { return blob.Disk.listed; }
  // The number of palettes of the blob, read or only listed.
  static int Rows(const TBlob& blob);
  // Row row of a listed blob, read from its file into buffer without reading the folder,
  // when the file is still the one listed and in the written form at width words a row;
  // empty otherwise (the caller then opens the folder).
  static std::span<const std::uint32_t> ListedRow(const TBlob& blob, int row, int width,
                                                  std::vector<std::uint32_t>& buffer);
  // Binds the blob to a file that does not exist yet: a folder without palettes.
  void Start(TBlob& blob, const std::filesystem::path& path, int paletteSize) const;

  enum class Disk { kAbsent, kAsRead, kChanged };
  // The file at the blob's name: none, still the one it was read from or last written as,
  // or another one (written by another program meanwhile). One look at the file system.
  static Disk OnDisk(const TBlob& blob);

  // Writes the blob's palettes, whose HashBitmap is digest, to its file and remembers the
  // result. A blob only listed is refused (it has not got its palettes to write). With withNames
  // the names file is brought in line as WriteNames does, in the same write: names that cannot be
  // written leave the folder file as it was. Returns why the names were left alone, or empty.
  // Throws on failure.
  static std::string Write(TBlob& blob, std::uint64_t digest, bool withNames = false);

  // The names file beside the blob's file. Its names changed since last read or written.
  static bool NamesChanged(const TBlob& blob);
  // Brings the names file in line with the blob's names: written when there are names,
  // removed when there are none (it would name the wrong rows), left alone when it could not
  // be read or another program changed it since. Returns why it was left alone, or empty.
  // Throws on a failed write.
  static std::string WriteNames(TBlob& blob);
  // Removes the names file of a folder whose file was removed; returns a problem or empty.
  static std::string RemoveNames(const TBlob& blob);
  // The names are to be written beside the file at path at the next save, over whatever
  // names file lies there now.
  static void NamesToBeWritten(TBlob& blob, const std::filesystem::path& path);
  // Deletes the file at path; a problem is returned as a line naming it.
  static std::string RemoveFile(const std::filesystem::path& path);

 private:
  static void ReadNames(TBlob& blob);
  // Write and WriteNames: bitmap is the blob's own, or none to leave the folder file alone.
  static std::string Save(TBlob& blob, const Bitmap* bitmap, std::uint64_t digest, bool withNames);

  std::uint64_t budget_;
  std::uint64_t used_ = 0;
};

}  // namespace tesmo
