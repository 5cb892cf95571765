// SPDX-License-Identifier: MIT
// Adobe colour tables: 256 red-green-blue triples (768 bytes), optionally followed by the
// number of colours used and the index of the transparent one, both 16-bit big-endian.
#include "formats/Common.h"
#include "formats/Readers.h"
#include "formats/StreamOut.h"
#include "palette/ColourWord.h"

namespace tesmo::formats {

std::vector<NamedPalette> ReadAct(std::string_view bytes, int size) {
  CheckSize(size);
  if (bytes.size() != 768 && bytes.size() != 772)
    Fail(0, "an Adobe colour table has 768 or 772 bytes, this one " + std::to_string(bytes.size()));
  std::size_t count = 256;
  if (bytes.size() == 772) {
    const std::size_t stored = static_cast<std::size_t>(static_cast<std::uint8_t>(bytes[768]))
                                   << 8 |
                               static_cast<std::uint8_t>(bytes[769]);
    // Some writers leave the count 0 for a full table.
    if (stored > 256) Fail(0, "the colour count " + std::to_string(stored) + " is more than 256");
    if (stored > 0) count = stored;
  }
  std::vector<std::uint32_t> words(count);
  for (std::size_t i = 0; i < count; ++i) {
    words[i] = MakeColourWord(static_cast<std::uint8_t>(bytes[3 * i]),
                              static_cast<std::uint8_t>(bytes[3 * i + 1]),
                              static_cast<std::uint8_t>(bytes[3 * i + 2]));
  }
  return {NamedPalette{{}, ResampleWords(words, size)}};
}

void WriteAct(const PaletteView& palette, StreamOut& out) {
  const std::vector<std::uint32_t> words =
      palette.words.size() > 256
          ? ListedColours(palette.words, 256)
          : std::vector<std::uint32_t>(palette.words.begin(), palette.words.end());
  std::string table(772, '\0');
  for (std::size_t i = 0; i < words.size(); ++i) {
    table[3 * i] = static_cast<char>(RedOf(words[i]));
    table[3 * i + 1] = static_cast<char>(GreenOf(words[i]));
    table[3 * i + 2] = static_cast<char>(BlueOf(words[i]));
  }
  table[768] = static_cast<char>(words.size() >> 8);
  table[769] = static_cast<char>(words.size() & 0xFF);
  table[770] = static_cast<char>(0xFF);  // no transparent colour
  table[771] = static_cast<char>(0xFF);
  out.Put(table);
}

}  // namespace tesmo::formats
