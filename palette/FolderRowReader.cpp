// SPDX-License-Identifier: MIT
#include "palette/FolderRowReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "palette/BmpFormat.h"
#include "palette/ColourWord.h"
#include "palette/FolderFile.h"
#include "palette/PlatformFile.h"
#include "palette/Utf8Path.h"

namespace tesmo {

namespace fs = std::filesystem;

namespace {

bool ReadAt(int fd, void* to, std::size_t n, std::uint64_t at) {
  auto* p = static_cast<std::uint8_t*>(to);
  while (n > 0) {
    const std::ptrdiff_t r = platform::ReadAt(fd, p, n, at);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      if (r == 0) errno = EIO;
      return false;
    }
    p += r;
    n -= static_cast<std::size_t>(r);
    at += static_cast<std::uint64_t>(r);
  }
  return true;
}

}  // namespace

std::optional<FolderRowReader> FolderRowReader::OpenWritten(const fs::path& path,
                                                            std::optional<int> width) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  const int fd = platform::OpenForReading(path);
  if (fd < 0) {
    throw BmpError(Utf8FromPath(path) + ": cannot open: " + std::strerror(errno),
                   std::error_code(errno, std::generic_category()));
  }
  FolderRowReader reader;
  reader.path_ = path;
  reader.fd_ = fd;
  const std::optional<FileStamp> stamp = StampOfDescriptor(fd);
  const std::optional<platform::FileFacts> file = platform::FactsOfDescriptor(fd);
  if (!file || file->kind != platform::FileKind::kRegular || !stamp) return std::nullopt;
  reader.stamp_ = *stamp;
  std::array<std::uint8_t, bmp::kFolderHeaderSize> head{}, expected{};
  if (file->size < head.size() || !ReadAt(fd, head.data(), head.size(), 0)) return std::nullopt;
  const std::uint32_t w = bmp::LoadU32(head.data() + 18);
  const std::uint32_t h = bmp::LoadU32(head.data() + 22);
  if (w == 0 || w > std::uint32_t(kMaxPaletteSize) || h == 0 || h > kMaxFolderRows) return {};
  if (width && std::uint32_t(*width) != w) return std::nullopt;
  bmp::StoreFolderHeader(expected.data(), w, h);
  if (head != expected || file->size != head.size() + std::uint64_t{w} * h * 4u)
    return std::nullopt;
  reader.width_ = int(w);
  reader.rows_ = int(h);
  return reader;
}

FolderRowReader::FolderRowReader(const fs::path& path, std::optional<int> width,
                                 const BmpLimits& limits) {
  if (std::optional<FolderRowReader> written = OpenWritten(path, width)) {
    path_ = std::move(written->path_);
    fd_ = std::exchange(written->fd_, -1);
    width_ = written->width_;
    rows_ = written->rows_;
    stamp_ = written->stamp_;
    return;
  }
  path_ = path;
  BmpFileFacts facts;
  Bitmap decoded = ReadBmpFile(path, limits, facts);
  stamp_ = facts.stamp;
  const int shaped = width.value_or(decoded.Empty() ? kMaxPaletteSize
                                                    : std::min(decoded.Width(), kMaxPaletteSize));
  try {
    whole_ =
        decoded.Empty() ? Bitmap(shaped, 0) : ShapeFolderBitmap(std::move(decoded), shaped, limits);
  } catch (const BmpError& e) {
    throw BmpError(Utf8FromPath(path) + ": " + e.what());
  }
  width_ = whole_->Width();
  rows_ = whole_->Height();
}

std::optional<FolderRowReader> FolderRowReader::RowByRow(const fs::path& path, int width,
                                                         const FileStamp& stamp) {
  try {
    std::optional<FolderRowReader> reader = OpenWritten(path, width);
    if (!reader || reader->stamp_ != stamp) return std::nullopt;
    return reader;
  } catch (const BmpError&) {
    return std::nullopt;
  }
}

FolderRowReader::FolderRowReader(FolderRowReader&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(std::exchange(other.fd_, -1)),
      width_(other.width_),
      rows_(other.rows_),
      stamp_(other.stamp_),
      whole_(std::move(other.whole_)) {}

FolderRowReader::~FolderRowReader() {
  if (fd_ >= 0) platform::Close(fd_);
}

void FolderRowReader::ReadRow(int row, std::span<std::uint32_t> out) const {
  const std::size_t n = std::min(out.size(), std::size_t(width_));
  if (row < 0 || row >= rows_) {
    throw BmpError(Utf8FromPath(path_) + ": there is no row " + std::to_string(row) + " of " +
                   std::to_string(rows_));
  }
  if (whole_) {
    std::copy_n(whole_->Row(row).begin(), n, out.begin());
    return;
  }
  // Rows are stored bottom-up: the folder's last row comes first.
  const std::uint64_t at =
      bmp::kFolderHeaderSize + std::uint64_t(rows_ - 1 - row) * std::uint64_t(width_) * 4u;
  if (!ReadAt(fd_, out.data(), n * 4u, at)) {
    const int err = errno;
    throw BmpError(Utf8FromPath(path_) + ": cannot read: " + std::strerror(err),
                   std::error_code(err, std::generic_category()));
  }
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t w = out[i];
    if constexpr (std::endian::native == std::endian::big)
      w = bmp::LoadU32(reinterpret_cast<const std::uint8_t*>(&out[i]));
    out[i] = w & kRgbMask;
  }
}

}  // namespace tesmo
