// SPDX-License-Identifier: MIT
#include "palette/FileStamp.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include "palette/PlatformFile.h"
#else
#include <sys/stat.h>
#endif

namespace tesmo {
namespace {

#ifdef _WIN32

// The volume's serial number and the file's index stand for device and inode; the last write
// time (100 ns ticks) for the modification time.
std::optional<FileStamp> StampOfHandle(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(handle, &info)) return std::nullopt;
  FileStamp s;
  s.device = info.dwVolumeSerialNumber;
  s.inode = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  s.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  const std::uint64_t ticks = (std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                              info.ftLastWriteTime.dwLowDateTime;
  s.mtimeNs = (static_cast<std::int64_t>(ticks) - 116'444'736'000'000'000) * 100;
  return s;
}

#else

FileStamp StampOf(const struct stat& st) {
  FileStamp s;
  s.device = static_cast<std::uint64_t>(st.st_dev);
  s.inode = static_cast<std::uint64_t>(st.st_ino);
  s.size = static_cast<std::uint64_t>(st.st_size);
  s.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 +
              static_cast<std::int64_t>(st.st_mtim.tv_nsec);
  return s;
}

#endif

}  // namespace

#ifdef _WIN32

std::optional<FileStamp> StampOfFile(const std::filesystem::path& path) {
  const HANDLE handle = ::CreateFileW(platform::WidePath(path).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<FileStamp> stamp = StampOfHandle(handle);
  ::CloseHandle(handle);
  return stamp;
}

std::optional<FileStamp> StampOfDescriptor(int fd) {
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  return StampOfHandle(handle);
}

#else

std::optional<FileStamp> StampOfFile(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return StampOf(st);
}

std::optional<FileStamp> StampOfDescriptor(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return StampOf(st);
}

#endif

}  // namespace tesmo
