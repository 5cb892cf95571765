// SPDX-License-Identifier: MIT
#include "palette/PlatformFile.h"

#include <algorithm>
#include <cerrno>
#include <random>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#endif

namespace tesmo::platform {

namespace fs = std::filesystem;

#ifndef _WIN32

namespace {

FileKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::kRegular;
  if (S_ISDIR(mode)) return FileKind::kDirectory;
  if (S_ISFIFO(mode)) return FileKind::kFifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::kDevice;
  if (S_ISSOCK(mode)) return FileKind::kSocket;
  if (S_ISLNK(mode)) return FileKind::kLink;
  return FileKind::kOther;
}

FileFacts FactsOf(const struct stat& st) {
  FileFacts facts;
  facts.kind = KindOf(st.st_mode);
  facts.size = static_cast<std::uint64_t>(st.st_size);
  facts.mode = static_cast<std::uint32_t>(st.st_mode);
  facts.uid = static_cast<std::uint32_t>(st.st_uid);
  facts.gid = static_cast<std::uint32_t>(st.st_gid);
  return facts;
}

}  // namespace

int OpenForReading(const fs::path& path, bool followLinks) {
  return ::open(path.c_str(),
                O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (followLinks ? 0 : O_NOFOLLOW));
}

bool MakeBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

int Close(int fd) {
  return ::close(fd);
}

std::optional<FileFacts> FactsOfDescriptor(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return FactsOf(st);
}

std::optional<FileFacts> FactsOfPath(const fs::path& path, bool followLinks) {
  struct stat st {};
  if ((followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
    return std::nullopt;
  FileFacts facts = FactsOf(st);
  if (followLinks && facts.kind == FileKind::kRegular) {
    // Root passes access() for any file; a file without any write permission is still
    // meant to stay as it is.
    const bool writable = ::access(path.c_str(), W_OK) == 0;
    if (!writable || (st.st_mode & 0222) == 0)
      facts.notWritable = !writable && errno == EROFS ? EROFS : EACCES;
  }
  return facts;
}

bool IsSymbolicLink(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::ptrdiff_t ReadAt(int fd, void* p, std::size_t n, std::uint64_t offset) {
  return ::pread(fd, p, n, static_cast<off_t>(offset));
}

std::ptrdiff_t ReadPiecesAt(int fd, const iovec* pieces, int count, std::uint64_t offset) {
  return ::preadv(fd, pieces, count, static_cast<off_t>(offset));
}

std::ptrdiff_t Write(int fd, const void* p, std::size_t n) {
  return ::write(fd, p, n);
}

std::ptrdiff_t CopyRange(int from, std::uint64_t& offset, int to, std::size_t n) {
  auto at = static_cast<off_t>(offset);
  const ssize_t copied = ::copy_file_range(from, &at, to, nullptr, n, 0);
  offset = static_cast<std::uint64_t>(at);
  return copied;
}

int CreateTemporaryFile(const fs::path& dir, const std::string& prefix, fs::path& created) {
  std::string temp = (dir / (prefix + "XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd >= 0) created = temp;
  return fd;
}

bool TakeOverPermissions(int fd, const FileFacts* old) {
  // mkstemp creates the file private to its owner; a replaced file keeps its owner (where
  // we may set it) and permissions, a new one gets the usual rw-r--r--.
  if (old && (old->uid != ::geteuid() || old->gid != ::getegid()) &&
      ::fchown(fd, old->uid, old->gid) != 0 &&
      ::fchown(fd, static_cast<uid_t>(-1), old->gid) != 0) {
    // Only root may give a file away; the new file then stays ours, as any new file would.
  }
  const mode_t mode = old ? (old->mode & 07777) : 0644;
  return ::fchmod(fd, mode) == 0;
}

bool Flush(int fd) {
  return ::fsync(fd) == 0;
}

bool Replace(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return false;
  // Make the rename itself durable; a failure here no longer endangers the data.
  const fs::path dir = to.has_parent_path() ? to.parent_path() : fs::path(".");
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool Remove(const fs::path& path) {
  return ::unlink(path.c_str()) == 0;
}

bool MakeDirectory(const fs::path& path) {
  return ::mkdir(path.c_str(), 0777) == 0;
}

bool RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
  // Never over a directory made meanwhile: rename() would replace an empty one.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system that cannot refuse to replace: look first.
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

std::optional<std::int64_t> ModifiedNsOfRegularFile(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return std::int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec;
}

std::int64_t NowNs() {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

std::size_t MaxFileNameBytes(const fs::path& dir) {
  const long max = ::pathconf(dir.c_str(), _PC_NAME_MAX);
  return max > 0 ? static_cast<std::size_t>(max) : 255;
}

void* MapPrivately(int fd, std::size_t length) {
  void* view = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
  return view == MAP_FAILED ? nullptr : view;
}

void Unmap(void* view, std::size_t length) {
  ::munmap(view, length);
}

#else  // _WIN32

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Sets errno from GetLastError() and gives back result.
template <class T>
T FailWith(T result) {
  errno = ErrnoOfWin32Error(::GetLastError());
  return result;
}

HANDLE HandleOf(int fd) {
  return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// A C runtime descriptor owning handle, in binary mode, or -1 (the handle then closed).
int DescriptorOf(HANDLE handle, int flags) {
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
  if (fd < 0) {
    ::CloseHandle(handle);
    errno = EMFILE;
  }
  return fd;
}

// 100 ns ticks since 1601 to nanoseconds since 1970.
std::int64_t UnixNs(const FILETIME& time) {
  const std::int64_t ticks =
      static_cast<std::int64_t>((std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime);
  return (ticks - 116'444'736'000'000'000) * 100;
}

std::optional<FileFacts> FactsOfHandle(HANDLE handle) {
  FileFacts facts;
  const DWORD type = ::GetFileType(handle);
  if (type == FILE_TYPE_PIPE) {
    facts.kind = FileKind::kFifo;
    return facts;
  }
  if (type == FILE_TYPE_CHAR) {
    facts.kind = FileKind::kDevice;
    return facts;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(handle, &info)) return FailWith(std::optional<FileFacts>());
  facts.kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::kDirectory
                                                                  : FileKind::kRegular;
  facts.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) facts.notWritable = EACCES;
  return facts;
}

HANDLE OpenHandle(const fs::path& path, DWORD access, bool followLinks) {
  // Backup semantics open directories too, so that they can be told apart from files.
  DWORD flags = FILE_FLAG_BACKUP_SEMANTICS;
  if (!followLinks) flags |= FILE_FLAG_OPEN_REPARSE_POINT;
  return ::CreateFileW(WidePath(path).c_str(), access, kShareAll, nullptr, OPEN_EXISTING, flags,
                       nullptr);
}

bool IsLinkAttributes(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

}  // namespace

int ErrnoOfWin32Error(unsigned long error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_PARAMETER:
      return EINVAL;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_CANT_RESOLVE_FILENAME:
      return ELOOP;
    default:
      return EIO;
  }
}

std::wstring WidePath(const fs::path& path) {
  // Never guessed at: reading a path whose characters all lie below U+0100 as UTF-8 bytes
  // would turn a real name (U+00C3 U+00A9) into another (U+00E9). Paths are made as UTF-16.
  return path.native();
}

int OpenForReading(const fs::path& path, bool followLinks) {
  // Nothing opens a pipe by a file's name here without waiting being asked for, so no
  // non-blocking mode is needed; what is not a regular file is told by its type.
  if (!followLinks && IsLinkAttributes(::GetFileAttributesW(WidePath(path).c_str()))) {
    errno = ELOOP;
    return -1;
  }
  const HANDLE handle = OpenHandle(path, GENERIC_READ, followLinks);
  if (handle == INVALID_HANDLE_VALUE) return FailWith(-1);
  return DescriptorOf(handle, _O_RDONLY);
}

bool MakeBlocking(int) {
  return true;
}

int Close(int fd) {
  return ::_close(fd);
}

std::optional<FileFacts> FactsOfDescriptor(int fd) {
  const HANDLE handle = HandleOf(fd);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return std::nullopt;
  }
  return FactsOfHandle(handle);
}

std::optional<FileFacts> FactsOfPath(const fs::path& path, bool followLinks) {
  if (!followLinks && IsLinkAttributes(::GetFileAttributesW(WidePath(path).c_str()))) {
    FileFacts facts;
    facts.kind = FileKind::kLink;
    return facts;
  }
  const HANDLE handle = OpenHandle(path, FILE_READ_ATTRIBUTES, followLinks);
  if (handle == INVALID_HANDLE_VALUE) return FailWith(std::optional<FileFacts>());
  std::optional<FileFacts> facts = FactsOfHandle(handle);
  ::CloseHandle(handle);
  return facts;
}

bool IsSymbolicLink(const fs::path& path) {
  return IsLinkAttributes(::GetFileAttributesW(WidePath(path).c_str()));
}

std::ptrdiff_t ReadAt(int fd, void* p, std::size_t n, std::uint64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD got = 0;
  const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(n, DWORD{1} << 30));
  if (!::ReadFile(HandleOf(fd), p, ask, &got, &at)) {
    if (::GetLastError() == ERROR_HANDLE_EOF) return 0;
    return FailWith(std::ptrdiff_t{-1});
  }
  return static_cast<std::ptrdiff_t>(got);
}

std::ptrdiff_t ReadPiecesAt(int fd, const iovec* pieces, int count, std::uint64_t offset) {
  std::ptrdiff_t total = 0;
  for (int i = 0; i < count; ++i) {
    const std::ptrdiff_t got = ReadAt(fd, pieces[i].iov_base, pieces[i].iov_len, offset);
    if (got < 0) return total > 0 ? total : got;
    total += got;
    offset += static_cast<std::uint64_t>(got);
    if (static_cast<std::size_t>(got) < pieces[i].iov_len) break;
  }
  return total;
}

std::ptrdiff_t Write(int fd, const void* p, std::size_t n) {
  DWORD wrote = 0;
  const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(n, DWORD{1} << 30));
  if (!::WriteFile(HandleOf(fd), p, ask, &wrote, nullptr)) return FailWith(std::ptrdiff_t{-1});
  return static_cast<std::ptrdiff_t>(wrote);
}

std::ptrdiff_t CopyRange(int, std::uint64_t&, int, std::size_t) {
  errno = ENOSYS;
  return -1;
}

int CreateTemporaryFile(const fs::path& dir, const std::string& prefix, fs::path& created) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;
  std::mt19937 pick(device());
  std::uniform_int_distribution<int> letter(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = prefix;
    for (int i = 0; i < 6; ++i) name += kLetters[letter(pick)];
    const fs::path path = dir / name;
    // Shared for deleting, so that a failed write can delete it while it is still open.
    const HANDLE handle = ::CreateFileW(WidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      errno = ErrnoOfWin32Error(error);
      return -1;
    }
    const int fd = DescriptorOf(handle, _O_RDWR);
    if (fd >= 0) created = path;
    return fd;
  }
  errno = EEXIST;
  return -1;
}

bool TakeOverPermissions(int, const FileFacts*) {
  // A new file inherits its directory's access control list, as the replaced one did; the
  // read-only attribute is never taken over, since a read-only file is not replaced.
  return true;
}

bool Flush(int fd) {
  if (::FlushFileBuffers(HandleOf(fd))) return true;
  return FailWith(false);
}

bool Replace(const fs::path& from, const fs::path& to) {
  if (::MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  return FailWith(false);
}

bool Remove(const fs::path& path) {
  if (::DeleteFileW(WidePath(path).c_str())) return true;
  return FailWith(false);
}

bool MakeDirectory(const fs::path& path) {
  if (::CreateDirectoryW(WidePath(path).c_str(), nullptr)) return true;
  return FailWith(false);
}

bool RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
  // Without MOVEFILE_REPLACE_EXISTING a move never replaces what is at to.
  if (::MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(), MOVEFILE_WRITE_THROUGH))
    return true;
  return FailWith(false);
}

std::optional<std::int64_t> ModifiedNsOfRegularFile(const fs::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &data))
    return FailWith(std::optional<std::int64_t>());
  if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
    return std::nullopt;
  return UnixNs(data.ftLastWriteTime);
}

std::int64_t NowNs() {
  FILETIME now{};
  ::GetSystemTimeAsFileTime(&now);
  return UnixNs(now);
}

std::size_t MaxFileNameBytes(const fs::path& dir) {
  DWORD longest = 0;
  std::error_code ec;
  const std::wstring root = WidePath(fs::absolute(dir, ec).root_path());
  if (::GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, &longest, nullptr, nullptr, 0) &&
      longest > 0)
    return longest;
  return 255;
}

void* MapPrivately(int, std::size_t) {
  errno = ENOSYS;
  return nullptr;
}

void Unmap(void*, std::size_t) {}

#endif

bool WriteAll(int fd, const void* p, std::size_t n) {
  const auto* bytes = static_cast<const std::uint8_t*>(p);
  while (n > 0) {
    const std::ptrdiff_t w = Write(fd, bytes, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace tesmo::platform
