// SPDX-License-Identifier: MIT
// A write that only adds palettes to a folder copies the rows already in its file from the
// file: the result is byte for byte the file a whole write of the grown folder gives, the
// rows there need not be in memory, and every failure leaves both files as they were.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "palette/BmpCodec.h"
#include "palette/ContentHash.h"
#include "palette/FileStamp.h"
#include "palette/FolderWithNames.h"
#include "palette/FolderWriter.h"
#include "palette/NamesFile.h"
#include "support/PaletteDir.h"

namespace tesmo {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rows whose words all differ, so that any row out of place or reversed shows.
Bitmap Rows(int width, int height, std::uint32_t seed) {
  Bitmap b(width, height);
  for (int r = 0; r < height; ++r)
    for (int i = 0; i < width; ++i)
      b.Row(r)[std::size_t(i)] = (seed + std::uint32_t(r) * 7919u + std::uint32_t(i)) & 0xFFFFFFu;
  return b;
}

Bitmap Joined(const Bitmap& a, const Bitmap& b) {
  Bitmap out(a.Width(), a.Height() + b.Height());
  for (int r = 0; r < a.Height(); ++r) std::copy_n(a.Row(r).begin(), a.Width(), out.Row(r).begin());
  for (int r = 0; r < b.Height(); ++r)
    std::copy_n(b.Row(r).begin(), b.Width(), out.Row(a.Height() + r).begin());
  return out;
}

Names NamesOf(int rows, const std::string& prefix) {
  Names names;
  for (int r = 0; r < rows; ++r) names.push_back(prefix + std::to_string(r));
  return names;
}

// One way of adding palettes: what the folder on disk holds first, what is added, and how
// the writer is told.
struct Growth {
  const char* name;
  int width;
  int had;
  int added;
  bool before;     // the added rows go before the rows there (the dialog's Insert, Recent)
  bool onlyAdded;  // the caller holds only the added rows (make, import)
};

const Growth kGrowths[] = {
    {"make adds one palette to a folder of many", 64, 300, 1, false, true},
    {"import adds many palettes", 16, 5, 40, false, true},
    {"a save of a folder that grew at its end", 32, 20, 3, false, false},
    {"a save of a folder that grew at its start", 32, 20, 3, true, false},
    {"rows that fill the write buffer midway", 65535, 2, 5, false, true},
};

// The file a whole write of the grown folder gives, beside the one the growth writes.
class FolderGrowth : public ::testing::Test {
 protected:
  testing::PaletteDir dir;
};

TEST_F(FolderGrowth, GivesTheBytesOfAWholeWrite) {
  for (const Growth& g : kGrowths) {
    SCOPED_TRACE(g.name);
    const Bitmap had = Rows(g.width, g.had, 1);
    const Bitmap added = Rows(g.width, g.added, 50000);
    const Bitmap grown = g.before ? Joined(added, had) : Joined(had, added);
    const Names names = NamesOf(g.had + g.added, "p");

    const fs::path whole = dir.File("whole.bmp");
    WriteFolderWithNames(whole.string(), {grown, names, false});

    const fs::path path = dir.File("grown.bmp");
    WriteFolderWithNames(path.string(), {had, Names(), false});
    FolderBase base;
    base.stamp = StampOfFile(path);
    base.rows = std::uint64_t(g.had);
    FolderWrite write;
    write.rows = FolderRows::kKeepWidth;
    write.names = names;
    if (g.onlyAdded) {
      write.bitmap = &added;
    } else {
      write.bitmap = &grown;
      base.hash = HashBitmap(had);
    }
    write.base = base;
    const FolderWritten written = WriteFolder(path, write);

    EXPECT_EQ(Bytes(path), Bytes(whole));
    EXPECT_EQ(Bytes(NamesFileFor(path)), Bytes(NamesFileFor(whole)));
    EXPECT_EQ(written.folder, StampOfFile(path));
    EXPECT_EQ(written.names, StampOfFile(NamesFileFor(path)));
  }
}

TEST_F(FolderGrowth, MakeAndImportAddToWhatTheFileHolds) {
  // A file in another form (24 bits a pixel) is read and written whole, the added rows after
  // its own; a folder not there yet starts with the added rows; its names stay theirs.
  const fs::path path = dir.File("f.bmp");
  const Bitmap had = Rows(8, 4, 3);
  std::vector<std::uint8_t> bmp24(54 + 4 * 24);
  // Bottom-up 24-bit rows of 8 pixels (24 bytes, no padding needed).
  const std::uint32_t imageBytes = 4 * 24;
  const std::uint8_t header[54] = {'B', 'M', std::uint8_t(54 + imageBytes),
                                   0,   0,   0,
                                   0,   0,   0,
                                   0,   54,  0,
                                   0,   0,   40,
                                   0,   0,   0,
                                   8,   0,   0,
                                   0,   4,   0,
                                   0,   0,   1,
                                   0,   24,  0};
  std::copy(std::begin(header), std::end(header), bmp24.begin());
  for (int r = 0; r < 4; ++r)
    for (int i = 0; i < 8; ++i) {
      const std::uint32_t w = had.Row(3 - r)[std::size_t(i)];
      std::uint8_t* p = bmp24.data() + 54 + r * 24 + i * 3;
      p[0] = std::uint8_t(w);
      p[1] = std::uint8_t(w >> 8);
      p[2] = std::uint8_t(w >> 16);
    }
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bmp24.data()), std::streamsize(bmp24.size()));
  WriteNamesFile(NamesFileFor(path), Names{"a", "", "c", "d"});

  FolderToAddTo folder = ReadFolderToAddTo(path.string(), std::nullopt);
  EXPECT_EQ(folder.added.bitmap.Width(), 8);
  EXPECT_EQ(folder.base.rows, 4u);
  EXPECT_EQ(folder.added.names, (Names{"a", "", "c", "d"}));
  const Bitmap added = Rows(8, 2, 900);
  folder.added.bitmap = added;
  folder.added.names.push_back("e");
  folder.added.names.push_back("");
  AddToFolder(path.string(), folder);
  const FolderWithNames read = ReadFolderWithNames(path.string(), std::nullopt, false);
  EXPECT_EQ(HashBitmap(read.bitmap), HashBitmap(Joined(had, added)));
  EXPECT_EQ(read.names, (Names{"a", "", "c", "d", "e", ""}));

  const fs::path fresh = dir.File("new.bmp");
  FolderToAddTo none = ReadFolderToAddTo(fresh.string(), 8);
  EXPECT_EQ(none.base.rows, 0u);
  none.added.bitmap = added;
  none.added.names = {"x", "y"};
  AddToFolder(fresh.string(), none);
  EXPECT_EQ(HashBitmap(ReadBmpFile(fresh)), HashBitmap(added));
}

// What a failure leaves: every file beside the folder exactly as it was.
struct Failure {
  const char* name;
  void (*arrange)(const fs::path& folder, std::uint64_t sizeBefore);
  void (*undo)();
  bool refused;  // by the rules (FolderWriteError), not by the system
};

#ifndef _WIN32
rlimit savedLimit;
#endif

const Failure kFailures[] = {
// Windows has no file size limit to stand in for a full disk.
#ifndef _WIN32
    {"the disk fills up (the file size limit) while the new file is written",
     [](const fs::path&, std::uint64_t sizeBefore) {
       getrlimit(RLIMIT_FSIZE, &savedLimit);
       rlimit limit = savedLimit;
       limit.rlim_cur = rlim_t(sizeBefore + 100);
       setrlimit(RLIMIT_FSIZE, &limit);
     },
     [] { setrlimit(RLIMIT_FSIZE, &savedLimit); }, false},
#endif
    {"the names file cannot be written (a directory in its place)",
     [](const fs::path& folder, std::uint64_t) {
       fs::remove(NamesFileFor(folder));
       fs::create_directory(NamesFileFor(folder));
     },
     [] {}, false},
    {"another program changed the folder since it was read",
     [](const fs::path& folder, std::uint64_t) {
       WriteFolderWithNames(folder.string(), {Rows(16, 7, 77), NamesOf(7, "theirs"), false});
     },
     [] {}, true},
};

TEST_F(FolderGrowth, AFailureLeavesBothFilesAsTheyWere) {
  for (const Failure& f : kFailures) {
    for (const bool onlyAdded : {true, false}) {
      SCOPED_TRACE(std::string(f.name) + (onlyAdded ? ", make" : ", the dialog's save"));
      const fs::path path = dir.File("f.bmp");
      fs::remove_all(NamesFileFor(path));
      const Bitmap had = Rows(16, 200, 5);
      WriteFolderWithNames(path.string(), {had, NamesOf(200, "old"), false});
      FolderBase base;
      base.stamp = StampOfFile(path);
      base.rows = 200;
      f.arrange(path, base.stamp->size);
      const std::string folderBefore = Bytes(path);
      const std::string namesBefore = fs::is_directory(NamesFileFor(path))
                                          ? std::string("(a directory)")
                                          : Bytes(NamesFileFor(path));
      const auto stampBefore = StampOfFile(path);

      const Bitmap added = Rows(16, 30, 7000);
      const Bitmap grown = Joined(had, added);
      // Kept here: the write takes a view of the names.
      const Names names = NamesOf(230, "new");
      FolderWrite write;
      write.rows = FolderRows::kKeepWidth;
      write.names = names;
      write.bitmap = onlyAdded ? &added : &grown;
      if (!onlyAdded) base.hash = HashBitmap(had);
      write.base = base;
      bool threw = false, refused = false;
      try {
        WriteFolder(path, write);
      } catch (const FolderWriteError&) {
        threw = refused = true;
      } catch (const std::exception&) {
        threw = true;
      }
      f.undo();
      // The dialog's save of a whole folder that another program changed is the dialog's
      // own to settle: it is written whole, as before.
      if (f.refused && !onlyAdded) continue;
      EXPECT_TRUE(threw);
      EXPECT_EQ(refused, f.refused);
      EXPECT_EQ(Bytes(path), folderBefore);
      EXPECT_EQ(StampOfFile(path), stampBefore);
      EXPECT_EQ(fs::is_directory(NamesFileFor(path)) ? std::string("(a directory)")
                                                     : Bytes(NamesFileFor(path)),
                namesBefore);
      std::size_t others = 0;
      for (const auto& e : fs::directory_iterator(dir.Path()))
        if (e.path() != path && e.path() != NamesFileFor(path)) ++others;
      EXPECT_EQ(others, 0u) << "a temporary file was left";
    }
  }
}

}  // namespace
}  // namespace tesmo
