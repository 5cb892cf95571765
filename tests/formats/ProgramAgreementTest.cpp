// SPDX-License-Identifier: MIT
// Files of GMT, GIMP and ParaView read as those programs read them. The expected words of
// every GMT, GIMP and ParaView case are what the program itself gave for the same file at
// the same positions (GMT 6.4 colouring points by z, GIMP 2.10 sampling the gradient,
// ParaView 5.11 evaluating the preset), rounded to 8 bits. The last tests hold what no
// program settles: ends near the largest double, names that look like keywords, and lists
// of colours taken back at their count.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "formats/PaletteFormats.h"
#include "tests/formats/BuiltFormats.h"

namespace tesmo::formats {
namespace {

using Words = std::vector<std::uint32_t>;

struct ProgramCase {
  const char* what;
  PaletteFormat format;
  std::string text;
  int size;
  Words expected;  // words `from`, `from` + 1, ... of the palette
  int from = 0;
};

void ExpectWords(const ProgramCase& c) {
  SCOPED_TRACE(c.what);
  const std::vector<NamedPalette> palettes = ReadPalettes(c.format, c.text, c.size);
  ASSERT_EQ(palettes.size(), 1u);
  const Words& words = palettes[0].words;
  ASSERT_GE(words.size(), c.from + c.expected.size());
  for (std::size_t i = 0; i < c.expected.size(); ++i) {
    const std::size_t k = static_cast<std::size_t>(c.from) + i;
    EXPECT_EQ(words[k], c.expected[i]) << "word " << k << std::hex << ": 0x" << words[k];
  }
}

// ---------------------------------------------------------------------------------------
// GMT colour tables.

TEST(ProgramAgreementTest, GmtColourTables) {
  const ProgramCase cases[] = {
      // GMT's names are X11's (green is 0/255/0, gray 190/190/190) and a few of its own
      // (lightred), in any case.
      {"cpt colour names",
       PaletteFormat::Cpt,
       "0 lightred 1 lightred\n1 green 2 green\n2 gray 3 gray\n3 DarkOrange1 4 DarkOrange1\n"
       "4 mediumseagreen 5 grey80\n",
       6,
       {0xFF8080, 0x00FF00, 0xBEBEBE, 0xFF7F00, 0x3CB371, 0xCCCCCC}},
      // gmt/cyclic.cpt: the hue goes from 0 to 360 as written, round the whole wheel.
      {"cpt HSV, 360 is not 0",
       PaletteFormat::Cpt,
       "# COLOR_MODEL = hsv\n0\t0-1-1\t1\t360-1-1\nB\t0-0-1\nF\t0-0-0\nN\t0-0-0.75\n",
       7,
       {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0xFF0000}},
      // A grey written with a hue keeps it.
      {"cpt HSV, a grey keeps its hue",
       PaletteFormat::Cpt,
       "# COLOR_MODEL = hsv\n0 300-0-1 1 240-1-1\n",
       4,
       {0xFFFFFF, 0xE3AAFF, 0x8E55FF, 0x0000FF}},
      // A colour written in RGB takes hue 0 when it is grey.
      {"cpt HSV, an RGB white",
       PaletteFormat::Cpt,
       "# COLOR_MODEL = +HSV\n0 white 1 0/0/255\n",
       4,
       {0xFFFFFF, 0xE3FFAA, 0x55FFC6, 0x0000FF}},
      {"cpt HSV, the model named anywhere in a comment",
       PaletteFormat::Cpt,
       "# my COLOR_MODEL = hsv map\n0 0-1-1 1 240-1-1\n",
       3,
       {0xFF0000, 0x00FF00, 0x0000FF}},
      // gmt/sealand.cpt in full at 9 positions (GMT's green of word 1 is 178.5).
      {"cpt sealand",
       PaletteFormat::Cpt,
       "# COLOR_MODEL = hsv\n# HARD_HINGE\n# RANGE = -6000/3000\n"
       "-1\t\t255-0.6-1\t-0.916666666667\t240-0.6-1\n"
       "-0.916666666667\t240-0.6-1\t-0.833333333333\t225-0.6-1\n"
       "-0.833333333333\t225-0.6-1\t-0.75\t\t210-0.6-1\n"
       "-0.75\t\t210-0.6-1\t-0.666666666667\t195-0.6-1\n"
       "-0.666666666667\t195-0.6-1\t-0.583333333333\t180-0.6-1\n"
       "-0.583333333333\t180-0.6-1\t-0.5\t\t165-0.6-1\n"
       "-0.5\t\t165-0.6-1\t-0.416666666667\t150-0.6-1\n"
       "-0.416666666667\t150-0.6-1\t-0.333333333333\t135-0.6-1\n"
       "-0.333333333333\t135-0.6-1\t-0.25\t\t120-0.6-1\n"
       "-0.25\t\t120-0.6-1\t-0.166666666667\t105-0.6-1\n"
       "-0.166666666667\t105-0.6-1\t-0.083333333333\t90-0.6-1\n"
       "-0.083333333333\t90-0.6-1\t0\t\t75-0.6-1\n"
       "0\t\t60-0.35-1\t0.166666666667\t40-0.35-1\n"
       "0.166666666667\t40-0.35-1\t0.333333333333\t20-0.35-1\n"
       "0.333333333333\t20-0.35-1\t0.5\t\t0-0.35-1\n"
       "0.5\t\t360-0.35-1\t0.666666666667\t345-0.3-1\n"
       "0.666666666667\t345-0.3-1\t0.833333333333\t330-0.25-1\n"
       "0.833333333333\t330-0.25-1\t1\t\t315-0.2-1\n"
       "B\t255-0.6-1\nF\t315-0.2-1\nN\t0-0-0.5\n",
       9,
       {0x8C66FF, 0x66B3FF, 0x66FFD9, 0x66FF66, 0xFFFFA6, 0xFFD2A6, 0xFFA6A6, 0xFFB9D3, 0xFFCCF2}},
      // c/m/y/k in percent, as "gmt makecpt -Fc" writes them.
      {"cpt CMYK colours",
       PaletteFormat::Cpt,
       "0\t0/100/100/0\t1\t0/100/100/0\tL\n1\t50/0/0/20\t2\t0/0/0/100\tB\nB\t0/0/0/100\n",
       5,
       {0xFF0000, 0xFF0000, 0x66CCCC, 0x336666, 0x000000}},
      // A comment naming CYCLIC makes the table wrap: its last position is its first.
      {"cpt cyclic",
       PaletteFormat::Cpt,
       "# a CYCLIC table\n0 red 1 blue\n",
       3,
       {0xFF0000, 0x800080, 0xFF0000}},
      // gmt/mag.cpt word 153 of 256 is at 0.2 of -1..1, where red begins.
      {"cpt, a position on a boundary written in decimal",
       PaletteFormat::Cpt,
       "-1\t255/102/0\t0.2\t255/102/0\n0.2\tred\t1\tred\n",
       256,
       {0xFF6600, 0xFF0000},
       152},
  };
  for (const ProgramCase& c : cases) ExpectWords(c);
}

// ---------------------------------------------------------------------------------------
// ParaView presets.

std::string Preset(const char* space, const char* points) {
  return std::string(R"([{"Name": "p", "ColorSpace": ")") + space + R"(", "RGBPoints": [)" +
         points + "]}]";
}

TEST(ProgramAgreementTest, ParaViewPresets) {
  const ProgramCase cases[] = {
      // Every position in (x_i, x_i+1] takes point i+1's colour.
      {"json Step",
       PaletteFormat::Json,
       Preset("Step", "-1, 0, 0, 1,  0.2, 1, 0, 0,  1, 0, 1, 0"),
       5,
       {0x0000FF, 0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00}},
      // Word 153 of 256 is at 0.2 itself.
      {"json Step at its own point",
       PaletteFormat::Json,
       Preset("Step", "-1, 0, 0, 1,  0.2, 1, 0, 0,  1, 0, 1, 0"),
       256,
       {0xFF0000, 0xFF0000, 0x00FF00},
       152},
      {"xml Step",
       PaletteFormat::Xml,
       "<ColorMaps><ColorMap name=\"p\" space=\"Step\">\n"
       "<Point x=\"-1\" o=\"1\" r=\"0\" g=\"0\" b=\"1\"/>\n"
       "<Point x=\"0.2\" o=\"1\" r=\"1\" g=\"0\" b=\"0\"/>\n"
       "<Point x=\"1\" o=\"1\" r=\"0\" g=\"1\" b=\"0\"/>\n</ColorMap></ColorMaps>\n",
       5,
       {0x0000FF, 0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00}},
      // Hue as a plain number: blue (2/3) to red (0) through cyan, green and yellow.
      {"json HSV",
       PaletteFormat::Json,
       Preset("HSV", "0, 0, 0, 1,  1, 1, 0, 0"),
       5,
       {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000}},
      // The shortest path through ParaView's grid of colours by CIEDE2000.
      {"json Lab/CIEDE2000",
       PaletteFormat::Json,
       Preset("Lab/CIEDE2000", "0, 0, 0, 1,  1, 1, 1, 0"),
       5,
       {0x0000FF, 0x6867A8, 0x8D8D8F, 0xBCBC83, 0xFFFF00}},
      {"json Lab/CIEDE2000, ends between grid colours",
       PaletteFormat::Json,
       Preset("Lab/CIEDE2000", "0, 0.1, 0.2, 0.9,  0.5, 0.5, 0.5, 0.5,  1, 0.93, 0.9, 0.05"),
       5,
       {0x1A33E6, 0x5E6EA1, 0x808080, 0xACAC73, 0xEFDF10}},
      // Outside sRGB all three channels are scaled down together.
      {"json Lab out of gamut",
       PaletteFormat::Json,
       Preset("Lab", "0, 0, 0, 1,  1, 0, 1, 0"),
       5,
       {0x0000FF, 0x6C5BD3, 0x7D93A6, 0x6FC972, 0x00FF00}},
      {"json Diverging out of gamut",
       PaletteFormat::Json,
       Preset("Diverging", "0, 0, 0, 1,  1, 0, 1, 0"),
       5,
       {0x0000FF, 0xF099FF, 0xFFFFFF, 0xBEFFAB, 0x00FF00}},
      // Two ends either side of hue -pi in Msh: ParaView goes the long way round.
      {"json Diverging across -pi",
       PaletteFormat::Json,
       Preset("Diverging",
              "0.545098, 0.119512, 0.607464, 0.540218,  0.54902, 0.119423, 0.611141, 0.538982"),
       5,
       {0x1E9B8A, 0x598ECA, 0xC6718C, 0x9F8949, 0x1E9C89}},
      // At a repeated x the first point's colour holds.
      {"json hard edge",
       PaletteFormat::Json,
       Preset("RGB", "0, 0, 0, 1,  0.5, 1, 0, 0,  0.5, 0, 1, 0,  1, 1, 1, 1"),
       5,
       {0x0000FF, 0x800080, 0xFF0000, 0x80FF80, 0xFFFFFF}},
  };
  for (const ProgramCase& c : cases) ExpectWords(c);
}

// ---------------------------------------------------------------------------------------
// GIMP gradients.

TEST(ProgramAgreementTest, GimpGradients) {
  const ProgramCase cases[] = {
      // A shared end belongs to the segment on its right; a segment of no length is never
      // picked.
      {"ggr shared ends and an empty segment",
       PaletteFormat::Ggr,
       "GIMP Gradient\nName: two\n3\n"
       "0.000000 0.250000 0.500000 0 0 0 1 1 0 0 1 0 0\n"
       "0.500000 0.500000 0.500000 0 1 0 1 1 0 1 1 0 0\n"
       "0.500000 0.750000 1.000000 0 0 1 1 1 1 1 1 0 0 0 0\n",
       3,
       {0x000000, 0x0000FF, 0xFFFFFF}},
      // Word 51 of 256 is at 0.2, where the second segment begins.
      {"ggr, a position on a boundary written in decimal",
       PaletteFormat::Ggr,
       "GIMP Gradient\nName: dec\n2\n"
       "0.000000 0.100000 0.200000 1 0 0 1 1 0 0 1 0 0\n"
       "0.200000 0.600000 1.000000 0 0 1 1 0 0 1 1 0 0\n",
       256,
       {0xFF0000, 0x0000FF, 0x0000FF},
       50},
      // Curved blending with the middle at an end has no curve: the left colour throughout
      // when the middle is at the right end, the right colour when it is at the left end.
      {"ggr curved, middle at the right end",
       PaletteFormat::Ggr,
       "GIMP Gradient\nName: c\n1\n0 1 1 1 0.2 0 1 0 0.6 1 1 1 0\n",
       5,
       {0xFF3300, 0xFF3300, 0xFF3300, 0xFF3300, 0xFF3300}},
      {"ggr curved, middle at the left end",
       PaletteFormat::Ggr,
       "GIMP Gradient\nName: c\n1\n0 0 1 1 0.2 0 1 0 0.6 1 1 1 0\n",
       5,
       {0x0099FF, 0x0099FF, 0x0099FF, 0x0099FF, 0x0099FF}},
      {"ggr curved, two segments",
       PaletteFormat::Ggr,
       "GIMP Gradient\nName: c\n2\n0 0.2 0.5 1 0.2 0 1 0 0.6 1 1 1 0\n"
       "0.5 0.5 1 1 1 0 1 0 0 1 1 1 0\n",
       5,
       {0xFF3300, 0x686F97, 0x0000FF, 0x0000FF, 0x0000FF}},
  };
  for (const ProgramCase& c : cases) ExpectWords(c);
}

// Ends near the largest double: their distance overflows, their positions do not.
TEST(ProgramAgreementTest, StopsNearTheLargestDouble) {
  const Words ramp = {0xFF0000, 0xBF0040, 0x800080, 0x4000BF, 0x0000FF};
  EXPECT_EQ(ReadPalettes(PaletteFormat::Cpt, "-1e308 red 1e308 blue\n", 5)[0].words, ramp);
  EXPECT_EQ(ReadPalettes(PaletteFormat::Cpt,
                         "-1.7976931348623157e308 red 1.7976931348623157e308 blue\n", 5)[0]
                .words,
            ramp);
}

// ---------------------------------------------------------------------------------------
// Names never become keywords: whatever a palette is called, its file reads back.

TEST(ProgramAgreementTest, NamesNeverBecomeKeywords) {
  const Words words = {0xFF0000, 0x00FF00, 0x0000FF};
  for (const char* name : {"COLOR_MODEL = hsv map", "CYCLIC", "HARD_HINGE RANGE = 0/1",
                           "*/ linear-gradient(red, blue) /*", "Name: x", "GIMP Palette"}) {
    SCOPED_TRACE(name);
    const std::vector<NamedPalette> palettes = {{name, words}};
    const std::string cpt = WritePalettes(PaletteFormat::Cpt, palettes);
    EXPECT_EQ(cpt.find("CYCLIC"), std::string::npos) << cpt;
    EXPECT_EQ(cpt.find("COLOR_MODEL"), cpt.rfind("COLOR_MODEL")) << cpt;
    for (PaletteFormat format : AllFormats()) {
      if (format == PaletteFormat::Lut) continue;  // 256 colours, no name
      if (!IsBuilt(format)) continue;
      SCOPED_TRACE(std::string(FormatName(format)));
      const std::vector<NamedPalette> back =
          ReadPalettes(format, WritePalettes(format, palettes), 3);
      ASSERT_EQ(back.size(), 1u);
      EXPECT_EQ(back[0].words, words);
    }
  }
}

// ---------------------------------------------------------------------------------------
// Lists of colours: K colours at any length listed at K are the same K colours.

TEST(ProgramAgreementTest, ListedColoursKeepEveryBand) {
  const Words five = {0xFF0000, 0xFFFF00, 0x00FF00, 0x0000FF, 0xFFA500};
  for (int length : {5, 11, 256, 1000, 65535}) {
    SCOPED_TRACE(length);
    const std::string gpl = WritePalettes(PaletteFormat::Gpl, {{{"five", five}}});
    const Words stretched = ReadPalettes(PaletteFormat::Gpl, gpl, length)[0].words;
    EXPECT_EQ(ListedColours(stretched, 5), five);
  }
  // An Adobe table of a longer palette holds 256 colours, each from the middle of its band.
  Words ramp(1024);
  for (std::uint32_t i = 0; i < 1024; ++i) ramp[i] = i / 4 * 0x010101u;
  const Words act =
      ReadPalettes(PaletteFormat::Act, WritePalettes(PaletteFormat::Act, {{{"", ramp}}}), 256)[0]
          .words;
  EXPECT_EQ(act, ListedColours(ramp, 256));
  EXPECT_EQ(act[255], 0xFFFFFFu);
  // Growing repeats words as the list readers do.
  EXPECT_EQ(ListedColours(Words{1, 2}, 4), (Words{1, 1, 2, 2}));
}

}  // namespace
}  // namespace tesmo::formats
