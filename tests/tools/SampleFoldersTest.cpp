// SPDX-License-Identifier: MIT
// Seeding a palette directory with the sample folders: a directory made for them holds all
// of them or is not made at all, since a directory that exists is never seeded again.
#include "tools/SampleFolders.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "palette/BmpCodec.h"
#include "support/PaletteDir.h"
#include "tools/ColourMaps.h"

namespace tesmo {
namespace {

namespace fs = std::filesystem;

constexpr int kSize = 256;

// Windows has no file size limit, so it runs none of these.
#ifndef _WIN32
std::uint64_t FolderFileBytes(std::string_view folder) {
  return EncodeFolderBmp(BuildColourMapFolder(folder, kSize)).size();
}

// Runs WriteSampleFolders(dir) in a child process that may write no file larger than
// limit bytes, as on a disk that fills up part of the way; returns its error message, or
// empty when it succeeded.
std::string SeedWithFileSizeLimit(const fs::path& dir, std::uint64_t limit) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    // Without this the first write past the limit kills the process instead of failing.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit files{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &files) != 0) ::_exit(3);
    std::string message;
    try {
      WriteSampleFolders(dir, kSize, false);
    } catch (const std::exception& e) {
      message = e.what();
      if (message.empty()) message = "?";
    }
    const ssize_t written = ::write(pipeEnds[1], message.data(), message.size());
    ::_exit(written == static_cast<ssize_t>(message.size()) ? 0 : 4);
  }
  ::close(pipeEnds[1]);
  std::string message;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, n);
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  return message;
}

std::vector<std::string> EntriesOf(const fs::path& dir) {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
#endif

TEST(SampleFoldersTest, ANewDirectoryHoldsEverySampleFolderOrIsNotMade) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no file size limit to stand in for a disk that fills up";
#else
  testing::PaletteDir home;
  const fs::path dir = home.Path() / "data" / "Palettes";
  const std::vector<std::string_view> folders = ColourMapFolders();
  // The first names file fits, no folder file does: a disk that fills up once seeding has
  // begun.
  const std::uint64_t limit = 4096;
  ASSERT_LE(ColourMapNamesFile(folders.front()).size(), limit);
  for (const std::string_view folder : folders) ASSERT_GT(FolderFileBytes(folder), limit);

  const std::string message = SeedWithFileSizeLimit(dir, limit);
  EXPECT_NE(message.find(dir.string() + "/"), std::string::npos) << message;
  EXPECT_EQ(message.find(".tesmo-new-"), std::string::npos) << message;
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir)));
  // Nothing left beside it either.
  EXPECT_EQ(EntriesOf(dir.parent_path()), std::vector<std::string>{});

  // The next try finds no directory and seeds it whole, telling the files where they are.
  std::vector<fs::path> reported;
  WriteSampleFolders(dir, kSize, false, [&](const fs::path& path, bool written) {
    EXPECT_TRUE(written) << path;
    reported.push_back(path);
  });
  ASSERT_EQ(reported.size(), 2 * folders.size());
  for (const fs::path& path : reported) {
    EXPECT_EQ(path.parent_path(), dir);
    EXPECT_TRUE(fs::is_regular_file(path)) << path;
  }
  EXPECT_EQ(EntriesOf(dir).size(), 2 * folders.size());
  EXPECT_EQ(EntriesOf(dir.parent_path()), std::vector<std::string>{"Palettes"});
#endif
}

TEST(SampleFoldersTest, ADanglingLinkAsTheDirectoryIsToldAsOne) {
  testing::PaletteDir home;
  const fs::path dir = home.Path() / "Palettes";
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need privileges on Windows";
#endif
  fs::create_symlink(home.Path() / "gone", dir);
  try {
    WriteSampleFolders(dir, kSize, false);
    ADD_FAILURE() << "seeded";
  } catch (const std::system_error& e) {
    const std::string what = e.what();
    EXPECT_EQ(what.rfind(dir.string() + ": ", 0), 0u) << what;
    EXPECT_NE(what.find("a symbolic link to " + (home.Path() / "gone").string() +
                        ", which does not exist"),
              std::string::npos)
        << what;
  }
  EXPECT_TRUE(fs::is_symlink(dir));
  EXPECT_FALSE(fs::exists(home.Path() / "gone"));
}

}  // namespace
}  // namespace tesmo
