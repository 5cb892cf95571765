// SPDX-License-Identifier: MIT
// Clipboard text back to palettes: the dialog's own exports, colour lists and the text
// formats; anything else is not a palette.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/SmartPaste.h"
#include "support/HostileNames.h"
#include "tools/ExportText.h"

namespace tesmo::formats {
namespace {

using Words = std::vector<std::uint32_t>;

TEST(SmartPasteTest, EveryExportFormPastesBackExactly) {
  // Lengths around the eight values per line of the array forms, and a word whose top byte
  // is set (exported with more digits; a palette has it clear).
  for (int size : {1, 2, 8, 9, 10, 17}) {
    // c's bare words are small numbers, as a colour table's line has (eight of them).
    Words a(static_cast<std::size_t>(size)), b(a), c(a);
    for (int i = 0; i < size; ++i) {
      a[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(i * 0x0A0B0C + 0x10);
      b[static_cast<std::size_t>(i)] = 0xFFFFFFu - static_cast<std::uint32_t>(i * 0x111);
      c[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(i);
    }
    Words withTopByte = a;
    withTopByte[0] |= 0x01000000u;
    const std::span<const std::uint32_t> palettes[] = {withTopByte, b, c};
    for (ExportFormat format :
         {ExportFormat::Text, ExportFormat::Cpp, ExportFormat::Pas, ExportFormat::Plain}) {
      SCOPED_TRACE(std::to_string(size) + " words, format " +
                   std::to_string(static_cast<int>(format)));
      const std::string text = BuildExportText(format, "My {folder}", palettes, size, "1.2.2026");
      const auto pasted = ParsePastedText(text, size);
      ASSERT_TRUE(pasted.has_value()) << text;
      ASSERT_EQ(pasted->size(), 3u);
      EXPECT_EQ((*pasted)[0].words, a);
      EXPECT_EQ((*pasted)[1].words, b);
      EXPECT_EQ((*pasted)[2].words, c);
      // The export texts alone read the same; other text is none of them.
      const auto read = ReadExportText(text, size);
      ASSERT_TRUE(read.has_value());
      EXPECT_EQ(*read, *pasted);
    }
  }
  EXPECT_FALSE(ReadExportText("GIMP Palette\n1 2 3\n", 4).has_value());
  EXPECT_FALSE(ReadExportText("255 0 0\n0 0 255\n", 4, true).has_value());
  // Bare words of another length count only when asked to.
  EXPECT_FALSE(ReadExportText("B0000 FF 0\r\n", 4).has_value());
  const auto other = ReadExportText("B0000 FF 0 1\r\n", 2, true);
  ASSERT_TRUE(other.has_value());
  EXPECT_EQ((*other)[0].words, (Words{0x0B0000u, 0}));
}

TEST(SmartPasteTest, ExportsUnderHostileNamesPasteBackExactly) {
  // A folder name or date that ended its comment or quotes would add or drop values, or
  // stop the text reading at all.
  const Words a = {0x000001, 0x0A0B0C, 0x123456}, b = {0xFFFFFF, 0x000000, 0x7F8081};
  const std::span<const std::uint32_t> palettes[] = {a, b};
  for (ExportFormat format :
       {ExportFormat::Text, ExportFormat::Cpp, ExportFormat::Pas, ExportFormat::Plain}) {
    for (const std::string& hostile : testing::HostileNames()) {
      SCOPED_TRACE(std::to_string(static_cast<int>(format)) + " [" + hostile + "]");
      const std::string text = BuildExportText(format, hostile, palettes, 3, hostile);
      std::optional<std::vector<NamedPalette>> read;
      try {
        read = ReadExportText(text, 3);
      } catch (const FormatError& e) {
        ADD_FAILURE() << e.what() << "\n" << text;
        continue;
      }
      ASSERT_TRUE(read.has_value()) << text;
      ASSERT_EQ(read->size(), 2u) << text;
      EXPECT_EQ((*read)[0].words, a) << text;
      EXPECT_EQ((*read)[1].words, b) << text;
      EXPECT_EQ(ParsePastedText(text, 3), read) << text;
    }
  }
}

TEST(SmartPasteTest, ColourListsAndTextFormats) {
  const struct {
    std::string text;
    int size;
    Words expected;
    std::string name;
  } cases[] = {
      {"#ff0000 #00FF00\n#00f", 3, {0xFF0000, 0x00FF00, 0x0000FF}, ""},
      {"rgb(255, 0, 0), rgba(0,0,255,0.5); rgb(100%, 50%, 0%)",
       3,
       {0xFF0000, 0x0000FF, 0xFF8000},
       ""},
      {"0xFF0000, 0x00ff00,0x0000FF", 3, {0xFF0000, 0x00FF00, 0x0000FF}, ""},
      {"['#ff0000', '#0000ff']", 4, {0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF}, ""},
      {"[\"#ff0000\", \"rgb(0, 255, 0)\", \"0x0000FF\"]", 3, {0xFF0000, 0x00FF00, 0x0000FF}, ""},
      {"[[1, 0, 0], [0, 0.5, 1]]", 2, {0xFF0000, 0x0080FF}, ""},
      {"[[255, 0, 0], [0, 0, 255]]", 2, {0xFF0000, 0x0000FF}, ""},
      {"255 0 0\n0 0 255\n", 2, {0xFF0000, 0x0000FF}, ""},
      {"GIMP Palette\nName: Pasted\n1 2 3\n", 1, {0x010203}, "Pasted"},
      {"linear-gradient(90deg, #000 0%, #fff 100%)", 3, {0x000000, 0x808080, 0xFFFFFF}, ""},
      {"[{\"Name\": \"p\", \"ColorSpace\": \"RGB\", \"RGBPoints\": [0, 0, 0, 0, 1, 1, 1, 1]}]",
       2,
       {0x000000, 0xFFFFFF},
       "p"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto pasted = ParsePastedText(c.text, c.size);
    ASSERT_TRUE(pasted.has_value());
    ASSERT_EQ(pasted->size(), 1u);
    EXPECT_EQ((*pasted)[0].words, c.expected);
    EXPECT_EQ((*pasted)[0].name, c.name);
  }
}

TEST(SmartPasteTest, OtherTextIsNotAPalette) {
  for (const char* text :
       {"", "   \n", "hello world", "#zzzzzz", "{", "[1, 2, 3]", "12 apples", "rgb(1, 2)",
        "GIMP Palette\n", "[\"#ff0000\", \"blue-ish\"]", "<p>text</p>", "0xFF00GG"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParsePastedText(text, 4).has_value());
  }
  EXPECT_FALSE(ParsePastedText("#ff0000", 0).has_value());
}

// Five palettes in each text form that holds several, palette k being two colours: k and 0x40 + k.
std::vector<std::string> FivePaletteTexts() {
  std::vector<Words> lists;
  for (std::uint32_t k = 0; k < 5; ++k) lists.push_back({k, 0x40 + k});
  std::vector<std::span<const std::uint32_t>> spans(lists.begin(), lists.end());
  std::vector<std::string> texts;
  for (ExportFormat format :
       {ExportFormat::Text, ExportFormat::Cpp, ExportFormat::Pas, ExportFormat::Plain})
    texts.push_back(BuildExportText(format, "f", spans, 2, "1.2.2026"));
  std::string json = "[";
  std::string xml = "<ColorMaps>";
  for (int k = 0; k < 5; ++k) {
    const std::string red = std::to_string(k) + "/255";
    json += std::string(k > 0 ? "," : "") + "{\"Name\": \"p" + std::to_string(k) +
            "\", \"RGBPoints\": [0, 0, 0, " + std::to_string(k / 255.0) + ", 1, 0, 0.25, " +
            std::to_string(k / 255.0) + "]}";
    xml += "<ColorMap name=\"p" + std::to_string(k) + "\"><Point x=\"0\" r=\"0\" g=\"0\" b=\"" +
           std::to_string(k / 255.0) + "\"/><Point x=\"1\" r=\"0\" g=\"0.25\" b=\"" +
           std::to_string(k / 255.0) + "\"/></ColorMap>";
  }
  texts.push_back(json + "]");
  texts.push_back(xml + "</ColorMaps>");
  return texts;
}

TEST(SmartPasteTest, AReadWithLittleRoomKeepsTheFirstPalettesAndCountsTheRest) {
  for (const std::string& text : FivePaletteTexts()) {
    SCOPED_TRACE(text);
    const auto all = ParsePastedText(text, 16);
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 5u);
    for (std::size_t most : {0u, 2u, 5u, 9u}) {
      std::vector<std::size_t> heard;
      const PastedText read = ReadPastedText(text, 16, most, [&](std::size_t n) {
        heard.push_back(n);
        return true;
      });
      ASSERT_TRUE(read.Read()) << read.error;
      EXPECT_EQ(read.offered, 5u);
      ASSERT_EQ(read.palettes.size(), std::min<std::size_t>(most, 5));
      for (std::size_t k = 0; k < read.palettes.size(); ++k) EXPECT_EQ(read.palettes[k], (*all)[k]);
      EXPECT_EQ(heard, (std::vector<std::size_t>{1, 2, 3, 4, 5}));
    }
    // The progress callback stops the read: nothing is kept.
    const PastedText stopped = ReadPastedText(text, 16, 5, [](std::size_t n) { return n < 3; });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_TRUE(stopped.palettes.empty());
  }
  // A long text of one palette can be stopped too, while its lines or its JSON values are
  // still being read.
  std::string lines, json = "[{\"RGBPoints\":[0,0,0,0";
  for (int i = 0; i < 10000; ++i) {
    lines += "12 34 56\n";
    json += ",1,1,1,1";
  }
  for (const std::string& text : {lines, json + "]}]"}) {
    const PastedText stoppedEarly =
        ReadPastedText(text, 16, 5, [](std::size_t n) { return n > 0; });
    EXPECT_TRUE(stoppedEarly.cancelled) << text.substr(0, 20);
  }
  const PastedText bad = ReadPastedText("hello world", 16, 5);
  EXPECT_FALSE(bad.Read());
  EXPECT_FALSE(bad.cancelled);
  EXPECT_FALSE(bad.error.empty());
}

TEST(SmartPasteTest, AQuickLookJudgesLongTextByItsStart) {
  const auto longer = [](std::string start, const std::string& line, const std::string& end) {
    while (start.size() <= kQuickLookBytes) start += line;
    return start + end;
  };
  const struct {
    std::string text;
    bool looks;
  } cases[] = {
      // Short text is read whole, so the look agrees with the paste.
      {"#ff0000 #00ff00", true},
      {"just some words", false},
      {"[{\"Name\": \"p\", \"RGBPoints\": [0, 0, 0, 0, 1, 1, 1, 1]}]", true},
      {"[{\"Name\": \"p\", \"RGBPoints\": [0, 0, 0, 0, 1, 1, 1, 1]}", false},
      // Long text is judged by its start; what comes later is the paste's to find.
      {longer("[", "{\"Name\": \"p\", \"RGBPoints\": [0, 0, 0, 0, 1, 1, 1, 1]},\n", "{"), true},
      {longer("[", "{\"Name\": \"p\", \"RGBPoints\": [0, 0, 0, 0, 1, 1, 1, 1]},", "{"), true},
      {longer("", "#ff0000\n", "not a colour"), true},
      {longer("", "#ff0000, ", ""), true},
      {longer("", "00FF00 0000FF 123456\n", ""), true},
      {longer("GIMP Palette\n", "1 2 3\n", ""), true},
      {longer("<ColorMaps>\n", "<ColorMap name=\"x\"></ColorMap>\n", ""), true},
      {longer("", "some words of a letter\n", "#ff0000"), false},
      {longer("", "#ff0000 and more words\n", ""), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    const bool whole = c.text.size() <= kQuickLookBytes;
    EXPECT_EQ(LooksLikePastedText(std::string_view(c.text).substr(0, kQuickLookBytes), whole),
              c.looks);
  }
}

}  // namespace
}  // namespace tesmo::formats
