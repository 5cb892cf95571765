// SPDX-License-Identifier: MIT
// GMT colour tables: "z0 colour z1 colour" lines, each colour as "r g b", "r/g/b",
// "c/m/y/k" (percent), "#rrggbb", "h-s-v", a grey level or one of GMT's colour names (X11's
// list, so "green" is 0/255/0 and "gray" 190/190/190); "#" comments (one may set
// "COLOR_MODEL = RGB" or "HSV"), B, F and N lines for colours outside the range and for
// missing values, and an optional annotation flag and ";label" after a segment. A table of
// "key colour" lines is a categorical one: its colours, in order. Segments are evaluated as
// GMT evaluates them: a shared z belongs to the upper segment, and the HSV model
// interpolates hue, saturation and value as written.
#include <algorithm>
#include <cmath>

#include "formats/Common.h"
#include "formats/Readers.h"
#include "formats/StreamOut.h"
#include "formats/X11Colours.h"
#include "palette/ColourWord.h"
#include "palette/NamesFile.h"

namespace tesmo::formats {

namespace {

// A colour as the table gives it. In the HSV model segments are interpolated in HSV with the
// hue kept as written (360 is not 0, a grey keeps its hue); a colour written in RGB or CMYK
// takes the hue RgbToHsv gives it (0 for a grey), as GMT converts it.
struct Colour {
  Rgb rgb;
  Hsv hsv;
};

struct Segment {
  double z0 = 0, z1 = 0;
  Colour c0, c1;
};

// A token that can only be a whole colour on its own (not one of three numbers).
bool IsColourToken(std::string_view token) {
  if (token.empty()) return false;
  if (token.find('/') != std::string_view::npos || token.starts_with('#')) return true;
  // "h-s-v": a dash after the first character.
  if (token.find('-', 1) != std::string_view::npos && !LooksFractional(token.substr(0, 1)))
    return token.find('e') == std::string_view::npos && token.find('E') == std::string_view::npos;
  return !ParseNumber(token);
}

Colour FromRgb(const Rgb& rgb) {
  return {rgb, RgbToHsv(rgb)};
}

Colour ColourOf(std::span<const std::string_view> tokens, bool hsvModel, int line) {
  const auto fail = [&] {
    std::string text;
    for (std::string_view t : tokens) text += (text.empty() ? "" : " ") + std::string(t);
    Fail(line, "'" + text.substr(0, 40) + "' is not a colour");
  };
  std::vector<std::string_view> parts(tokens.begin(), tokens.end());
  // Three separate numbers are r g b, or h s v in the HSV model; "r/g/b" is always RGB.
  bool hsv = hsvModel;
  if (tokens.size() == 1) {
    const std::string_view t = tokens[0];
    if (t.starts_with('#')) {
      const auto w = ParseHexColour(t);
      if (!w) fail();
      return FromRgb(FromWord(*w));
    }
    if (t.find('/') != std::string_view::npos) {
      parts = SplitFields(t, "/");
      hsv = false;
      if (parts.size() == 4) {
        // c/m/y/k in percent, as "gmt makecpt -Fc" writes them.
        double v[4];
        for (int c = 0; c < 4; ++c) {
          const auto n = ParseNumber(parts[static_cast<std::size_t>(c)]);
          if (!n || *n < 0 || *n > 100) fail();
          v[c] = *n / 100.0;
        }
        const double white = 1 - v[3];
        return FromRgb({(1 - v[0]) * white, (1 - v[1]) * white, (1 - v[2]) * white});
      }
    } else if (t.find('-', 1) != std::string_view::npos) {
      parts = SplitFields(t, "-");
      hsv = true;
    } else if (const auto grey = ParseNumber(t)) {
      if (*grey < 0 || *grey > 255) fail();
      const double v = *grey / 255.0;
      return FromRgb({v, v, v});
    } else {
      const auto w = X11ColourByName(t);
      if (!w) fail();
      return FromRgb(FromWord(*w));
    }
  }
  if (parts.size() != 3) fail();
  double v[3];
  for (int c = 0; c < 3; ++c) {
    const auto n = ParseNumber(parts[static_cast<std::size_t>(c)]);
    if (!n) fail();
    v[c] = *n;
  }
  if (hsv) {
    if (v[0] < 0 || v[0] > 360 || v[1] < 0 || v[1] > 1 || v[2] < 0 || v[2] > 1) fail();
    const Hsv written{v[0] / 360.0, v[1], v[2]};
    return {HsvToRgb(written), written};
  }
  for (double x : v) {
    if (x < 0 || x > 255) fail();
  }
  return FromRgb({v[0] / 255.0, v[1] / 255.0, v[2] / 255.0});
}

// The data tokens of a line: without a ";label" and a trailing L, U or B flag.
std::vector<std::string_view> DataTokens(std::string_view line) {
  if (const std::size_t semi = line.find(';'); semi != std::string_view::npos)
    line = line.substr(0, semi);
  std::vector<std::string_view> tokens = SplitFields(line, " \t,");
  if (tokens.size() > 2 && (tokens.back() == "L" || tokens.back() == "U" || tokens.back() == "B"))
    tokens.pop_back();
  return tokens;
}

bool IsOutsideLine(std::string_view line) {
  return line.size() >= 2 && (line[0] == 'B' || line[0] == 'F' || line[0] == 'N') &&
         (line[1] == ' ' || line[1] == '\t');
}

// The name as a comment that switches on nothing: GMT (and this reader) take a comment
// holding one of its keywords, in capitals, anywhere in the line as that keyword. Nor may it
// make the table pass for another format: detection takes any text holding
// "linear-gradient(" for CSS.
std::string NameComment(std::string_view name) {
  std::string out = CleanName(name);
  static constexpr std::string_view kKeywords[] = {"COLOR_MODEL", "CYCLIC", "HINGE", "RANGE"};
  for (std::string_view keyword : kKeywords) {
    for (std::size_t at; (at = out.find(keyword)) != std::string::npos;)
      out.replace(at, keyword.size(), LowerCase(keyword));
  }
  constexpr std::string_view kGradient = "linear-gradient(";
  for (std::size_t at; (at = out.find(kGradient)) != std::string::npos;)
    out.insert(at + kGradient.size() - 1, " ");
  return out;
}

}  // namespace

bool LooksLikeCpt(std::string_view text) {
  for (const TextLine& line : SplitLines(text.substr(0, 65536))) {
    const std::string_view t = Trim(line.text);
    if (t.starts_with('#')) {
      if (t.find("COLOR_MODEL") != std::string_view::npos) return true;
      continue;
    }
    if (IsOutsideLine(t)) return true;
    const std::vector<std::string_view> tokens = DataTokens(t);
    if (tokens.size() == 8 && std::all_of(tokens.begin(), tokens.end(),
                                          [](std::string_view s) { return ParseNumber(s); }))
      return true;
    if (tokens.size() == 4 && ParseNumber(tokens[0]) && ParseNumber(tokens[2]) &&
        IsColourToken(tokens[1]) && IsColourToken(tokens[3]))
      return true;
  }
  return false;
}

std::vector<NamedPalette> ReadCpt(std::string_view text, int size) {
  CheckSize(size);
  bool hsvModel = false;
  bool cyclic = false;
  std::vector<Segment> segments;
  std::vector<std::uint32_t> categories;
  int firstCategoryLine = 0;
  for (const TextLine& line : SplitLines(text)) {
    const std::string_view t = Trim(line.text);
    if (t.empty()) continue;
    if (t.starts_with('#')) {
      // GMT looks for its keywords anywhere in a comment, in capitals; the last model wins.
      if (t.find("COLOR_MODEL") != std::string_view::npos) {
        if (t.find("rgb") != std::string_view::npos || t.find("RGB") != std::string_view::npos)
          hsvModel = false;
        else if (t.find("hsv") != std::string_view::npos || t.find("HSV") != std::string_view::npos)
          hsvModel = true;
        else
          Fail(line.number, "colour model '" + std::string(Trim(t.substr(1)).substr(0, 40)) +
                                "' is not supported (RGB or HSV)");
      }
      if (t.find("CYCLIC") != std::string_view::npos) cyclic = true;
      continue;
    }
    if (IsOutsideLine(t)) continue;
    const std::vector<std::string_view> tokens = DataTokens(t);
    if (tokens.size() == 2) {
      // "key colour": a categorical entry.
      if (!segments.empty()) Fail(line.number, "a categorical entry among segments");
      categories.push_back(
          ToWord(ColourOf(std::span(tokens).subspan(1), hsvModel, line.number).rgb));
      if (firstCategoryLine == 0) firstCategoryLine = line.number;
      continue;
    }
    if (!categories.empty()) Fail(line.number, "a segment among categorical entries");
    std::size_t firstColour = 0;
    switch (tokens.size()) {
      case 4:
        firstColour = 1;
        break;
      case 8:
        firstColour = 3;
        break;
      case 6:
        firstColour = IsColourToken(tokens[1]) ? 1 : 3;
        break;
      default:
        Fail(line.number,
             "expected z0 colour z1 colour, got " + std::to_string(tokens.size()) + " values");
    }
    const auto z0 = ParseNumber(tokens[0]);
    const auto z1 = ParseNumber(tokens[1 + firstColour]);
    if (!z0 || !z1) Fail(line.number, "expected z0 colour z1 colour");
    if (*z1 < *z0) Fail(line.number, "z1 is below z0");
    if (!segments.empty() && *z0 < segments.back().z1)
      Fail(line.number, "segments overlap or are out of order");
    Segment s;
    s.z0 = *z0;
    s.z1 = *z1;
    s.c0 = ColourOf(std::span(tokens).subspan(1, firstColour), hsvModel, line.number);
    s.c1 = ColourOf(std::span(tokens).subspan(2 + firstColour), hsvModel, line.number);
    segments.push_back(s);
    if (segments.size() > 1'000'000) Fail(line.number, "too many segments");
  }
  if (!categories.empty()) return {NamedPalette{{}, ResampleWords(categories, size)}};
  if (segments.empty()) Fail(0, "the colour table has no segments");
  const double first = segments.front().z0, last = segments.back().z1;
  const auto at = [&](double z) -> Rgb {
    // A cyclic table wraps z into [first, last): its last position is its first.
    if (cyclic && z >= last && last > first) z = first;
    // The segment whose lower end z reaches: a shared end belongs to the upper segment.
    auto it = std::upper_bound(segments.begin(), segments.end(), z,
                               [](double v, const Segment& s) { return v < s.z0; });
    if (it == segments.begin()) return segments.front().c0.rgb;
    const Segment& s = *(it - 1);
    if (z >= s.z1) {
      if (it == segments.end()) return s.c1.rgb;
      return it->c0.rgb;  // in a gap between segments
    }
    const double t = s.z1 > s.z0 ? FractionBetween(z, s.z0, s.z1) : 0.0;
    if (!hsvModel) return Mix(s.c0.rgb, s.c1.rgb, t);
    const Hsv& a = s.c0.hsv;
    const Hsv& b = s.c1.hsv;
    return HsvToRgb({a.h + (b.h - a.h) * t, a.s + (b.s - a.s) * t, a.v + (b.v - a.v) * t});
  };
  return {NamedPalette{{}, SampleRange(first, last, size, at)}};
}

void WriteCpt(const PaletteView& palette, StreamOut& out) {
  if (const std::string name = NameComment(palette.name); !name.empty()) {
    out.Put("# ");
    out.Put(name);
    out.Put('\n');
  }
  out.Put("# COLOR_MODEL = RGB\n");
  const auto colour = [&](std::uint32_t w) {
    out.PutUnsigned(RedOf(w));
    out.Put('\t');
    out.PutUnsigned(GreenOf(w));
    out.Put('\t');
    out.PutUnsigned(BlueOf(w));
  };
  const std::size_t k = palette.words.size();
  if (k == 1) {
    out.Put("0\t");
    colour(palette.words[0]);
    out.Put("\t1\t");
    colour(palette.words[0]);
    out.Put('\n');
  }
  for (std::size_t i = 0; i + 1 < k; ++i) {
    out.PutUnsigned(i);
    out.Put('\t');
    colour(palette.words[i]);
    out.Put('\t');
    out.PutUnsigned(i + 1);
    out.Put('\t');
    colour(palette.words[i + 1]);
    out.Put('\n');
  }
  out.Put("B\t");
  colour(palette.words.front());
  out.Put("\nF\t");
  colour(palette.words.back());
  out.Put("\nN\t128\t128\t128\n");
}

}  // namespace tesmo::formats
