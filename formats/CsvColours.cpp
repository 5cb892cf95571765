// SPDX-License-Identifier: MIT
// Colours as columns of text: "r g b" or "position r g b" per line, separated by commas,
// semicolons, tabs or spaces, either all in 0..1 (when any value has a fraction and none
// exceeds 1) or all in 0..255; or "#rrggbb" per line. A first line of words is a header;
// "#" lines that are not colours, and "//" lines, are comments.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "formats/Common.h"
#include "formats/Readers.h"
#include "formats/StreamOut.h"
#include "palette/ColourWord.h"

namespace tesmo::formats {

namespace {

struct Row {
  int line = 0;
  std::optional<std::uint32_t> word;  // a "#rrggbb" line
  double values[3] = {};
  bool fractional = false;
};

// The colour row of one line, or nothing for a blank, comment or header line. sawData says
// whether a colour or a header came before; the first line of words is the header.
std::optional<Row> ReadRow(std::string_view text, int number, bool& sawData) {
  const std::string_view trimmed = Trim(text);
  if (trimmed.empty() || trimmed.starts_with("//")) return std::nullopt;
  const std::vector<std::string_view> fields = SplitFields(trimmed, ",; \t");
  if (fields.empty()) return std::nullopt;
  Row row;
  row.line = number;
  // A hexadecimal colour, alone or after a position.
  if (fields.back().starts_with('#')) {
    row.word = ParseHexColour(fields.back());
    if (row.word && (fields.size() == 1 || (fields.size() == 2 && ParseNumber(fields[0])))) {
      sawData = true;
      return row;
    }
    if (trimmed.starts_with('#')) return std::nullopt;  // a comment
    Fail(number, "'" + std::string(fields.back().substr(0, 30)) + "' is not a colour");
  }
  if (trimmed.starts_with('#')) return std::nullopt;
  double values[4] = {};
  std::size_t count = 0;
  for (std::string_view f : fields) {
    const auto v = ParseNumber(f);
    if (!v) {
      if (!sawData) {
        sawData = true;  // a header line of column names
        return std::nullopt;
      }
      Fail(number, "expected numbers, got '" + std::string(trimmed.substr(0, 40)) + "'");
    }
    if (count < 4) values[count] = *v;
    ++count;
    row.fractional = row.fractional || LooksFractional(f);
  }
  sawData = true;
  if (count != 3 && count != 4)
    Fail(number, "expected 3 or 4 columns, got " + std::to_string(count));
  const std::size_t first = count - 3;
  for (std::size_t c = 0; c < 3; ++c) row.values[c] = values[first + c];
  // The position column does not decide the scale of the colour columns.
  if (count == 4) {
    row.fractional = false;
    for (std::size_t f = 1; f < 4; ++f)
      row.fractional = row.fractional || LooksFractional(fields[f]);
  }
  return row;
}

}  // namespace

std::vector<NamedPalette> ReadCsvColours(std::string_view text, int size) {
  CheckSize(size);
  // Two passes over the text: the first checks every line and finds the scale, the second
  // makes the words. Only the words are kept, four bytes a colour.
  std::size_t colours = 0;
  bool fractional = false;
  double largest = 0;
  std::optional<std::pair<int, double>> negative;  // the first negative value and its line
  bool sawData = false;
  ForEachLine(text, [&](const TextLine& line) {
    if (line.number % 4096 == 0) ReadLimits::Pulse();
    const std::optional<Row> row = ReadRow(line.text, line.number, sawData);
    if (!row) return;
    ++colours;
    if (row->word) return;
    fractional = fractional || row->fractional;
    for (double v : row->values) {
      if (v < 0 && !negative) negative = {{row->line, v}};
      largest = std::max(largest, v);
    }
  });
  if (colours == 0) Fail(0, "no colours");
  if (negative)
    Fail(negative->first, "colour value " + FormatNumber(negative->second) + " is negative");

  const bool unit = fractional && largest <= 1.0;
  std::vector<std::uint32_t> words;
  words.reserve(colours);
  sawData = false;
  ForEachLine(text, [&](const TextLine& line) {
    const std::optional<Row> row = ReadRow(line.text, line.number, sawData);
    if (!row) return;
    if (row->word) {
      words.push_back(*row->word);
      return;
    }
    std::uint8_t channel[3];
    for (int c = 0; c < 3; ++c) {
      const double v = row->values[c];
      if (!unit && v > 255)
        Fail(row->line, "colour value " + FormatNumber(v) + " is not in 0..255");
      channel[c] = unit ? ToByte(v) : static_cast<std::uint8_t>(std::lround(v));
    }
    words.push_back(MakeColourWord(channel[0], channel[1], channel[2]));
  });
  return {NamedPalette{{}, ResampleWords(words, size)}};
}

void WriteCsvColours(const PaletteView& palette, StreamOut& out) {
  for (std::uint32_t w : palette.words) {
    out.PutUnsigned(RedOf(w));
    out.Put(',');
    out.PutUnsigned(GreenOf(w));
    out.Put(',');
    out.PutUnsigned(BlueOf(w));
    out.Put('\n');
  }
}

}  // namespace tesmo::formats
