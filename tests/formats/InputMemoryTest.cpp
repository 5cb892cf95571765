// SPDX-License-Identifier: MIT
// How much memory the readers take for large text, measured by counting what the program
// holds on the heap: this binary replaces the global operator new and delete for that, so it
// is a test program of its own.
#include <malloc.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "formats/PaletteFormats.h"
#include "formats/PaletteStream.h"
#include "formats/PaletteWindows.h"
#include "tests/formats/BuiltFormats.h"
#include "tools/ExportText.h"

namespace {

// The bytes malloc really gave p (the C runtime on Windows calls it _msize).
std::size_t UsableSize(void* p) {
#ifdef _WIN32
  return _msize(p);
#else
  return malloc_usable_size(p);
#endif
}

std::size_t g_held = 0;
std::size_t g_peak = 0;

}  // namespace

void* operator new(std::size_t n) {
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  g_held += UsableSize(p);
  if (g_held > g_peak) g_peak = g_held;
  return p;
}

// Every operator new above takes its memory from malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  g_held -= UsableSize(p);
  std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
  operator delete(p);
}

// The forms that do not throw (std::stable_sort's buffer takes its memory so) must be counted,
// and must take their memory where the delete above gives it back: the library's own would
// hand out memory of its allocator for the free() above.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return operator new(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void operator delete(void* p, const std::nothrow_t&) noexcept {
  operator delete(p);
}

namespace tesmo::formats {
namespace {

// The most the reader held beyond what was held before it started, as a multiple of the
// input's size; a refusal counts like a result.
double PeakOverInput(PaletteFormat format, const std::string& text, int size) {
  const std::size_t before = g_held;
  g_peak = g_held;
  try {
    (void)ReadPalettes(format, text, size);
  } catch (const FormatError&) {
  }
  return static_cast<double>(g_peak - before) / static_cast<double>(text.size());
}

std::string Repeat(std::string_view head, std::string_view unit, std::string_view tail,
                   std::size_t bytes) {
  std::string text;
  text.reserve(bytes);
  text += head;
  while (text.size() + unit.size() + tail.size() <= bytes) text += unit;
  return text + std::string(tail);
}

// The shortest lines, tags and stops each format has. With the input itself already in
// memory, a reader may take at most three times its size more, so that a file near the
// 64 MiB input limit stays under four times its size in all. Lists of colours are read
// whole, so they show what every byte costs at a size that reads quickly; gradients stop
// at their limits of stops and palettes long before the end of the largest input, so they
// are read at that size.
TEST(InputMemory, ShortItemsCostLessThanThreeTimesTheInput) {
  constexpr std::size_t kBytes = std::size_t{4} << 20;
  constexpr std::size_t kLargest = kMaxInputBytes - 1024;
  const struct {
    const char* what;
    PaletteFormat format;
    std::function<std::string()> text;  // made when its case runs, one large text at a time
  } cases[] = {
      {"CSV colours", PaletteFormat::Csv, [] { return Repeat("", "#000\n", "", kBytes); }},
      {"CSV numbers", PaletteFormat::Csv, [] { return Repeat("", "0 0 0\n", "", kBytes); }},
      {"GIMP palette", PaletteFormat::Gpl,
       [] { return Repeat("GIMP Palette\n", "0 0 0\n", "", kBytes); }},
      {"CSS stops", PaletteFormat::Css,
       [] { return Repeat(".a{background:linear-gradient(", "#000,", "#000)}", kLargest); }},
      {"SVG stops", PaletteFormat::Svg,
       [] {
         return Repeat("<svg><linearGradient id=\"a\">", "<stop/>", "</linearGradient></svg>",
                       kLargest);
       }},
      {"ParaView points", PaletteFormat::Xml,
       [] {
         return Repeat("<ColorMaps><ColorMap name=\"a\">",
                       "<Point x=\"0\" r=\"0\" g=\"0\" b=\"0\"/>", "</ColorMap></ColorMaps>",
                       kLargest);
       }},
      // JSON keeps every value of the document until the presets are read: long lists of
      // numbers, members and escaped text near the largest input, and a list cut off at the
      // limit of values.
      {"ParaView JSON numbers", PaletteFormat::Json,
       [] {
         return Repeat("[{\"Name\":\"a\",\"RGBPoints\":[",
                       "0.12345678901234567890123456789012345678,", "0]}]", kLargest);
       }},
      {"ParaView JSON values past the limit", PaletteFormat::Json,
       [] { return Repeat("[{\"RGBPoints\":[", "0,", "0]}]", kLargest); }},
      {"ParaView JSON members", PaletteFormat::Json,
       [] { return Repeat("{\"RGBPoints\":[0,0,0,0]", ",\"a\":[]", "}", kLargest); }},
      {"ParaView JSON escaped name", PaletteFormat::Json,
       [] { return Repeat("[{\"Name\":\"", "\\n", "\",\"RGBPoints\":[0,0,0,0]}]", kLargest); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_LT(PeakOverInput(c.format, c.text(), 1), 3.0);
  }
}

// A file of many long palettes read a window at a time, each palette put away as it comes
// (an import's rows, made beforehand), holds about a window's palettes beside them, where
// the whole file read at once holds every palette again.
TEST(InputMemory, WindowsHoldAWindowOfPalettes) {
  constexpr int kWords = 65535;
  constexpr std::size_t kPresets = 64;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tesmo-memory-test";
  std::filesystem::create_directories(dir);
  const std::filesystem::path path = dir / "maps.json";
  {
    std::ofstream out(path);
    out << "[";
    for (std::size_t p = 0; p < kPresets; ++p)
      out << (p ? "," : "") << "{\"RGBPoints\": [0, 0, 0, 0, 1, " << double(p) / kPresets
          << ", 1, 0]}";
    out << "]";
  }
  const std::size_t all = kPresets * kWords * 4;
  std::vector<std::uint32_t> rows(kPresets * kWords);
  const auto peakOf = [&](const std::function<void()>& read) {
    const std::size_t before = g_held;
    g_peak = g_held;
    read();
    return g_peak - before;
  };
  const std::size_t whole = peakOf([&] {
    std::size_t row = 0;
    for (const NamedPalette& p : ReadNamedPaletteFile(path, kWords))
      std::copy(p.words.begin(), p.words.end(), rows.begin() + std::ptrdiff_t(kWords * row++));
  });
  const std::uint64_t window = 4 * kWords * 4;
  const std::size_t windows = peakOf([&] {
    ReadNamedPaletteWindows(
        path, kWords,
        [&](std::size_t row, NamedPalette&& p) {
          std::copy(p.words.begin(), p.words.end(), rows.begin() + std::ptrdiff_t(kWords * row));
        },
        window);
  });
  EXPECT_GT(whole, all);
  // A window, the positions of the one layout and the preset kept beside it.
  EXPECT_LT(windows, window + 4 * kWords * 4);
  std::filesystem::remove_all(dir);
}

// Exports are written as they are made: beside the palettes, which the caller holds, a
// writer holds one palette's worth and its buffer whatever the number of palettes, where a
// whole-text writer held the whole text, many times the palettes.
TEST(InputMemory, ExportsHoldOnePaletteAndABuffer) {
  constexpr std::size_t kWords = 1024;
  constexpr std::size_t kPalettes = 600;
  std::vector<NamedPalette> palettes(kPalettes);
  Bitmap folder(static_cast<int>(kWords), static_cast<int>(kPalettes));
  std::uint32_t seed = 1;
  for (std::size_t p = 0; p < kPalettes; ++p) {
    palettes[p].name = "palette " + std::to_string(p);
    palettes[p].words.resize(kWords);
    // Noise: the JSON writer lists every word of it.
    for (std::uint32_t& w : palettes[p].words) w = (seed = seed * 1664525u + 1013904223u) >> 8;
    std::copy(palettes[p].words.begin(), palettes[p].words.end(), folder.Row(int(p)).begin());
  }
  const std::size_t palettesBytes = kPalettes * kWords * 4;
  // A palette's points, a row of pixels and the buffer, several times over.
  constexpr std::size_t kMost = std::size_t{1} << 20;
  class Counting : public ByteSink {
   public:
    void Write(std::string_view bytes) override { total += bytes.size(); }
    std::size_t total = 0;
  };
  const auto peakOf = [&](const std::function<void()>& work) {
    const std::size_t before = g_held;
    g_peak = g_held;
    work();
    return g_peak - before;
  };
  for (const PaletteFormat format : AllFormats()) {
    if (!IsBuilt(format)) continue;
    SCOPED_TRACE(std::string(FormatName(format)));
    const std::span<const NamedPalette> taken =
        HoldsSeveralPalettes(format) ? std::span(palettes) : std::span(palettes).first(1);
    Counting sink;
    const std::size_t peak = peakOf([&] {
      NamedPaletteSource source(taken);
      WritePalettes(format, source, sink);
    });
    EXPECT_LT(peak, kMost) << sink.total << " bytes written";
    if (HoldsSeveralPalettes(format) && format != PaletteFormat::Png) {
      EXPECT_GT(sink.total, palettesBytes);
    }
  }
  for (const ExportFormat format :
       {ExportFormat::Text, ExportFormat::Cpp, ExportFormat::Pas, ExportFormat::Plain}) {
    std::size_t total = 0;
    const std::size_t peak = peakOf([&] {
      WriteExportText(format, "folder", folder, "today",
                      [&](std::string_view piece) { total += piece.size(); });
    });
    EXPECT_LT(peak, kMost) << int(format);
    EXPECT_GT(total, palettesBytes) << int(format);
  }
}

}  // namespace
}  // namespace tesmo::formats
