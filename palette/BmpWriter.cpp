// SPDX-License-Identifier: MIT
#include <signal.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "palette/BmpCodec.h"
#include "palette/BmpFormat.h"
#include "palette/PlatformFile.h"
#include "palette/Utf8Path.h"

namespace tesmo {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kTemporarySuffixLength = 6;  // the XXXXXX mkstemp replaces
// Rows reach the file in pieces of this size, so a large folder needs no second copy of
// itself in memory.
constexpr std::size_t kChunkBytes = std::size_t{1} << 20;

[[noreturn]] void ThrowErrno(int err, const fs::path& target, const std::string& step) {
  throw std::system_error(err, std::generic_category(),
                          "cannot write " + Utf8FromPath(target) + " (" + step + ")");
}

// Bytes of the folder file form of a bitmap; 0 for one without rows or columns. Throws
// std::length_error when the file would not fit the format's 32-bit size fields.
std::uint64_t EncodedSize(const Bitmap& bitmap) {
  const int w = bitmap.Width();
  const int n = bitmap.Height();
  if (w <= 0 || n <= 0) return 0;
  const std::uint64_t imageBytes =
      static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(n) * 4u;
  if (imageBytes > std::numeric_limits<std::uint32_t>::max() - bmp::kFolderHeaderSize) {
    throw std::length_error("bitmap of " + std::to_string(w) + " x " + std::to_string(n) +
                            " is too large for a BMP file");
  }
  return bmp::kFolderHeaderSize + imageBytes;
}

// Copies count words of a row into dst as the file stores them: little-endian.
void StoreWords(const std::uint32_t* words, std::size_t count, std::uint8_t* dst) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(dst, words, count * 4u);
  } else {
    for (std::size_t i = 0; i < count; ++i) bmp::StoreU32(dst + 4 * i, words[i]);
  }
}

// Streams the folder file form of a non-empty bitmap to fd, last row first, through buffer.
bool WriteEncoded(int fd, const Bitmap& bitmap, std::vector<std::uint8_t>& buffer) {
  const std::size_t width = static_cast<std::size_t>(bitmap.Width());
  bmp::StoreFolderHeader(buffer.data(), static_cast<std::uint32_t>(bitmap.Width()),
                         static_cast<std::uint32_t>(bitmap.Height()));
  std::size_t used = bmp::kFolderHeaderSize;
  for (int r = bitmap.Height() - 1; r >= 0; --r) {
    const std::uint32_t* row = bitmap.Row(r).data();
    std::size_t done = 0;
    while (done < width) {
      if (buffer.size() - used < 4) {
        if (!platform::WriteAll(fd, buffer.data(), used)) return false;
        used = 0;
      }
      const std::size_t words = std::min(width - done, (buffer.size() - used) / 4);
      StoreWords(row + done, words, buffer.data() + used);
      used += words * 4;
      done += words;
    }
  }
  return platform::WriteAll(fd, buffer.data(), used);
}

// While a file is written, exceeding the process's file size limit must fail the write
// (EFBIG) rather than kill the whole program with SIGXFSZ. Windows has neither.
#ifdef SIGXFSZ
class IgnoreFileSizeSignal {
 public:
  IgnoreFileSizeSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    saved_ = ::sigaction(SIGXFSZ, &ignore, &previous_) == 0;
  }
  ~IgnoreFileSizeSignal() {
    if (saved_) ::sigaction(SIGXFSZ, &previous_, nullptr);
  }
  IgnoreFileSizeSignal(const IgnoreFileSizeSignal&) = delete;
  IgnoreFileSizeSignal& operator=(const IgnoreFileSizeSignal&) = delete;

 private:
  struct sigaction previous_ {};
  bool saved_ = false;
};
#else
struct IgnoreFileSizeSignal {
  IgnoreFileSizeSignal() {}
};
#endif

fs::path DirectoryOf(const fs::path& p) {
  return p.has_parent_path() ? p.parent_path() : fs::path(".");
}

// The file a write to path replaces. A symbolic link stays in place and the file it leads
// to is replaced instead, but only when that file lies inside the link's own directory: a
// save must not reach out of the palette directory.
fs::path FileToReplace(const fs::path& path) {
  if (!platform::IsSymbolicLink(path)) return path;

  std::error_code ec;
  const fs::path dir = fs::canonical(DirectoryOf(path), ec);
  if (ec)
    throw std::system_error(ec, "cannot write " + Utf8FromPath(path) + " (finding its directory)");
  // Follows the chain of links by hand, so that a link to a file not yet there resolves to
  // where that file would be rather than to the link itself.
  fs::path p = path;
  for (int hops = 0;; ++hops) {
    if (hops == 40) ThrowErrno(ELOOP, path, "following its symbolic links");
    if (!platform::IsSymbolicLink(p)) break;
    const fs::path next = fs::read_symlink(p, ec);
    if (ec)
      throw std::system_error(ec, "cannot write " + Utf8FromPath(path) + " (reading its link)");
    p = next.is_absolute() ? next : DirectoryOf(p) / next;
  }
  const fs::path target = fs::weakly_canonical(p, ec);
  if (ec)
    throw std::system_error(ec, "cannot write " + Utf8FromPath(path) + " (resolving its link)");

  const auto [d, t] = std::mismatch(dir.begin(), dir.end(), target.begin(), target.end());
  if (d != dir.end() || t == target.end()) {
    ThrowErrno(
        EPERM, path,
        "it is a symbolic link to " + Utf8FromPath(target) + ", outside " + Utf8FromPath(dir));
  }
  return target;
}

// Whether name is one that WriteFolderFile gives its temporary files.
bool IsTemporaryName(const std::string& name) {
  const std::size_t prefix = std::strlen(kTemporaryFilePrefix);
  if (name.size() != prefix + kTemporarySuffixLength) return false;
  if (name.compare(0, prefix, kTemporaryFilePrefix) != 0) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

// Writes what writeContents writes to a descriptor into a temporary file beside the file
// at path (or the file a link there leads to, see FileToReplace) and leaves it there for the
// caller to put in place. writeContents returns false with errno set on failure.
PendingFile PrepareFile(const fs::path& path, LinkRule links,
                        const std::function<bool(int)>& writeContents) {
  if (!path.has_filename()) ThrowErrno(EISDIR, path, "no file name");
  if (links == LinkRule::kRefuse && platform::IsSymbolicLink(path))
    ThrowErrno(ELOOP, path, "it is a symbolic link, which is not written through");
  const fs::path target = links == LinkRule::kRefuse ? path : FileToReplace(path);
  const std::optional<platform::FileFacts> old = platform::FactsOfPath(target, true);
  const bool replacing = old.has_value();
  if (replacing) {
    if (old->kind == platform::FileKind::kDirectory) ThrowErrno(EISDIR, path, "it is a directory");
    if (old->kind != platform::FileKind::kRegular)
      ThrowErrno(EINVAL, path, "it is not a regular file");
    if (old->notWritable != 0) ThrowErrno(old->notWritable, path, "the file is read-only");
  }

  // The temporary file lives beside the file it replaces so that the final rename stays
  // within one file system and replaces it in a single step. Its name has a fixed length,
  // so any name that fits the directory can be saved.
  const fs::path dir = DirectoryOf(target);
  fs::path temp;
  const IgnoreFileSizeSignal ignoreFileSizeSignal;
  const int fd = platform::CreateTemporaryFile(dir, kTemporaryFilePrefix, temp);
  if (fd < 0) ThrowErrno(errno, path, "creating a temporary file in " + Utf8FromPath(dir));

  auto abandon = [&](int err, const char* step) {
    platform::Close(fd);
    platform::Remove(temp);
    ThrowErrno(err, path, step);
  };

  if (!platform::TakeOverPermissions(fd, replacing ? &*old : nullptr))
    abandon(errno, "setting permissions");
  if (!writeContents(fd)) abandon(errno, "writing");
  if (!platform::Flush(fd)) abandon(errno, "flushing");
  // Renaming keeps the device, inode, size and modification time: this is the stamp of the
  // file that ends up at path.
  const std::optional<FileStamp> stamp = StampOfDescriptor(fd);
  if (!stamp) abandon(errno, "examining the written file");
  if (platform::Close(fd) != 0) {
    const int err = errno;
    platform::Remove(temp);
    ThrowErrno(err, path, "closing");
  }
  return PendingFile(path, target, temp, *stamp);
}

}  // namespace

std::vector<std::uint8_t> EncodeFolderBmp(const Bitmap& bitmap) {
  const std::uint64_t size = EncodedSize(bitmap);
  if (size == 0) return {};
  std::vector<std::uint8_t> out(size);
  bmp::StoreFolderHeader(out.data(), static_cast<std::uint32_t>(bitmap.Width()),
                         static_cast<std::uint32_t>(bitmap.Height()));
  const std::size_t rowBytes = static_cast<std::size_t>(bitmap.Width()) * 4u;
  std::uint8_t* dst = out.data() + bmp::kFolderHeaderSize;
  for (int r = bitmap.Height() - 1; r >= 0; --r, dst += rowBytes) {
    StoreWords(bitmap.Row(r).data(), static_cast<std::size_t>(bitmap.Width()), dst);
  }
  return out;
}

PendingFile PrepareFolderFile(const fs::path& path, const Bitmap& bitmap, LinkRule links) {
  std::uint64_t size = 0;
  try {
    size = EncodedSize(bitmap);
  } catch (const std::length_error& e) {
    ThrowErrno(EFBIG, path, e.what());
  }
  std::vector<std::uint8_t> buffer;
  try {
    if (size != 0)
      buffer.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size, kChunkBytes)));
  } catch (const std::bad_alloc&) {
    ThrowErrno(ENOMEM, path, "allocating a write buffer");
  }

  return PrepareFile(path, links,
                     [&](int fd) { return size == 0 || WriteEncoded(fd, bitmap, buffer); });
}

PendingFile PrepareWholeFile(const fs::path& path, std::span<const std::uint8_t> bytes,
                             LinkRule links) {
  return PrepareFile(path, links,
                     [&](int fd) { return platform::WriteAll(fd, bytes.data(), bytes.size()); });
}

PendingFile PrepareStreamedFile(const fs::path& path, const std::function<bool(int)>& write,
                                LinkRule links) {
  std::exception_ptr thrown;
  try {
    return PrepareFile(path, links, [&](int fd) {
      try {
        return write(fd);
      } catch (...) {
        thrown = std::current_exception();
        errno = ECANCELED;
        return false;
      }
    });
  } catch (const std::system_error&) {
    if (thrown) std::rethrow_exception(thrown);
    throw;
  }
}

FileStamp WriteFolderFile(const fs::path& path, const Bitmap& bitmap) {
  return PrepareFolderFile(path, bitmap).Commit();
}

FileStamp WriteWholeFile(const fs::path& path, std::span<const std::uint8_t> bytes,
                         LinkRule links) {
  return PrepareWholeFile(path, bytes, links).Commit();
}

PendingFile::PendingFile(fs::path path, fs::path target, fs::path temp, FileStamp stamp)
    : path_(std::move(path)), target_(std::move(target)), temp_(std::move(temp)), stamp_(stamp) {}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      temp_(std::exchange(other.temp_, fs::path())),
      stamp_(other.stamp_) {}

PendingFile::~PendingFile() {
  if (!temp_.empty()) platform::Remove(temp_);
}

FileStamp PendingFile::Commit() {
  if (temp_.empty()) ThrowErrno(EINVAL, path_, "already put in place");
  const fs::path temp = std::exchange(temp_, fs::path());
  if (!platform::Replace(temp, target_)) {
    const int err = errno;
    platform::Remove(temp);
    ThrowErrno(err, path_, "renaming the temporary file");
  }
  return stamp_;
}

std::size_t RemoveStaleTemporaryFiles(const fs::path& dir, std::chrono::seconds olderThan) {
  std::size_t removed = 0;
  try {
    const std::int64_t nowNs = platform::NowNs();
    const std::int64_t limitNs =
        nowNs - static_cast<std::int64_t>(olderThan.count()) * 1'000'000'000;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      const fs::path& p = it->path();
      if (!IsTemporaryName(Utf8FromPath(p.filename()))) continue;
      const std::optional<std::int64_t> mtimeNs = platform::ModifiedNsOfRegularFile(p);
      if (mtimeNs && *mtimeNs < limitNs && platform::Remove(p)) ++removed;
    }
  } catch (...) {
    // Running out of memory while listing only ends the tidying early.
  }
  return removed;
}

std::size_t MaxFileNameBytes(const fs::path& dir) {
  return platform::MaxFileNameBytes(dir);
}

}  // namespace tesmo
