// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the colour stops reader and writer, the palettes made from stops,
// the stop fitting the stops command prints, the options make and stops take, and the names
// file reader and writer. A refusal (StopsError, UsageError) is a normal outcome; any other
// exception, a sanitizer report or a broken promise of the headers stops the run:
// - stops that read are at most 1 apart, in order, and FormatStops writes them so that they
//   read back the same within its six decimals (exactly, the second time round);
// - a palette made from them is the rounding of its unrounded colours, word for word;
// - fitted stops read back exactly from the line the stops command prints, and make the
//   palette they claim to make;
// - a names file reads as cleaned names, one a line, that write and read back the same, and
//   a cleaned name is valid UTF-8 without line breaks and cleans to itself.
//
// The first byte picks the path (its value modulo 4) and, with the second, its parameters:
//   0 the text is a stops line: made into a palette in a space, with classes and re-spacing,
//     at lengths up to the longest;
//   1 the text is a palette, three bytes a word: stops are fitted to it and read back;
//   2 the text is a names file, and names split at zero bytes written as one;
//   3 the text is a make or stops command line, its arguments split at zero bytes.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandLine.h"
#include "palette/ColourWord.h"
#include "palette/NamesFile.h"
#include "tools/ColourSpaces.h"
#include "tools/StopPalette.h"

namespace {

using tesmo::ColourSpace;
using tesmo::ColourStop;
using tesmo::PaletteRecipe;
using tesmo::StopsError;

void Check(bool ok) {
  if (!ok) std::abort();
}

// What FormatStops' six decimals may move a position by: half a millionth, and the
// rounding of the decimal read back.
constexpr double kPositionStep = 0.5e-6 * (1 + 1e-9);

void CheckStops(const std::vector<ColourStop>& stops) {
  Check(stops.size() >= 2);
  for (std::size_t i = 0; i < stops.size(); ++i) {
    Check(stops[i].position >= 0 && stops[i].position <= 1);
    Check((stops[i].colour & 0xFF000000u) == 0);
    if (i > 0) Check(stops[i].position >= stops[i - 1].position);
  }
}

// What the headers promise of what() in StopsError and UsageError.
bool OneLine(std::string_view what) {
  return !what.empty() && what.find_first_of("\r\n") == std::string_view::npos;
}

// The line the stops command prints for a named row.
std::string StopsCommandLine(std::string_view name, const std::vector<ColourStop>& stops) {
  return tesmo::CleanName(name) + "\t" + tesmo::FormatStops(stops) + "\n";
}

// True when word is colour rounded to 8 bits a channel, halves up (SrgbToWord); at a half
// step within the arithmetic's error either neighbour is taken, since MakePalette rounds
// linear light by its thresholds where the unrounded colour is rounded encoded, and the two
// may fall either side of an exact half (a third of the way from #ff0000 to #ff0003 in
// linear light is #ff0000 or #ff0001).
bool RoundsTo(const tesmo::SrgbColour& colour, std::uint32_t word) {
  for (int i = 0; i < 3; ++i) {
    const double v = std::clamp(colour[std::size_t(i)], 0.0, 1.0) * 255;
    const int got = static_cast<int>(word >> (16 - 8 * i) & 0xFF);
    if (got == static_cast<int>(v + 0.5)) continue;
    const double half = std::floor(v) + 0.5;
    if (std::fabs(v - half) > 1e-9 || std::fabs(got - v) > 0.5 + 1e-9) return false;
  }
  return (word & 0xFF000000u) == 0;
}

// Path 0. Any stops that read must write and read back, and make a palette in any space.
void StopsText(std::string_view text, ColourSpace space, bool uniform, int classes, int size) {
  std::vector<ColourStop> stops;
  std::string refusal;
  try {
    stops = tesmo::ParseStopsLine(text);
  } catch (const StopsError& e) {
    refusal = e.what();
    Check(OneLine(refusal));
  }
  // make --stops takes the same text, whole or as "NAME<tab>STOPS", and refuses it with the
  // same reason (an argument cannot hold a zero byte).
  if (text.find('\0') == std::string_view::npos) {
    const std::string stopsArg(text);
    const char* args[] = {"make", "--stops", stopsArg.c_str(), "--into", "fuzz.bmp"};
    const std::string joined = "--stops=" + stopsArg;
    const char* joinedArgs[] = {"make", joined.c_str(), "--into=fuzz.bmp"};
    for (std::span<const char* const> line :
         {std::span<const char* const>(args), std::span<const char* const>(joinedArgs)}) {
      try {
        Check(tesmo::cli::ParseCommandLine(line).recipe.stops == stops && refusal.empty());
      } catch (const tesmo::cli::UsageError& e) {
        Check(e.what() == "--stops: " + refusal);
      }
    }
  }
  if (!refusal.empty()) return;
  CheckStops(stops);

  const std::string written = tesmo::FormatStops(stops);
  const std::vector<ColourStop> back = tesmo::ParseStopsLine(written);
  Check(back.size() == stops.size());
  for (std::size_t i = 0; i < stops.size(); ++i) {
    Check(back[i].colour == stops[i].colour);
    Check(std::fabs(back[i].position - stops[i].position) <= kPositionStep);
  }
  // Read back once, the stops are what the six decimals say: they write and read the same.
  Check(tesmo::FormatStops(back) == written);
  Check(tesmo::ParseStopsLine(StopsCommandLine("name", back)) == back);
  Check(tesmo::ParseStopsLine("\t" + written + "\r\n") == back);

  PaletteRecipe recipe;
  recipe.stops = stops;
  recipe.space = space;
  recipe.uniform = uniform;
  recipe.classes = classes;
  if (classes == 1) {
    bool refused = false;
    try {
      (void)tesmo::MakePalette(recipe, size);
    } catch (const StopsError&) {
      refused = true;
    }
    Check(refused);
    return;
  }
  const std::vector<std::uint32_t> words = tesmo::MakePalette(recipe, size);
  const std::vector<tesmo::SrgbColour> exact = tesmo::MakeUnroundedPalette(recipe, size);
  Check(words.size() == static_cast<std::size_t>(size) && exact.size() == words.size());
  for (std::size_t k = 0; k < words.size(); ++k) {
    for (double c : exact[k]) Check(c >= 0 && c <= 1);
    Check(RoundsTo(exact[k], words[k]));
  }
  const auto colourAt = [&](double t) { return tesmo::StopsColourAt(stops, space, t); };
  if (classes >= 2) {
    std::size_t bands = words.empty() ? 0 : 1;
    for (std::size_t k = 1; k < words.size(); ++k) bands += words[k] != words[k - 1];
    Check(bands <= static_cast<std::size_t>(classes));
    // Equal bands, word k in band k * K / N, each the colour at its centre.
    if (!uniform) {
      const std::size_t n = words.size(), bandCount = static_cast<std::size_t>(classes);
      for (std::size_t k = 0, from = 0; k < n; ++k) {
        const std::size_t band = k * bandCount / n;
        if (k == 0 || band != (k - 1) * bandCount / n) {
          from = k;
          Check(RoundsTo(colourAt((double(band) + 0.5) / double(bandCount)), words[k]));
        }
        Check(words[k] == words[from]);
      }
    }
  } else if (size >= 2) {
    // The ends are the colours at 0 and 1, re-spaced or not: from the last stop on, the last
    // colour; before the first, the first.
    Check(RoundsTo(colourAt(0), words.front()) && RoundsTo(colourAt(1), words.back()));
    Check(words.back() == stops.back().colour);
    if (stops.front().position > 0) Check(words.front() == stops.front().colour);
  }
}

// Path 1. Stops fitted to a palette, printed as the stops command prints them and read back
// as make reads them, make the palette they claim.
void FitText(std::string_view text, ColourSpace space, double tolerance, int maxStops) {
  std::vector<std::uint32_t> palette;
  for (std::size_t i = 0; i + 3 <= text.size() && palette.size() < 256; i += 3) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[i + k]); };
    palette.push_back(tesmo::MakeColourWord(byte(0), byte(1), byte(2)));
  }
  const tesmo::StopsFit fit = tesmo::FitStops(palette, space, tolerance, maxStops);
  if (palette.empty()) {
    Check(fit.stops.empty());
    return;
  }
  CheckStops(fit.stops);
  Check(fit.stops.size() <= static_cast<std::size_t>(std::max(maxStops, 2)));
  Check(fit.stops.front().position == 0 && fit.stops.back().position == 1);
  Check(std::isfinite(fit.largestDeltaE) && fit.largestDeltaE >= 0);
  // With room for a stop at every word, a fit within the tolerance exists: each word is
  // its own stop's colour. Not in the diverging space, where Moreland's rule turns the hue of
  // a nearly grey stop towards its saturated neighbour (as ParaView does), so that stop's
  // colour is not on the path.
  if (space != ColourSpace::Diverging &&
      palette.size() <= std::min(static_cast<std::size_t>(maxStops), tesmo::kMaxStops)) {
    Check(fit.largestDeltaE <= tolerance);
  }
  const std::string line = StopsCommandLine(text, fit.stops);
  Check(tesmo::ParseStopsLine(line) == fit.stops);

  const std::string spaceName(tesmo::ColourSpaceName(space));
  const char* args[] = {"make",   "--stops", line.c_str(), "--space", spaceName.c_str(),
                        "--into", "fuzz.bmp"};
  const tesmo::cli::CommandLine make = tesmo::cli::ParseCommandLine(args);
  Check(make.recipe.stops == fit.stops && make.recipe.space == space);
  const std::vector<std::uint32_t> made =
      tesmo::MakePalette(make.recipe, static_cast<int>(palette.size()));
  Check(std::fabs(tesmo::LargestDeltaE(palette, made) - fit.largestDeltaE) <= 1e-9);
}

// The length of the valid UTF-8 sequence at s[i] and its code point, or 0 (overlong forms,
// surrogates and code points past U+10FFFF are not valid).
std::size_t Utf8At(std::string_view s, std::size_t i, std::uint32_t& cp) {
  const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
  const std::uint8_t b0 = b(i);
  std::size_t n = b0 < 0x80 ? 1 : b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  cp = n == 1 ? b0 : b0 & (0x7Fu >> n);
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0u) != 0x80u) return 0;
    cp = cp << 6 | (b(i + k) & 0x3Fu);
  }
  static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

// Shown as nothing, or moving the text around it (what CleanName drops besides controls).
bool Hidden(std::uint32_t cp) {
  return cp == 0x061C || cp == 0x200B || cp == 0x200E || cp == 0x200F ||
         (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF ||
         (cp >= 0xFFF9 && cp <= 0xFFFB) || (cp >= 0xE0000 && cp <= 0xE007F);
}

// A name as CleanName promises it: valid UTF-8 without controls (C0, DEL, C1), line or
// paragraph separators or hidden characters, no space at either end, cleaning to itself.
void CheckCleanName(const std::string& name) {
  for (std::size_t i = 0; i < name.size();) {
    std::uint32_t cp = 0;
    const std::size_t n = Utf8At(name, i, cp);
    Check(n > 0);
    Check(cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp <= 0x9F));
    Check(cp != 0x2028 && cp != 0x2029 && !Hidden(cp));
    i += n;
  }
  Check(name.empty() || (name.front() != ' ' && name.back() != ' '));
  Check(tesmo::CleanName(name) == name);
}

std::vector<std::string> Split(std::string_view text, char at) {
  std::vector<std::string> parts;
  while (true) {
    const std::size_t end = text.find(at);
    parts.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + 1);
  }
}

// Path 2.
void NamesText(std::string_view text, std::size_t rows) {
  const std::vector<std::string> names = tesmo::ParseNames(text);
  std::string_view body = text;
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
  const std::size_t lines = static_cast<std::size_t>(std::count(body.begin(), body.end(), '\n'));
  Check(names.size() == lines + (body.empty() || body.back() == '\n' ? 0 : 1));
  for (const std::string& name : names) CheckCleanName(name);
  Check(tesmo::ParseNames(tesmo::FormatNames(names)) == names);

  std::vector<std::string> some = names;
  some.resize(rows);
  Check(tesmo::NamesForRows(text, rows) == some);

  // Names from anywhere (a zero byte between them) write as one line each and read back
  // cleaned.
  const std::vector<std::string> raw = Split(text, '\0');
  const std::string file = tesmo::FormatNames(raw);
  Check(static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n')) == raw.size());
  Check(file.back() == '\n');
  const std::vector<std::string> read = tesmo::ParseNames(file);
  Check(read.size() == raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    CheckCleanName(read[i]);
    Check(read[i] == tesmo::CleanName(raw[i]));
  }
  CheckCleanName(tesmo::CleanName(text));
  Check(tesmo::AnyName(read) ==
        std::any_of(read.begin(), read.end(), [](const std::string& n) { return !n.empty(); }));
}

// Path 3. Whatever make or stops accepts is a recipe make can make, or a fit stops can do.
void CommandLineText(std::string_view text, bool make) {
  std::vector<std::string> words = Split(text, '\0');
  words.insert(words.begin(), make ? "make" : "stops");
  std::vector<const char*> args;
  for (const std::string& w : words) args.push_back(w.c_str());
  tesmo::cli::CommandLine line;
  try {
    line = tesmo::cli::ParseCommandLine(args);
  } catch (const tesmo::cli::UsageError& e) {
    Check(std::string_view(e.what()).size() > 0);
    return;
  }
  if (line.command == tesmo::cli::Command::Make) {
    tesmo::CheckRecipe(line.recipe);
    CheckStops(line.recipe.stops);
    Check(line.recipe.space == line.space.value_or(ColourSpace::Srgb));
    Check(line.recipe.classes == 0 ||
          (line.recipe.classes >= 2 && line.recipe.classes <= tesmo::kMaxPaletteSize));
    Check(line.into && !line.into->empty() && line.files.empty());
    (void)tesmo::MakePalette(line.recipe, std::min(line.paletteSize, 64));
  } else if (line.command == tesmo::cli::Command::Stops) {
    Check(line.files.size() == 1);
    if (line.tolerance) Check(*line.tolerance >= 0 && std::isfinite(*line.tolerance));
    if (line.row) Check(*line.row >= 0 && *line.row < 65536);
  } else {
    Check(line.command == tesmo::cli::Command::Help);
  }
}

// 0..47 as they are, 48..63 lengths around powers of two and, for two of them only (they
// take tens of milliseconds), the longest.
int PaletteLength(int pick) {
  static constexpr int kLong[] = {64,   100,  255,  256,  257,  1000, 1024,  1025,
                                  2047, 2048, 2049, 4095, 4096, 4097, 32767, 65535};
  return pick < 48 ? pick : kLong[pick - 48];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int path = data[0] % 4;
  const int high = data[0] >> 2;  // 0..63
  const std::uint8_t second = data[1];
  const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
  const ColourSpace space = tesmo::kColourSpaces[second % tesmo::kColourSpaces.size()];
  switch (path) {
    case 0:
      // Lengths 0..47, then long ones, where words are worked out only where they change;
      // classes 0..15 (1 must be refused).
      StopsText(text, space, (second & 8) != 0, second >> 4, PaletteLength(high));
      break;
    case 1:
      // Tolerances 0..7.75 in quarters, and at most 2..65 stops.
      FitText(text, space, (second >> 3) * 0.25, 2 + high);
      break;
    case 2:
      NamesText(text, static_cast<std::size_t>(high));
      break;
    default:
      CommandLineText(text, (second & 1) != 0);
      break;
  }
  return 0;
}
