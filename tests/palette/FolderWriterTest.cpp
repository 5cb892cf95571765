// SPDX-License-Identifier: MIT
// Every change of a folder file and its names file passes WriteFolder. Each case here is a
// rule crossed with a way the program writes (as make, import, samples, convert, the dialog
// and the Python module call the writer): a write the rule forbids is refused with a reason
// naming the file, and leaves every file as it was.
#include "palette/FolderWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "palette/BmpCodec.h"
#include "palette/FileStamp.h"
#include "palette/FolderWithNames.h"
#include "palette/NamesFile.h"
#include "support/PaletteDir.h"

namespace tesmo {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// One way a caller hands its rows and names to the writer.
struct Entry {
  const char* name;
  std::function<void(const fs::path&, const Bitmap&, const Names&)> write;
  bool writesBitmap;
  bool writesNames;
  bool keepsWidth;  // adds to the folder on disk rather than replacing it
};

const Entry kEntries[] = {
    {"make and import",
     [](const fs::path& path, const Bitmap& rows, const Names& names) {
       WriteFolderWithNames(path.string(), {rows, names, true}, FolderRows::kKeepWidth);
     },
     true, true, true},
    {"import counting the palettes before it reads them",
     [](const fs::path& path, const Bitmap& rows, const Names&) {
       CheckFolderShape(path, rows.Width(), static_cast<std::uint64_t>(rows.Height()),
                        FolderRows::kKeepWidth);
     },
     true, false, true},
    {"Python write_folder",
     [](const fs::path& path, const Bitmap& rows, const Names& names) {
       WriteFolderWithNames(path.string(), {rows, names, true});
     },
     true, true, false},
    {"samples, and the dialog's save with its names",
     [](const fs::path& path, const Bitmap& rows, const Names& names) {
       FolderWrite write;
       write.rows = FolderRows::kReplaceWhole;
       write.bitmap = &rows;
       write.names = names;
       WriteFolder(path, write);
     },
     true, true, false},
    {"convert, simulate, and the dialog's save without names",
     [](const fs::path& path, const Bitmap& rows, const Names&) {
       FolderWrite write;
       write.bitmap = &rows;
       WriteFolder(path, write);
     },
     true, false, false},
    {"the dialog's save of names alone",
     [](const fs::path& path, const Bitmap&, const Names& names) {
       FolderWrite write;
       write.names = names;
       WriteFolder(path, write);
     },
     false, true, false},
};

Bitmap Rows(int width, int height) {
  Bitmap b(width, height);
  for (int r = 0; r < height; ++r)
    for (auto& w : b.Row(r)) w = 0x102030u + static_cast<std::uint32_t>(r);
  return b;
}

// Every entry of dir with its bytes, or where it leads for a link.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (e.is_symlink()) {
      files[name] = "link to " + fs::read_symlink(e.path()).string();
    } else {
      std::ifstream in(e.path(), std::ios::binary);
      files[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return files;
}

void WriteOnDisk(const fs::path& path, const Bitmap& rows) {
  const std::vector<std::uint8_t> bytes = EncodeFolderBmp(rows);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

struct Rule {
  const char* name;
  const char* target;                         // the folder file written, in the directory
  std::function<void(const fs::path&)> disk;  // what lies in the directory before
  std::function<Bitmap()> rows;
  Names names;
  std::string message;  // after the file's path
  bool width;           // a rule of the width of the rows already there
  bool ofNames;         // a rule of the names file, not of the rows
  bool ofPath;          // a rule of the path, for every entry that writes
};

// A folder F of two rows of width colours with its names, as make or import find it; at
// width 0 a folder file without rows.
std::function<void(const fs::path&)> FolderOnDisk(int width) {
  return [width](const fs::path& dir) {
    WriteOnDisk(dir / "F.bmp", Rows(width, width > 0 ? 2 : 0));
    std::ofstream(dir / "F.names", std::ios::binary) << "one\ntwo\n";
  };
}
const auto SmallFolder = FolderOnDisk(3);

const std::size_t kTooManyNameBytes = kMaxNamesFileBytes;  // plus the line end

const Rule kRules[] = {
    {"rows of another width than the folder's", "F.bmp", SmallFolder, [] { return Rows(4, 3); },
     Names{"one", "two", "new"},
     "its palettes have 3 colours, the new ones 4; the palettes of a folder all have one length; "
     "nothing is written",
     true, false, false},
    {"a folder wider than a folder's palettes may be, from another program", "W.bmp",
     [](const fs::path& dir) { WriteOnDisk(dir / "W.bmp", Rows(70000, 1)); },
     [] { return Rows(65535, 2); }, Names{"", "new"},
     "its palettes have 70000 colours, more than the 65535 a folder's palettes may have; "
     "nothing is written",
     true, false, false},
    {"palettes wider than a folder's", "F.bmp", FolderOnDisk(0), [] { return Rows(65536, 1); },
     Names{"wide"}, "palettes of 65536 colours do not fit a folder, whose palettes have 1 to 65535",
     false, false, false},
    {"more rows than a folder holds", "F.bmp", FolderOnDisk(1), [] { return Rows(1, 65537); },
     Names{"x"}, "the folder would hold 65537 palettes, more than the 65536 a folder holds;", false,
     false, false},
    {"more bytes than a folder holds", "F.bmp", FolderOnDisk(65535),
     // Never filled: the writer refuses it before it reads a word.
     [] { return Bitmap::Uninitialised(65535, 4097); }, Names{"x"},
     "the folder would hold 4097 palettes, more than the 4096 a folder holds at 65535 colours a "
     "palette",
     false, false, false},
    {"a names file larger than the readers take", "F.bmp", SmallFolder, [] { return Rows(3, 3); },
     Names{"one", "two", std::string(kTooManyNameBytes, 'n')},
     "the names take 67108873 bytes, more than the 67108864 a names file may have", false, true,
     false},
    {"a folder file named as its own names file", "F.names", SmallFolder, [] { return Rows(3, 1); },
     Names{"x"}, "a folder file cannot be its own names file", false, false, true},
    {"a folder file named in upper case as its own names file", "G.NAMES", SmallFolder,
     [] { return Rows(3, 1); }, Names{"x"}, "a folder file cannot be its own names file", false,
     false, true},
// Symbolic links need privileges on Windows.
#ifndef _WIN32
    {"a names file that is a link to the folder file", "L.bmp",
     [](const fs::path& dir) {
       WriteOnDisk(dir / "L.bmp", Rows(3, 2));
       fs::create_symlink("L.bmp", dir / "L.names");
     },
     [] { return Rows(3, 3); }, Names{"a", "b", "c"}, "a folder file cannot be its own names file",
     false, false, true},
#endif
};

TEST(FolderWriterTest, RefusesWhatNoReaderTakesBeforeWritingAnything) {
  testing::PaletteDir dir;
  int n = 0;
  for (const Rule& rule : kRules) {
    const Bitmap rows = rule.rows();
    for (const Entry& entry : kEntries) {
      const bool refuses = rule.ofPath || (rule.width     ? entry.keepsWidth
                                           : rule.ofNames ? entry.writesNames
                                                          : entry.writesBitmap);
      // A caller replacing a folder whole replaces rows of any width.
      const bool accepts = rule.width && !entry.keepsWidth && entry.writesBitmap;
      if (!refuses && !accepts) continue;
      SCOPED_TRACE(std::string(rule.name) + ", through " + entry.name);
      const fs::path here = dir.Path() / std::to_string(n++);
      fs::create_directory(here);
      rule.disk(here);
      const auto before = Snapshot(here);
      const fs::path target = here / rule.target;
      if (accepts) {
        entry.write(target, rows, rule.names);
        const std::optional<BmpShape> shape = ReadBmpShape(target);
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->width, rows.Width());
        EXPECT_EQ(shape->rows, rows.Height());
        continue;
      }
      const fs::path named = rule.ofNames ? NamesFileFor(target) : target;
      try {
        entry.write(target, rows, rule.names);
        ADD_FAILURE() << "written";
      } catch (const FolderWriteError& e) {
        const std::string what = e.what();
        EXPECT_EQ(what.rfind(named.string() + ": ", 0), 0u) << what;
        EXPECT_NE(what.find(rule.message), std::string::npos) << what;
      }
      EXPECT_EQ(Snapshot(here), before);
    }
  }
}

// What the dialog keeps to tell its own files from ones another program wrote later.
TEST(FolderWriterTest, HandsBackTheStampsOfTheFilesWritten) {
  testing::PaletteDir dir;
  const fs::path path = dir.File("F.bmp");
  const Bitmap rows = Rows(3, 2);
  const Names names{"a", ""};
  FolderWrite write;
  write.bitmap = &rows;
  write.names = names;
  const FolderWritten both = WriteFolder(path, write);
  EXPECT_EQ(both.folder, StampOfFile(path));
  EXPECT_EQ(both.names, StampOfFile(NamesFileFor(path)));

  write.bitmap = nullptr;
  const FolderWritten namesOnly = WriteFolder(path, write);
  EXPECT_FALSE(namesOnly.folder);
  EXPECT_EQ(namesOnly.names, StampOfFile(NamesFileFor(path)));
  EXPECT_EQ(ReadNamesFile(NamesFileFor(path)).text, "a\n\n");
}

}  // namespace
}  // namespace tesmo
