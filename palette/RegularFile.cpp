// SPDX-License-Identifier: MIT
#include "palette/RegularFile.h"

#include <cerrno>
#include <cstdint>

#include "palette/PlatformFile.h"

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
  const int fd = platform::OpenForReading(path, followLinks);
  if (fd < 0) {
    const int err = errno;
    if (!followLinks && err == ELOOP && platform::IsSymbolicLink(path))
      return fail(RegularFileError::kLink, err);
    return fail(err == ENOENT ? RegularFileError::kAbsent : RegularFileError::kOpen, err);
  }
  struct Closer {
    int fd;
    ~Closer() { platform::Close(fd); }
  } closer{fd};
  const std::optional<platform::FileFacts> facts = platform::FactsOfDescriptor(fd);
  if (!facts) return fail(RegularFileError::kRead, errno);
  if (facts->kind != platform::FileKind::kRegular) return fail(RegularFileError::kNotRegular);
  if (facts->size > maxBytes) return fail(RegularFileError::kTooLarge);
  read.stamp = StampOfDescriptor(fd);
  read.bytes.resize(std::size_t(facts->size));
  std::size_t done = 0;
  while (done < read.bytes.size()) {
    const std::ptrdiff_t n =
        platform::ReadAt(fd, read.bytes.data() + done, read.bytes.size() - done, done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(RegularFileError::kRead, errno);
    if (n == 0) break;
    done += std::size_t(n);
  }
  read.bytes.resize(done);
  return read;
}

}  // namespace tesmo
