// SPDX-License-Identifier: MIT
#pragma once
// Pieces every reader and writer shares: lines with their numbers, numbers and colours as
// text, sampling and resampling, and the colour arithmetic of the continuous formats.

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/FormatsExport.h"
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
TESMO_FORMATS_EXPORT std::optional<std::uint32_t> ParseCssColour(std::string_view text);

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

// Text for XML attributes and content: & < > " ' tab and line ends as references, and what
// no XML text can hold (other control characters, invalid UTF-8, U+FFFE, U+FFFF) dropped.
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

// Limits the reads that run on this thread while it lives (scopes nest; the innermost
// counts). Readers make their palettes through ResampleWords and SampleRange: the first
// `most` palettes made are evaluated as usual, later ones are only counted and come out
// without words, so a caller that can keep a few palettes of a long text does not pay for
// all of them. `progress` hears how many palettes have been made so far and stops the read
// by returning false, which throws ReadCancelled out of the reader. With skip, the first
// skip palettes are only counted too, and the `most` after them evaluated: a window.
class ReadLimits {
 public:
  explicit ReadLimits(std::size_t most, std::function<bool(std::size_t made)> progress = {},
                      std::size_t skip = 0);
  ~ReadLimits();
  ReadLimits(const ReadLimits&) = delete;
  ReadLimits& operator=(const ReadLimits&) = delete;

  // Palettes made so far, evaluated or not.
  std::size_t Made() const { return made_; }
  // Counts the palette about to be made; whether to evaluate it.
  static bool Evaluate();
  // For the long steps of a read that make no palette (splitting lines, parsing JSON): lets
  // the progress callback stop the read. Cheap enough to call every few thousand items.
  static void Pulse();

 private:
  std::size_t most_;
  std::function<bool(std::size_t)> progress_;
  std::size_t skip_;
  std::size_t made_ = 0;
  ReadLimits* outer_;
};

// Thrown out of a reader when the progress callback of ReadLimits says to stop.
class ReadCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "reading cancelled"; }
};

// Throws FormatError when size is outside 1..65535.
void CheckSize(int size);
// Throws FormatError when a file gives more palettes than kMaxPalettesPerFile.
void CheckPaletteCount(std::size_t count, int line = 0);

}  // namespace tesmo::formats
