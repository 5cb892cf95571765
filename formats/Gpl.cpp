// SPDX-License-Identifier: MIT
// GIMP palettes: "GIMP Palette", then "Name:", "Columns:" and "#" comment lines in any order,
// then one "R G B name" line per colour (decimal 0..255, the name optional).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "formats/Common.h"
#include "formats/Readers.h"
#include "formats/StreamOut.h"
#include "palette/ColourWord.h"
#include "palette/NamesFile.h"

namespace tesmo::formats {

std::vector<NamedPalette> ReadGpl(std::string_view text, int size) {
  NamedPalette palette;
  std::vector<std::uint32_t> words;
  int channels = 3;
  bool headed = false;
  // Line by line without a list of lines: a file of short colour lines would otherwise take
  // several times its size.
  ForEachLine(text, [&](const TextLine& textLine) {
    const std::string_view line = Trim(textLine.text);
    const int number = textLine.number;
    if (number == 1) {
      if (line != "GIMP Palette")
        Fail(1, "not a GIMP palette (the first line is not \"GIMP Palette\")");
      headed = true;
      return;
    }
    if (line.empty() || line.starts_with('#')) return;
    if (line.starts_with("Name:")) {
      palette.name = CleanName(line.substr(5));
      return;
    }
    if (line.starts_with("Columns:")) {
      const auto columns = ParseNumber(Trim(line.substr(8)));
      if (!columns || !IsWholeIn(*columns, 0, 256))
        Fail(number, "Columns: expects a whole number 0..256");
      return;
    }
    if (line.starts_with("Channels:")) {
      const std::string_view kind = Trim(line.substr(9));
      if (kind == "RGB")
        channels = 3;
      else if (kind == "RGBA")
        channels = 4;
      else
        Fail(number, "Channels: expects RGB or RGBA");
      return;
    }
    // The numbers, then the colour's own name, which we do not keep.
    std::size_t at = 0;
    int values[4] = {};
    for (int c = 0; c < channels; ++c) {
      while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
      std::size_t end = at;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
      const auto v = ParseNumber(line.substr(at, end - at));
      if (!v || *v != std::floor(*v))
        Fail(number, "expected " + std::to_string(channels) + " whole numbers, got '" +
                         std::string(line.substr(0, 40)) + "'");
      if (!IsWholeIn(*v, 0, 255))
        Fail(number, "colour value " + FormatNumber(*v) + " is not in 0..255");
      values[c] = static_cast<int>(*v);
      at = end;
    }
    words.push_back(MakeColourWord(static_cast<std::uint8_t>(values[0]),
                                   static_cast<std::uint8_t>(values[1]),
                                   static_cast<std::uint8_t>(values[2])));
  });
  if (!headed) Fail(1, "not a GIMP palette (the first line is not \"GIMP Palette\")");
  if (words.empty()) Fail(0, "the GIMP palette has no colours");
  palette.words = ResampleWords(words, size);
  return {std::move(palette)};
}

void WriteGpl(const PaletteView& palette, StreamOut& out) {
  const std::string name = CleanName(palette.name);
  // GIMP lays a palette out in as many columns as its header says and keeps that number
  // within 0..64: a palette of up to 64 colours is one row, a longer one rows of 64.
  const std::size_t columns = std::min<std::size_t>(palette.words.size(), 64);
  out.Put("GIMP Palette\nName: ");
  out.Put(name.empty() ? std::string_view("Untitled") : std::string_view(name));
  out.Put("\nColumns: ");
  out.PutUnsigned(columns);
  out.Put("\n#\n");
  // "%3d %3d %3d\tIndex %zu\n": each channel right-aligned in three places.
  const auto channel = [&](std::uint8_t v) {
    char text[3] = {' ', ' ', static_cast<char>('0' + v % 10)};
    if (v >= 10) text[1] = static_cast<char>('0' + v / 10 % 10);
    if (v >= 100) text[0] = static_cast<char>('0' + v / 100);
    out.Put(std::string_view(text, 3));
  };
  for (std::size_t i = 0; i < palette.words.size(); ++i) {
    const std::uint32_t w = palette.words[i];
    channel(RedOf(w));
    out.Put(' ');
    channel(GreenOf(w));
    out.Put(' ');
    channel(BlueOf(w));
    out.Put("\tIndex ");
    out.PutUnsigned(i);
    out.Put('\n');
  }
}

}  // namespace tesmo::formats
