// SPDX-License-Identifier: MIT
// A large file mapped rather than read gives the rows the copying read gives, keeps the file as
// it was when its rows are changed, is saved through the writer as the copying read's bitmap
// is, and lets the file go when the bitmap does.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "palette/Bitmap.h"
#include "palette/BmpCodec.h"
#include "palette/ColourWord.h"
#include "palette/FolderFile.h"
#include "palette/FolderWriter.h"
#include "support/PaletteDir.h"

namespace tesmo {
namespace {

namespace fs = std::filesystem;

// Row r's words carry r and their index; rows in topRows also set byte 3, as files of other
// programs do.
Bitmap Rows(int width, int height, int everyTopRow) {
  Bitmap b(width, height);
  for (int r = 0; r < height; ++r)
    for (int i = 0; i < width; ++i) {
      const std::uint32_t top = everyTopRow > 0 && r % everyTopRow == 0 ? 0x7F000000u : 0u;
      b.Row(r)[std::size_t(i)] =
          top | ((std::uint32_t(r) * 7919u) << 8 & 0xFFFF00u) | std::uint32_t(i & 0xFF);
    }
  return b;
}

// A 32-bit BI_RGB file of b whose pixel data starts at offset (54 is the folder writer's form).
std::vector<std::uint8_t> Bmp32(const Bitmap& b, bool topDown, std::uint32_t offset) {
  const std::size_t rowBytes = std::size_t(b.Width()) * 4;
  std::vector<std::uint8_t> out(offset + rowBytes * std::size_t(b.Height()));
  const auto u32 = [&](std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) out[at + std::size_t(k)] = std::uint8_t(v >> (8 * k));
  };
  out[0] = 'B';
  out[1] = 'M';
  u32(2, std::uint32_t(out.size()));
  u32(10, offset);
  u32(14, 40);
  u32(18, std::uint32_t(b.Width()));
  u32(22, topDown ? std::uint32_t(-b.Height()) : std::uint32_t(b.Height()));
  out[26] = 1;
  out[28] = 32;
  for (int r = 0; r < b.Height(); ++r) {
    const int y = topDown ? r : b.Height() - 1 - r;
    for (int i = 0; i < b.Width(); ++i)
      u32(offset + std::size_t(r) * rowBytes + std::size_t(i) * 4, b.Row(y)[std::size_t(i)]);
  }
  return out;
}

void Put(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<std::uint8_t> Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

BmpLimits Mapping() {
  BmpLimits limits = FolderFileLimits();
  limits.mapFromBytes = 1;
  return limits;
}

BmpLimits Copying() {
  BmpLimits limits = FolderFileLimits();
  limits.mapFromBytes = std::numeric_limits<std::uint64_t>::max();
  return limits;
}

// Whether the process has a view of path.
bool Viewed(const fs::path& path) {
  std::ifstream maps("/proc/self/maps");
  const std::string name = fs::canonical(path).string();
  for (std::string line; std::getline(maps, line);)
    if (line.size() >= name.size() &&
        line.compare(line.size() - name.size(), name.size(), name) == 0)
      return true;
  return false;
}

struct Case {
  const char* name;
  int width;
  int height;
  bool topDown;
  std::uint32_t offset;
  int everyTopRow;  // rows whose byte 3 is set: every n-th, none for 0
  bool mapped;      // whether the rows can be mapped
};

const Case kCases[] = {
    {"bottom-up, rows after a gap to a word", 5, 7, false, 56, 0, true},
    {"top-down", 5, 7, true, 56, 0, true},
    {"byte 3 set in every third row", 3, 40, false, 4096, 3, true},
    {"byte 3 set in every row, top-down", 9, 11, true, 64, 1, true},
    {"one word a row", 1, 3000, false, 60, 0, true},
    {"rows of a page each", 1024, 9, false, 4096, 5, true},
    {"the writer's form, rows at byte 54", 6, 5, false, 54, 2, false},
};

#ifdef _WIN32
constexpr bool kSystemMaps = false;
#else
constexpr bool kSystemMaps = true;
#endif

TEST(MappedFolder, GivesTheRowsOfTheCopyingReadAndLeavesTheFileAsItWas) {
  testing::PaletteDir dir;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir.File(std::string("f") + std::to_string(&c - kCases) + ".bmp");
    const std::vector<std::uint8_t> bytes =
        Bmp32(Rows(c.width, c.height, c.everyTopRow), c.topDown, c.offset);
    Put(path, bytes);
    const Bitmap copied = ReadBmpFile(path, Copying());
    Bitmap mapped = ReadBmpFile(path, Mapping());
    EXPECT_FALSE(copied.Mapped());
    EXPECT_EQ(mapped.Mapped(), c.mapped && kSystemMaps);
    ASSERT_EQ(mapped.Width(), copied.Width());
    ASSERT_EQ(mapped.Height(), copied.Height());
    // From the last row up, so that no row is looked over because a row before it was.
    for (int r = mapped.Height() - 1; r >= 0; --r) {
      const auto want = copied.Row(r);
      const auto got = mapped.Row(r);
      ASSERT_TRUE(std::equal(want.begin(), want.end(), got.begin(), got.end())) << "row " << r;
    }
    EXPECT_TRUE(mapped == copied);
    // The folder read maps as the picture read does.
    const FolderFileContents folder = LoadFolderFile(path, c.width, Mapping());
    EXPECT_EQ(folder.bitmap.Mapped(), c.mapped && kSystemMaps);
    EXPECT_TRUE(folder.bitmap == copied);
    // Clearing byte 3 and changing a row stay in memory.
    mapped.Row(0)[0] = 0x123456u;
    EXPECT_EQ(Bytes(path), bytes);
    // A copy is a bitmap of its own.
    Bitmap copy = mapped;
    EXPECT_FALSE(copy.Mapped());
    copy.Row(0)[0] = 0x654321u;
    EXPECT_EQ(mapped.Row(0)[0], 0x123456u);
    // Whole-picture access brings the rows into memory, as they are now.
    Bitmap whole = copied;
    whole.Row(0)[0] = 0x123456u;
    EXPECT_EQ(std::vector<std::uint32_t>(mapped.Words().begin(), mapped.Words().end()),
              std::vector<std::uint32_t>(whole.Words().begin(), whole.Words().end()));
    EXPECT_FALSE(mapped.Mapped());
  }
}

TEST(MappedFolder, AnEditSavedThroughTheWriterGivesTheFileOfTheCopyingRead) {
  testing::PaletteDir dir;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir.File("folder.bmp");
    const fs::path other = dir.File("copied.bmp");
    Put(path, Bmp32(Rows(c.width, c.height, c.everyTopRow), c.topDown, c.offset));
    FolderFileContents copied = LoadFolderFile(path, c.width, Copying());
    FolderFileContents mapped = LoadFolderFile(path, c.width, Mapping());
    ASSERT_EQ(mapped.bitmap.Mapped(), c.mapped && kSystemMaps);
    for (Bitmap* b : {&copied.bitmap, &mapped.bitmap}) {
      b->Row(1)[0] = 0x00ABCDEFu;
      b->Row(b->Height() - 1)[std::size_t(c.width - 1)] = 0x00010203u;
    }
    FolderWrite write;
    write.rows = FolderRows::kKeepWidth;
    write.bitmap = &copied.bitmap;
    WriteFolder(other, write);
    // The mapped folder is written over the very file it maps.
    write.bitmap = &mapped.bitmap;
    WriteFolder(path, write);
    EXPECT_EQ(Bytes(path), Bytes(other));
    fs::remove(path);
    fs::remove(other);
  }
}

TEST(MappedFolder, TheFileIsLetGoWithTheRowsOrWhenTheyAreReplaced) {
  if (!kSystemMaps) GTEST_SKIP() << "no file views here";
#ifndef __linux__
  GTEST_SKIP() << "views are looked for in /proc/self/maps";
#endif
  testing::PaletteDir dir;
  const fs::path path = dir.File("folder.bmp");
  Put(path, Bmp32(Rows(4, 6, 0), false, 4096));
  using Let = void (*)(Bitmap&);
  const std::pair<const char*, Let> kLets[] = {
      {"closed", [](Bitmap& b) { b = Bitmap(); }},
      {"replaced", [](Bitmap& b) { b = Bitmap(4, 2); }},
      {"reset", [](Bitmap& b) { b.Reset(4, 6); }},
      {"grown", [](Bitmap& b) { b.SetHeight(b.Height() + 1); }},
      {"moved away", [](Bitmap& b) { Bitmap taken = std::move(b); }},
  };
  for (const auto& [name, let] : kLets) {
    SCOPED_TRACE(name);
    {
      Bitmap b = ReadFolderFile(path, 4, Mapping());
      ASSERT_TRUE(b.Mapped());
      EXPECT_TRUE(Viewed(path));
      let(b);
      EXPECT_FALSE(b.Mapped());
      EXPECT_FALSE(Viewed(path));
    }
    EXPECT_FALSE(Viewed(path));
  }
  // A folder cut short keeps its view of the rows that remain.
  Bitmap b = ReadFolderFile(path, 4, Mapping());
  b.SetHeight(2);
  EXPECT_TRUE(b.Mapped());
  EXPECT_TRUE(b == [&] {
    Bitmap want = ReadFolderFile(path, 4, Copying());
    want.SetHeight(2);
    return want;
  }());
}

}  // namespace
}  // namespace tesmo
