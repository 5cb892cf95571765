// SPDX-License-Identifier: MIT
#include "palette/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace tesmo {

RegularFileBytes ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                 bool followLinks) {
  RegularFileBytes read;
  const auto fail = [&](RegularFileError error, int errnum = 0) {
    read.bytes.clear();
    read.stamp.reset();
    read.error = error;
    read.errnum = errnum;
    return read;
  };
  const int fd = ::open(
      path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (followLinks ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    const int err = errno;
    struct stat link {};
    if (!followLinks && err == ELOOP && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
      return fail(RegularFileError::kLink, err);
    return fail(err == ENOENT ? RegularFileError::kAbsent : RegularFileError::kOpen, err);
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(RegularFileError::kRead, errno);
  if (!S_ISREG(st.st_mode)) return fail(RegularFileError::kNotRegular);
  if (std::uint64_t(st.st_size) > maxBytes) return fail(RegularFileError::kTooLarge);
  read.stamp = StampOfDescriptor(fd);
  read.bytes.resize(std::size_t(st.st_size));
  std::size_t done = 0;
  while (done < read.bytes.size()) {
    const ssize_t n = ::pread(fd, read.bytes.data() + done, read.bytes.size() - done, off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(RegularFileError::kRead, errno);
    if (n == 0) break;
    done += std::size_t(n);
  }
  read.bytes.resize(done);
  return read;
}

}  // namespace tesmo
