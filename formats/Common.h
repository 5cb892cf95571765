#pragma once
// Pieces every reader and writer shares: lines with their numbers, numbers and colours as
// text, sampling and resampling, and the colour arithmetic of the continuous formats.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/PaletteFormats.h"

namespace tesmo::formats {

// A line of text and its number, counted from 1.
struct TextLine {
  std::string_view text;
  int number = 0;
};

// Splits text at "\n", "\r\n" or "\r"; a UTF-8 byte order mark before the first line is
// dropped. A last line without an end counts; a text ending in a line end has no empty
// last line.
std::vector<TextLine> SplitLines(std::string_view text);
// Calls visit(line) for every TextLine SplitLines gives, in order, without keeping them: a
// file of short lines would otherwise cost several times its own size.
template <class Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::size_t start = 0;
  int number = 1;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    visit(TextLine{text.substr(start, end - start), number++});
    start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
  }
}

// Throws FormatError "line N: reason" (just the reason when line is 0).
[[noreturn]] void Fail(int line, const std::string& reason);

std::string_view Trim(std::string_view text);
// Fields separated by any run of the given characters (empty fields are dropped).
std::vector<std::string_view> SplitFields(std::string_view text, std::string_view separators);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string LowerCase(std::string_view text);

// A finite decimal number as written in text ("1", "-0.5", "2e-3", ".5"), whole input.
std::optional<double> ParseNumber(std::string_view text);
// True when value is a whole number in lo..hi (checked before any conversion to int).
bool IsWholeIn(double value, double lo, double hi);
// True when the number text has a fraction or an exponent.
bool LooksFractional(std::string_view text);

// A colour with channels in 0..1.
struct Rgb {
  double r = 0, g = 0, b = 0;
};
// A channel rounded to the nearest 8-bit level; values outside 0..1 (and NaN) are clamped.
std::uint8_t ToByte(double value);
std::uint32_t ToWord(const Rgb& c);
Rgb FromWord(std::uint32_t word);
Rgb Mix(const Rgb& a, const Rgb& b, double t);

// "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa" (alpha ignored), the whole text.
std::optional<std::uint32_t> ParseHexColour(std::string_view text);
// A CSS colour: hexadecimal, rgb()/rgba() (numbers 0..255 or percentages) or a basic name.
std::optional<std::uint32_t> ParseCssColour(std::string_view text);

// K words resampled to size as ResamplePalette does. Throws FormatError (line) when empty.
std::vector<std::uint32_t> ResampleWords(std::span<const std::uint32_t> words, int size,
                                         int line = 0);
// size colours of `at` evaluated at first + (last - first) * k / (size - 1), k = 0..size-1
// (only `first` when size is 1).
std::vector<std::uint32_t> SampleRange(double first, double last, int size,
                                       const std::function<Rgb(double)>& at);
// The position of sample k of n in first..last, as SampleRange takes it.
double SamplePosition(double first, double last, int k, int n);

// The shortest text that reads back as the same double.
std::string FormatNumber(double value);
// A channel as a fraction of 255 in its shortest exact form.
std::string FormatChannel(std::uint8_t value);
std::string HexColour(std::uint32_t word);  // "#rrggbb", lower case

// Text for XML attributes and content.
std::string EscapeXml(std::string_view text);
// Replaces entity references; unknown ones are kept as written.
std::string UnescapeXml(std::string_view text);
// Appends code point cp as UTF-8.
void AppendUtf8(std::string& out, std::uint32_t cp);

// Hue, saturation, value, all in 0..1.
struct Hsv {
  double h = 0, s = 0, v = 0;
};
Hsv RgbToHsv(const Rgb& c);
Rgb HsvToRgb(const Hsv& c);

// CIELAB under D65 of sRGB values (the sRGB transfer curve applied).
struct Lab {
  double l = 0, a = 0, b = 0;
};
Lab RgbToLab(const Rgb& c);
Rgb LabToRgb(const Lab& c);
// Moreland's diverging interpolation through the Msh space: t in 0..1 between a and b.
Rgb InterpolateMsh(const Rgb& a, const Rgb& b, double t);

// Throws FormatError when size is outside 1..65535.
void CheckSize(int size);
// Throws FormatError when a file gives more palettes than kMaxPalettesPerFile.
void CheckPaletteCount(std::size_t count, int line = 0);

}  // namespace tesmo::formats
