// SPDX-License-Identifier: MIT
// Each format against files written the way the programs that own them write them, with
// expected words worked out by hand, plus round trips through every writer and the errors
// bad files get.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "formats/PaletteFormats.h"
#include "formats/PaletteStream.h"
#include "formats/PaletteWindows.h"
#include "palette/BmpCodec.h"
#include "palette/FolderFile.h"
#include "palette/NamesFile.h"
#include "support/HostileNames.h"
#include "tests/formats/BuiltFormats.h"
#include "tools/StopPalette.h"

namespace tesmo::formats {
namespace {

using Words = std::vector<std::uint32_t>;

// Asking for exactly one palette is checked with EXPECT, which lets the function go on, so the
// empty case is handled below: the caller then compares against an empty Words instead of
// palettes[0] being read from an empty vector.
Words ReadOne(PaletteFormat format, std::string_view text, int size) {
  const std::vector<NamedPalette> palettes = ReadPalettes(format, text, size);
  EXPECT_EQ(palettes.size(), 1u);
  return palettes.empty() ? Words{} : palettes[0].words;
}

// Builds the string byte by byte from values 0 to 255, so zero bytes are kept. A literal handed
// over as const char* would end at its first zero.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// ---------------------------------------------------------------------------------------
// Files as the other programs write them.

struct FixtureCase {
  // Printed by SCOPED_TRACE with each failure; it is the only thing that tells the cases of one
  // format apart.
  const char* what;
  PaletteFormat format;
  // A std::string and not a C string, since the Adobe table among the cases is mostly zero bytes.
  std::string text;
  // The number of colours asked for, not the number stored in the text. The case "gpl resampled"
  // holds two colours and is read at four.
  int size;
  // Colours as 0xRRGGBB, exactly as long as size.
  Words expected;
  // The name the reader must report; empty where the file gives none.
  std::string name;
};

// Gradients are sampled at i / (size - 1), both ends included. Black to white at five samples
// gives 0, 63.75, 127.5, 191.25 and 255, which round to 0x00, 0x40, 0x80, 0xBF and 0xFF. Plain
// colour lists are not blended but indexed: sample i of size takes colour i * count / size,
// rounded down.
std::vector<FixtureCase> Fixtures() {
  // A GIMP gradient of one black-to-white segment with the given middle, blending and
  // colouring, read at three samples.
  const auto ggr = [](const char* middle, int blending, const char* left, const char* right,
                      int colouring) {
    // A segment line has 13 fields: left, middle and right position, four numbers for each end
    // colour, then blending and colouring. The arguments left and right bring only three numbers
    // each; their alpha of 1.000000 sits in the literals that follow them, so a colour string with
    // its own alpha would shift every later field.
    return std::string("GIMP Gradient\nName: Test\n1\n0.000000 ") + middle + " 1.000000 " + left +
           " 1.000000 " + right + " 1.000000 " + std::to_string(blending) + " " +
           std::to_string(colouring) + "\n";
  };
  // Three components without alpha, as ggr() expects them.
  const char* black = "0.000000 0.000000 0.000000";
  const char* white = "1.000000 1.000000 1.000000";
  const char* red = "1.000000 0.000000 0.000000";
  const char* blue = "0.000000 0.000000 1.000000";
  return {
      {"gpl as GIMP writes it",
       PaletteFormat::Gpl,
       "GIMP Palette\nName: Primaries\nColumns: 3\n#\n255   0   0\tRed\n  0 255   0\tGreen\n"
       "  0   0 255\tBlue\n",
       3,
       {0xFF0000, 0x00FF00, 0x0000FF},
       "Primaries"},
      // Resampled by the nearest lower index, every colour twice; CR LF and no names.
      {"gpl resampled",
       PaletteFormat::Gpl,
       "GIMP Palette\r\nName: Two\r\n# a comment\r\n\r\n10 20 30\r\n40 50 60\r\n",
       4,
       {0x0A141E, 0x0A141E, 0x28323C, 0x28323C},
       "Two"},
      {"ggr linear, middle in the middle",
       PaletteFormat::Ggr,
       "GIMP Gradient\nName: Gray\n1\n0.000000 0.500000 1.000000 0.000000 0.000000 0.000000 "
       "1.000000 1.000000 1.000000 1.000000 1.000000 0 0\n",
       5,
       {0x000000, 0x404040, 0x808080, 0xBFBFBF, 0xFFFFFF},
       "Gray"},
      // Middle at a quarter: half way at 0.25, 0.5 + 0.5 * (0.25 / 0.75) at 0.5.
      {"ggr linear, middle at a quarter",
       PaletteFormat::Ggr,
       ggr("0.250000", 0, black, white, 0),
       3,
       {0x000000, 0xAAAAAA, 0xFFFFFF},
       "Test"},
      // pos ^ (log 0.5 / log 0.25) = sqrt(0.5) = 0.7071 -> 180.
      {"ggr curved",
       PaletteFormat::Ggr,
       ggr("0.250000", 1, black, white, 0),
       3,
       {0x000000, 0xB4B4B4, 0xFFFFFF},
       "Test"},
      // With the middle at the right end GIMP 2.10 keeps the left colour throughout, the
      // segment's right end included.
      {"ggr curved, middle at the end",
       PaletteFormat::Ggr,
       ggr("1.000000", 1, black, white, 0),
       3,
       {0x000000, 0x000000, 0x000000},
       "Test"},
      // (sin(-pi/2 + pi/4) + 1) / 2 = 0.1464 -> 37 at a quarter.
      {"ggr sine",
       PaletteFormat::Ggr,
       ggr("0.500000", 2, black, white, 0),
       5,
       {0x000000, 0x252525, 0x808080, 0xDADADA, 0xFFFFFF},
       "Test"},
      // sqrt(1 - 0.5^2) = 0.866 -> 221; 1 - 0.866 -> 34.
      {"ggr sphere increasing",
       PaletteFormat::Ggr,
       ggr("0.500000", 3, black, white, 0),
       3,
       {0x000000, 0xDDDDDD, 0xFFFFFF},
       "Test"},
      {"ggr sphere decreasing",
       PaletteFormat::Ggr,
       ggr("0.500000", 4, black, white, 0),
       3,
       {0x000000, 0x222222, 0xFFFFFF},
       "Test"},
      // Red (hue 0) to blue (hue 2/3): counter-clockwise passes green, clockwise magenta.
      {"ggr HSV counter-clockwise",
       PaletteFormat::Ggr,
       ggr("0.500000", 0, red, blue, 1),
       3,
       {0xFF0000, 0x00FF00, 0x0000FF},
       "Test"},
      {"ggr HSV clockwise",
       PaletteFormat::Ggr,
       ggr("0.500000", 0, red, blue, 2),
       3,
       {0xFF0000, 0xFF00FF, 0x0000FF},
       "Test"},
      // A shared end belongs to the segment on its right, as in GIMP: 0.5 is that segment's
      // blue.
      {"ggr two segments",
       PaletteFormat::Ggr,
       "GIMP Gradient\nName: Two\n2\n"
       "0.000000 0.250000 0.500000 0 0 0 1 1 0 0 1 0 0\n"
       "0.500000 0.750000 1.000000 0 0 1 1 1 1 1 1 0 0 0 0\n",
       3,
       {0x000000, 0x0000FF, 0xFFFFFF},
       "Two"},
      {"cpt continuous",
       PaletteFormat::Cpt,
       "# COLOR_MODEL = RGB\n0\t0\t0\t0\t10\t255\t255\t255\nB\t0\t0\t0\nF\t255\t255\t255\n"
       "N\t128\t128\t128\n",
       5,
       {0x000000, 0x404040, 0x808080, 0xBFBFBF, 0xFFFFFF},
       ""},
      // Discrete: a shared z belongs to the segment above it.
      {"cpt discrete, slash and hex colours",
       PaletteFormat::Cpt,
       "# discrete\n0 255/0/0 1 255/0/0 ; low\n1 #0000ff 2 #0000ff U\n",
       3,
       {0xFF0000, 0x0000FF, 0x0000FF},
       ""},
      {"cpt HSV model",
       PaletteFormat::Cpt,
       "# COLOR_MODEL = HSV\n0 0-1-1 1 240-1-1\n",
       3,
       {0xFF0000, 0x00FF00, 0x0000FF},
       ""},
      {"csv floats", PaletteFormat::Csv, "0.0,0.5,1.0\n1,1,1\n", 2, {0x0080FF, 0xFFFFFF}, ""},
      {"csv integers with a header and positions",
       PaletteFormat::Csv,
       "x;r;g;b\n0;255;0;0\n0.5;0;0;255\n",
       2,
       {0xFF0000, 0x0000FF},
       ""},
      {"csv hex lines and comments",
       PaletteFormat::Csv,
       "# colours\n#102030\n#FFF\n",
       2,
       {0x102030, 0xFFFFFF},
       ""},
      {"ImageJ text table with an index column",
       PaletteFormat::Lut,
       "Index\tRed\tGreen\tBlue\n0\t1\t2\t3\n1\t4\t5\t6\n",
       2,
       {0x010203, 0x040506},
       ""},
      {"act with a colour count",
       PaletteFormat::Act,
       Bytes({1, 2, 3, 4, 5, 6}) + std::string(762, '\0') + Bytes({0, 2, 0xFF, 0xFF}),
       2,
       {0x010203, 0x040506},
       ""},
      // Stops: red at 0, blue at 50%, green at 100%; halves round up.
      {"css",
       PaletteFormat::Css,
       ".bar { background: linear-gradient(to right, red, #00f 50%, rgb(0, 255, 0)); }",
       5,
       {0xFF0000, 0x800080, 0x0000FF, 0x008080, 0x00FF00},
       ""},
      {"css to left",
       PaletteFormat::Css,
       "linear-gradient(to left, #ff0000 0%, #0000ff 100%)",
       2,
       {0x0000FF, 0xFF0000},
       ""},
      {"css in the prefixed form, from the right",
       PaletteFormat::Css,
       "/* old */ background: -webkit-linear-gradient(right, #ff0000, #0000ff);",
       2,
       {0x0000FF, 0xFF0000},
       "old"},
      {"svg with style stops",
       PaletteFormat::Svg,
       "<svg height=\"150\" width=\"400\">\n  <defs>\n"
       "    <linearGradient id=\"grad1\" x1=\"0%\" y1=\"0%\" x2=\"100%\" y2=\"0%\">\n"
       "      <stop offset=\"0%\" style=\"stop-color:rgb(255,255,0);stop-opacity:1\" />\n"
       "      <stop offset=\"100%\" style=\"stop-color:rgb(255,0,0);stop-opacity:1\" />\n"
       "    </linearGradient>\n  </defs>\n"
       "  <ellipse cx=\"200\" cy=\"70\" rx=\"85\" ry=\"55\" fill=\"url(#grad1)\" />\n</svg>\n",
       3,
       {0xFFFF00, 0xFF8000, 0xFF0000},
       "grad1"},
      {"ParaView XML, RGB",
       PaletteFormat::Xml,
       "<ColorMaps>\n<ColorMap name=\"Two &amp; more\" space=\"RGB\">\n"
       "  <Point x=\"-1\" o=\"0\" r=\"0\" g=\"0\" b=\"0\"/>\n"
       "  <Point x=\"1\" o=\"1\" r=\"1\" g=\"0.5\" b=\"0\"/>\n"
       "  <NaN r=\"1\" g=\"1\" b=\"0\"/>\n</ColorMap>\n</ColorMaps>\n",
       3,
       {0x000000, 0x804000, 0xFF8000},
       "Two & more"},
  };
}

// Runs every fixture through the reader with the format given, then asks detection for the format
// from the content alone. An ImageJ text table looks like any other table of numbers, so without a
// file name it counts as CSV; that is the one exception below.
TEST(FormatsTest, FilesAsTheirProgramsWriteThem) {
  for (const FixtureCase& c : Fixtures()) {
    SCOPED_TRACE(c.what);
    const std::vector<NamedPalette> palettes = ReadPalettes(c.format, c.text, c.size);
    // ASSERT leaves the whole test, not just this pass, because palettes[0] is read next. The
    // cases after a wrong count are then not run.
    ASSERT_EQ(palettes.size(), 1u);
    EXPECT_EQ(palettes[0].words, c.expected);
    EXPECT_EQ(palettes[0].name, c.name);
    // Detection by content alone finds the same format.
    EXPECT_EQ(DetectFormat(c.text), c.format == PaletteFormat::Lut ? PaletteFormat::Csv : c.format);
  }
}

// ParaView's JSON presets: the colour space decides the path between points.
TEST(FormatsTest, ParaViewPresetsInterpolateInTheirColourSpace) {
  // Five presets that differ in how they give colours. RGBPoints are groups of four, a position
  // and then red, green and blue from 0 to 1; IndexedColors are groups of three without a
  // position. "Points" holds opacities only.
  const std::string json = R"([
  {
    "ColorSpace" : "Diverging",
    "Name" : "Cool to Warm",
    "NanColor" : [ 1, 1, 0 ],
    "RGBPoints" : [ 0, 0.23137254902, 0.298039215686, 0.752941176471,
                    1, 0.705882352941, 0.0156862745098, 0.149019607843 ]
  },
  {
    "Name" : "gray Lab",
    "ColorSpace" : "Lab",
    "RGBPoints" : [ 0, 0, 0, 0, 1, 1, 1, 1 ]
  },
  {
    "Name" : "red to blue HSV",
    "ColorSpace" : "HSV",
    "RGBPoints" : [ 0, 1, 0, 0, 1, 0, 0, 1 ]
  },
  {
    "Name" : "opacity only",
    "Points" : [ 0, 0, 0.5, 0, 1, 1, 0.5, 0 ]
  },
  {
    "Name" : "categories",
    "IndexedColors" : [ 1, 0, 0, 0, 0, 1 ]
  }
])";
  // Three samples are the two ends and the middle, and the middle is where the colour spaces part.
  // Blended as RGB, black to white would give 0x808080 instead of 0x777777, and red to blue
  // 0x800080 instead of green.
  const std::vector<NamedPalette> palettes = ReadPalettes(PaletteFormat::Json, json, 3);
  // The checks below index up to palettes[3], so a wrong count has to stop the test here. The
  // presets keep their order, and the skipped one leaves no gap: "categories" is fifth in the text
  // and fourth in the result.
  ASSERT_EQ(palettes.size(), 4u);  // the opacity-only preset has no colours
  // Moreland's cool-to-warm map: the ends as given, a grey of L* 88 between them.
  EXPECT_EQ(palettes[0].name, "Cool to Warm");
  // The ends are the file's fractions times 255: 0.23137254902 gives 59 or 0x3B, 0.298039215686
  // gives 76 or 0x4C, and 0.752941176471 gives 192 or 0xC0.
  EXPECT_EQ(palettes[0].words, (Words{0x3B4CC0, 0xDDDDDD, 0xB40426}));
  // L* 50 is sRGB 119.
  EXPECT_EQ(palettes[1].words, (Words{0x000000, 0x777777, 0xFFFFFF}));
  // The hue as a plain number, as ParaView takes it: from 0 to 2/3 through green.
  EXPECT_EQ(palettes[2].words, (Words{0xFF0000, 0x00FF00, 0x0000FF}));
  EXPECT_EQ(palettes[3].name, "categories");
  // Categories are never blended. Two colours read at three samples take the indexes 0, 2/3 and
  // 4/3 rounded down, so red, red and blue.
  EXPECT_EQ(palettes[3].words, (Words{0xFF0000, 0xFF0000, 0x0000FF}));

  // Between the ends the diverging path stays saturated: at a quarter, a light blue as in
  // Moreland's published table (141, 176, 254).
  const Words quarter = ReadPalettes(PaletteFormat::Json, json, 5)[0].words;
  // Takes int on purpose: the unsigned channel values are converted first, so a difference of -1
  // stays -1. Subtracted as unsigned it would wrap to a huge number. One step is allowed for
  // rounding.
  const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
  // Sample 1 of five lies at 1 / 4. The red part needs no mask, as a word has nothing above its 24
  // colour bits; a stray bit there would fail the check.
  EXPECT_TRUE(near(quarter[1] >> 16, 141) && near((quarter[1] >> 8) & 0xFF, 176) &&
              near(quarter[1] & 0xFF, 254))
      << std::hex << quarter[1];
}

// Presets over one range share its sample positions, and a preset like the one before it
// its words: neither may leak into a preset with another range, length, space or colour.
// Each preset is read alone on a thread of its own, which starts with nothing kept.
TEST(FormatsTest, PresetsReadTogetherAsEachAlone) {
  const auto preset = [](const char* space, const char* points) {
    return std::string("{\"ColorSpace\": \"") + space + "\", \"RGBPoints\": [" + points + "]}";
  };
  const std::vector<std::string> presets = {
      preset("RGB", "-1, 0, 0, 0, 0.2, 1, 0, 0, 1, 1, 1, 1"),
      preset("RGB", "-1, 0, 0, 0, 0.2, 1, 0, 0, 1, 1, 1, 1"),
      preset("Lab", "-1, 0, 0, 0, 0.2, 1, 0, 0, 1, 1, 1, 1"),
      preset("Step", "-1, 0, 0, 0, 0.2, 1, 0, 0, 1, 1, 1, 1"),
      preset("Step", "0, 0, 0, 0, 0.2, 1, 0, 0, 1, 1, 1, 1"),
      preset("Step", "0, 0, 0, 0, 0.2, 1, 0, 0, 0.3, 1, 1, 1"),
      preset("Step", "2, 0, 0, 0, 2.2, 1, 0, 0, 5, 1, 1, 1"),
      preset("Step", "0.1, 0, 0, 0, 0.2, 1, 0, 0, 1e300, 1, 1, 1"),
      preset("Step", "-1, 0, 0, 0, 0.2, 1, 0, 0, 1, 1, 1, 1"),
      preset("RGB", "-1, 0, 0, 0, 0.2, 1, 0, 0, 1, 1, 1, 0.999"),
  };
  std::string all = "[";
  for (const std::string& p : presets) all += (all.size() > 1 ? "," : "") + p;
  all += "]";
  for (int size : {1001, 7, 1001}) {
    const std::vector<NamedPalette> together = ReadPalettes(PaletteFormat::Json, all, size);
    ASSERT_EQ(together.size(), presets.size());
    for (std::size_t i = 0; i < presets.size(); ++i) {
      Words alone;
      std::thread([&] {
        alone = ReadOne(PaletteFormat::Json, "[" + presets[i] + "]", size);
      }).join();
      EXPECT_EQ(together[i].words, alone) << presets[i] << " at " << size;
    }
  }
}

// Takes the binary .lut form through its variants: bare planes, planes after a header, tables
// whose bytes all look like text, and a header with a smaller colour count. The same header string
// is reused and changed at the end, so the order of the steps matters.
TEST(FormatsTest, ImageJBinaryTables) {
  // 256 reds, then greens, then blues.
  std::string raw(768, '\0');
  // Each plane has its own slope, so swapped planes or a table read as triples cannot pass. Entry
  // 10 is red 10, green 245 and blue 5, that is 0x0AF505.
  for (int i = 0; i < 256; ++i) {
    raw[i] = static_cast<char>(i);
    raw[256 + i] = static_cast<char>(255 - i);
    raw[512 + i] = static_cast<char>(i / 2);
  }
  // Read at 256, the length of the table, so no resampling hides a misplaced entry.
  const Words words = ReadOne(PaletteFormat::Lut, raw, 256);
  for (std::uint32_t i = 0; i < 256; ++i) {
    // ASSERT stops at the first wrong entry and prints its index, instead of reporting up to 256
    // failures for one misread plane.
    ASSERT_EQ(words[i], (i << 16) | ((255 - i) << 8) | (i / 2)) << i;
  }
  // The same after the 32-byte header of the older form.
  std::string header = "ICOL" + Bytes({0, 1, 1, 0, 0, 0, 0, 255}) + std::string(20, '\0');
  // The header is 4 + 8 + 20 = 32 bytes. Its bytes 6 and 7 are the colour count with the high byte
  // first, so 1, 0 means 256.
  EXPECT_EQ(ReadOne(PaletteFormat::Lut, header + raw, 256), words);
  EXPECT_EQ(DetectFormat(header + raw), PaletteFormat::Lut);
  // Light colours only: all 768 bytes printable, yet not text.
  const std::vector<NamedPalette> light = {{"", Words(256, 0x414243)}};
  // 0x41, 0x42 and 0x43 are the letters A, B and C, so the file is 256 of each in a row. A reader
  // that took every printable file for a text table would refuse it.
  EXPECT_EQ(ReadOne(PaletteFormat::Lut, WritePalettes(PaletteFormat::Lut, light), 256),
            light[0].words);
  // Found without a file name too, like a light Adobe table.
  EXPECT_EQ(ReadPalettes(WritePalettes(PaletteFormat::Lut, light), 256)[0].words, light[0].words);
  const std::vector<NamedPalette> lightTriples = {{"", Words(256, 0x616263)}};
  // The writer adds four bytes after the 768 of the colours. Cutting them off leaves "abc" 256
  // times, with neither a trailer nor an unprintable byte to tell the format by.
  const std::string act = WritePalettes(PaletteFormat::Act, lightTriples).substr(0, 768);
  // The overload without a format has to detect it first, so this checks detection and reading
  // together.
  EXPECT_EQ(ReadPalettes(act, 256)[0].words, lightTriples[0].words);
  // A header with two colours: two reds, two greens, two blues.
  header[6] = 0;
  // With the high byte 0 and the low byte 2 the count is 2, and each plane shrinks to two bytes:
  // reds 1, 2, greens 3, 4, blues 5, 6. The first colour takes the first byte of each plane,
  // 0x010305.
  header[7] = 2;
  EXPECT_EQ(ReadOne(PaletteFormat::Lut, header + Bytes({1, 2, 3, 4, 5, 6}), 2),
            (Words{0x010305, 0x020406}));
}

TEST(FormatsTest, DetectionLooksAtTheContent) {
  // A smooth ramp stored as planes reads smoothly only as an ImageJ table, and stored as
  // triples only as an Adobe table; the extension settles it when given.
  std::string planes(768, '\0'), triples(768, '\0');
  // Both tables hold the same colours, (i, 255 - i, i), in a different order. Within a plane
  // neighbouring bytes differ by one; among triples it is the bytes three apart that do, while
  // neighbours jump, as in 0, 255, 0 for the first colour.
  for (int i = 0; i < 256; ++i) {
    for (int c = 0; c < 3; ++c) {
      planes[256 * c + i] = static_cast<char>(c == 1 ? 255 - i : i);
      triples[3 * i + c] = static_cast<char>(c == 1 ? 255 - i : i);
    }
  }
  const struct {
    std::string bytes;
    // Empty stands for no name at all. The extension counts in any letter case, and it decides
    // only where the content leaves a choice: a GIMP palette called x.txt is still a GIMP palette,
    // and 772 bytes called x.lut are still an Adobe table.
    std::string fileName;
    // nullopt is the answer for content that fits no format, the empty file included.
    std::optional<PaletteFormat> expected;
  } cases[] = {
      {planes, "", PaletteFormat::Lut},
      {triples, "", PaletteFormat::Act},
      {triples, "x.LUT", PaletteFormat::Lut},
      {planes, "x.act", PaletteFormat::Act},
      {triples + Bytes({1, 0, 255, 255}), "x.lut", PaletteFormat::Act},
      // Light colours only: every byte printable.
      {std::string(768, 'z'), "light.act", PaletteFormat::Act},
      {"\x89PNG\r\n\x1a\nrest", "", PaletteFormat::Png},
      {"  GIMP Palette\n", "x.txt", PaletteFormat::Gpl},
      {"\xEF\xBB\xBF[{\"Name\":1}]", "", PaletteFormat::Json},
      {"<?xml version=\"1.0\"?>\n<ColorMaps><ColorMap/></ColorMaps>", "", PaletteFormat::Xml},
      {"<svg><linearGradient/></svg>", "", PaletteFormat::Svg},
      {"<html></html>", "", std::nullopt},
      {"0 0 0 0 1 0 0 0", "", PaletteFormat::Cpt},
      {"0 0 0 0\n1 255 255 255\n", "", PaletteFormat::Csv},
      {"0 0 0 0\n1 255 255 255\n", "x.cpt", PaletteFormat::Cpt},
      {"0 0 0\n", "x.lut", PaletteFormat::Lut},
      {std::string("\0\1\2", 3), "", std::nullopt},
      {"", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 20) + " " + c.fileName);
    // Rows of four numbers can be CSV with positions or a CPT written one point per line, so the
    // cases expect CSV unless the name ends in .cpt. Eight numbers in one row are a CPT segment
    // without any name.
    EXPECT_EQ(DetectFormat(c.bytes, c.fileName), c.expected);
  }
}

// ---------------------------------------------------------------------------------------
// Round trips: every writer's output reads back as the same words at the same length.

TEST(FormatsTest, EveryFormatReadsBackWhatItWrote) {
  const Words words = {0x000000, 0xFFFFFF, 0x123456, 0xFEDCBA, 0x00FF01, 0x7F8081, 0x010101};
  const std::vector<NamedPalette> several = {
      {"First palette", words},
      {"Zweite \xC3\xA4 <&> \"quoted\" */", {words.rbegin(), words.rend()}},
      {"", {0x808080, 0x808080, 0x000001, 0x020000, 0x00FF00, 0xFFFFFF, 0x00000F}},
  };
  for (PaletteFormat format : AllFormats()) {
    if (!IsBuilt(format)) continue;
    SCOPED_TRACE(std::string(FormatName(format)));
    const bool keepsNames = format == PaletteFormat::Gpl || format == PaletteFormat::Ggr ||
                            format == PaletteFormat::Json || format == PaletteFormat::Xml ||
                            format == PaletteFormat::Css || format == PaletteFormat::Svg;
    // .lut always holds 256 colours.
    const int size = format == PaletteFormat::Lut ? 256 : static_cast<int>(words.size());
    std::vector<NamedPalette> input =
        HoldsSeveralPalettes(format) ? several : std::vector<NamedPalette>{several[0]};
    if (format == PaletteFormat::Lut) {
      input[0].words.resize(256);
      for (std::size_t i = 0; i < 256; ++i)
        input[0].words[i] = static_cast<std::uint32_t>(i * 0x010203u) & 0xFFFFFFu;
    }
    const std::string bytes = WritePalettes(format, input);
    EXPECT_EQ(DetectFormat(bytes, std::string("x") + std::string(FormatExtension(format))), format);
    EXPECT_EQ(DetectFormat(bytes), format);
    const std::vector<NamedPalette> back = ReadPalettes(format, bytes, size);
    ASSERT_EQ(back.size(), input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
      EXPECT_EQ(back[i].words, input[i].words) << "palette " << i;
      if (keepsNames) {
        std::string expected =
            input[i].name.empty() && (format == PaletteFormat::Gpl || format == PaletteFormat::Ggr)
                ? "Untitled"
                : input[i].name;
        // A CSS comment cannot hold its own end.
        if (format == PaletteFormat::Css && expected.ends_with("*/"))
          expected.insert(expected.size() - 1, " ");
        EXPECT_EQ(back[i].name, expected) << "palette " << i;
      }
    }
    // A one-colour palette survives too.
    const std::vector<NamedPalette> one = {{"one", {0xABCDEF}}};
    if (format != PaletteFormat::Lut) {
      EXPECT_EQ(ReadPalettes(format, WritePalettes(format, one), 1)[0].words, one[0].words);
    }
  }
}

TEST(FormatsTest, WritersRefuseWhatTheirFormatCannotHold) {
  const std::vector<NamedPalette> two = {{"a", {1}}, {"b", {2}}};
  // A format for one palette refuses a second instead of dropping it. A format for several still
  // refuses an empty list, and a palette without colours is refused as well.
  EXPECT_THROW(WritePalettes(PaletteFormat::Gpl, two), FormatError);
  EXPECT_THROW(WritePalettes(PaletteFormat::Json, {}), FormatError);
  const std::vector<NamedPalette> empty = {{"a", {}}};
  EXPECT_THROW(WritePalettes(PaletteFormat::Png, empty), FormatError);
  // Longer palettes become the 256 colours of an Adobe table.
  const std::vector<NamedPalette> long1 = {{"", Words(1000, 0x112233)}};
  // 256 * 3 bytes of colour and the four-byte trailer make 772, however long the palette was.
  EXPECT_EQ(WritePalettes(PaletteFormat::Act, long1).size(), 772u);
}

// A map made from a few stops goes to ParaView as its stops when they rebuild every word
// within a level a channel; any other palette as every word, evenly spaced.
TEST(FormatsTest, ParaViewJsonWritesTheStopsAMapIsMadeOf) {
  PaletteRecipe made;
  made.stops = {{0, 0x0000FF}, {0.4, 0xFFFFFF}, {1, 0xFF0000}};
  const Words fromStops = MakePalette(made, 1024);
  const Words noisy = {0x000000, 0xFFFFFF, 0x123456, 0xFEDCBA, 0x00FF01, 0x7F8081, 0x010101};
  const struct {
    const char* what;
    Words words;
    std::size_t points;
  } cases[] = {{"made from three stops", fromStops, 3}, {"no few stops make it", noisy, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<NamedPalette> palette = {{"p", c.words}};
    const std::string json = WritePalettes(PaletteFormat::Json, palette);
    std::size_t points = 0;
    for (std::size_t at = json.find("\n      "); at != std::string::npos;
         at = json.find("\n      ", at + 1))
      ++points;
    EXPECT_EQ(points, c.points) << json;
    EXPECT_NE(json.find("\n      0, "), std::string::npos) << json;
    EXPECT_NE(json.find("\n      1, "), std::string::npos) << json;
    const std::vector<NamedPalette> back =
        ReadPalettes(PaletteFormat::Json, json, int(c.words.size()));
    ASSERT_EQ(back.size(), 1u);
    ASSERT_EQ(back[0].words.size(), c.words.size());
    for (std::size_t i = 0; i < c.words.size(); ++i) {
      for (const int shift : {0, 8, 16}) {
        const int a = int((back[0].words[i] >> shift) & 0xFF),
                  b = int((c.words[i] >> shift) & 0xFF);
        ASSERT_LE(std::abs(a - b), 1) << "word " << i;
      }
    }
  }
}

// GIMP shows a palette in as many columns as its header says, and keeps at most 64.
TEST(FormatsTest, GimpPaletteColumnsAreItsColoursUpTo64) {
  const struct {
    std::size_t colours;
    const char* header;
  } cases[] = {
      {1, "Columns: 1\n"}, {5, "Columns: 5\n"}, {64, "Columns: 64\n"}, {1024, "Columns: 64\n"}};
  for (const auto& c : cases) {
    const std::vector<NamedPalette> palette = {{"p", Words(c.colours, 0x102030)}};
    const std::string text = WritePalettes(PaletteFormat::Gpl, palette);
    EXPECT_EQ(text.substr(0, text.find('#')), std::string("GIMP Palette\nName: p\n") + c.header)
        << c.colours;
  }
}

// ---------------------------------------------------------------------------------------
// Errors name the line for text and the reason for everything.

TEST(FormatsTest, BadInputIsRefusedWithItsLineAndReason) {
  const struct {
    PaletteFormat format;
    std::string text;
    std::string message;
  } cases[] = {
      {PaletteFormat::Gpl, "GIMP Palette\nName: x\n1 2 x\n", "line 3: expected 3 whole numbers"},
      {PaletteFormat::Gpl, "GIMP Palette\n1 2 300\n", "line 2: colour value 300"},
      {PaletteFormat::Gpl, "GIMP Palette\n1 2 1e44\n", "line 2: colour value 1e+44 is not in"},
      {PaletteFormat::Ggr, "GIMP Gradient\n1\n0 0.5 1 0 0 0 1 1 1 1 1 1e44 0\n",
       "line 3: unknown blending function 1e+44"},
      {PaletteFormat::Gpl, "Palette\n", "line 1: not a GIMP palette"},
      {PaletteFormat::Gpl, "GIMP Palette\nName: empty\n", "no colours"},
      {PaletteFormat::Ggr, "GIMP Gradient\nName: x\n1\n0 0.5 1 0 0 0 1 1 1 1 1 9 0\n",
       "line 4: unknown blending function 9"},
      {PaletteFormat::Ggr, "GIMP Gradient\n2\n0 0.5 1 0 0 0 1 1 1 1 1 0 0\n",
       "1 of its 2 segments"},
      {PaletteFormat::Ggr, "GIMP Gradient\n1\n0 0.5 1 0 0 0 1 1 1 1 1\n",
       "line 3: a segment has 13"},
      {PaletteFormat::Cpt, "# x\n0 0 0 0 1 255 255\n", "line 2: expected z0 colour z1 colour"},
      {PaletteFormat::Cpt, "0 0 0 0 1 0 0 0\n1 red 0.5 blue\n", "line 2: z1 is below z0"},
      {PaletteFormat::Cpt, "0 0 0 0 1 0 0 999\n", "line 1: '0 0 999' is not a colour"},
      {PaletteFormat::Csv, "1,2,3\n4,5\n", "line 2: expected 3 or 4 columns"},
      {PaletteFormat::Csv, "r,g,b\n1,2,3\n4,x,6\n", "line 3: expected numbers"},
      {PaletteFormat::Csv, "1 2 256\n", "line 1: colour value 256 is not in 0..255"},
      {PaletteFormat::Json, "[\n  {\"Name\": \"a\"\n   \"RGBPoints\": []}\n]",
       "line 3: expected ','"},
      {PaletteFormat::Json, "[{\"RGBPoints\": [0, 1, 1]}]",
       "line 1: RGBPoints needs groups of four"},
      {PaletteFormat::Json, "[1, 2]", "line 1: a preset must be a JSON object"},
      {PaletteFormat::Json, "[\n\x01]", "line 2: unexpected byte 0x01"},
      {PaletteFormat::Json, std::string(100, '[') + std::string(100, ']'), "nested deeper"},
      {PaletteFormat::Json, "[{\"Name\": \"x\"}]", "no preset with RGBPoints"},
      {PaletteFormat::Xml, "<ColorMap name=\"a\">\n<Point x=\"0\" r=\"1\" g=\"1\"/>\n</ColorMap>",
       "line 2: <Point> needs the attribute b"},
      {PaletteFormat::Xml, "<ColorMap name=\"a\n\n", "line 1: the value of name is not closed"},
      {PaletteFormat::Css, "a {}\nb { background: linear-gradient(to right, #12, blue); }",
       "line 2: '#12' is not a colour"},
      {PaletteFormat::Svg, "<svg>\n<linearGradient>\n<stop offset=\"x\"/>\n</linearGradient>",
       "line 3: offset \"x\" is not a number"},
      {PaletteFormat::Act, std::string(100, 'x'), "768 or 772 bytes"},
      {PaletteFormat::Lut, "ICOL" + Bytes({0, 1, 2, 0}) + std::string(24, '\0'),
       "gives 512 colours"},
      {PaletteFormat::Lut, "ICOL" + Bytes({0, 1, 0, 4}) + std::string(24, '\0') + "abc",
       "has 35 bytes, its header asks for 44"},
      {PaletteFormat::Png, "\x89PNG\r\n\x1a\n" + std::string(30, 'x'), "PNG: "},
  };
  for (const auto& c : cases) {
    if (!IsBuilt(c.format)) continue;
    SCOPED_TRACE(c.message);
    try {
      ReadPalettes(c.format, c.text, 4);
      ADD_FAILURE() << "accepted";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// A colour table cut short or padded is still the table its name says, and the refusal says
// which lengths that table has.
TEST(FormatsTest, TablesOfTheWrongLengthSayWhichLengthsAreValid) {
  std::string binary(700, '\0');
  // Steps of 7 that wrap at 256 (entry 37 is 259, stored as 3) give zeros and unprintable bytes,
  // so the content cannot pass for text.
  for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 7);
  const struct {
    std::string bytes;
    const char* name;
    std::string message;
  } cases[] = {
      {binary, "cut.act", "an Adobe colour table has 768 or 772 bytes, this one 700"},
      {std::string(500, 'z'), "light.act", "768 or 772 bytes, this one 500"},
      {binary + binary, "long.act", "768 or 772 bytes, this one 1400"},
      {binary, "cut.lut", "an ImageJ colour table has 768 bytes, or a 32-byte header"},
      {(binary + binary).substr(0, 767), "cut.lut", "this one has 767 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // No format is passed, so the extension alone has to choose the table even though the length
      // fits none. Without that, the error could not name the valid lengths. The 500 letters z are
      // plain text by content and still count as an Adobe table by name.
      ReadPalettes(c.bytes, 4, c.name);
      ADD_FAILURE() << "accepted";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(FormatsTest, FileErrorsNameTheFile) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tesmo-formats-test";
  // Does nothing when the directory is already there, so one left behind by an aborted run is no
  // obstacle.
  std::filesystem::create_directories(dir);
  const std::filesystem::path bad = dir / "bad.gpl";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before ReadPaletteFile opens it.
  std::ofstream(bad) << "GIMP Palette\n1 2\n";
  // A file with bad content, a file that does not exist, and a path that exists but is a
  // directory. All three must end in a FormatError.
  const struct {
    std::filesystem::path path;
    std::string message;
  } cases[] = {
      {bad, bad.string() + ": line 2: expected 3 whole numbers"},
      {dir / "missing.ggr", (dir / "missing.ggr").string() + ": No such file"},
      {dir, dir.string() + ": not a regular file"},
  };
  for (const auto& c : cases) {
    try {
      ReadPaletteFile(c.path, 8);
      ADD_FAILURE() << c.path << " accepted";
    } catch (const FormatError& e) {
      // rfind with position 0 can match only at the start, so this asks whether the message begins
      // with the path. A path further back in the text would not do.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
  // Comes after the loop because the directory itself is one of the cases.
  std::filesystem::remove_all(dir);
}

TEST(FormatsTest, PngRowsArePalettes) {
#ifndef TESMO_HAVE_PNG
  GTEST_SKIP() << "built without libpng";
#endif
  const std::vector<NamedPalette> rows = {{"", {0x010203, 0x040506, 0x070809}},
                                          {"", {0xFF0000, 0x00FF00, 0x0000FF}}};
  const std::string png = WritePalettes(PaletteFormat::Png, rows);
  // Read at twice the width, every pixel twice.
  const std::vector<NamedPalette> back = ReadPalettes(PaletteFormat::Png, png, 6);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].words, (Words{0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00, 0x0000FF, 0x0000FF}));
  // Cut short, the picture is refused.
  EXPECT_THROW(ReadPalettes(PaletteFormat::Png, png.substr(0, png.size() - 20), 3), FormatError);
}

// The checksum PNG keeps at the end of each chunk, worked out bit by bit: start with all ones,
// take the low bit first, and invert at the end. The forged file below needs correct sums, or it
// could be refused for a bad checksum before its size is looked at.
std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char c : bytes) {
    // The cast comes first because char may be signed. A byte from 0x80 up would otherwise be
    // extended with ones and change the upper 24 bits of the sum.
    crc ^= static_cast<std::uint8_t>(c);
    // 0u - (crc & 1u) is all ones when the low bit is set and zero when not, so the constant is
    // mixed in only for a set bit, without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// PNG stores its numbers with the high byte first. 16000 is 0x3E80 and becomes the bytes 0, 0,
// 0x3E, 0x80.
std::string BigEndian(std::uint32_t v) {
  return Bytes({static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 0xFF),
                static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)});
}

// A build without libpng (the Windows one) refuses PNG strips, read or written, with a
// message that says why, and leaves no file behind.
TEST(FormatsTest, PngWithoutLibpngIsRefusedSayingSo) {
#ifdef TESMO_HAVE_PNG
  GTEST_SKIP() << "built with libpng";
#else
  const std::vector<NamedPalette> rows = {{"", {0x010203, 0x040506, 0x070809}}};
  // A file's error starts with its path.
  const auto expectRefusal = [](const std::function<void()>& run, const std::string& message) {
    try {
      run();
      ADD_FAILURE() << "accepted";
    } catch (const FormatError& e) {
      const std::string what = e.what();
      EXPECT_TRUE(what == message || what.ends_with(": " + message)) << what;
    }
  };
  expectRefusal([&] { WritePalettes(PaletteFormat::Png, rows); },
                "PNG export is not available in this build");
  const auto dir =
      std::filesystem::temp_directory_path() / ("tesmo-no-png-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  NamedPaletteSource source(rows);
  expectRefusal([&] { WritePaletteFile(dir / "out.png", PaletteFormat::Png, source); },
                "PNG export is not available in this build");
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  std::filesystem::remove_all(dir);
  expectRefusal(
      [&] { ReadPalettes(PaletteFormat::Png, "\x89PNG\r\n\x1a\n" + std::string(30, 'x'), 3); },
      "PNG import is not available in this build");
#endif
}

TEST(FormatsTest, APngClaimingMorePixelsThanItsDataHoldsIsRefused) {
#ifndef TESMO_HAVE_PNG
  GTEST_SKIP() << "built without libpng";
#endif
  // 16000 x 16000 grey pixels (under the 1 GiB limit) announced in a file of a few dozen bytes.
  const std::string ihdr = "IHDR" + BigEndian(16000) + BigEndian(16000) + Bytes({8, 0, 0, 0, 0});
  const std::string idat = "IDATxx";
  const std::string png = "\x89PNG\r\n\x1a\n" + BigEndian(13) + ihdr + BigEndian(Crc32(ihdr)) +
                          BigEndian(2) + idat + BigEndian(Crc32(idat));
  try {
    ReadPalettes(PaletteFormat::Png, png, 4);
    ADD_FAILURE() << "accepted";
  } catch (const FormatError& e) {
    EXPECT_NE(std::string(e.what()).find("larger than its data can hold"), std::string::npos)
        << e.what();
  }
}

// A file read a window at a time gives what it gives read whole, in order and named the
// same; a file that changes between two windows is refused.
TEST(FormatsTest, WindowsOfAFileAreTheWholeFile) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tesmo-windows-test";
  std::filesystem::create_directories(dir);
  const std::filesystem::path path = dir / "maps.json";
  const auto write = [&](int presets) {
    std::ofstream out(path);
    out << "[";
    for (int p = 0; p < presets; ++p) {
      out << (p ? "," : "") << "{" << (p % 3 ? "\"Name\": \"m" + std::to_string(p) + "\", " : "")
          << "\"RGBPoints\": [0, 0, 0, 0, 1, " << p / 10.0 << ", 1, 0]}";
    }
    out << "]";
  };
  write(10);
  const std::vector<NamedPalette> whole = ReadNamedPaletteFile(path, 8);
  ASSERT_EQ(whole.size(), 10u);
  EXPECT_EQ(whole[0].name, "maps 1");
  for (std::uint64_t windowBytes :
       {std::uint64_t{1}, std::uint64_t{3 * 8 * 4}, std::uint64_t{1} << 20}) {
    std::vector<NamedPalette> windows;
    ReadNamedPaletteWindows(
        path, 8,
        [&](std::size_t index, NamedPalette&& p) {
          EXPECT_EQ(index, windows.size());
          windows.push_back(std::move(p));
        },
        windowBytes);
    EXPECT_EQ(windows, whole) << windowBytes;
  }
  try {
    ReadNamedPaletteWindows(
        path, 8,
        [&](std::size_t index, NamedPalette&&) {
          if (index == 2) write(9);
        },
        3 * 8 * 4);
    ADD_FAILURE() << "a changed file read on";
  } catch (const FormatError& e) {
    EXPECT_EQ(std::string(e.what()), path.string() + ": the file changed while it was read");
  }
  std::filesystem::remove_all(dir);
}

// A folder file reads as its rows, named from the names file beside it, whole or a window
// at a time; its content decides, whatever its name says.
TEST(FormatsTest, FolderFilesAreTheirRowsWithTheirNames) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tesmo-folder-read";
  std::filesystem::create_directories(dir);
  const std::filesystem::path path = dir / "Mine.bmp";
  Bitmap folder(3, 3);
  const std::uint32_t words[] = {1, 2, 3, 0xABCDEF, 0x1000, 0xFF, 7, 8, 9};
  std::copy(std::begin(words), std::end(words), folder.Data());
  WriteFolderFile(path, folder);
  std::ofstream(dir / "Mine.names", std::ios::binary) << "first\n\nthird\n";
  const std::vector<NamedPalette> expected = {
      {"first", {1, 1, 2, 2, 3, 3}},
      {"Mine 2", {0xABCDEF, 0xABCDEF, 0x1000, 0x1000, 0xFF, 0xFF}},
      {"third", {7, 7, 8, 8, 9, 9}}};
  EXPECT_EQ(ReadNamedPaletteFile(path, 6), expected);
  std::vector<NamedPalette> windows;
  ReadNamedPaletteWindows(
      path, 6, [&](std::size_t, NamedPalette&& p) { windows.push_back(std::move(p)); }, 1);
  EXPECT_EQ(windows, expected);

  const std::vector<std::uint8_t> bmp = EncodeFolderBmp(folder);
  const std::string bytes(bmp.begin(), bmp.end());
  const std::vector<NamedPalette> read = ReadPalettes(bytes, 3, "table.act");
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[2].words, (Words{7, 8, 9}));
  // A damaged picture is refused with the BMP reader's reason.
  EXPECT_THROW(ReadPalettes(bytes.substr(0, bytes.size() - 4), 3), FormatError);
  std::filesystem::remove_all(dir);
}

TEST(FormatsTest, NamesForUnnamedPalettes) {
  std::vector<NamedPalette> one = {{"", {1}}};
  // Fills in the names in place. A single palette gets the base name without a number.
  NameUnnamed(one, "jet");
  EXPECT_EQ(one[0].name, "jet");
  std::vector<NamedPalette> three = {{"", {1}}, {"kept", {1}}, {"", {1}}};
  NameUnnamed(three, "strip");
  // The number is the place in the list, not a count of the unnamed: the third palette becomes
  // "strip 3" although it is only the second without a name. A name already given is kept.
  EXPECT_EQ(three[0].name, "strip 1");
  EXPECT_EQ(three[1].name, "kept");
  EXPECT_EQ(three[2].name, "strip 3");
}

// ---------------------------------------------------------------------------------------
// Names that would end what they are written into: a comment, a string, an attribute or an
// element, or a line of a line-based format; or that would switch something on in it.

// Whether UTF-8 text holds only what XML 1.0 lets a document hold.
bool HoldsOnlyXmlCharacters(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    std::size_t n = b0 < 0x80 ? 1 : b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : 2;
    if (b0 >= 0x80 && b0 < 0xC2) return false;
    if (i + n > text.size()) return false;
    std::uint32_t cp = n == 1 ? b0 : b0 & (0x7Fu >> n);
    for (std::size_t k = 1; k < n; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      cp = cp << 6 | (b & 0x3Fu);
    }
    const bool allowed = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                         (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
    if (!allowed) return false;
    i += n;
  }
  return true;
}

std::size_t CountOf(std::string_view text, std::string_view piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string_view::npos;
       at = text.find(piece, at + piece.size()))
    ++count;
  return count;
}

bool KeepsNames(PaletteFormat format) {
  return format == PaletteFormat::Gpl || format == PaletteFormat::Ggr ||
         format == PaletteFormat::Json || format == PaletteFormat::Xml ||
         format == PaletteFormat::Css || format == PaletteFormat::Svg;
}

// The name a file of the format gives back for a palette called `name`.
std::string NameReadBack(PaletteFormat format, std::string_view name) {
  std::string expected = CleanName(name);
  if (format == PaletteFormat::Css) {
    // A CSS comment cannot hold its own end.
    for (std::size_t at; (at = expected.find("*/")) != std::string::npos;)
      expected.insert(at + 1, " ");
  }
  if (format == PaletteFormat::Xml || format == PaletteFormat::Svg) {
    // XML holds neither U+FFFE nor U+FFFF.
    for (std::string_view no : {"\xEF\xBF\xBE", "\xEF\xBF\xBF"})
      for (std::size_t at; (at = expected.find(no)) != std::string::npos;) expected.erase(at, 3);
  }
  if (expected.empty() && (format == PaletteFormat::Gpl || format == PaletteFormat::Ggr))
    return "Untitled";
  return expected;
}

// Every writer with every hostile name: the file reads back as the same palettes, the named
// ones under the name as written (the palette after it keeping its own), is still the same
// format, and holds the same structure as with an ordinary name: as many lines in the line
// formats, as many tags in XML and SVG, as many comments in CSS, nothing XML cannot hold.
TEST(FormatsTest, HostileNamesStayInsideWhatTheyAreWrittenInto) {
  const Words a = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456};
  const Words b = {0x000000, 0xFFFFFF, 0x808080, 0xFEDCBA};
  Words table(256);
  for (std::size_t i = 0; i < 256; ++i)
    table[i] = static_cast<std::uint32_t>(i * 0x010203u) & 0xFFFFFFu;
  for (PaletteFormat format : AllFormats()) {
    if (!IsBuilt(format)) continue;
    const bool lut = format == PaletteFormat::Lut;
    const int size = lut ? 256 : static_cast<int>(a.size());
    const auto palettes = [&](const std::string& name) {
      std::vector<NamedPalette> list = {{name, lut ? table : a}};
      if (HoldsSeveralPalettes(format)) list.push_back({"after", b});
      return list;
    };
    const std::string fileName = "x" + std::string(FormatExtension(format));
    for (const std::string& hostile : testing::HostileNames()) {
      SCOPED_TRACE(std::string(FormatName(format)) + " [" + hostile + "]");
      // A name of nothing but what is dropped is no name (a CSS file then has no comment).
      const std::string ordinary =
          WritePalettes(format, palettes(CleanName(hostile).empty() ? "" : "Ordinary"));
      const std::vector<NamedPalette> input = palettes(hostile);
      const std::string bytes = WritePalettes(format, input);
      EXPECT_EQ(DetectFormat(bytes, fileName), format);
      EXPECT_EQ(DetectFormat(bytes), format);
      std::vector<NamedPalette> back;
      try {
        back = ReadPalettes(format, bytes, size);
      } catch (const FormatError& e) {
        ADD_FAILURE() << e.what() << "\n" << bytes;
        continue;
      }
      ASSERT_EQ(back.size(), input.size()) << bytes;
      for (std::size_t i = 0; i < input.size(); ++i)
        EXPECT_EQ(back[i].words, input[i].words) << "palette " << i << "\n" << bytes;
      if (KeepsNames(format)) {
        EXPECT_EQ(back[0].name, NameReadBack(format, hostile)) << bytes;
        if (back.size() > 1) {
          EXPECT_EQ(back[1].name, "after") << bytes;
        }
      }
      // A file read by detection, as an import reads it, is the same file.
      EXPECT_EQ(ReadPalettes(bytes, size, fileName), back);
      switch (format) {
        case PaletteFormat::Gpl:
        case PaletteFormat::Ggr:
        case PaletteFormat::Cpt:
        case PaletteFormat::Csv:
          EXPECT_EQ(CountOf(bytes, "\n"), CountOf(ordinary, "\n")) << bytes;
          EXPECT_EQ(CountOf(bytes, "\r"), 0u) << bytes;
          break;
        case PaletteFormat::Xml:
        case PaletteFormat::Svg:
          EXPECT_TRUE(HoldsOnlyXmlCharacters(bytes)) << bytes;
          EXPECT_EQ(CountOf(bytes, "<"), CountOf(ordinary, "<")) << bytes;
          EXPECT_EQ(CountOf(bytes, ">"), CountOf(ordinary, ">")) << bytes;
          EXPECT_EQ(CountOf(bytes, "\n"), CountOf(ordinary, "\n")) << bytes;
          break;
        case PaletteFormat::Css:
          EXPECT_EQ(CountOf(bytes, "*/"), CountOf(ordinary, "*/")) << bytes;
          EXPECT_EQ(CountOf(bytes, "\n"), CountOf(ordinary, "\n")) << bytes;
          break;
        case PaletteFormat::Json:
          // RFC 8259: no control character unescaped inside a string.
          EXPECT_EQ(CountOf(bytes, "\n"), CountOf(ordinary, "\n")) << bytes;
          EXPECT_TRUE(std::none_of(bytes.begin(), bytes.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 && c != '\n';
          })) << bytes;
          break;
        default:
          // The binary tables hold no name at all.
          EXPECT_EQ(bytes, WritePalettes(format, palettes(""))) << bytes;
      }
    }
  }
}

// GMT is the judge of its colour tables: a table written under a hostile name is, to GMT,
// the table written under an ordinary one (a keyword in its comment would switch the colour
// model, the cycling or a hinge on).
TEST(FormatsTest, GmtReadsHostileNamedTablesAsOrdinaryOnes) {
  if (std::system("command -v gmt >/dev/null 2>&1") != 0) GTEST_SKIP() << "gmt is not installed";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tesmo-gmt-names-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const Words words = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456};
  // One script for all tables: GMT's start-up is most of each run.
  std::string script = "cd '" + dir.string() + "' || exit 1\n";
  const std::size_t count = testing::HostileNames().size();
  for (std::size_t i = 0; i <= count; ++i) {
    const std::string name = i < count ? testing::HostileNames()[i] : "Ordinary";
    const std::string file = std::to_string(i) + ".cpt";
    std::ofstream(dir / file, std::ios::binary)
        << WritePalettes(PaletteFormat::Cpt, {{{name, words}}});
    script += "gmt makecpt -C" + file + " > " + std::to_string(i) + ".out 2>&1\n";
  }
  std::ofstream(dir / "run.sh", std::ios::binary) << script;
  const int status = std::system(("sh '" + (dir / "run.sh").string() + "'").c_str());
  const auto read = [&](std::size_t i) {
    std::ifstream in(dir / (std::to_string(i) + ".out"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(status, 0);
  const std::string ordinary = read(count);
  EXPECT_NE(ordinary.find("18/52/86"), std::string::npos) << ordinary;
  for (std::size_t i = 0; i < count; ++i)
    EXPECT_EQ(read(i), ordinary) << "[" << testing::HostileNames()[i] << "]";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

// The parsers the presets' and gradients' programs read with are the judges of the JSON and
// XML files: Python's json module (strict RFC 8259 strings) and expat, which ParaView's XML
// reader and SVG viewers build on and which refuses any character XML cannot hold. Each
// hostile-named file parses, and the names they find are the names written.
TEST(FormatsTest, StrictParsersReadHostileNamedPresetsAndGradients) {
  const std::string python = TESMO_PYTHON3;
  if (python.empty()) GTEST_SKIP() << "no python3";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tesmo-strict-names-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "names.py", std::ios::binary) << R"(
import json, sys, xml.parsers.expat
for path in sys.argv[1:]:
    data = open(path, 'rb').read()
    names = []
    try:
        if path.endswith('.json'):
            names = [p['Name'] for p in json.loads(data.decode('utf-8'))]
        else:
            parser = xml.parsers.expat.ParserCreate('UTF-8')
            title = []
            def start(tag, attrs):
                if tag == 'ColorMap': names.append(attrs['name'])
                if tag == 'title': title.append('')
            def end(tag):
                if tag == 'title': names.append(title.pop())
            def text(data):
                if title: title[-1] += data
            parser.StartElementHandler = start
            parser.EndElementHandler = end
            parser.CharacterDataHandler = text
            parser.Parse(data, True)
        print('|'.join(n.encode('utf-8').hex() for n in names))
    except Exception as e:
        print('error: %s' % e)
)";
  const auto hex = [](std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (char c : text) {
      out += kDigits[static_cast<unsigned char>(c) >> 4];
      out += kDigits[static_cast<unsigned char>(c) & 0xF];
    }
    return out;
  };
  std::string command = "'" + python + "' '" + (dir / "names.py").string() + "'";
  std::string expected;
  for (PaletteFormat format : {PaletteFormat::Json, PaletteFormat::Xml, PaletteFormat::Svg}) {
    for (std::size_t i = 0; i < testing::HostileNames().size(); ++i) {
      const std::string& hostile = testing::HostileNames()[i];
      const std::string file = std::to_string(i) + std::string(FormatExtension(format));
      const std::filesystem::path path = dir / FormatName(format) / file;
      std::filesystem::create_directories(path.parent_path());
      std::ofstream(path, std::ios::binary)
          << WritePalettes(format, {{{hostile, {0xFF0000, 0x0000FF}}, {"after", {1, 2}}}});
      command += " '" + path.string() + "'";
      expected += hex(NameReadBack(format, hostile)) + "|" + hex("after") + "\n";
    }
  }
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << output;
  EXPECT_EQ(output, expected);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace tesmo::formats
