// SPDX-License-Identifier: MIT
// A folder read a row at a time gives the rows ReadFolderFile gives, whatever the file's form,
// and refuses what it refuses.
#include "palette/FolderRowReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "palette/BmpCodec.h"
#include "palette/ColourWord.h"
#include "palette/FolderFile.h"
#include "support/PaletteDir.h"

namespace tesmo {
namespace {

namespace fs = std::filesystem;

Bitmap Rows(int width, int height) {
  Bitmap b(width, height);
  for (int r = 0; r < height; ++r)
    for (int i = 0; i < width; ++i)
      b.Row(r)[std::size_t(i)] = 0xAB000000u | (std::uint32_t(r) << 12) | std::uint32_t(i);
  return b;
}

// A 24-bit picture of b, bottom-up, rows padded to four bytes.
std::vector<std::uint8_t> Bmp24(const Bitmap& b) {
  const std::size_t stride = (std::size_t(b.Width()) * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> out(54 + stride * std::size_t(b.Height()));
  const auto u32 = [&](std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) out[at + std::size_t(k)] = std::uint8_t(v >> (8 * k));
  };
  out[0] = 'B';
  out[1] = 'M';
  u32(2, std::uint32_t(out.size()));
  u32(10, 54);
  u32(14, 40);
  u32(18, std::uint32_t(b.Width()));
  u32(22, std::uint32_t(b.Height()));
  out[26] = 1;
  out[28] = 24;
  for (int r = 0; r < b.Height(); ++r)
    for (int i = 0; i < b.Width(); ++i) {
      const std::uint32_t w = b.Row(b.Height() - 1 - r)[std::size_t(i)];
      std::uint8_t* p = out.data() + 54 + std::size_t(r) * stride + std::size_t(i) * 3;
      p[0] = std::uint8_t(w);
      p[1] = std::uint8_t(w >> 8);
      p[2] = std::uint8_t(w >> 16);
    }
  return out;
}

struct Case {
  const char* name;
  std::optional<int> width;  // asked for
  void (*write)(const fs::path&);
  bool rowByRow;  // read from the file as rows are asked for
};

const Case kCases[] = {
    {"the written form at its own width", std::nullopt,
     [](const fs::path& p) { WriteFolderFile(p, Rows(5, 7)); }, true},
    {"the written form at the width asked for", 5,
     [](const fs::path& p) { WriteFolderFile(p, Rows(5, 7)); }, true},
    {"another width, resampled", 3, [](const fs::path& p) { WriteFolderFile(p, Rows(5, 7)); },
     false},
    {"24 bits a pixel", std::nullopt,
     [](const fs::path& p) {
       const auto bytes = Bmp24(Rows(5, 3));
       std::ofstream(p, std::ios::binary)
           .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
     },
     false},
    {"bytes past the rows", std::nullopt,
     [](const fs::path& p) {
       WriteFolderFile(p, Rows(5, 7));
       std::ofstream(p, std::ios::binary | std::ios::app) << "tail";
     },
     false},
    {"a zero-byte file", 4, [](const fs::path& p) { std::ofstream(p, std::ios::binary); }, false},
};

TEST(FolderRowReader, GivesTheRowsOfReadFolderFile) {
  testing::PaletteDir dir;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir.File("f.bmp");
    fs::remove(path);
    c.write(path);
    // Every file here is 5 words wide.
    const Bitmap whole = ReadFolderFile(path, c.width.value_or(5), FolderFileLimits());
    const FolderRowReader reader(path, c.width, FolderFileLimits());
    ASSERT_EQ(reader.Rows(), whole.Height());
    if (whole.Height() > 0) {
      ASSERT_EQ(reader.Width(), whole.Width());
    }
    std::vector<std::uint32_t> row(std::size_t(reader.Width()));
    for (int r = 0; r < reader.Rows(); ++r) {
      reader.ReadRow(r, row);
      EXPECT_TRUE(std::equal(row.begin(), row.end(), whole.Row(r).begin())) << "row " << r;
    }
    EXPECT_EQ(reader.Stamp(), StampOfFile(path));
    const bool rowByRow =
        c.width && FolderRowReader::RowByRow(path, *c.width, *StampOfFile(path)).has_value();
    EXPECT_EQ(rowByRow, c.rowByRow && c.width.has_value());
    EXPECT_THROW(reader.ReadRow(reader.Rows(), row), BmpError);
  }
}

TEST(FolderRowReader, RefusesWhatTheReaderRefusesAndFilesChangedSince) {
  testing::PaletteDir dir;
  const fs::path path = dir.File("f.bmp");
  EXPECT_THROW(FolderRowReader(path, std::nullopt, FolderFileLimits()), BmpError);  // none
#ifndef _WIN32  // Windows has no FIFOs
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  EXPECT_THROW(FolderRowReader(path, std::nullopt, FolderFileLimits()), BmpError);
  fs::remove(path);
#endif
  WriteFolderFile(path, Rows(5, 2));
  const FileStamp stamp = *StampOfFile(path);
  WriteFolderFile(path, Rows(5, 3));
  EXPECT_FALSE(FolderRowReader::RowByRow(path, 5, stamp).has_value());
  EXPECT_TRUE(FolderRowReader::RowByRow(path, 5, *StampOfFile(path)).has_value());
}

}  // namespace
}  // namespace tesmo
