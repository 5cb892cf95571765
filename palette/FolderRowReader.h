// SPDX-License-Identifier: MIT
#pragma once
// Reading a folder file a row at a time: a caller that needs one palette of a large folder,
// or its palettes one after the other (an export), holds a row, not the folder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "palette/Bitmap.h"
#include "palette/BmpCodec.h"
#include "palette/FileStamp.h"
#include "palette/PaletteExport.h"

namespace tesmo {

class TESMO_PALETTE_EXPORT FolderRowReader {
 public:
  // Opens the folder file at path for rows of width words (the file's own width, at most a
  // palette's, when none), as ReadFolderFile reads it: a file in the written form at that
  // width is read a row at a time, as rows are asked for; any other picture is decoded and
  // shaped whole here, as it would be to be read at all. A zero-byte file has no rows, of
  // width words or kMaxPaletteSize at most. Throws BmpError naming the file.
  FolderRowReader(const std::filesystem::path& path, std::optional<int> width,
                  const BmpLimits& limits);
  // The same reader, but only for a file in the written form at width words that is still
  // the file of stamp; none otherwise, and nothing is then decoded.
  static std::optional<FolderRowReader> RowByRow(const std::filesystem::path& path, int width,
                                                 const FileStamp& stamp);
  FolderRowReader(FolderRowReader&& other) noexcept;
  FolderRowReader& operator=(FolderRowReader&&) = delete;
  ~FolderRowReader();

  int Width() const { return width_; }
  int Rows() const { return rows_; }
  // Of the very file that is read.
  const FileStamp& Stamp() const { return stamp_; }
  // Copies row (row 0 first) into out, Width() words of it, with byte 3 clear. Throws BmpError
  // naming the file when the file can no longer be read.
  void ReadRow(int row, std::span<std::uint32_t> out) const;

 private:
  FolderRowReader() = default;
  // Opens path; the written form's shape when the file has it.
  static std::optional<FolderRowReader> OpenWritten(const std::filesystem::path& path,
                                                    std::optional<int> width);

  std::filesystem::path path_;
  int fd_ = -1;
  int width_ = 0;
  int rows_ = 0;
  FileStamp stamp_;
  std::optional<Bitmap> whole_;  // a file in another form, decoded
};

}  // namespace tesmo
