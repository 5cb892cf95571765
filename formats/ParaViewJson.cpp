// SPDX-License-Identifier: MIT
// ParaView colour map presets as JSON: a list of objects (or one object) with "Name",
// "ColorSpace" and "RGBPoints" [x, r, g, b, x, r, g, b, ...] in 0..1, or "IndexedColors"
// [r, g, b, ...] for a categorical map. Other members ("NanColor", "Points" for opacity,
// "Creator", ...) are read past. Presets without colours are skipped.
#include <cstdlib>
#include <span>
#include <vector>

#include "formats/Common.h"
#include "formats/Json.h"
#include "formats/Presets.h"
#include "formats/Readers.h"
#include "formats/StreamOut.h"
#include "palette/ColourWord.h"
#include "palette/NamesFile.h"
#include "tools/StopPalette.h"

namespace tesmo::formats {

namespace {

using Kind = JsonValue::Kind;

// Copies a flat array of numbers, refusing any other item at that item's own line. The member name
// serves only the messages; grouping and emptiness are left to the caller.
std::vector<double> Numbers(const JsonValue& array, std::string_view member) {
  if (array.kind() != Kind::Array) Fail(array.line(), std::string(member) + " must be an array");
  std::vector<double> numbers;
  numbers.reserve(array.size());
  for (const JsonValue item : array) {
    if (item.kind() != Kind::Number)
      Fail(item.line(), std::string(member) + " must hold numbers only");
    numbers.push_back(item.number());
  }
  return numbers;
}

// Turns one object into a palette of size words, or returns nothing when it has neither colour
// member. Name and ColorSpace are checked before that, so a bad one raises an error even in a
// preset that would otherwise be skipped.
std::optional<NamedPalette> ReadPreset(const JsonValue& preset, int size) {
  if (preset.kind() != Kind::Object) Fail(preset.line(), "a preset must be a JSON object");
  NamedPalette palette;
  if (const auto name = preset.Find("Name")) {
    if (name->kind() != Kind::String) Fail(name->line(), "Name must be a string");
    palette.name = CleanName(name->text());
  }
  // Stays in force when ColorSpace is absent. An unknown name is refused instead of falling back
  // to RGB, which would give different colours without notice.
  PresetSpace space = PresetSpace::Rgb;
  if (const auto s = preset.Find("ColorSpace")) {
    if (s->kind() != Kind::String) Fail(s->line(), "ColorSpace must be a string");
    const auto known = PresetSpaceFromName(s->text());
    if (!known)
      Fail(s->line(), "unknown ColorSpace \"" + std::string(s->text().substr(0, 30)) + "\"");
    space = *known;
  }
  // RGBPoints takes precedence when both colour members are present. Once found it must be valid:
  // an empty array is an error and does not fall through to IndexedColors.
  if (const auto points = preset.Find("RGBPoints")) {
    const std::vector<double> v = Numbers(*points, "RGBPoints");
    if (v.empty() || v.size() % 4 != 0)
      Fail(points->line(), "RGBPoints needs groups of four numbers (x, r, g, b)");
    std::vector<PresetPoint> list;
    // Eight numbers make two points, read from offsets 0 and 4; the check above keeps v[i + 3] in
    // range.
    for (std::size_t i = 0; i < v.size(); i += 4)
      list.push_back({v[i], {v[i + 1], v[i + 2], v[i + 3]}});
    palette.words = EvaluatePreset(std::move(list), space, size, SharedPosition::ClosesSpan);
    return palette;
  }
  // Categorical colours have no positions and are resampled as a list, not interpolated, so the
  // colour space plays no part here.
  if (const auto indexed = preset.Find("IndexedColors")) {
    const std::vector<double> v = Numbers(*indexed, "IndexedColors");
    if (v.empty() || v.size() % 3 != 0)
      Fail(indexed->line(), "IndexedColors needs groups of three numbers (r, g, b)");
    std::vector<std::uint32_t> words;
    for (std::size_t i = 0; i < v.size(); i += 3)
      words.push_back(ToWord({v[i], v[i + 1], v[i + 2]}));
    palette.words = ResampleWords(words, size, indexed->line());
    return palette;
  }
  return std::nullopt;
}

}  // namespace

// The size is checked before parsing, so a bad one costs no work on a large text. The document may
// be local because the palettes own their names and words.
std::vector<NamedPalette> ReadParaViewJson(std::string_view text, int size) {
  CheckSize(size);
  const JsonDocument document(text);
  return ReadParaViewJson(document, size);
}

// Works on a document that is already parsed and checks size itself, as it can be called directly.
std::vector<NamedPalette> ReadParaViewJson(const JsonDocument& document, int size) {
  CheckSize(size);
  const JsonValue root = document.Root();
  std::vector<NamedPalette> palettes;
  if (root.kind() == Kind::Object) {
    if (auto p = ReadPreset(root, size)) palettes.push_back(std::move(*p));
  } else if (root.kind() == Kind::Array) {
    for (const JsonValue preset : root) {
      if (auto p = ReadPreset(preset, size)) palettes.push_back(std::move(*p));
      // Checked after each preset so that an overlong list stops early, with the line of the
      // preset that went over.
      CheckPaletteCount(palettes.size(), preset.line());
    }
  } else {
    Fail(root.line(), "expected a list of presets or one preset");
  }
  // Reached for an empty list as well as for presets that were all skipped.
  if (palettes.empty()) Fail(0, "no preset with RGBPoints or IndexedColors");
  return palettes;
}

namespace {
std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// How far (in 8-bit levels a channel) the palette of a preset's stops, interpolated in sRGB
// as ParaView's "RGB" space does, may be from every word for the stops to stand for them.
constexpr int kRebuildLevels = 1;

bool WithinLevels(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (const int shift : {0, 8, 16}) {
      const int x = static_cast<int>((a[i] >> shift) & 0xFFu);
      const int y = static_cast<int>((b[i] >> shift) & 0xFFu);
      if (x - y > kRebuildLevels || y - x > kRebuildLevels) return false;
    }
  }
  return true;
}

// A palette made from k stops in sRGB bends at most at its stops (and where rounding lets
// a second difference reach 2 levels), so a palette that bends at many more words than the
// fit may give stops is not fitted at all: the fit of a long noisy palette takes seconds.
bool MayBeFewStops(std::span<const std::uint32_t> words) {
  std::size_t bends = 0;
  for (std::size_t i = 1; i + 1 < words.size(); ++i) {
    for (const int shift : {0, 8, 16}) {
      const int a = static_cast<int>((words[i - 1] >> shift) & 0xFFu);
      const int b = static_cast<int>((words[i] >> shift) & 0xFFu);
      const int c = static_cast<int>((words[i + 1] >> shift) & 0xFFu);
      if (std::abs(a - 2 * b + c) > 2) {
        if (++bends > 4 * static_cast<std::size_t>(kMaxFittedStops)) return false;
        break;
      }
    }
  }
  return true;
}

// The points a preset lists for a palette: the stops fitted to it when they are fewer than
// its words and rebuild it within kRebuildLevels, else every word, evenly spaced.
std::vector<ColourStop> PresetPoints(std::span<const std::uint32_t> words) {
  const std::size_t k = words.size();
  if (k > 2 && MayBeFewStops(words)) {
    StopsFit fit = FitStops(words, ColourSpace::Srgb);
    if (fit.stops.size() < k) {
      PaletteRecipe recipe;
      recipe.stops = std::move(fit.stops);
      if (WithinLevels(MakePalette(recipe, static_cast<int>(k)), words))
        return std::move(recipe.stops);
    }
  }
  std::vector<ColourStop> points(k);
  for (std::size_t i = 0; i < k; ++i) {
    points[i].position = k == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(k - 1);
    points[i].colour = words[i];
  }
  return points;
}

}  // namespace

void WriteParaViewJson(PaletteSource& palettes, StreamOut& out) {
  out.Put("[\n");
  const std::size_t count = palettes.Count();
  for (std::size_t p = 0; p < count; ++p) {
    const PaletteView palette = palettes.At(p);
    out.Put("  {\n    \"Name\": ");
    out.Put(JsonString(CleanName(palette.name)));
    out.Put(",\n    \"ColorSpace\": \"RGB\",\n    \"RGBPoints\": [\n");
    const std::vector<ColourStop> points = PresetPoints(palette.words);
    for (std::size_t i = 0; i < points.size(); ++i) {
      const std::uint32_t w = points[i].colour;
      out.Put("      ");
      out.PutNumber(points[i].position);
      out.Put(", ");
      out.PutChannel(RedOf(w));
      out.Put(", ");
      out.PutChannel(GreenOf(w));
      out.Put(", ");
      out.PutChannel(BlueOf(w));
      out.Put(i + 1 < points.size() ? ",\n" : "\n");
    }
    out.Put("    ]\n  }");
    out.Put(p + 1 < count ? ",\n" : "\n");
  }
  out.Put("]\n");
}

}  // namespace tesmo::formats
