// SPDX-License-Identifier: MIT
// Every export written as it goes gives the bytes the whole-text writers gave: a table of
// small folders is written in every format and source text and compared with the files the
// earlier writers made (tests/formats/expected-exports), through a sink that takes a few
// bytes at a time, through the whole-text functions and into a file. PNG is compared with
// the picture libpng makes of all rows at once, as the earlier writer made it, since its
// bytes are zlib's and another zlib may pack them otherwise.
//
// TESMO_WRITE_EXPECTED=1 writes the expected files anew from the whole-text functions; only
// for a change of a format that is meant.

#include <gtest/gtest.h>
#ifdef TESMO_HAVE_PNG
#include <png.h>
#endif

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/PaletteFormats.h"
#include "formats/PaletteStream.h"
#include "palette/Bitmap.h"
#include "palette/ColourWord.h"
#include "palette/PaletteBuffers.h"
#include "support/PaletteDir.h"
#include "tests/formats/BuiltFormats.h"
#include "tools/ExportText.h"

namespace tesmo::formats {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::uint32_t>;

const fs::path kExpectedDir = TESMO_EXPORT_EXPECTED_DIR;

Words Ramp(std::size_t n, std::uint32_t from, std::uint32_t to) {
  Words words(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto mix = [&](int shift) {
      const double a = (from >> shift) & 0xFFu, b = (to >> shift) & 0xFFu;
      const double t = n == 1 ? 0.0 : double(i) / double(n - 1);
      return std::uint32_t(a + (b - a) * t + 0.5) << shift;
    };
    words[i] = mix(16) | mix(8) | mix(0);
  }
  return words;
}

Words Noise(std::size_t n, std::uint32_t seed) {
  Words words(n);
  for (std::size_t i = 0; i < n; ++i) {
    seed = seed * 1664525u + 1013904223u;
    // The top byte set too: folders keep a byte beside the colour that no format writes.
    words[i] = seed;
  }
  return words;
}

struct FolderCase {
  const char* id;
  std::vector<NamedPalette> palettes;
};

// Folders of what changes the bytes: one word, a length that is not a multiple of a line
// of values, names that need escaping in every format, palettes of unequal lengths (PNG
// resamples), smooth ones (JSON lists fitted stops) and noisy ones (every word), lengths
// around .lut's and .act's 256.
std::vector<FolderCase> Folders() {
  return {
      {"one-word", {{"", {0x123456}}}},
      {"hostile-names",
       {{"a\"b\\c */ </x> & 'q'\tCOLOR_MODEL linear-gradient( \x01 \xC3\x9Cn\xC3\xAF",
         Ramp(9, 0, 0xFF8000)},
        {"", {0xFFFFFF, 0}},
        {"}{ (* \"x\" *) //", {0xA0B0C}}}},
      {"unequal",
       {{"short", Ramp(5, 0x0000FF, 0xFF0000)},
        {"noise 300", Noise(300, 7)},
        {"single", {0x808080}},
        {"ramp 256", Ramp(256, 0x102030, 0xF0E0D0)}}},
      {"wide", {{"Ramp 1024", Ramp(1024, 0, 0xFFFFFF)}, {"Noise 1024", Noise(1024, 99)}}},
      {"many",
       [] {
         std::vector<NamedPalette> many;
         for (std::uint32_t p = 0; p < 40; ++p)
           many.push_back(
               {"p" + std::to_string(p), p % 2 ? Noise(17, p) : Ramp(17, p, 0xFFFFFF - p)});
         return many;
       }()},
  };
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

bool Regenerate() {
  const char* v = std::getenv("TESMO_WRITE_EXPECTED");
  return v != nullptr && std::string(v) == "1";
}

// The palettes a one-palette format takes of a folder: its first.
std::span<const NamedPalette> Taken(PaletteFormat format, const std::vector<NamedPalette>& all) {
  return HoldsSeveralPalettes(format) ? std::span(all) : std::span(all).first(1);
}

// Takes the bytes a few at a time and remembers the largest piece it was handed.
class SmallPieces : public ByteSink {
 public:
  void Write(std::string_view bytes) override {
    largest = std::max(largest, bytes.size());
    bytes_.append(bytes);
  }
  std::string bytes_;
  std::size_t largest = 0;
};

#ifdef TESMO_HAVE_PNG
// The PNG of all rows made at once, as the writer made it before it wrote a row at a time.
struct PngOut {
  std::string bytes;
};

void PngWriteBytes(png_structp png, png_bytep data, png_size_t count) {
  static_cast<PngOut*>(png_get_io_ptr(png))
      ->bytes.append(reinterpret_cast<const char*>(data), count);
}
void PngFlush(png_structp) {}

std::string WholePicturePng(std::span<const NamedPalette> palettes) {
  std::size_t width = 0;
  for (const NamedPalette& p : palettes) width = std::max(width, p.words.size());
  std::vector<unsigned char> pixels(3 * width * palettes.size());
  std::vector<png_bytep> rows(palettes.size());
  for (std::size_t y = 0; y < palettes.size(); ++y) {
    Words words(width);
    ResamplePalette(palettes[y].words, words);
    unsigned char* p = pixels.data() + 3 * width * y;
    rows[y] = p;
    for (std::size_t x = 0; x < width; ++x) {
      p[3 * x] = RedOf(words[x]);
      p[3 * x + 1] = GreenOf(words[x]);
      p[3 * x + 2] = BlueOf(words[x]);
    }
  }
  PngOut out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    ADD_FAILURE() << "libpng failed";
    return {};
  }
  png_set_write_fn(png, &out, PngWriteBytes, PngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width),
               static_cast<png_uint_32>(palettes.size()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out.bytes;
}
#endif

fs::path ExpectedFile(const FolderCase& folder, PaletteFormat format) {
  return kExpectedDir / (std::string(folder.id) + std::string(FormatExtension(format)));
}

TEST(StreamedExport, EveryFormatGivesTheBytesTheWholeTextWritersGave) {
  if (Regenerate()) {
    for (const FolderCase& folder : Folders())
      for (const PaletteFormat format : AllFormats())
        if (format != PaletteFormat::Png)
          WriteAll(ExpectedFile(folder, format),
                   WritePalettes(format, Taken(format, folder.palettes)));
    GTEST_SKIP() << "expected files written to " << kExpectedDir;
  }
  testing::PaletteDir dir;
  for (const FolderCase& folder : Folders()) {
    for (const PaletteFormat format : AllFormats()) {
      const std::span<const NamedPalette> palettes = Taken(format, folder.palettes);
      const std::string what = std::string(folder.id) + " as " + std::string(FormatName(format));
#ifdef TESMO_HAVE_PNG
      const std::string expected = format == PaletteFormat::Png
                                       ? WholePicturePng(palettes)
                                       : ReadAll(ExpectedFile(folder, format));
#else
      if (!IsBuilt(format)) continue;
      const std::string expected = ReadAll(ExpectedFile(folder, format));
#endif
      ASSERT_FALSE(expected.empty()) << what;
      EXPECT_EQ(WritePalettes(format, palettes), expected) << what;

      NamedPaletteSource source(palettes);
      SmallPieces pieces;
      WritePalettes(format, source, pieces);
      EXPECT_EQ(pieces.bytes_, expected) << what;
      // Written as it is made: never more than the writer's buffer in one piece.
      EXPECT_LE(pieces.largest, kStreamBufferBytes) << what;

      const fs::path file = dir.Path() / ("out" + std::string(FormatExtension(format)));
      NamedPaletteSource again(palettes);
      WritePaletteFile(file, format, again);
      EXPECT_EQ(ReadAll(file), expected) << what;
    }
  }
}

TEST(StreamedExport, SourceTextsGiveTheBytesOfTheWholeText) {
  const struct {
    ExportFormat format;
    const char* extension;
  } texts[] = {{ExportFormat::Text, ".text.txt"},
               {ExportFormat::Cpp, ".cpp.txt"},
               {ExportFormat::Pas, ".pas.txt"},
               {ExportFormat::Plain, ".plain.txt"}};
  for (const FolderCase& folder : Folders()) {
    // A folder's rows all have its width.
    std::size_t width = 0;
    for (const NamedPalette& p : folder.palettes) width = std::max(width, p.words.size());
    Bitmap bitmap(static_cast<int>(width), static_cast<int>(folder.palettes.size()));
    for (std::size_t r = 0; r < folder.palettes.size(); ++r)
      ResamplePalette(folder.palettes[r].words, bitmap.Row(static_cast<int>(r)));
    for (const auto& text : texts) {
      const fs::path path = kExpectedDir / (std::string(folder.id) + text.extension);
      const std::string whole = BuildExportText(text.format, "Folder \"x\"", bitmap, "2027-01-04");
      if (Regenerate()) {
        WriteAll(path, whole);
        continue;
      }
      const std::string expected = ReadAll(path);
      ASSERT_FALSE(expected.empty()) << path;
      EXPECT_EQ(whole, expected) << path;
      SmallPieces pieces;
      WriteExportText(text.format, "Folder \"x\"", bitmap, "2027-01-04",
                      [&](std::string_view piece) { pieces.Write(piece); });
      EXPECT_EQ(pieces.bytes_, expected) << path;
      EXPECT_LE(pieces.largest, kExportPieceBytes) << path;
    }
  }
}

// Stops with an exception at its third palette, as a cancelled export does.
class StopsAtThird : public NamedPaletteSource {
 public:
  using NamedPaletteSource::NamedPaletteSource;
  struct Stopped {};
  PaletteView At(std::size_t i) override {
    if (i == 2) throw Stopped{};
    return NamedPaletteSource::At(i);
  }
};

// A file export stopped halfway, by its source or by a palette it cannot write, leaves the
// file it would have replaced as it was and nothing beside it.
TEST(StreamedExport, AFileExportStoppedHalfwayLeavesNoFile) {
  testing::PaletteDir dir;
  std::vector<NamedPalette> palettes;
  for (int p = 0; p < 5; ++p) palettes.push_back({"p", Noise(20000, std::uint32_t(p))});
  for (const PaletteFormat format : AllFormats()) {
    if (!HoldsSeveralPalettes(format) || !IsBuilt(format)) continue;
    const std::string what(FormatName(format));
    const fs::path kept = dir.Path() / ("kept" + std::string(FormatExtension(format)));
    const fs::path fresh = dir.Path() / ("fresh" + std::string(FormatExtension(format)));
    WriteAll(kept, "before");
    for (const fs::path& path : {kept, fresh}) {
      StopsAtThird source(palettes);
      EXPECT_THROW(WritePaletteFile(path, format, source), StopsAtThird::Stopped) << what;
    }
    EXPECT_EQ(ReadAll(kept), "before") << what;
    EXPECT_FALSE(fs::exists(fresh)) << what;
  }
  // A palette without words is refused before anything is written, naming the file.
  std::vector<NamedPalette> bad = palettes;
  bad[3].words.clear();
  NamedPaletteSource source(bad);
  try {
    WritePaletteFile(dir.Path() / "bad.json", PaletteFormat::Json, source);
    ADD_FAILURE() << "written";
  } catch (const FormatError& e) {
    EXPECT_NE(std::string(e.what()).find("bad.json: a palette without colours"), std::string::npos)
        << e.what();
  }
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected;
  for (const PaletteFormat format : AllFormats())
    if (HoldsSeveralPalettes(format) && IsBuilt(format))
      expected.push_back("kept" + std::string(FormatExtension(format)));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
}

}  // namespace
}  // namespace tesmo::formats
