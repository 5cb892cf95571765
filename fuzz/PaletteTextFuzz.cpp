// Feeds arbitrary bytes to the palette format detection, every reader and the clipboard text
// parser. A refusal (FormatError) is a normal outcome; any other exception, a sanitizer
// report or a broken invariant of the result stops the run. Whatever a reader accepts is
// written back in its format and must read again with the same number of palettes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "formats/PaletteFormats.h"
#include "formats/SmartPaste.h"

namespace {

using tesmo::formats::FormatError;
using tesmo::formats::NamedPalette;
using tesmo::formats::PaletteFormat;

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckPalettes(const std::vector<NamedPalette>& palettes, int size) {
  Check(!palettes.empty());
  Check(palettes.size() <= tesmo::formats::kMaxPalettesPerFile);
  for (const NamedPalette& p : palettes) {
    Check(p.words.size() == static_cast<std::size_t>(size));
    for (std::uint32_t w : p.words) Check((w & 0xFF000000u) == 0);
    Check(p.name.find('\n') == std::string::npos);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the palette length, so short and long samplings both run.
  const int length = 1 + data[0] % 40;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  // Detection with a file name, and reading by detection (which may fall back to a binary
  // table).
  (void)tesmo::formats::DetectFormat(text, "fuzz.lut");
  try {
    CheckPalettes(tesmo::formats::ReadPalettes(text, length, "fuzz.act"), length);
  } catch (const FormatError&) {
  }
  for (PaletteFormat format : tesmo::formats::AllFormats()) {
    std::vector<NamedPalette> palettes;
    try {
      palettes = tesmo::formats::ReadPalettes(format, text, length);
    } catch (const FormatError&) {
      continue;
    }
    CheckPalettes(palettes, length);
    if (!tesmo::formats::HoldsSeveralPalettes(format)) palettes.resize(1);
    const std::string written = tesmo::formats::WritePalettes(format, palettes);
    const int again = format == PaletteFormat::Lut ? 256 : length;
    const std::vector<NamedPalette> back = tesmo::formats::ReadPalettes(format, written, again);
    Check(back.size() == palettes.size());
    CheckPalettes(back, again);
  }
  if (const auto pasted = tesmo::formats::ParsePastedText(text, length)) {
    CheckPalettes(*pasted, length);
    // A read with room for fewer keeps the first of the same palettes.
    const tesmo::formats::PastedText some = tesmo::formats::ReadPastedText(text, length, 1);
    Check(some.Read() && some.offered == pasted->size() && some.palettes.size() == 1 &&
          some.palettes[0] == (*pasted)[0]);
  }
  // The quick look takes any start of any text.
  (void)tesmo::formats::LooksLikePastedText(text, false);
  return 0;
}
