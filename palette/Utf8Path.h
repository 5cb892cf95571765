// SPDX-License-Identifier: MIT
#pragma once
// The program's file names are UTF-8 strings; these turn them into paths and back. On Linux a
// path holds the bytes themselves. On Windows a path made of a narrow string would take its
// bytes one per character (the ANSI code page) while the path's string() spells UTF-8, so a
// name outside ASCII would name another file for std::filesystem and come out garbled in
// messages; going through char8_t converts as UTF-8 both ways. Every place where a name
// becomes a path, or a path becomes text, goes through these two.

#include <filesystem>
#include <string>
#include <string_view>

namespace tesmo {

inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
#ifdef _WIN32
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
#else
  return std::filesystem::path(utf8);
#endif
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::u8string utf8 = path.u8string();
  return std::string(reinterpret_cast<const char*>(utf8.data()), utf8.size());
#else
  return path.native();
#endif
}

}  // namespace tesmo
