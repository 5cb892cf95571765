// The folder file form written by EncodeFolderBmp and the atomic replacement done by
// WriteFolderFile.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "palette/BmpCodec.h"

namespace tesmo {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// 3 x 2 with distinct words; byte 3 is set on purpose, the writer keeps it.
Bitmap Sample() {
  Bitmap b(3, 2);
  const std::uint32_t words[] = {0x01020304, 0x05060708, 0x090A0B0C,
                                 0xA1B2C3D4, 0x00112233, 0xFFEEDDCC};
  std::copy(std::begin(words), std::end(words), b.Data());
  return b;
}

TEST(BmpWriter, WritesTheFolderHeader) {
  const Bytes bytes = EncodeFolderBmp(Sample());
  ASSERT_EQ(bytes.size(), 54u + 4 * 3 * 2);
  const Bytes header(bytes.begin(), bytes.begin() + 54);
  const Bytes want = {
      'B', 'M',                    // signature
      78,  0,   0, 0,              // file size 54 + 24
      0,   0,   0, 0,              // reserved
      54,  0,   0, 0,              // pixel data offset
      40,  0,   0, 0,              // info header size
      3,   0,   0, 0,              // width
      2,   0,   0, 0,              // height, positive: bottom-up
      1,   0,                      // planes
      32,  0,                      // bits per pixel
      0,   0,   0, 0,              // BI_RGB
      24,  0,   0, 0,              // image size
      0,   0,   0, 0, 0, 0, 0, 0,  // resolution
      0,   0,   0, 0, 0, 0, 0, 0,  // colours used, colours important
  };
  EXPECT_EQ(header, want);
}

TEST(BmpWriter, WritesTheLastRowFirstWithWordsAsTheyAre) {
  const Bytes bytes = EncodeFolderBmp(Sample());
  const Bytes pixels(bytes.begin() + 54, bytes.end());
  const Bytes want = {
      0xD4, 0xC3, 0xB2, 0xA1, 0x33, 0x22, 0x11, 0x00, 0xCC, 0xDD, 0xEE, 0xFF,  // row 1
      0x04, 0x03, 0x02, 0x01, 0x08, 0x07, 0x06, 0x05, 0x0C, 0x0B, 0x0A, 0x09,  // row 0
  };
  EXPECT_EQ(pixels, want);
}

TEST(BmpWriter, RoundTripsThroughTheReaderWithByteThreeCleared) {
  Bitmap want = Sample();
  want.ClearTopBytes();
  EXPECT_EQ(DecodeBmp(EncodeFolderBmp(Sample())), want);

  Bitmap wide(1000, 3);
  for (std::size_t i = 0; i < wide.WordCount(); ++i) {
    wide.Data()[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFFu;
  }
  EXPECT_EQ(DecodeBmp(EncodeFolderBmp(wide)), wide);
}

TEST(BmpWriter, NoRowsOrNoColumnsGiveNoBytes) {
  EXPECT_TRUE(EncodeFolderBmp(Bitmap()).empty());
  EXPECT_TRUE(EncodeFolderBmp(Bitmap(5, 0)).empty());
  EXPECT_TRUE(EncodeFolderBmp(Bitmap(0, 5)).empty());
}

class FolderFileWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/bmp-writer-test-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }

  static Bytes Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Write(const fs::path& p, const Bytes& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // Every name in the directory, so a forgotten temporary file shows up.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Expects WriteFolderFile to throw a system_error that names the target.
  void ExpectWriteFails(const fs::path& target, const Bitmap& bitmap) {
    try {
      WriteFolderFile(target, bitmap);
      ADD_FAILURE() << "wrote " << target;
    } catch (const std::system_error& e) {
      EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
      EXPECT_NE(e.code().value(), 0);
    }
  }

  fs::path dir_;
};

TEST_F(FolderFileWrite, WritesTheEncodedBytes) {
  const fs::path target = dir_ / "folder.bmp";
  WriteFolderFile(target, Sample());
  EXPECT_EQ(Read(target), EncodeFolderBmp(Sample()));
  EXPECT_EQ(Names(), std::vector<std::string>{"folder.bmp"});
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                  fs::perms::group_read | fs::perms::others_read);
}

TEST_F(FolderFileWrite, ReplacesAnExistingFileKeepingItsPermissions) {
  const fs::path target = dir_ / "folder.bmp";
  Write(target, Bytes(500, 0xAB));
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  WriteFolderFile(target, Sample());
  EXPECT_EQ(Read(target), EncodeFolderBmp(Sample()));
  EXPECT_EQ(fs::status(target).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Names(), std::vector<std::string>{"folder.bmp"});
}

TEST_F(FolderFileWrite, EmptyBitmapLeavesAZeroByteFile) {
  const fs::path target = dir_ / "folder.bmp";
  Write(target, Bytes(100, 1));
  WriteFolderFile(target, Bitmap(4, 0));
  EXPECT_TRUE(fs::exists(target));
  EXPECT_EQ(fs::file_size(target), 0u);
  EXPECT_EQ(Names(), std::vector<std::string>{"folder.bmp"});
}

TEST_F(FolderFileWrite, MissingDirectoryThrows) {
  ExpectWriteFails(dir_ / "no-such-dir" / "folder.bmp", Sample());
  EXPECT_TRUE(Names().empty());
}

TEST_F(FolderFileWrite, TargetThatIsADirectoryThrowsAndStaysAsItWas) {
  const fs::path target = dir_ / "folder.bmp";
  fs::create_directory(target);
  Write(target / "inside", Bytes{1, 2, 3});
  ExpectWriteFails(target, Sample());
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(Read(target / "inside"), (Bytes{1, 2, 3}));
  EXPECT_EQ(Names(), std::vector<std::string>{"folder.bmp"});
}

TEST_F(FolderFileWrite, FailureHalfwayLeavesTheOldFileUntouched) {
  // A file size limit makes the write itself fail part way, which works even as root.
  const fs::path target = dir_ / "folder.bmp";
  const Bytes old(300, 0x5A);
  Write(target, old);

  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto savedHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  ExpectWriteFails(target, Bitmap(100, 100));  // 40054 bytes
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, savedHandler);

  EXPECT_EQ(Read(target), old);
  EXPECT_EQ(Names(), std::vector<std::string>{"folder.bmp"});
}

}  // namespace
}  // namespace tesmo
