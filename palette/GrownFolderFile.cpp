// SPDX-License-Identifier: MIT
#include "palette/GrownFolderFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "palette/BmpFormat.h"
#include "palette/PlatformFile.h"

namespace tesmo {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBufferBytes = std::size_t{1} << 20;

bool ReadAll(int fd, std::uint8_t* p, std::size_t n, std::uint64_t at) {
  while (n > 0) {
    const std::ptrdiff_t r = platform::ReadAt(fd, p, n, at);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      if (r == 0) errno = EIO;  // the file shrank under us
      return false;
    }
    p += r;
    n -= static_cast<std::size_t>(r);
    at += static_cast<std::uint64_t>(r);
  }
  return true;
}

// Copies bytes of from, starting at offset at, to the end of what was written to to. The
// kernel copies them (or shares their blocks, on a file system that can); where it cannot
// copy between the two files, a buffer of ours does.
bool CopyBytes(int from, std::uint64_t at, std::uint64_t bytes, int to) {
  std::uint64_t offset = at;
  while (bytes > 0) {
    const std::ptrdiff_t n = platform::CopyRange(
        from, offset, to,
        static_cast<std::size_t>(std::min<std::uint64_t>(bytes, std::uint64_t{1} << 30)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP))
      break;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    bytes -= static_cast<std::uint64_t>(n);
  }
  std::vector<std::uint8_t> buffer;
  while (bytes > 0) {
    if (buffer.empty()) buffer.resize(kBufferBytes);
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(bytes, buffer.size()));
    if (!ReadAll(from, buffer.data(), n, offset) || !platform::WriteAll(to, buffer.data(), n))
      return false;
    offset += n;
    bytes -= n;
  }
  return true;
}

// Writes rows first+count-1 down to first of bitmap as the file stores them, through buffer.
bool WriteRowsBottomUp(int fd, const Bitmap& bitmap, int first, int count,
                       std::vector<std::uint8_t>& buffer) {
  const std::size_t width = static_cast<std::size_t>(bitmap.Width());
  std::size_t used = 0;
  for (int r = first + count - 1; r >= first; --r) {
    const std::uint32_t* row = bitmap.Row(r).data();
    for (std::size_t i = 0; i < width; ++i) {
      if (used == buffer.size()) {
        if (!platform::WriteAll(fd, buffer.data(), used)) return false;
        used = 0;
      }
      bmp::StoreU32(buffer.data() + used, row[i]);
      used += 4;
    }
  }
  return platform::WriteAll(fd, buffer.data(), used);
}

}  // namespace

std::optional<OldFolderRows> OldFolderRows::Open(const fs::path& path, const FileStamp& stamp,
                                                 std::uint32_t width, std::uint32_t rows) {
  if (width == 0 || rows == 0) return std::nullopt;
  const int fd = platform::OpenForReading(path);
  if (fd < 0) return std::nullopt;
  OldFolderRows file(fd, std::uint64_t{width} * rows * 4u);
  // The stamp of the descriptor, not of the path: the bytes copied are those of the file
  // the caller knows.
  const std::optional<platform::FileFacts> facts = platform::FactsOfDescriptor(fd);
  if (!facts || facts->kind != platform::FileKind::kRegular || StampOfDescriptor(fd) != stamp)
    return std::nullopt;
  if (facts->size != bmp::kFolderHeaderSize + file.pixelBytes_) return std::nullopt;
  std::array<std::uint8_t, bmp::kFolderHeaderSize> head{}, expected{};
  bmp::StoreFolderHeader(expected.data(), width, rows);
  if (!ReadAll(fd, head.data(), head.size(), 0) || head != expected) return std::nullopt;
  return file;
}

OldFolderRows::OldFolderRows(OldFolderRows&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), pixelBytes_(other.pixelBytes_) {}

OldFolderRows::~OldFolderRows() {
  if (fd_ >= 0) platform::Close(fd_);
}

PendingFile PrepareGrownFolderFile(const fs::path& path, const OldFolderRows& old,
                                   const Bitmap& added, int first, int count, AddedRows where) {
  const std::uint64_t width = static_cast<std::uint64_t>(added.Width());
  const std::uint64_t rows = old.PixelBytes() / (width * 4u) + static_cast<std::uint64_t>(count);
  return PrepareStreamedFile(path, [&](int fd) {
    std::vector<std::uint8_t> buffer(
        std::min<std::size_t>(kBufferBytes, std::size_t(std::max(count, 1)) * width * 4u));
    std::array<std::uint8_t, bmp::kFolderHeaderSize> head{};
    bmp::StoreFolderHeader(head.data(), static_cast<std::uint32_t>(width),
                           static_cast<std::uint32_t>(rows));
    if (!platform::WriteAll(fd, head.data(), head.size())) return false;
    if (where == AddedRows::kAfter && !WriteRowsBottomUp(fd, added, first, count, buffer))
      return false;
    if (!CopyBytes(old.Descriptor(), bmp::kFolderHeaderSize, old.PixelBytes(), fd)) return false;
    return where == AddedRows::kAfter || WriteRowsBottomUp(fd, added, first, count, buffer);
  });
}

}  // namespace tesmo
