// SPDX-License-Identifier: MIT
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

// Words all palettes of one input may take. A file of many palettes at the largest length
// would need far more than the fuzzer's memory limit; the command line's import, too, counts
// the palettes at one colour each before it reads them at their length. Small lengths need
// no count.
constexpr std::size_t kWordBudget = std::size_t{4} << 20;

template <class Read>
bool WithinBudget(const Read& read, int length) {
  if (std::size_t(length) * tesmo::formats::kMaxPalettesPerFile <= kWordBudget) return true;
  try {
    return read(1) * std::size_t(length) <= kWordBudget;
  } catch (const FormatError&) {
    return true;  // refused at any length
  }
}

// Reading by detection with a file name (which may fall back to a binary table).
void ReadByDetection(std::string_view text, int length) {
  (void)tesmo::formats::DetectFormat(text, "fuzz.lut");
  try {
    CheckPalettes(tesmo::formats::ReadPalettes(text, length, "fuzz.act"), length);
  } catch (const FormatError&) {
  }
}

// One format's reader; what it accepts is written back and must read again.
void RoundTrip(PaletteFormat format, std::string_view text, int length) {
  std::vector<NamedPalette> palettes;
  const auto count = [&](int n) { return tesmo::formats::ReadPalettes(format, text, n).size(); };
  if (!WithinBudget(count, length)) return;
  try {
    palettes = tesmo::formats::ReadPalettes(format, text, length);
  } catch (const FormatError&) {
    return;
  }
  CheckPalettes(palettes, length);
  if (!tesmo::formats::HoldsSeveralPalettes(format)) palettes.resize(1);
  const std::string written = tesmo::formats::WritePalettes(format, palettes);
  // Long palettes written as text may outgrow what the readers take.
  if (written.size() > tesmo::formats::kMaxInputBytes) return;
  const int again = format == PaletteFormat::Lut ? 256 : length;
  const std::vector<NamedPalette> back = tesmo::formats::ReadPalettes(format, written, again);
  Check(back.size() == palettes.size());
  CheckPalettes(back, again);
}

// The clipboard text parser, and its quick look, which takes any start of any text.
void Paste(std::string_view text, int length) {
  const auto pastedCount = [&](int n) {
    const auto pasted = tesmo::formats::ParsePastedText(text, n);
    return pasted ? pasted->size() : 0;
  };
  if (WithinBudget(pastedCount, length)) {
    if (const auto pasted = tesmo::formats::ParsePastedText(text, length)) {
      CheckPalettes(*pasted, length);
      // A read with room for fewer keeps the first of the same palettes.
      const tesmo::formats::PastedText some = tesmo::formats::ReadPastedText(text, length, 1);
      Check(some.Read() && some.offered == pasted->size() && some.palettes.size() == 1 &&
            some.palettes[0] == (*pasted)[0]);
    }
  }
  (void)tesmo::formats::LooksLikePastedText(text, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
#ifdef TESMO_FUZZ_LARGE
  // Two bytes pick the palette length, 1..65535, and inputs run up to 1 MiB (-max_len). At
  // these sizes one input through every reader can take seconds, so a third byte picks one
  // path: 0 reading by detection, 1 the clipboard parser, 2.. one format's reader.
  if (size < 3) return 0;
  const int length = 1 + (data[0] | data[1] << 8) % 65535;
  const std::string_view text(reinterpret_cast<const char*>(data) + 3, size - 3);
  const auto formats = tesmo::formats::AllFormats();
  const std::size_t pick = data[2] % (formats.size() + 2);
  if (pick == 0)
    ReadByDetection(text, length);
  else if (pick == 1)
    Paste(text, length);
  else
    RoundTrip(formats[pick - 2], text, length);
#else
  if (size == 0) return 0;
  // The first byte picks the palette length, so short and long samplings both run.
  const int length = 1 + data[0] % 40;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  ReadByDetection(text, length);
  for (PaletteFormat format : tesmo::formats::AllFormats()) RoundTrip(format, text, length);
  Paste(text, length);
#endif
  return 0;
}
