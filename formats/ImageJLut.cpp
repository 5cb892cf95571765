// SPDX-License-Identifier: MIT
// ImageJ colour tables: 768 bytes (256 reds, then 256 greens, then 256 blues), the same
// after a 32-byte header ("ICOL", version, colour count, ...) with the count's colours, or
// text of 3 columns (red green blue) or 4 (an index first).
#include <algorithm>

#include "formats/Common.h"
#include "formats/Readers.h"
#include "formats/StreamOut.h"
#include "palette/ColourWord.h"

namespace tesmo::formats {

namespace {

constexpr std::size_t kRawSize = 768;
constexpr std::size_t kHeaderSize = 32;

bool AllText(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= 0x20 && b < 0x7F) || c == '\n' || c == '\r' || c == '\t';
  });
}

// Bytes no text table holds, as format detection tells text from binary.
bool HasControlBytes(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 && c != '\n' && c != '\r' && c != '\t' && c != '\f';
  });
}

std::uint8_t ByteAt(std::string_view bytes, std::size_t i) {
  return static_cast<std::uint8_t>(bytes[i]);
}

}  // namespace

bool IsBinaryImageJLut(std::string_view bytes) {
  if (bytes.size() >= kHeaderSize && bytes.starts_with("ICOL")) return true;
  return bytes.size() == kRawSize && !AllText(bytes);
}

std::vector<NamedPalette> ReadImageJLut(std::string_view bytes, int size) {
  CheckSize(size);
  if (!IsBinaryImageJLut(bytes)) {
    if (bytes.size() != kRawSize && HasControlBytes(bytes.substr(0, 4096)))
      Fail(0,
           "an ImageJ colour table has 768 bytes, or a 32-byte header and 3 bytes a colour, "
           "or is text; this one has " +
               std::to_string(bytes.size()) + " bytes that are not text");
    if (bytes.size() != kRawSize) return ReadCsvColours(bytes, size);
    // A table of light colours may be all printable bytes: when it does not read as text,
    // it is the raw form.
    try {
      return ReadCsvColours(bytes, size);
    } catch (const FormatError&) {
    }
  }
  std::size_t count = 256;
  std::size_t start = 0;
  if (bytes.starts_with("ICOL")) {
    count = static_cast<std::size_t>(ByteAt(bytes, 6)) << 8 | ByteAt(bytes, 7);
    if (count < 1 || count > 256)
      Fail(0, "the colour table's header gives " + std::to_string(count) +
                  " colours (expected 1..256)");
    start = kHeaderSize;
    if (bytes.size() < start + 3 * count)
      Fail(0, "the colour table has " + std::to_string(bytes.size()) +
                  " bytes, its header asks for " + std::to_string(start + 3 * count));
  }
  std::vector<std::uint32_t> words(count);
  for (std::size_t i = 0; i < count; ++i) {
    words[i] = MakeColourWord(ByteAt(bytes, start + i), ByteAt(bytes, start + count + i),
                              ByteAt(bytes, start + 2 * count + i));
  }
  return {NamedPalette{{}, ResampleWords(words, size)}};
}

void WriteImageJLut(const PaletteView& palette, StreamOut& out) {
  // A shorter palette is stretched so that reading the table back at its own length, as
  // ResamplePalette picks word floor(j * 256 / K) for colour j, finds every colour again.
  const std::size_t k = palette.words.size();
  std::vector<std::uint32_t> words = ListedColours(palette.words, 256);
  if (k < 256) {
    for (std::size_t i = 0; i < 256; ++i) words[i] = palette.words[((i + 1) * k - 1) / 256];
  }
  std::string table(kRawSize, '\0');
  for (std::size_t i = 0; i < 256; ++i) {
    table[i] = static_cast<char>(RedOf(words[i]));
    table[256 + i] = static_cast<char>(GreenOf(words[i]));
    table[512 + i] = static_cast<char>(BlueOf(words[i]));
  }
  out.Put(table);
}

}  // namespace tesmo::formats
