// SPDX-License-Identifier: MIT
#pragma once
// The few file operations the readers and writers need from the system, on POSIX and on
// Windows. Files are C runtime descriptors on both (on Windows made from a Win32 handle
// opened by CreateFileW, in binary mode), so the code above this layer and the callbacks
// that write to a descriptor are the same everywhere. Failures set errno, as the POSIX calls
// do; on Windows the Win32 error is translated to the nearest errno value.
//
// Paths: the program's strings are UTF-8 and become paths through PathFromUtf8 (Utf8Path.h),
// so that on Windows a path holds the name's UTF-16, which Win32 is handed as it is
// (WidePath). A path made of a narrow string there would hold the bytes one per character and
// name another file.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "palette/PaletteExport.h"

#ifdef _WIN32
struct iovec {
  void* iov_base;
  std::size_t iov_len;
};
#else
#include <sys/uio.h>
#endif

namespace tesmo::platform {

enum class FileKind { kRegular, kDirectory, kFifo, kDevice, kSocket, kLink, kOther };

struct FileFacts {
  FileKind kind = FileKind::kOther;
  std::uint64_t size = 0;
  // For a file a write replaces: nobody may write it (no write permission for us, or none at
  // all, or a read-only attribute), with the errno to report (EACCES or EROFS); 0 if writable.
  int notWritable = 0;
  // POSIX permissions and owner, which a replacing file takes over; zero on Windows.
  std::uint32_t mode = 0;
  std::uint32_t uid = 0;
  std::uint32_t gid = 0;
};

// Opens path for reading without waiting on it (a FIFO opens at once) and without making it
// the controlling terminal. Without followLinks a symbolic link is refused with ELOOP.
// Returns -1 with errno set.
int OpenForReading(const std::filesystem::path& path, bool followLinks = true);
// Further reads of a file opened by OpenForReading wait for data again.
bool MakeBlocking(int fd);
int Close(int fd);

// What an open descriptor is; nullopt with errno set when it cannot be examined.
std::optional<FileFacts> FactsOfDescriptor(int fd);
// What path names, following links or not (then a link is kLink); nullopt with errno set
// when there is nothing there or it cannot be examined.
std::optional<FileFacts> FactsOfPath(const std::filesystem::path& path, bool followLinks);
bool IsSymbolicLink(const std::filesystem::path& path);

// pread, preadv and write: byte counts, or -1 with errno set. Short counts happen.
std::ptrdiff_t ReadAt(int fd, void* p, std::size_t n, std::uint64_t offset);
std::ptrdiff_t ReadPiecesAt(int fd, const iovec* pieces, int count, std::uint64_t offset);
std::ptrdiff_t Write(int fd, const void* p, std::size_t n);
// Writes all n bytes, retrying short writes and interrupted calls; false with errno set.
bool WriteAll(int fd, const void* p, std::size_t n);
// Copies n bytes of from at offset (moved on by what was copied) to the end of what was
// written to to, inside the system; -1 with ENOSYS (or EXDEV, EINVAL, EOPNOTSUPP) where it
// cannot, and the caller copies through a buffer.
std::ptrdiff_t CopyRange(int from, std::uint64_t& offset, int to, std::size_t n);

// Creates a new file dir/<prefix><6 letters or digits>, readable and writable by us only,
// and sets created to its path. Returns its descriptor, or -1 with errno set.
int CreateTemporaryFile(const std::filesystem::path& dir, const std::string& prefix,
                        std::filesystem::path& created);
// Gives a file that replaces old the permissions (and where we may, the owner) of old, or the
// usual rw-r--r-- for a new file (nullptr). False with errno set.
bool TakeOverPermissions(int fd, const FileFacts* old);
// Data and size reach the disk (fsync, FlushFileBuffers).
bool Flush(int fd);
// Puts from in place of to in one step, replacing any file there; the rename itself is
// durable once this returns. False with errno set.
bool Replace(const std::filesystem::path& from, const std::filesystem::path& to);
bool Remove(const std::filesystem::path& path);
// A new directory (0777 less the umask on POSIX); false with errno set (EEXIST when something
// is there).
TESMO_PALETTE_EXPORT bool MakeDirectory(const std::filesystem::path& path);
// Renames from to to unless something is at to (then false with EEXIST or ENOTEMPTY); false
// with errno set on other failures.
TESMO_PALETTE_EXPORT bool RenameWithoutReplacing(const std::filesystem::path& from,
                                                 const std::filesystem::path& to);

// A private, copy-on-write view of bytes [0, length) of the file open as fd, readable and
// writable: writes land in memory pages of our own and never reach the file, while pages not
// written stay the file's and cost no memory of ours. A program that rewrites the file in place
// changes the pages not yet written (one that replaces it by a rename does not: the view keeps
// the old file). nullptr (errno set) where the system has no such views: on Windows the
// callers read the file instead.
void* MapPrivately(int fd, std::size_t length);
// Ends a view MapPrivately gave, of the same length.
void Unmap(void* view, std::size_t length);

// Nanoseconds since 1970 of the last modification of the regular file path (a link is not
// followed and gives nullopt, as does anything else not a regular file).
std::optional<std::int64_t> ModifiedNsOfRegularFile(const std::filesystem::path& path);
std::int64_t NowNs();
// The longest file name, in bytes, the file system of dir takes; 255 when it does not say.
std::size_t MaxFileNameBytes(const std::filesystem::path& dir);

#ifdef _WIN32
// The UTF-16 path Win32 is given for path: its own (see above).
std::wstring WidePath(const std::filesystem::path& path);
// errno for a Win32 error code.
int ErrnoOfWin32Error(unsigned long error);
#endif

}  // namespace tesmo::platform
