// Colours as columns of text: "r g b" or "position r g b" per line, separated by commas,
// semicolons, tabs or spaces, either all in 0..1 (when any value has a fraction and none
// exceeds 1) or all in 0..255; or "#rrggbb" per line. A first line of words is a header;
// "#" lines that are not colours, and "//" lines, are comments.
#include <cmath>

#include "formats/Common.h"
#include "formats/Readers.h"
#include "palette/ColourWord.h"

namespace tesmo::formats {

namespace {

struct Row {
  int line = 0;
  std::optional<std::uint32_t> word;  // a "#rrggbb" line
  double values[3] = {};
  bool fractional = false;
};

}  // namespace

std::vector<NamedPalette> ReadCsvColours(std::string_view text, int size) {
  CheckSize(size);
  std::vector<Row> rows;
  bool sawData = false;
  for (const TextLine& line : SplitLines(text)) {
    if (line.number % 4096 == 0) ReadLimits::Pulse();
    const std::string_view trimmed = Trim(line.text);
    if (trimmed.empty() || trimmed.starts_with("//")) continue;
    const std::vector<std::string_view> fields = SplitFields(trimmed, ",; \t");
    if (fields.empty()) continue;
    Row row;
    row.line = line.number;
    // A hexadecimal colour, alone or after a position.
    if (fields.back().starts_with('#')) {
      row.word = ParseHexColour(fields.back());
      if (row.word && (fields.size() == 1 || (fields.size() == 2 && ParseNumber(fields[0])))) {
        rows.push_back(row);
        sawData = true;
        continue;
      }
      if (trimmed.starts_with('#')) continue;  // a comment
      Fail(line.number, "'" + std::string(fields.back().substr(0, 30)) + "' is not a colour");
    }
    if (trimmed.starts_with('#')) continue;
    std::vector<double> values;
    bool numeric = true;
    for (std::string_view f : fields) {
      const auto v = ParseNumber(f);
      if (!v) {
        numeric = false;
        break;
      }
      values.push_back(*v);
      row.fractional = row.fractional || LooksFractional(f);
    }
    if (!numeric) {
      if (!sawData && rows.empty()) {
        sawData = true;  // a header line of column names
        continue;
      }
      Fail(line.number, "expected numbers, got '" + std::string(trimmed.substr(0, 40)) + "'");
    }
    sawData = true;
    if (values.size() != 3 && values.size() != 4)
      Fail(line.number, "expected 3 or 4 columns, got " + std::to_string(values.size()));
    const std::size_t first = values.size() - 3;
    for (int c = 0; c < 3; ++c) row.values[c] = values[first + c];
    // The position column does not decide the scale of the colour columns.
    if (values.size() == 4) {
      row.fractional = false;
      for (std::size_t f = 1; f < 4; ++f)
        row.fractional = row.fractional || LooksFractional(fields[f]);
    }
    rows.push_back(row);
  }
  if (rows.empty()) Fail(0, "no colours");

  bool fractional = false;
  double largest = 0;
  for (const Row& row : rows) {
    if (row.word) continue;
    fractional = fractional || row.fractional;
    for (double v : row.values) {
      if (v < 0) Fail(row.line, "colour value " + FormatNumber(v) + " is negative");
      largest = std::max(largest, v);
    }
  }
  const bool unit = fractional && largest <= 1.0;
  std::vector<std::uint32_t> words;
  words.reserve(rows.size());
  for (const Row& row : rows) {
    if (row.word) {
      words.push_back(*row.word);
      continue;
    }
    std::uint8_t channel[3];
    for (int c = 0; c < 3; ++c) {
      const double v = row.values[c];
      if (!unit && v > 255) Fail(row.line, "colour value " + FormatNumber(v) + " is not in 0..255");
      channel[c] = unit ? ToByte(v) : static_cast<std::uint8_t>(std::lround(v));
    }
    words.push_back(MakeColourWord(channel[0], channel[1], channel[2]));
  }
  return {NamedPalette{{}, ResampleWords(words, size)}};
}

std::string WriteCsvColours(const NamedPalette& palette) {
  std::string out;
  for (std::uint32_t w : palette.words) {
    out += std::to_string(RedOf(w)) + "," + std::to_string(GreenOf(w)) + "," +
           std::to_string(BlueOf(w)) + "\n";
  }
  return out;
}

}  // namespace tesmo::formats
