// SPDX-License-Identifier: MIT
#pragma once
// Writing a command's output to standard output (or the stream a test hands in), so that a
// full disk or a closed pipe is an error and not a silently short output.

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <system_error>

namespace tesmo::cli {

inline void WriteAll(std::FILE* out, std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) {
    throw std::system_error(errno, std::generic_category(), "standard output");
  }
}

// Flushes what was written; throws when any of it could not be written.
inline void FinishOutput(std::FILE* out) {
  if (std::fflush(out) != 0 || std::ferror(out)) {
    throw std::system_error(errno, std::generic_category(), "standard output");
  }
}

}  // namespace tesmo::cli
