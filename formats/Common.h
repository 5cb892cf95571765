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
// size colours of `at` evaluated at SamplePosition(first, last, k, size), k = 0..size-1
// (only `first` when size is 1).
std::vector<std::uint32_t> SampleRange(double first, double last, int size,
                                       const std::function<Rgb(double)>& at);
// The position of sample k of n in first..last: first + (last - first) * k / (n - 1) worked
// out exactly on the decimals first and last print as, then rounded once to the nearest
// double. A position that is a decimal (0.2 of -1..1) is the same double as that decimal's
// text, so it falls on the same side of a stop written as that text as in the programs
// that own the formats; ends near the largest doubles do not overflow.
double SamplePosition(double first, double last, int k, int n);

// Where z lies between z0 and z1 (z0 < z1) as a fraction, without overflow when the ends
// are near the largest doubles.
double FractionBetween(double z, double z0, double z1);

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

// Throws FormatError when size is outside 1..65535.
void CheckSize(int size);
// Throws FormatError when a file gives more palettes than kMaxPalettesPerFile.
void CheckPaletteCount(std::size_t count, int line = 0);

}  // namespace tesmo::formats
