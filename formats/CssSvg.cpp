// SPDX-License-Identifier: MIT
// CSS linear-gradient() values and SVG <linearGradient> elements: colour stops joined in
// RGB. CSS stops are "colour [position [position]]" with positions in percent (missing
// ones placed as CSS places them); a comment before a gradient names it. SVG stops take
// offset (a fraction or a percentage) and stop-color (or a style with stop-color); a
// <title> inside the gradient, or else its id, names it.
#include <algorithm>
#include <array>
#include <span>

#include "formats/Common.h"
#include "formats/Presets.h"
#include "formats/Readers.h"
#include "formats/StreamOut.h"
#include "formats/XmlTags.h"
#include "palette/NamesFile.h"

namespace tesmo::formats {

namespace {

// Line numbers of positions that only move forward: counting from the start for each one
// would make a file of many gradients quadratic in its size.
class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : text_(text) {}
  int At(std::size_t pos) {
    pos = std::min(pos, text_.size());
    if (pos < counted_) {
      counted_ = 0;
      line_ = 1;
    }
    line_ += static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(counted_),
                                         text_.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
    counted_ = pos;
    return line_;
  }

 private:
  std::string_view text_;
  std::size_t counted_ = 0;
  int line_ = 1;
};

// Calls visit(part) for the parts between separators outside parentheses, trimmed; empty
// parts only when keepEmpty says so.
template <class Visit>
void ForEachTopLevel(std::string_view text, std::string_view separators, bool keepEmpty,
                     Visit&& visit) {
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size();
    if (!end && text[i] == '(') ++depth;
    if (!end && text[i] == ')') --depth;
    if (end || (depth == 0 && separators.find(text[i]) != std::string_view::npos)) {
      const std::string_view part = Trim(text.substr(start, i - start));
      if (!part.empty() || keepEmpty) visit(part);
      start = i + 1;
    }
  }
}

// The parts of a colour stop: colour and positions, split at blanks outside parentheses.
// A stop has at most three; count says how many there were, also beyond three.
struct StopPieces {
  std::array<std::string_view, 3> piece;
  std::size_t count = 0;
};

StopPieces SplitStop(std::string_view text) {
  StopPieces pieces;
  ForEachTopLevel(text, " \t\r\n", false, [&](std::string_view piece) {
    if (pieces.count < pieces.piece.size()) pieces.piece[pieces.count] = piece;
    ++pieces.count;
  });
  return pieces;
}

struct Stop {
  std::optional<double> position;  // 0..1
  Rgb colour;
};

// Places missing positions and makes them non-decreasing, as CSS does.
std::vector<PresetPoint> PlaceStops(std::vector<Stop> stops) {
  if (!stops.front().position) stops.front().position = 0.0;
  if (!stops.back().position) stops.back().position = std::max(1.0, *stops.front().position);
  double largest = *stops.front().position;
  for (Stop& s : stops) {
    if (s.position) {
      s.position = std::max(*s.position, largest);
      largest = *s.position;
    }
  }
  for (std::size_t i = 1; i < stops.size();) {
    if (stops[i].position) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (!stops[j].position) ++j;
    const double a = *stops[i - 1].position, b = *stops[j].position;
    for (std::size_t k = i; k < j; ++k)
      stops[k].position =
          a + (b - a) * static_cast<double>(k - i + 1) / static_cast<double>(j - i + 1);
    i = j;
  }
  std::vector<PresetPoint> points;
  for (const Stop& s : stops) points.push_back({*s.position, s.colour});
  return points;
}

std::optional<double> Percentage(std::string_view text) {
  if (text == "0") return 0.0;
  if (!text.ends_with('%')) return std::nullopt;
  const auto v = ParseNumber(text.substr(0, text.size() - 1));
  if (!v) return std::nullopt;
  return *v / 100.0;
}

NamedPalette ReadCssGradient(std::string_view args, int line, std::string name, int size) {
  // The stops are taken one by one, never as a list of their texts: a gradient of a million
  // short stops would otherwise cost several times its text.
  bool first = true;
  bool reversed = false;
  std::vector<Stop> stops;
  ForEachTopLevel(args, ",", true, [&](std::string_view part) {
    if (first) {
      first = false;
      const std::string lower = LowerCase(part);
      // The older prefixed form names the side the gradient starts from: "left" is "to right".
      const bool startSide =
          lower == "left" || lower == "right" || lower == "top" || lower == "bottom";
      if (lower.starts_with("to ") || lower.ends_with("deg") || lower.ends_with("turn") ||
          lower.ends_with("rad") || startSide) {
        reversed = lower == "to left" || lower == "270deg" || lower == "-90deg" ||
                   lower == "0.75turn" || lower == "to top" || lower == "right" ||
                   lower == "bottom";
        return;
      }
    }
    const StopPieces stopPieces = SplitStop(part);
    const std::span<const std::string_view> pieces(
        stopPieces.piece.data(), std::min(stopPieces.count, stopPieces.piece.size()));
    if (pieces.empty() || stopPieces.count > 3)
      Fail(line, "'" + std::string(part.substr(0, 40)) + "' is not a colour stop");
    const auto colour = ParseCssColour(pieces[0]);
    if (!colour) Fail(line, "'" + std::string(pieces[0].substr(0, 40)) + "' is not a colour");
    Stop stop{std::nullopt, FromWord(*colour)};
    if (pieces.size() == 1) {
      stops.push_back(stop);
    }
    for (std::size_t p = 1; p < pieces.size(); ++p) {
      stop.position = Percentage(pieces[p]);
      if (!stop.position)
        Fail(line,
             "stop position '" + std::string(pieces[p].substr(0, 20)) + "' is not a percentage");
      stops.push_back(stop);
    }
    if (stops.size() > (std::size_t{1} << 20)) Fail(line, "too many colour stops");
  });
  if (stops.empty()) Fail(line, "a linear-gradient() without colour stops");
  std::vector<PresetPoint> points = PlaceStops(std::move(stops));
  if (reversed) {
    std::reverse(points.begin(), points.end());
    for (PresetPoint& p : points) p.x = 1.0 - p.x;
  }
  return {std::move(name), EvaluatePreset(std::move(points), PresetSpace::Rgb, size)};
}

}  // namespace

std::vector<NamedPalette> ReadCssGradients(std::string_view text, int size) {
  CheckSize(size);
  std::vector<NamedPalette> palettes;
  std::string name;  // of the last comment since the previous gradient
  LineCounter lines(text);
  std::size_t pos = 0;
  // The next comment is searched for again only once it lies behind: a file without
  // comments would otherwise be searched to its end for every gradient.
  std::size_t comment = text.find("/*");
  for (;;) {
    if (comment != std::string_view::npos && comment < pos) comment = text.find("/*", pos);
    const std::size_t gradient = text.find("linear-gradient(", pos);
    if (gradient == std::string_view::npos) break;
    if (comment < gradient) {
      const std::size_t end = text.find("*/", comment + 2);
      if (end == std::string_view::npos) Fail(lines.At(comment), "a comment is not closed");
      name = CleanName(text.substr(comment + 2, end - comment - 2));
      pos = end + 2;
      continue;
    }
    const std::size_t open = gradient + 16;
    int depth = 1;
    std::size_t close = open;
    while (close < text.size() && depth > 0) {
      if (text[close] == '(') ++depth;
      if (text[close] == ')') --depth;
      ++close;
    }
    const int line = lines.At(gradient);
    if (depth != 0) Fail(line, "linear-gradient( is not closed");
    palettes.push_back(ReadCssGradient(text.substr(open, close - 1 - open), line, name, size));
    CheckPaletteCount(palettes.size(), line);
    name.clear();
    pos = close;
  }
  if (palettes.empty()) Fail(0, "no linear-gradient()");
  return palettes;
}

void WriteCssGradients(PaletteSource& palettes, StreamOut& out) {
  for (std::size_t p = 0; p < palettes.Count(); ++p) {
    const PaletteView palette = palettes.At(p);
    std::string name = CleanName(palette.name);
    for (std::size_t at; (at = name.find("*/")) != std::string::npos;) name.replace(at, 2, "* /");
    if (!name.empty()) {
      out.Put("/* ");
      out.Put(name);
      out.Put(" */\n");
    }
    out.Put(".palette-");
    out.PutUnsigned(p + 1);
    out.Put(" {\n  background: linear-gradient(to right");
    const std::size_t k = palette.words.size();
    if (k == 1) {
      out.Put(", ");
      out.PutHexColour(palette.words[0]);
      out.Put(" 0%, ");
      out.PutHexColour(palette.words[0]);
      out.Put(" 100%");
    }
    for (std::size_t i = 0; k > 1 && i < k; ++i) {
      out.Put(", ");
      out.PutHexColour(palette.words[i]);
      out.Put(' ');
      out.PutNumber(100.0 * static_cast<double>(i) / static_cast<double>(k - 1));
      out.Put('%');
    }
    out.Put(");\n}\n");
  }
}

namespace {

std::optional<double> SvgOffset(std::string_view text) {
  text = Trim(text);
  if (text.ends_with('%')) {
    const auto v = ParseNumber(text.substr(0, text.size() - 1));
    if (!v) return std::nullopt;
    return std::clamp(*v / 100.0, 0.0, 1.0);
  }
  const auto v = ParseNumber(text);
  if (!v) return std::nullopt;
  return std::clamp(*v, 0.0, 1.0);
}

std::optional<std::string> StyleProperty(std::string_view style, std::string_view property) {
  for (std::string_view declaration : SplitFields(style, ";")) {
    const std::size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) continue;
    if (Trim(declaration.substr(0, colon)) == property)
      return std::string(Trim(declaration.substr(colon + 1)));
  }
  return std::nullopt;
}

}  // namespace

std::vector<NamedPalette> ReadSvgGradients(std::string_view text, int size) {
  CheckSize(size);
  std::vector<NamedPalette> palettes;
  bool inGradient = false;
  int gradientLine = 0;
  std::string name;
  std::vector<Stop> stops;
  const auto finish = [&] {
    inGradient = false;
    // A gradient that borrows its stops from another (xlink:href) has none of its own.
    if (stops.empty()) return;
    palettes.push_back(
        {name, EvaluatePreset(PlaceStops(std::move(stops)), PresetSpace::Rgb, size)});
    CheckPaletteCount(palettes.size(), gradientLine);
    stops.clear();
  };
  // Tag by tag, never the list of all tags: a file of many short tags would cost many
  // times its size.
  ForEachXmlTag(text, [&](const XmlTag& tag) {
    const std::string_view local = tag.name.find(':') == std::string::npos
                                       ? std::string_view(tag.name)
                                       : std::string_view(tag.name).substr(tag.name.find(':') + 1);
    if (local == "linearGradient") {
      if (tag.kind == XmlTag::Kind::Close) {
        if (!inGradient) Fail(tag.line, "</linearGradient> without <linearGradient>");
        finish();
        return;
      }
      if (inGradient) Fail(tag.line, "a linearGradient inside a linearGradient");
      inGradient = true;
      gradientLine = tag.line;
      name = tag.Attribute("id") ? CleanName(*tag.Attribute("id")) : std::string();
      if (tag.kind == XmlTag::Kind::Empty) finish();
      return;
    }
    if (!inGradient) return;
    if (local == "title") {
      if (tag.kind == XmlTag::Kind::Open) {
        name = CleanName(tag.textAfter);
      } else if (tag.kind == XmlTag::Kind::Empty) {
        name.clear();
      }
      return;
    }
    if (local == "stop" && tag.kind != XmlTag::Kind::Close) {
      Stop stop;
      stop.position = 0.0;
      if (const std::string* offset = tag.Attribute("offset")) {
        stop.position = SvgOffset(*offset);
        if (!stop.position)
          Fail(tag.line, "offset \"" + offset->substr(0, 20) + "\" is not a number");
      }
      std::optional<std::string> colour;
      if (const std::string* c = tag.Attribute("stop-color")) colour = *c;
      if (const std::string* style = tag.Attribute("style")) {
        if (auto c = StyleProperty(*style, "stop-color")) colour = c;
      }
      if (!colour) colour = "black";
      const auto word = ParseCssColour(*colour);
      if (!word) Fail(tag.line, "stop-color \"" + colour->substr(0, 30) + "\" is not a colour");
      stop.colour = FromWord(*word);
      stops.push_back(stop);
      if (stops.size() > (std::size_t{1} << 20)) Fail(tag.line, "too many stops");
    }
  });
  if (inGradient) Fail(gradientLine, "the linearGradient is not closed");
  if (palettes.empty()) Fail(0, "no <linearGradient> with stops");
  return palettes;
}

void WriteSvgGradients(PaletteSource& palettes, StreamOut& out) {
  constexpr int kStripHeight = 24;
  const std::size_t count = palettes.Count();
  const std::string height = std::to_string(kStripHeight * static_cast<int>(count));
  out.Put(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"");
  out.Put(height);
  out.Put("\" viewBox=\"0 0 256 ");
  out.Put(height);
  out.Put("\">\n  <defs>\n");
  for (std::size_t p = 0; p < count; ++p) {
    const PaletteView palette = palettes.At(p);
    out.Put("    <linearGradient id=\"palette");
    out.PutUnsigned(p + 1);
    out.Put("\" x1=\"0%\" y1=\"0%\" x2=\"100%\" y2=\"0%\">\n      <title>");
    out.Put(EscapeXml(CleanName(palette.name)));
    out.Put("</title>\n");
    const std::size_t k = palette.words.size();
    for (std::size_t i = 0; i < k; ++i) {
      const double x = k == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(k - 1);
      out.Put("      <stop offset=\"");
      out.PutNumber(x);
      out.Put("\" stop-color=\"");
      out.PutHexColour(palette.words[i]);
      out.Put("\"/>\n");
    }
    out.Put("    </linearGradient>\n");
  }
  out.Put("  </defs>\n");
  for (std::size_t p = 0; p < count; ++p) {
    out.Put("  <rect x=\"0\" y=\"");
    out.Put(std::to_string(kStripHeight * static_cast<int>(p)));
    out.Put("\" width=\"256\" height=\"");
    out.Put(std::to_string(kStripHeight));
    out.Put("\" fill=\"url(#palette");
    out.PutUnsigned(p + 1);
    out.Put(")\"/>\n");
  }
  out.Put("</svg>\n");
}

}  // namespace tesmo::formats
