#include "palette/BmpCodec.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "palette/BmpFormat.h"

namespace tesmo {

namespace {

constexpr std::size_t kFolderHeaderSize = bmp::kFileHeaderSize + bmp::kInfoHeaderSize;

[[noreturn]] void ThrowErrno(int err, const std::filesystem::path& target, const char* step) {
  throw std::system_error(err, std::generic_category(),
                          "cannot write " + target.string() + " (" + step + ")");
}

// Writes the whole buffer, retrying short writes and interrupted calls.
bool WriteAll(int fd, const std::uint8_t* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeFolderBmp(const Bitmap& bitmap) {
  const int w = bitmap.Width();
  const int n = bitmap.Height();
  if (w <= 0 || n <= 0) return {};
  const std::uint64_t rowBytes = static_cast<std::uint64_t>(w) * 4u;
  const std::uint64_t imageBytes = rowBytes * static_cast<std::uint64_t>(n);
  if (imageBytes > std::numeric_limits<std::uint32_t>::max() - kFolderHeaderSize) {
    throw std::length_error("bitmap of " + std::to_string(w) + " x " + std::to_string(n) +
                            " is too large for a BMP file");
  }

  std::vector<std::uint8_t> out(kFolderHeaderSize + imageBytes);
  std::uint8_t* h = out.data();
  h[0] = 'B';
  h[1] = 'M';
  bmp::StoreU32(h + 2, static_cast<std::uint32_t>(out.size()));
  bmp::StoreU32(h + 10, static_cast<std::uint32_t>(kFolderHeaderSize));
  bmp::StoreU32(h + 14, bmp::kInfoHeaderSize);
  bmp::StoreU32(h + 18, static_cast<std::uint32_t>(w));
  bmp::StoreU32(h + 22, static_cast<std::uint32_t>(n));  // positive: bottom-up
  bmp::StoreU16(h + 26, 1);
  bmp::StoreU16(h + 28, 32);
  bmp::StoreU32(h + 30, bmp::kBiRgb);
  bmp::StoreU32(h + 34, static_cast<std::uint32_t>(imageBytes));
  // Resolution, colours used and colours important stay zero.

  std::uint8_t* dst = out.data() + kFolderHeaderSize;
  for (int r = n - 1; r >= 0; --r, dst += rowBytes) {
    const auto row = bitmap.Row(r);
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(dst, row.data(), rowBytes);
    } else {
      for (int x = 0; x < w; ++x) bmp::StoreU32(dst + 4 * x, row[x]);
    }
  }
  return out;
}

void WriteFolderFile(const std::filesystem::path& path, const Bitmap& bitmap) {
  const std::vector<std::uint8_t> bytes = EncodeFolderBmp(bitmap);
  if (!path.has_filename()) ThrowErrno(EISDIR, path, "no file name");

  // The temporary file lives beside the target so that the final rename stays within one
  // file system and replaces the target in a single step.
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  std::string tempName = ".";
  tempName += path.filename().string();
  tempName += ".tmp-XXXXXX";
  std::string temp = (dir / tempName).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) ThrowErrno(errno, path, "creating a temporary file");

  auto abandon = [&](int err, const char* step) {
    ::close(fd);
    ::unlink(temp.c_str());
    ThrowErrno(err, path, step);
  };

  // mkstemp creates the file private to its owner; a replaced file keeps its permissions,
  // a new one gets the usual rw-r--r--.
  struct stat st {};
  const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  if (::fchmod(fd, mode) != 0) abandon(errno, "setting permissions");
  if (!WriteAll(fd, bytes.data(), bytes.size())) abandon(errno, "writing");
  if (::fsync(fd) != 0) abandon(errno, "flushing");
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    ThrowErrno(err, path, "closing");
  }

  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    ::unlink(temp.c_str());
    throw std::system_error(ec, "cannot write " + path.string() + " (renaming the temporary file)");
  }
  // Make the rename itself durable; a failure here no longer endangers the data.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

}  // namespace tesmo
