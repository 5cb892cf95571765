// SPDX-License-Identifier: MIT
// The folder file form written by EncodeFolderBmp and the atomic replacement done by
// WriteFolderFile.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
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
  // The words go in row by row: row 0 gets the first three, row 1 starts at 0xA1B2C3D4.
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
  // Each word is stored low byte first, so 0xA1B2C3D4 becomes D4 C3 B2 A1. At 4 bytes a pixel the
  // rows need no padding.
  const Bytes want = {
      0xD4, 0xC3, 0xB2, 0xA1, 0x33, 0x22, 0x11, 0x00, 0xCC, 0xDD, 0xEE, 0xFF,  // row 1
      0x04, 0x03, 0x02, 0x01, 0x08, 0x07, 0x06, 0x05, 0x0C, 0x0B, 0x0A, 0x09,  // row 0
  };
  EXPECT_EQ(pixels, want);
}

TEST(BmpWriter, RoundTripsThroughTheReaderWithByteThreeCleared) {
  Bitmap want = Sample();
  // The writer keeps byte 3 and the reader clears it, so 0x01020304 comes back as 0x00020304; the
  // expected bitmap has to lose the byte too.
  want.ClearTopBytes();
  EXPECT_EQ(DecodeBmp(EncodeFolderBmp(Sample())), want);

  Bitmap wide(1000, 3);
  for (std::size_t i = 0; i < wide.WordCount(); ++i) {
    // The multiplier scatters the values, so a shifted row or column shows up. The mask keeps byte
    // 3 zero, which lets the decoded bitmap be compared with wide itself.
    wide.Data()[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFFu;
  }
  EXPECT_EQ(DecodeBmp(EncodeFolderBmp(wide)), wide);
}

// With either dimension zero the encoder gives no bytes at all, not a bare 54-byte header.
// EmptyBitmapLeavesAZeroByteFile checks the same form on disk.
TEST(BmpWriter, NoRowsOrNoColumnsGiveNoBytes) {
  EXPECT_TRUE(EncodeFolderBmp(Bitmap()).empty());
  EXPECT_TRUE(EncodeFolderBmp(Bitmap(5, 0)).empty());
  EXPECT_TRUE(EncodeFolderBmp(Bitmap(0, 5)).empty());
}

// Gives every test a new directory of its own, so that Names() can be compared with a complete
// list and anything left behind by a write fails the comparison.
class FolderFileWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/bmp-writer-test-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A file that cannot be opened reads as empty. Equality with non-empty bytes therefore also
  // proves that the file exists; for empty content a test needs exists() or Names() as well.
  static Bytes Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Write(const fs::path& p, const Bytes& bytes) {
    // The unnamed stream is destroyed at the end of the statement, so the bytes are flushed and
    // the file closed before the caller goes on. An existing file is truncated and keeps its
    // permissions.
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // Every name in the directory, so a forgotten temporary file shows up.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_))
      names.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted; lists compared with the result have
    // to be in sorted order too.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Expects WriteFolderFile to throw a system_error that names the target.
  void ExpectWriteFails(const fs::path& target, const Bitmap& bitmap) {
    try {
      WriteFolderFile(target, bitmap);
      // Reached when nothing was thrown. The failure is not fatal, so the caller still runs what
      // follows, such as putting back a resource limit. An exception of another type passes
      // through and fails the test.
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
  // A new file has to end up with mode 0644, although one straight from mkstemp has 0600.
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                  fs::perms::group_read | fs::perms::others_read);
}

TEST_F(FolderFileWrite, ReplacesAnExistingFileKeepingItsPermissions) {
  const fs::path target = dir_ / "folder.bmp";
  // 500 bytes are more than the 78 of the new content, so a leftover tail of the old file would be
  // noticed.
  Write(target, Bytes(500, 0xAB));
  // Mode 0640 differs from the 0644 of a new file, which shows that the mode was taken from the
  // file being replaced.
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
  // The missing parent must not be created either; it would be listed here.
  EXPECT_TRUE(Names().empty());
}

TEST_F(FolderFileWrite, TargetThatIsADirectoryThrowsAndStaysAsItWas) {
  const fs::path target = dir_ / "folder.bmp";
  fs::create_directory(target);
  // The file inside shows that the directory was neither emptied nor replaced by the failed write.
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
  // By default SIGXFSZ ends the process. Ignored, it lets a write beyond the limit fail with
  // EFBIG, which can then be reported as an exception.
  const auto savedHandler = ::signal(SIGXFSZ, SIG_IGN);
  // Copying the saved limits leaves the hard limit alone, and a lowered soft limit can be raised
  // again without privileges.
  struct rlimit small = saved;
  small.rlim_cur = 1000;
  // The limit holds for the whole process, so it is in force just for the one write and is lifted
  // before the checks below.
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  ExpectWriteFails(target, Bitmap(100, 100));  // 40054 bytes
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, savedHandler);

  EXPECT_EQ(Read(target), old);
  EXPECT_EQ(Names(), std::vector<std::string>{"folder.bmp"});
}

TEST_F(FolderFileWrite, StreamsTheSameBytesAsTheEncoder) {
  // Shapes around the write buffer's size: rows that end on it, straddle it, and a single
  // row larger than it.
  struct Shape {
    int width, height;
  };
  // Counted in pixel bytes, 1024 x 256 is exactly 1 MiB (1048576). At width 1000 a row takes 4000
  // bytes, so the 263rd runs from 1048000 to 1052000, across that mark. One row of 300000 pixels
  // takes 1200000 bytes. The last two shapes have no pixels and give empty files.
  const Shape shapes[] = {{1, 1},      {3, 2},      {1024, 256}, {1024, 300},
                          {1000, 263}, {300000, 2}, {7, 0},      {0, 4}};
  const fs::path target = dir_ / "folder.bmp";
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
    Bitmap b(shape.width, shape.height);
    for (std::size_t i = 0; i < b.WordCount(); ++i) {
      // The top byte stays set here, because the file is compared with the encoder's bytes and not
      // with a decoded bitmap.
      b.Data()[i] = static_cast<std::uint32_t>(i * 2654435761u);
    }
    WriteFolderFile(target, b);
    EXPECT_EQ(Read(target), EncodeFolderBmp(b));
    // For the empty shapes this is the check that the file exists, since Read() gives no bytes for
    // a missing one as well.
    EXPECT_EQ(Names(), std::vector<std::string>{"folder.bmp"});
  }
}

TEST_F(FolderFileWrite, ReturnsTheStampOfTheWrittenFile) {
  const fs::path target = dir_ / "folder.bmp";
  const FileStamp first = WriteFolderFile(target, Sample());
  // The returned stamp has to describe the file as it stands under its final name, so a later
  // StampOfFile finds no difference until somebody changes the file.
  EXPECT_EQ(StampOfFile(target), std::optional<FileStamp>(first));
  EXPECT_EQ(first.size, EncodeFolderBmp(Sample()).size());
  const FileStamp second = WriteFolderFile(target, Bitmap(3, 0));
  EXPECT_EQ(StampOfFile(target), std::optional<FileStamp>(second));
  // The sizes are 78 and 0, so the stamps differ even when both writes fall within one tick of the
  // file clock.
  EXPECT_NE(second, first);
}

TEST_F(FolderFileWrite, SavesUnderTheLongestNameTheDirectoryTakes) {
  const std::size_t max = MaxFileNameBytes(dir_);
  // The name below takes 240 + 4 bytes; on a file system with a lower limit the test could not
  // even create the target.
  ASSERT_GE(max, 244u);
  // A 240-byte folder name: with ".bmp" 244 bytes, too long for a temporary name built
  // from it, not for one of fixed length.
  const fs::path target = dir_ / (std::string(240, 'n') + ".bmp");
  WriteFolderFile(target, Sample());
  EXPECT_EQ(Read(target), EncodeFolderBmp(Sample()));
  // The first write created the file, this one replaces it; both have to manage with the long
  // name.
  WriteFolderFile(target, Bitmap(2, 2));
  EXPECT_EQ(Read(target), EncodeFolderBmp(Bitmap(2, 2)));
  EXPECT_EQ(Names(), std::vector<std::string>{target.filename().string()});
}

TEST(FileNames, UnknownNameLimitIsTheUsualOne) {
  // When the directory cannot be asked for its limit, the answer is 255 and not an error.
  EXPECT_EQ(MaxFileNameBytes("/no/such/directory"), 255u);
}

TEST_F(FolderFileWrite, RemovesOnlyOldTemporaryFilesOfItsOwnPattern) {
  const std::string prefix = kTemporaryFilePrefix;
  // A temporary name is the prefix followed by exactly six letters or digits.
  const std::vector<std::string> stale = {prefix + "a1B2c3", prefix + "ZZZZZZ"};
  const std::vector<std::string> kept = {
      prefix + "a1B2c",       // too short
      prefix + "a1B2c3d",     // too long
      prefix + "a1B2c-",      // not a mkstemp character
      prefix + "a1B2c3.bmp",  // something more
      ".tesmo-sav-a1B2c3",    // another prefix
      "x" + prefix + "a1B2c3", "folder.bmp",
  };
  for (const auto& name : stale) Write(dir_ / name, Bytes{1});
  for (const auto& name : kept) Write(dir_ / name, Bytes{1});
  // This name fits the pattern in full; it survives because it was written just now and is younger
  // than the hour given below.
  const std::string young = prefix + "young1";
  Write(dir_ / young, Bytes{1});
  // A directory and a link of the pattern are never ours to delete.
  fs::create_directory(dir_ / (prefix + "dir123"));
  // Both suffixes, dir123 and link12, have six characters, so the names alone would match.
  fs::create_symlink("folder.bmp", dir_ / (prefix + "link12"));

  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
  for (const auto& e : fs::directory_iterator(dir_)) {
    // Setting the time follows links, so for link12 it would change folder.bmp and not the link.
    // The young file is passed over to keep its fresh time.
    if (e.path().filename() != young && !e.is_symlink()) fs::last_write_time(e.path(), old);
  }
  // Two hours old is beyond the one-hour limit, so both stale files go, and the result is the
  // number removed.
  EXPECT_EQ(RemoveStaleTemporaryFiles(dir_, std::chrono::hours(1)), stale.size());

  std::vector<std::string> want = kept;
  want.push_back(young);
  want.push_back(prefix + "dir123");
  want.push_back(prefix + "link12");
  std::sort(want.begin(), want.end());
  EXPECT_EQ(Names(), want);
  // A directory that does not exist counts as nothing to remove and raises no error.
  EXPECT_EQ(RemoveStaleTemporaryFiles(dir_ / "missing", std::chrono::hours(1)), 0u);
}

TEST_F(FolderFileWrite, ReplacedFileKeepsItsOwnerWhereThatCanBeSet) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const fs::path target = dir_ / "folder.bmp";
  Write(target, Bytes(10, 1));
  // The ids need no matching accounts. A replacement file made by root would belong to root unless
  // its owner were set, so finding these numbers afterwards shows that they were carried over.
  ASSERT_EQ(::chown(target.c_str(), 12345, 23456), 0);
  WriteFolderFile(target, Sample());
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 12345u);
  EXPECT_EQ(st.st_gid, 23456u);
  EXPECT_EQ(Read(target), EncodeFolderBmp(Sample()));
}

// Root may write any file; the refusal must not depend on access() alone.
TEST_F(FolderFileWrite, RefusesAFileWithoutWritePermission) {
  const fs::path target = dir_ / "folder.bmp";
  const Bytes old(100, 7);
  Write(target, old);
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
  try {
    // Renaming over a file needs write permission on the directory, not on the file, so the rename
    // alone would not stop a read-only file from being replaced.
    WriteFolderFile(target, Sample());
    ADD_FAILURE() << "wrote a read-only file";
  } catch (const std::system_error& e) {
    // Error codes are equal only if the category matches too, so callers can rely on the generic
    // one here.
    EXPECT_EQ(e.code(), std::error_code(EACCES, std::generic_category()));
    EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("is read-only"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Read(target), old);
  EXPECT_EQ(Names(), std::vector<std::string>{"folder.bmp"});
}

TEST_F(FolderFileWrite, LinkInsideTheDirectoryStaysALinkToTheNewFile) {
  fs::create_directory(dir_ / "sub");
  Write(dir_ / "real.bmp", Bytes(10, 1));
  Write(dir_ / "sub" / "deep.bmp", Bytes(10, 1));
  // Mode 0600 differs from that of a new file; it is checked after the loop, when several writes
  // have gone through links to real.bmp.
  fs::permissions(dir_ / "real.bmp", fs::perms::owner_read | fs::perms::owner_write);
  struct Case {
    const char* link;
    fs::path to;  // as stored in the link
    // Where the bytes must land once every link on the way has been followed.
    fs::path file;
  };
  const Case cases[] = {
      {"near.bmp", "real.bmp", dir_ / "real.bmp"},
      {"absolute.bmp", dir_ / "real.bmp", dir_ / "real.bmp"},
      {"chain.bmp", "near.bmp", dir_ / "real.bmp"},
      {"down.bmp", "sub/deep.bmp", dir_ / "sub" / "deep.bmp"},
      {"roundabout.bmp", "sub/../real.bmp", dir_ / "real.bmp"},
      {"dangling.bmp", "new.bmp", dir_ / "new.bmp"},
  };
  // All links exist before the first write, since chain.bmp leads through near.bmp. The target of
  // dangling.bmp is missing until the write creates it.
  for (const Case& c : cases) fs::create_symlink(c.to, dir_ / c.link);
  int n = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    // The width grows from 1 to 6, so each write has its own length, 58 bytes for the first and 62
    // for the second, and content left by an earlier case cannot pass.
    const Bitmap b(n++, 1);
    const FileStamp stamp = WriteFolderFile(dir_ / c.link, b);
    EXPECT_TRUE(fs::is_symlink(dir_ / c.link));
    EXPECT_EQ(fs::read_symlink(dir_ / c.link), c.to);
    EXPECT_EQ(Read(c.file), EncodeFolderBmp(b));
    // StampOfFile follows the link, so the returned stamp has to be that of the file behind it.
    EXPECT_EQ(StampOfFile(dir_ / c.link), std::optional<FileStamp>(stamp));
  }
  EXPECT_EQ(fs::status(dir_ / "real.bmp").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(fs::is_empty(dir_ / "sub") == false);
  // The search goes into sub/ too, which Names() does not list. rfind with position 0 matches at
  // the start of the name alone, which makes it a prefix test.
  for (const auto& e : fs::recursive_directory_iterator(dir_)) {
    EXPECT_EQ(e.path().filename().string().rfind(kTemporaryFilePrefix, 0), std::string::npos)
        << e.path();
  }
}

TEST_F(FolderFileWrite, LinkLeadingOutOfTheDirectoryIsRefused) {
  // The palette directory is pal/; the files the links lead to lie beside it.
  const fs::path pal = dir_ / "pal";
  fs::create_directory(pal);
  const Bytes old(10, 3);
  Write(dir_ / "outside.bmp", old);
  fs::create_symlink("../outside.bmp", pal / "up.bmp");
  fs::create_symlink(dir_ / "outside.bmp", pal / "absolute.bmp");
  // Nothing exists at the end of this link, so the refusal has to come from where it points; the
  // missing file must not be created.
  fs::create_symlink("../missing.bmp", pal / "dangling.bmp");
  fs::create_symlink(dir_, pal / "parent");
  // This link has no ".." and is not absolute. It leaves pal/ only because parent is itself a
  // link, so comparing the text of the path would not reveal it.
  fs::create_symlink("parent/outside.bmp", pal / "through.bmp");
  for (const char* link : {"up.bmp", "absolute.bmp", "dangling.bmp", "through.bmp"}) {
    SCOPED_TRACE(link);
    const fs::path target = pal / link;
    const fs::path before = fs::read_symlink(target);
    try {
      WriteFolderFile(target, Sample());
      ADD_FAILURE() << "wrote through " << target;
    } catch (const std::system_error& e) {
      EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("outside"), std::string::npos) << e.what();
    }
    EXPECT_EQ(fs::read_symlink(target), before);
  }
  EXPECT_EQ(Read(dir_ / "outside.bmp"), old);
  EXPECT_FALSE(fs::exists(dir_ / "missing.bmp"));
  // Names() lists the directory above pal/, so a file created beside it would appear here.
  EXPECT_EQ(Names(), (std::vector<std::string>{"outside.bmp", "pal"}));
}

TEST_F(FolderFileWrite, LinkLoopIsRefused) {
  fs::create_symlink("b.bmp", dir_ / "a.bmp");
  fs::create_symlink("a.bmp", dir_ / "b.bmp");
  // Each link leads to the other, so following them never arrives at a file; this must end in an
  // error and not run on.
  ExpectWriteFails(dir_ / "a.bmp", Sample());
  EXPECT_TRUE(fs::is_symlink(dir_ / "a.bmp"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.bmp", "b.bmp"}));
}

TEST_F(FolderFileWrite, NonRegularTargetIsRefused) {
  const fs::path fifo = dir_ / "pipe.bmp";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a pipe for writing blocks until a reader arrives, and renaming over it would turn it
  // into a plain file. The refusal has to come before either.
  ExpectWriteFails(fifo, Sample());
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(Names(), std::vector<std::string>{"pipe.bmp"});
}

TEST_F(FolderFileWrite, FileSizeLimitFailsTheWriteInsteadOfKillingTheProgram) {
  // In a child, since the limit and the signal disposition belong to the whole process;
  // the child keeps the default SIGXFSZ action, which would kill it.
  const fs::path target = dir_ / "folder.bmp";
  const Bytes old(300, 0x5A);
  Write(target, old);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit on the paths below, so it neither runs TearDown, which would
  // delete the directory under the parent, nor reports test results of its own.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_DFL);
    struct rlimit small {};
    ::getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = 1000;
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(10);
    // Exit codes tell the parent what went wrong: 10 the limit could not be set, 11 nothing was
    // thrown, 12 the wrong error or no file name in it, 13 the signal action was not put back.
    int code = 11;
    try {
      WriteFolderFile(target, Bitmap(100, 100));  // 40054 bytes
    } catch (const std::system_error& e) {
      const bool named = std::string(e.what()).find(target.string()) != std::string::npos;
      code = e.code().value() == EFBIG && named ? 0 : 12;
    }
    // The previous disposition is back: the default action again.
    struct sigaction now {};
    ::sigaction(SIGXFSZ, nullptr, &now);
    if (code == 0 && now.sa_handler != SIG_DFL) code = 13;
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // If SIGXFSZ had killed the child, it would not count as exited, and the message gives the
  // signal number.
  ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Read(target), old);
  EXPECT_EQ(Names(), std::vector<std::string>{"folder.bmp"});
}

}  // namespace
}  // namespace tesmo
