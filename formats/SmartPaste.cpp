// SPDX-License-Identifier: MIT
#include "formats/SmartPaste.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "formats/Common.h"
#include "formats/Json.h"
#include "formats/Readers.h"
#include "palette/ColourWord.h"

namespace tesmo::formats {

namespace {

using Palettes = std::vector<NamedPalette>;

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::optional<std::uint32_t> HexWord(std::string_view digits) {
  if (digits.empty() || digits.size() > 8 || !std::all_of(digits.begin(), digits.end(), IsHexDigit))
    return std::nullopt;
  std::uint32_t value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  return value;
}

Palettes Finish(std::vector<std::vector<std::uint32_t>> lists, int size) {
  if (lists.empty()) Fail(0, "no palettes");
  CheckPaletteCount(lists.size());
  Palettes palettes;
  for (const auto& words : lists) palettes.push_back({{}, ResampleWords(words, size)});
  return palettes;
}

// The listing: two header lines, then "Palette" head lines and " R G B" lines.
Palettes ReadTextExport(std::string_view text, int size) {
  std::vector<std::vector<std::uint32_t>> lists;
  const std::vector<TextLine> lines = SplitLines(text);
  for (std::size_t i = 2; i < lines.size(); ++i) {
    if (i % 4096 == 0) ReadLimits::Pulse();
    const std::string_view line = Trim(lines[i].text);
    if (line.empty()) continue;
    if (line.starts_with("Palette ")) {
      lists.emplace_back();
      continue;
    }
    const std::vector<std::string_view> fields = SplitFields(line, " \t");
    if (fields.size() != 3 || lists.empty()) Fail(lines[i].number, "expected R G B");
    std::uint8_t channel[3];
    for (int c = 0; c < 3; ++c) {
      const auto v = ParseNumber(fields[static_cast<std::size_t>(c)]);
      if (!v || !IsWholeIn(*v, 0, 255)) Fail(lines[i].number, "expected R G B");
      channel[c] = static_cast<std::uint8_t>(*v);
    }
    lists.back().push_back(MakeColourWord(channel[0], channel[1], channel[2]));
  }
  return Finish(std::move(lists), size);
}

// Removes comments: "//" to the end of the line (C), or "{" to "}" (Pascal).
std::string StripComments(std::string_view text, bool pascal) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (!pascal && text.substr(i).starts_with("//")) {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (pascal && text[i] == '{') {
      // A palette head quotes the folder's name, which may hold braces of its own.
      const bool head = text.substr(i).starts_with("{ Palette \"");
      const std::size_t end = head ? text.find("\"}", i) : text.find('}', i);
      if (end == std::string_view::npos) Fail(0, "a comment is not closed");
      i = end + (head ? 2 : 1);
    } else {
      out += text[i++];
    }
  }
  return out;
}

// The C array and the Pascal constant: after "=", an outer group holding one inner group of
// values per palette, values prefixed by "0x" or "$".
Palettes ReadArrayExport(std::string_view text, int size, bool pascal) {
  const std::string code = StripComments(text, pascal);
  const char open = pascal ? '(' : '{';
  const char close = pascal ? ')' : '}';
  const std::string_view prefix = pascal ? "$" : "0x";
  std::size_t pos = code.find('=');
  if (pos == std::string::npos) Fail(0, "no '='");
  pos = code.find_first_not_of(" \t\r\n", pos + 1);
  if (pos == std::string::npos || code[pos] != open) Fail(0, "no opening bracket");
  ++pos;
  std::vector<std::vector<std::uint32_t>> lists;
  for (;;) {
    pos = code.find_first_not_of(" \t\r\n,", pos);
    if (pos == std::string::npos) Fail(0, "the array is not closed");
    if (code[pos] == close) break;
    if (code[pos] != open) Fail(0, "expected a palette");
    const std::size_t end = code.find(close, pos + 1);
    if (end == std::string::npos) Fail(0, "a palette is not closed");
    std::vector<std::uint32_t> words;
    for (std::string_view value :
         SplitFields(std::string_view(code).substr(pos + 1, end - pos - 1), ", \t\r\n")) {
      if (!value.starts_with(prefix)) Fail(0, "a value without " + std::string(prefix));
      const auto w = HexWord(value.substr(prefix.size()));
      if (!w) Fail(0, "a value that is not hexadecimal");
      words.push_back(*w);
    }
    lists.push_back(std::move(words));
    pos = end + 1;
  }
  return Finish(std::move(lists), size);
}

// Bare hexadecimal words, one palette per line, all lines of one length; with `exactSize`,
// only lines of `size` words.
std::optional<Palettes> ReadPlainExport(std::string_view text, int size, bool exactSize = false) {
  std::vector<std::vector<std::uint32_t>> lists;
  bool onlySmallDecimals = true;
  for (const TextLine& line : SplitLines(text)) {
    if (line.number % 4096 == 0) ReadLimits::Pulse();
    const std::string_view trimmed = Trim(line.text);
    if (trimmed.empty()) continue;
    std::vector<std::uint32_t> words;
    for (std::string_view token : SplitFields(trimmed, " ")) {
      const auto w = HexWord(token);
      if (!w) return std::nullopt;
      const bool decimal =
          std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (!decimal || std::stoul(std::string(token)) > 255) onlySmallDecimals = false;
      words.push_back(*w);
    }
    if (!lists.empty() && words.size() != lists.front().size()) return std::nullopt;
    lists.push_back(std::move(words));
  }
  if (lists.empty() || (exactSize && lists.front().size() != std::size_t(size)))
    return std::nullopt;
  // "255 0 0" lines are colours, not words.
  if (onlySmallDecimals && (lists.front().size() == 3 || lists.front().size() == 4))
    return std::nullopt;
  return Finish(std::move(lists), size);
}

std::optional<std::uint32_t> ListColour(std::string_view token) {
  if (token.starts_with('#')) return ParseHexColour(token);
  if (token.starts_with("0x") || token.starts_with("0X")) {
    const auto w = HexWord(token.substr(2));
    if (!w) return std::nullopt;
    return *w & kRgbMask;
  }
  return ParseCssColour(token);
}

// "#rrggbb", "rgb(...)" and "0xRRGGBB" colours between separators (and the quotes and
// brackets of a list written in a programming language).
std::optional<Palettes> ReadColourList(std::string_view text, int size) {
  std::vector<std::uint32_t> words;
  std::size_t pos = 0;
  const std::string_view separators = " \t\r\n,;'\"[]";
  for (;;) {
    pos = text.find_first_not_of(separators, pos);
    if (pos == std::string_view::npos) break;
    std::size_t end;
    if (StartsWithNoCase(text.substr(pos), "rgb")) {
      end = text.find(')', pos);
      if (end == std::string_view::npos) return std::nullopt;
      ++end;
    } else {
      end = text.find_first_of(separators, pos);
      if (end == std::string_view::npos) end = text.size();
    }
    const std::string_view token = text.substr(pos, end - pos);
    if (!token.starts_with('#') && !StartsWithNoCase(token, "0x") &&
        !StartsWithNoCase(token, "rgb"))
      return std::nullopt;
    const auto w = ListColour(token);
    if (!w) return std::nullopt;
    words.push_back(*w);
    pos = end;
  }
  if (words.empty()) return std::nullopt;
  return Finish({std::move(words)}, size);
}

// A JSON array of colour strings or of [r, g, b] arrays; anything else JSON is a preset file.
Palettes ReadJson(std::string_view text, int size) {
  const JsonDocument document(text);
  const JsonValue root = document.Root();
  using Kind = JsonValue::Kind;
  const auto all = [&](auto test) {
    return root.kind() == Kind::Array && root.size() > 0 &&
           std::all_of(root.begin(), root.end(), test);
  };
  if (all([](JsonValue v) { return v.kind() == Kind::String; })) {
    std::vector<std::uint32_t> words;
    for (const JsonValue item : root) {
      const auto w = ListColour(Trim(item.text()));
      if (!w) Fail(item.line(), "not a colour");
      words.push_back(*w);
    }
    return Finish({std::move(words)}, size);
  }
  if (all([](JsonValue v) {
        return v.kind() == Kind::Array && (v.size() == 3 || v.size() == 4) &&
               std::all_of(v.begin(), v.end(),
                           [](JsonValue n) { return n.kind() == Kind::Number; });
      })) {
    // The first three numbers of each item, as fractions when none is above 1.
    std::vector<Rgb> colours;
    colours.reserve(root.size());
    double largest = 0;
    for (const JsonValue item : root) {
      double c[3];
      auto n = item.begin();
      for (double& v : c) {
        v = (*n).number();
        ++n;
        if (v < 0 || v > 255) Fail(item.line(), "colour value out of range");
        largest = std::max(largest, v);
      }
      colours.push_back({c[0], c[1], c[2]});
    }
    const double scale = largest <= 1.0 ? 1.0 : 255.0;
    std::vector<std::uint32_t> words;
    words.reserve(colours.size());
    for (const Rgb& c : colours) words.push_back(ToWord({c.r / scale, c.g / scale, c.b / scale}));
    return Finish({std::move(words)}, size);
  }
  return ReadParaViewJson(document, size);
}

Palettes Parse(std::string_view text, int size) {
  std::string_view body = text;
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
  body = Trim(body);
  // Lines of as many bare words as a palette has are what "Copy data as..." wrote, though
  // they may also pass for colour columns or a colour table.
  if (auto plain = ReadPlainExport(body, size, true)) return std::move(*plain);
  if (body.starts_with("This text is generated by ")) return ReadTextExport(body, size);
  if (body.starts_with("//This header is generated by ") ||
      body.find("static int arPalette[") != std::string_view::npos)
    return ReadArrayExport(body, size, false);
  if (body.starts_with("{This source is generated by ") ||
      body.find("const arPalette : array") != std::string_view::npos)
    return ReadArrayExport(body, size, true);
  if (body.starts_with('[') || body.starts_with('{')) {
    try {
      return ReadJson(body, size);
    } catch (const FormatError&) {
      // A list in a language other than JSON ("['#ff0000', '#00ff00']"), or nothing.
      if (auto list = ReadColourList(body, size)) return std::move(*list);
      throw;
    }
  }
  const std::optional<PaletteFormat> format = DetectFormat(body);
  if (!format) Fail(0, "unknown text");
  if (*format == PaletteFormat::Csv) {
    if (auto list = ReadColourList(body, size)) return std::move(*list);
    if (auto plain = ReadPlainExport(body, size)) return std::move(*plain);
  }
  if (!IsTextFormat(*format) && *format != PaletteFormat::Lut) Fail(0, "not text");
  return ReadPalettes(*format, body, size);
}

}  // namespace

std::optional<std::vector<NamedPalette>> ReadExportText(std::string_view text, int size,
                                                        bool anyLength) {
  CheckSize(size);
  if (text.size() > kMaxInputBytes) Fail(0, "larger than 64 MiB");
  std::string_view body = text;
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
  body = Trim(body);
  // Numbers out of any range are bad input like the rest: one kind of error for the caller.
  try {
    if (body.starts_with("This text is generated by ")) return ReadTextExport(body, size);
    if (body.starts_with("//This header is generated by "))
      return ReadArrayExport(body, size, false);
    if (body.starts_with("{This source is generated by ")) return ReadArrayExport(body, size, true);
    return ReadPlainExport(body, size, !anyLength);
  } catch (const std::logic_error& e) {
    Fail(0, e.what());
  }
}

PastedText ReadPastedText(std::string_view text, int size, std::size_t most,
                          const std::function<bool(std::size_t)>& progress) {
  PastedText result;
  if (size < 1 || size > 65535) {
    result.error = "palette size " + std::to_string(size) + " is out of range 1..65535";
    return result;
  }
  if (text.size() > kMaxInputBytes) {
    result.error = "larger than 64 MiB";
    return result;
  }
  try {
    const ReadLimits limits(most, progress);
    Palettes all = Parse(text, size);
    result.offered = all.size();
    // The palettes past the limit were counted but not evaluated: they have no words.
    for (NamedPalette& p : all) {
      if (result.palettes.size() >= most) break;
      if (!p.words.empty()) result.palettes.push_back(std::move(p));
    }
  } catch (const ReadCancelled&) {
    result = PastedText{};
    result.cancelled = true;
  } catch (const FormatError& e) {
    result.error = e.what();
  } catch (const std::bad_alloc&) {
    result.error = "not enough memory";
  } catch (const std::invalid_argument&) {
    result.error = "a number that does not read";
  } catch (const std::out_of_range&) {
    result.error = "a number out of range";
  }
  if (!result.error.empty()) {
    result.palettes.clear();
    result.offered = 0;
  }
  return result;
}

std::optional<std::vector<NamedPalette>> ParsePastedText(std::string_view text, int size) {
  PastedText read = ReadPastedText(text, size, kMaxPalettesPerFile);
  if (!read.Read()) return std::nullopt;
  return std::move(read.palettes);
}

bool LooksLikePastedText(std::string_view start, bool whole) {
  // Short text is read outright, at one word a palette, so the look never disagrees with
  // the paste.
  if (whole) {
    if (ParsePastedText(start, 1).has_value()) return true;
    // Bare hexadecimal lines count only at their own length, which a look at one word a
    // palette does not have.
    try {
      return ReadExportText(start, 1, true).has_value();
    } catch (const FormatError&) {
      return false;
    }
  }
  std::string_view body = start.substr(0, kQuickLookBytes);
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
  body.remove_prefix(std::min(body.find_first_not_of(" \t\r\n"), body.size()));
  if (body.starts_with("This text is generated by ") ||
      body.starts_with("//This header is generated by ") ||
      body.starts_with("{This source is generated by ") ||
      body.find("static int arPalette[") != std::string_view::npos ||
      body.find("const arPalette : array") != std::string_view::npos)
    return true;
  const std::optional<PaletteFormat> format = DetectFormat(body);
  if (!format) return false;
  switch (*format) {
    case PaletteFormat::Csv:
    case PaletteFormat::Cpt:
    case PaletteFormat::Lut: {
      // Line by line formats: their first whole lines (or, on one long line, the colours
      // before the last separator) read like the whole text.
      std::size_t end = body.find_last_of("\r\n");
      if (end == std::string_view::npos) end = body.find_last_of(" \t,;");
      return end != std::string_view::npos && ParsePastedText(body.substr(0, end), 1).has_value();
    }
    case PaletteFormat::Png:
    case PaletteFormat::Act:
      return false;
    default:
      // Structured text (JSON, XML, gradients, GIMP files) reads only whole; its beginning
      // says what it is.
      return true;
  }
}

}  // namespace tesmo::formats
