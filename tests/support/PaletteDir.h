// SPDX-License-Identifier: MIT
#pragma once
// A fresh palette directory for one test, removed afterwards, with helpers to write
// folder files and read them back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "palette/Bitmap.h"
#include "palette/BmpCodec.h"

namespace tesmo::testing {

class PaletteDir {
 public:
  PaletteDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("tesmo-" + std::string(info->test_suite_name()) + "-" + info->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~PaletteDir() { std::filesystem::remove_all(path_); }
  PaletteDir(const PaletteDir&) = delete;
  PaletteDir& operator=(const PaletteDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The directory as a palette path, ending in a backslash.
  std::string PalettePath() const { return path_.string() + "\\"; }
  std::filesystem::path File(const std::string& name) const { return path_ / name; }

  // Writes a folder file whose row r is filled with rows[r].
  void WriteFolder(const std::string& fileName, const std::vector<std::uint32_t>& rows,
                   int width) const {
    Bitmap b(width, static_cast<int>(rows.size()));
    for (int r = 0; r < b.Height(); ++r)
      for (auto& w : b.Row(r)) w = rows[static_cast<std::size_t>(r)];
    WriteFolderFile(File(fileName), b);
  }

  // Writes a folder file of the given rows, all of one width.
  void WriteRows(const std::string& fileName,
                 const std::vector<std::vector<std::uint32_t>>& rows) const {
    Bitmap b(rows.empty() ? 1 : static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int r = 0; r < b.Height(); ++r)
      std::copy(rows[static_cast<std::size_t>(r)].begin(), rows[static_cast<std::size_t>(r)].end(),
                b.Row(r).begin());
    WriteFolderFile(File(fileName), b);
  }

  // The first word of every row of a folder file, as written on disk.
  std::vector<std::uint32_t> RowHeads(const std::string& fileName) const {
    const Bitmap b = ReadBmpFile(File(fileName));
    std::vector<std::uint32_t> heads;
    for (int r = 0; r < b.Height(); ++r) heads.push_back(b.Row(r)[0]);
    return heads;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace tesmo::testing
