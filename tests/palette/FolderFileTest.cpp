// SPDX-License-Identifier: MIT
#include "palette/FolderFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>

#include "palette/BmpCodec.h"
#include "palette/FileStamp.h"

namespace tesmo {
namespace {

namespace fs = std::filesystem;

class FolderFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() /
        ("tesmo-folderfile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The path depends on the seed and the test name, so a later run can meet the same one;
    // whatever an interrupted run left there is removed first.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return p;
  }

  static std::vector<std::uint8_t> Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
};

// Stores the low 16 bits, low byte first, as BMP fields require. The vector must already reach
// past at + 1.
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  b[at] = std::uint8_t(v);
  b[at + 1] = std::uint8_t(v >> 8);
}
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

// A bottom-up 24-bit BMP whose pixel (x, y) is colour(x, y).
template <class F>
std::vector<std::uint8_t> Make24(int w, int h, F colour) {
  // BMP rows are padded to a multiple of 4 bytes: width 5 needs 15, and (15 + 3) with the low two
  // bits cleared is 16.
  const std::size_t stride = (std::size_t(w) * 3 + 3) & ~std::size_t(3);
  // The zero fill also supplies the padding and the header fields not set below, among them
  // compression 0, which is BI_RGB.
  std::vector<std::uint8_t> b(54 + stride * h, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, std::uint32_t(b.size()));
  Put32(b, 10, 54);
  Put32(b, 14, 40);
  Put32(b, 18, std::uint32_t(w));
  Put32(b, 22, std::uint32_t(h));
  Put16(b, 26, 1);
  Put16(b, 28, 24);
  for (int y = 0; y < h; ++y) {
    // Bottom-up order puts row 0 last: with h = 3 it starts two strides after the header.
    std::uint8_t* row = b.data() + 54 + stride * std::size_t(h - 1 - y);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = colour(x, y);
      row[3 * x] = std::uint8_t(c);
      row[3 * x + 1] = std::uint8_t(c >> 8);
      row[3 * x + 2] = std::uint8_t(c >> 16);
    }
  }
  return b;
}

TEST_F(FolderFileTest, NarrowerFileOfAnotherDepthIsWidenedByNearestIndex) {
  auto colour = [](int x, int y) { return std::uint32_t(x * 65536 + y * 256 + (x ^ y)); };
  const auto path = WriteBytes("a.bmp", Make24(256, 3, colour));
  // Widening 256 to 1024 repeats each column four times, so target columns 0 to 3 come from source
  // column 0 and column 1023 from 255.
  const Bitmap b = ReadFolderFile(path, 1024);
  ASSERT_EQ(b.Width(), 1024);
  ASSERT_EQ(b.Height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 1024; ++x) ASSERT_EQ(b.Row(y)[x], colour(x / 4, y) & 0xFFFFFF);
  // Saved back it is a 32-bit file at the new width.
  WriteFolderFile(dir_ / "a.bmp", b);
  EXPECT_EQ(fs::file_size(dir_ / "a.bmp"), 54u + 4u * 1024u * 3u);
  EXPECT_EQ(ReadFolderFile(dir_ / "a.bmp", 1024), b);
}

TEST_F(FolderFileTest, TopByteIsClearedOnRead) {
  Bitmap src(8, 2);
  for (auto& w : src.Words()) w = 0xFF123456u;
  WriteFolderFile(dir_ / "t.bmp", src);
  const Bitmap b = ReadFolderFile(dir_ / "t.bmp", 8);
  for (auto w : b.Words()) ASSERT_EQ(w, 0x00123456u);
}

TEST_F(FolderFileTest, ZeroByteFileIsAFolderWithoutPalettes) {
  const auto path = WriteBytes("empty.bmp", {});
  // An empty file has no header to take a width from, so the bitmap gets the requested width and
  // no rows. Saving it gives an empty file again.
  const Bitmap b = ReadFolderFile(path, 1024);
  EXPECT_EQ(b.Width(), 1024);
  EXPECT_EQ(b.Height(), 0);
  WriteFolderFile(dir_ / "out.bmp", b);
  EXPECT_EQ(fs::file_size(dir_ / "out.bmp"), 0u);
}

TEST_F(FolderFileTest, ShapingRefusesResultsOverTheLimit) {
  Bitmap tall(1, 1000);
  BmpLimits limits;
  // Widened to 65535, the 1000 rows would need 262140000 bytes, one more than allowed here.
  limits.maxDecodedBytes = 1000u * 65535u * 4u - 1;
  EXPECT_THROW(ShapeFolderBitmap(tall, 65535, limits), BmpError);
  EXPECT_EQ(ShapeFolderBitmap(tall, 16).Width(), 16);
}

TEST_F(FolderFileTest, ShapingRefusesMoreRowsThanTheLimitAtAnyWidth) {
  BmpLimits limits;
  limits.maxRows = 3;
  EXPECT_EQ(ShapeFolderBitmap(Bitmap(16, 3), 16, limits).Height(), 3);
  // Width 16 needs no widening and width 8 does; the row limit has to hold on both ways.
  for (int width : {16, 8}) {
    SCOPED_TRACE(width);
    try {
      ShapeFolderBitmap(Bitmap(width, 4), 16, limits);
      FAIL() << "shaped 4 rows";
    } catch (const BmpError& e) {
      EXPECT_EQ(std::string(e.what()), "picture has 4 rows, more than the limit of 3");
    }
  }
}

TEST_F(FolderFileTest, LoadTellsWhetherTheFileIsAlreadyInItsWrittenForm) {
  Bitmap folder(8, 3);
  for (std::size_t i = 0; i < folder.WordCount(); ++i) folder.Data()[i] = 0x00102030u + i;
  Bitmap topBytes = folder;
  for (auto& w : topBytes.Words()) w |= 0x7F000000u;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int paletteSize;
    bool inWrittenForm;
  };
  const std::vector<Case> cases = {
      {"as written", EncodeFolderBmp(folder), 8, true},
      {"empty file", {}, 8, true},
      {"empty file, any size", {}, 1024, true},
      {"another width", EncodeFolderBmp(folder), 16, false},
      {"top bytes set", EncodeFolderBmp(topBytes), 8, false},
      {"another depth", Make24(8, 3, [](int x, int y) { return std::uint32_t(x + y); }), 8, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = WriteBytes("f.bmp", c.bytes);
    const FolderFileContents got = LoadFolderFile(path, c.paletteSize);
    EXPECT_EQ(got.bitmap, ReadFolderFile(path, c.paletteSize));
    EXPECT_EQ(got.inWrittenForm, c.inWrittenForm);
    EXPECT_EQ(std::optional<FileStamp>(got.stamp), StampOfFile(path));
    // The written form is exactly what a save of the loaded folder writes.
    const FileStamp written = WriteFolderFile(dir_ / "saved.bmp", got.bitmap);
    // Ties the flag to its meaning: it is true exactly when saving the loaded bitmap gives back
    // the same bytes.
    EXPECT_EQ(Read(dir_ / "saved.bmp") == c.bytes, c.inWrittenForm);
    EXPECT_EQ(std::optional<FileStamp>(written), StampOfFile(dir_ / "saved.bmp"));
  }
}

TEST_F(FolderFileTest, LoadRefusesMoreRowsThanAFolderHolds) {
  // One row too many. WriteFolderFile still stores it; the refusal comes on loading, from maxRows.
  Bitmap tall(2, kMaxFolderRows + 1);
  const auto path = dir_ / "tall.bmp";
  WriteFolderFile(path, tall);
  BmpLimits limits;
  limits.maxRows = kMaxFolderRows;
  try {
    LoadFolderFile(path, 2, limits);
    FAIL() << "loaded " << tall.Height() << " rows";
  } catch (const BmpError& e) {
    EXPECT_EQ(std::string(e.what()),
              path.string() + ": picture has 65537 rows, more than the limit of 65536");
  }
  // Exactly at the limit the file loads, so the limit is inclusive.
  tall.SetHeight(kMaxFolderRows);
  WriteFolderFile(path, tall);
  EXPECT_EQ(LoadFolderFile(path, 2, limits).bitmap.Height(), kMaxFolderRows);
}

TEST_F(FolderFileTest, StampsTellFilesAndVersionsApart) {
  const auto a = WriteBytes("a.bmp", {1, 2, 3});
  const auto b = WriteBytes("b.bmp", {1, 2, 3});
  const auto stampA = StampOfFile(a);
  ASSERT_TRUE(stampA);
  EXPECT_EQ(stampA->size, 3u);
  EXPECT_EQ(StampOfFile(a), stampA);
  EXPECT_NE(StampOfFile(b), stampA);  // another inode

  // The same file grown, or only touched, is another version.
  WriteBytes("a.bmp", {1, 2, 3, 4});
  EXPECT_NE(StampOfFile(a), stampA);
  const auto grown = StampOfFile(a);
  fs::last_write_time(a, fs::last_write_time(a) - std::chrono::seconds(5));
  EXPECT_NE(StampOfFile(a), grown);

  // Links are followed; missing files have no stamp.
  EXPECT_EQ(StampOfFile(dir_ / "missing.bmp"), std::nullopt);
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need privileges on Windows";
#endif
  fs::create_symlink("b.bmp", dir_ / "link.bmp");
  EXPECT_EQ(StampOfFile(dir_ / "link.bmp"), StampOfFile(b));
  fs::create_symlink("missing.bmp", dir_ / "dangling.bmp");
  EXPECT_EQ(StampOfFile(dir_ / "dangling.bmp"), std::nullopt);
}

TEST_F(FolderFileTest, BrokenFileNamesTheFileInItsError) {
  // The signature is right, but five bytes are far too few for the 54 bytes of headers.
  const auto path = WriteBytes("broken.bmp", {'B', 'M', 1, 2, 3});
  try {
    ReadFolderFile(path, 16);
    FAIL() << "a broken file must be refused";
  } catch (const BmpError& e) {
    EXPECT_NE(std::string(e.what()).find("broken.bmp"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace tesmo
