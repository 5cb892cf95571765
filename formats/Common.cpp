// SPDX-License-Identifier: MIT
#include "formats/Common.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

#include "palette/ColourWord.h"
#include "palette/PaletteBuffers.h"
#include "palette/ThreadCache.h"
#include "palette/Utf8.h"

namespace tesmo::formats {

namespace {
// How many lines or values a reader takes between two chances for its caller to stop it.
constexpr int kLinesPerPulse = 4096;
}  // namespace

std::vector<TextLine> SplitLines(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<TextLine> lines;
  std::size_t start = 0;
  int number = 1;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    // May throw ReadCancelled, so a long file can be stopped while it is still being split.
    if (number % kLinesPerPulse == 0) ReadLimits::Pulse();
    lines.push_back({text.substr(start, end - start), number++});
    // CR LF is one line end; a CR alone also ends a line.
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
      ++end;
    start = end + 1;
  }
  return lines;
}

// Does not return. A line of 0 or less means that no line is to blame, and the reason then stands
// without a prefix.
void Fail(int line, const std::string& reason) {
  if (line > 0) throw FormatError("line " + std::to_string(line) + ": " + reason);
  throw FormatError(reason);
}

std::string_view Trim(std::string_view text) {
  const auto space = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
  };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// A run of separators counts as one, so no field is ever empty: "1,,2" split at "," gives "1" and
// "2". Other characters stay in the fields, so "1, 2" split at "," gives " 2" with its space, for
// the caller to trim.
std::vector<std::string_view> SplitFields(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = text.find_first_not_of(separators, i);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find_first_of(separators, start);
    if (end == std::string_view::npos) end = text.size();
    fields.push_back(text.substr(start, end - start));
    i = end;
  }
  return fields;
}

namespace {
// Changes ASCII letters only, whatever the locale; the bytes of UTF-8 letters beyond ASCII pass
// unchanged.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

// The whole text must be the number: spaces or a unit after it give nullopt, as does a value too
// large for a double. The decimal sign is a point in every locale.
std::optional<double> ParseNumber(std::string_view text) {
  // from_chars takes a minus sign but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  // from_chars does not take ".5" or "-.5"; many tools write them.
  std::string buffer;
  if (text.front() == '.' || (text.size() > 1 && text[0] == '-' && text[1] == '.')) {
    buffer = std::string(text);
    // The zero goes behind a minus sign: "-.5" becomes "-0.5". The text views buffer from here on,
    // which is why buffer is declared outside this block.
    buffer.insert(buffer.front() == '-' ? 1 : 0, "0");
    text = buffer;
  }
  double value = 0;
  const auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // from_chars also reads "inf" and "nan"; isfinite keeps them out.
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Both bounds are included. A NaN fails the comparisons and gives false, so a caller may convert
// to an integer type that holds lo..hi once this is true.
bool IsWholeIn(double value, double lo, double hi) {
  return value >= lo && value <= hi && value == std::floor(value);
}

// Judges the spelling and not the value: "1.0" and "1e2" look fractional, "1" does not.
bool LooksFractional(std::string_view text) {
  return text.find_first_of(".eE") != std::string_view::npos;
}

std::uint8_t ToByte(double value) {
  // Written as a negation so that NaN ends up here as 0 too. With this and the next test the
  // product below stays within 0..255 and the cast loses nothing; 0.5 gives 127.5, which lround
  // takes up to 128.
  if (!(value > 0)) return 0;
  if (value >= 1) return 255;
  return static_cast<std::uint8_t>(std::lround(value * 255.0));
}

std::uint32_t ToWord(const Rgb& c) {
  return MakeColourWord(ToByte(c.r), ToByte(c.g), ToByte(c.b));
}

// ToWord brings each channel back to the same byte, since the division by 255 is off by far less
// than half a step.
Rgb FromWord(std::uint32_t word) {
  return {RedOf(word) / 255.0, GreenOf(word) / 255.0, BlueOf(word) / 255.0};
}

// t is not clamped: 0 gives a, and values outside 0..1 run on past the ends until ToByte clamps
// them.
Rgb Mix(const Rgb& a, const Rgb& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A channel of rgb(): a number 0..255 or a percentage; clamped as CSS does.
std::optional<std::uint8_t> CssChannel(std::string_view text) {
  text = Trim(text);
  const bool percent = text.ends_with('%');
  // Only the sign goes, so "50 %" leaves "50 " and is refused by ParseNumber.
  if (percent) text.remove_suffix(1);
  const std::optional<double> v = ParseNumber(text);
  if (!v) return std::nullopt;
  // Both forms are brought to 0..1, where ToByte does the clamping: "50%" and "128" both give 128,
  // "300" gives 255 and "-5" gives 0.
  const double scaled = percent ? *v / 100.0 : *v / 255.0;
  return ToByte(scaled);
}

struct NamedColour {
  std::string_view name;
  std::uint32_t word;
};

// Words have red in the highest of the three bytes, the order HexColour writes. A name that is not
// listed here is no colour to ParseCssColour.
constexpr NamedColour kNamedColours[] = {
    {"black", 0x000000},  {"white", 0xFFFFFF},   {"red", 0xFF0000},     {"green", 0x008000},
    {"lime", 0x00FF00},   {"blue", 0x0000FF},    {"yellow", 0xFFFF00},  {"cyan", 0x00FFFF},
    {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF}, {"fuchsia", 0xFF00FF}, {"gray", 0x808080},
    {"grey", 0x808080},   {"silver", 0xC0C0C0},  {"maroon", 0x800000},  {"olive", 0x808000},
    {"purple", 0x800080}, {"teal", 0x008080},    {"navy", 0x000080},    {"orange", 0xFFA500},
};

}  // namespace

// Takes 3, 4, 6 or 8 digits after the '#'. With 4 or 8 the last one or two are alpha: they must be
// hex digits, but are then dropped.
std::optional<std::uint32_t> ParseHexColour(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  text.remove_prefix(1);
  if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8)
    return std::nullopt;
  int digits[8] = {};
  for (std::size_t i = 0; i < text.size(); ++i) {
    digits[i] = HexDigit(text[i]);
    if (digits[i] < 0) return std::nullopt;
  }
  if (text.size() <= 4) {
    // A short digit stands for itself twice, and 17 is 0x11: 'a' is 10, and 10 * 17 = 170 = 0xAA.
    return MakeColourWord(static_cast<std::uint8_t>(digits[0] * 17),
                          static_cast<std::uint8_t>(digits[1] * 17),
                          static_cast<std::uint8_t>(digits[2] * 17));
  }
  return MakeColourWord(static_cast<std::uint8_t>(digits[0] * 16 + digits[1]),
                        static_cast<std::uint8_t>(digits[2] * 16 + digits[3]),
                        static_cast<std::uint8_t>(digits[4] * 16 + digits[5]));
}

// Tries the '#' form, then rgb() or rgba(), then the names, all without regard to case. It does
// not throw for bad text, so a caller can try it on a word that may be no colour.
std::optional<std::uint32_t> ParseCssColour(std::string_view text) {
  text = Trim(text);
  if (text.starts_with('#')) return ParseHexColour(text);
  const std::size_t open = text.find('(');
  if (open != std::string_view::npos) {
    const std::string function = LowerCase(Trim(text.substr(0, open)));
    if ((function != "rgb" && function != "rgba") || !text.ends_with(')')) return std::nullopt;
    // The text ends with ')' and has a '(' before it, so the length cannot fall below zero:
    // "rgb()" has 5 characters and open is 3, which leaves 0.
    const std::string_view inside = text.substr(open + 1, text.size() - open - 2);
    // Both the comma form and the space form with "/ alpha".
    std::string_view channels = inside;
    if (const std::size_t slash = inside.find('/'); slash != std::string_view::npos)
      channels = inside.substr(0, slash);
    // One comma anywhere selects the comma form. Its pieces may keep spaces around them, which
    // CssChannel trims.
    const std::vector<std::string_view> parts =
        SplitFields(channels, inside.find(',') != std::string_view::npos ? "," : " \t");
    if (parts.size() < 3 || parts.size() > 4) return std::nullopt;
    // Alpha may come after a slash or as a fourth value, not both.
    if (parts.size() == 4 && inside.find('/') != std::string_view::npos) return std::nullopt;
    // A fourth value must read as a number or a percentage even though it is not used, so that
    // "rgba(1,2,3,x)" is refused.
    if (parts.size() == 4 && !ParseNumber(Trim(parts[3])) &&
        !(Trim(parts[3]).ends_with('%') &&
          ParseNumber(Trim(parts[3]).substr(0, Trim(parts[3]).size() - 1))))
      return std::nullopt;
    const auto r = CssChannel(parts[0]);
    const auto g = CssChannel(parts[1]);
    const auto b = CssChannel(parts[2]);
    if (!r || !g || !b) return std::nullopt;
    return MakeColourWord(*r, *g, *b);
  }
  for (const NamedColour& named : kNamedColours) {
    if (EqualsNoCase(text, named.name)) return named.word;
  }
  return std::nullopt;
}

std::vector<std::uint32_t> ResampleWords(std::span<const std::uint32_t> words, int size, int line) {
  CheckSize(size);
  if (words.empty()) Fail(line, "no colours");
  // Comes after the checks, so bad input is reported even when the palette itself would not be
  // made. Callers must expect the empty result.
  if (!ReadLimits::Evaluate()) return {};
  std::vector<std::uint32_t> out(static_cast<std::size_t>(size));
  ResamplePalette(words, out);
  return out;
}

namespace {

// A whole number of any size in base 10^9 limbs, least significant first: just enough
// arithmetic to weigh two decimals exactly.
class Decimal {
 public:
  // The largest power of ten that fits a limb with room to spare: in Add two limbs and a carry
  // reach at most 1,999,999,999, which still fits 32 bits.
  static constexpr std::uint32_t kBase = 1'000'000'000;

  // Zero gets no limbs at all, the form IsZero looks for. 12,345,678,901 becomes the limbs
  // 345,678,901 and 12.
  explicit Decimal(std::uint64_t value) {
    while (value > 0) {
      limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
      value /= kBase;
    }
  }

  bool IsZero() const { return limbs_.empty(); }

  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t v = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(v % kBase);
      carry = v / kBase;
    }
    // The carry can be as large as the factor, over four thousand million, and so may need two
    // more limbs.
    while (carry > 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
      carry /= kBase;
    }
    Normalise();
  }

  // The exponent must not be negative. Each nine powers of ten are one zero limb put in at the low
  // end, and the rest is a small factor: for 10^11 that is one limb and then times 100.
  void MultiplyByPowerOfTen(int exponent) {
    static constexpr std::uint32_t kPowers[] = {1,      10,      100,      1000,     10000,
                                                100000, 1000000, 10000000, 100000000};
    if (IsZero()) return;
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(exponent / 9), 0u);
    MultiplyBy(kPowers[exponent % 9]);
  }

  // Divides by divisor (not 0) and gives the remainder.
  std::uint32_t DivideBy(std::uint32_t divisor) {
    // Long division from the highest limb down. The remainder stays below the divisor, so
    // remainder * kBase fits 64 bits and each quotient limb stays below kBase.
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      const std::uint64_t v = remainder * kBase + limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(v / divisor);
      remainder = v % divisor;
    }
    Normalise();
    return static_cast<std::uint32_t>(remainder);
  }

  friend int Compare(const Decimal& a, const Decimal& b) {
    // With no zero limbs at the top, the number with more limbs is the larger.
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

  void Add(const Decimal& other) {
    if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0u);
    std::uint32_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::uint32_t v = limbs_[i] + carry + (i < other.limbs_.size() ? other.limbs_[i] : 0u);
      carry = v >= kBase ? 1 : 0;
      limbs_[i] = v - carry * kBase;
    }
    if (carry > 0) limbs_.push_back(carry);
  }

  // this - other, where other is not larger.
  void Subtract(const Decimal& other) {
    // When a limb goes below zero, one kBase is borrowed from the next. As other is not larger,
    // nothing is left to borrow after the last limb.
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t v = std::int64_t{limbs_[i]} - borrow -
                       (i < other.limbs_.size() ? std::int64_t{other.limbs_[i]} : 0);
      borrow = v < 0 ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(v + borrow * kBase);
    }
    Normalise();
  }

  // Limbs below the highest are filled up to nine digits, or their zeros would be lost: the limbs
  // 5 and 12 are "12000000005", not "125".
  std::string Digits() const {
    if (IsZero()) return "0";
    std::string out = std::to_string(limbs_.back());
    for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
      const std::string limb = std::to_string(limbs_[i]);
      out.append(9 - limb.size(), '0');
      out += limb;
    }
    return out;
  }

 private:
  // Keeps the rule that the highest limb is never zero, on which IsZero, Compare and Digits
  // depend. Whatever can make the top limb zero must call it.
  void Normalise() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;
};

// value = (negative ? -1 : 1) * digits * 10^exponent, from the shortest text of value.
struct DecimalParts {
  bool negative = false;
  std::uint64_t digits = 0;
  int exponent = 0;
};

// The value must be finite, or the text would hold no digits. -0.25 prints as "-2.5e-01": digits
// 25 with one of them in the fraction, so the exponent is -1 - 1 = -2. The shortest text has at
// most 17 digits, which fit 64 bits.
DecimalParts ShortestDecimal(double value) {
  char buf[64];
  const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  const std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));
  DecimalParts parts;
  std::size_t i = 0;
  if (text[i] == '-') {
    parts.negative = true;
    ++i;
  }
  int fractionDigits = 0;
  bool inFraction = false;
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] == '.') {
      inFraction = true;
      continue;
    }
    parts.digits = parts.digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
    if (inFraction) ++fractionDigits;
  }
  int exponent = 0;
  // from_chars takes no plus sign, so the one in "e+02" is stepped over.
  std::from_chars(text.data() + i + 1 + (text[i + 1] == '+' ? 1 : 0), text.data() + text.size(),
                  exponent);
  parts.exponent = exponent - fractionDigits;
  return parts;
}

}  // namespace

// The exact value of (first * (n - 1 - k) + last * k) / (n - 1), with first and last taken as
// the decimals they print as, rounded once. A sample that lands on a stop written in decimal
// (0.2 of -1..1) is then the very double the stop's text reads as, and falls on the same
// side of it as in the programs that evaluate the file; and nothing overflows near the
// largest doubles.
double SamplePosition(double first, double last, int k, int n) {
  // The ends come back untouched, and n - 1 is at least 2 for everything below.
  if (n <= 1 || k <= 0) return first;
  if (k >= n - 1) return last;
  if (!std::isfinite(first) || !std::isfinite(last)) return first + (last - first) * k / (n - 1);
  const DecimalParts a = ShortestDecimal(first), b = ShortestDecimal(last);
  // With the smaller exponent for both, the shifts below are not negative and the two ends are
  // whole numbers on one scale.
  const int exponent = std::min(a.exponent, b.exponent);
  Decimal wa(a.digits), wb(b.digits);
  wa.MultiplyByPowerOfTen(a.exponent - exponent);
  wb.MultiplyByPowerOfTen(b.exponent - exponent);
  // For sample 6 of 11 over -1..1 the weights are 4 and 6. The signs differ, so 6 - 4 = 2 is left
  // with the sign of last; 2 / 10 has whole part 0 and remainder 2, the text becomes "0.2e0", and
  // the result is the double nearest 0.2.
  wa.MultiplyBy(static_cast<std::uint32_t>(n - 1 - k));
  wb.MultiplyBy(static_cast<std::uint32_t>(k));
  // The signed sum of the two weighted ends.
  bool negative = a.negative;
  if (a.negative == b.negative) {
    wa.Add(wb);
  } else if (Compare(wa, wb) >= 0) {
    wa.Subtract(wb);
  } else {
    wb.Subtract(wa);
    wa = wb;
    negative = b.negative;
  }
  // Ends that cancel give plain 0, never -0.
  if (wa.IsZero()) return 0.0;
  const auto divisor = static_cast<std::uint32_t>(n - 1);
  std::uint32_t remainder = wa.DivideBy(divisor);
  std::string text = negative ? "-" : "";
  text += wa.Digits();
  text += '.';
  // Forty significant digits are far more than a double holds; an exact quotient stops early.
  int significant = wa.IsZero() ? 0 : static_cast<int>(text.size()) - 1 - (negative ? 1 : 0);
  while (remainder != 0 && significant < 40) {
    const std::uint64_t v = std::uint64_t{remainder} * 10;
    const auto digit = static_cast<char>('0' + v / divisor);
    remainder = static_cast<std::uint32_t>(v % divisor);
    // Zeros before the first other digit do not count, so a small quotient still gets its forty
    // digits.
    if (significant > 0 || digit != '0') ++significant;
    text += digit;
  }
  text += 'e' + std::to_string(exponent);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Gives 0 at z0, 1 at z1 and values beyond these outside them. The ends must differ, as their
// distance is the divisor.
double FractionBetween(double z, double z0, double z1) {
  const double width = z1 - z0;
  if (std::isfinite(width)) return (z - z0) / width;
  // Halved, the ends' distance fits; halving is exact but for subnormal numbers, and those
  // cannot be this far apart.
  return (z / 2 - z0 / 2) / (z1 / 2 - z0 / 2);
}

namespace {

// Every position of one layout, first..last at size samples.
struct SampleLayout {
  std::uint64_t first = 0, last = 0;  // the bits, so that -0 and 0 are told apart
  int size = 0;
  std::vector<double> positions;
};

// A file of many palettes over one range (a preset file's hundreds of maps over 0..1) needs
// the exact positions of one layout, each a long division in decimal that costs far more
// than the colour at it: they are worked out once for the layout, not once a palette. The
// few layouts used last on this thread are kept, at most 2 MiB at the longest palettes.
constexpr std::size_t kKeptLayouts = 4;

struct KeptLayouts {
  std::vector<SampleLayout> layouts;  // the one used last at the back
};

std::span<const double> LayoutPositions(double first, double last, int size) {
  std::vector<SampleLayout>& kept = ThreadCache<KeptLayouts>().layouts;
  const auto a = std::bit_cast<std::uint64_t>(first), b = std::bit_cast<std::uint64_t>(last);
  const auto same = std::find_if(kept.begin(), kept.end(), [&](const SampleLayout& l) {
    return l.first == a && l.last == b && l.size == size;
  });
  if (same != kept.end()) {
    std::rotate(same, same + 1, kept.end());
    return kept.back().positions;
  }
  SampleLayout layout{a, b, size, std::vector<double>(static_cast<std::size_t>(size))};
  for (int k = 0; k < size; ++k)
    layout.positions[static_cast<std::size_t>(k)] = SamplePosition(first, last, k, size);
  if (kept.size() == kKeptLayouts) kept.erase(kept.begin());
  kept.push_back(std::move(layout));
  return kept.back().positions;
}

}  // namespace

std::vector<std::uint32_t> SampleRange(double first, double last, int size,
                                       const std::function<Rgb(double)>& at) {
  CheckSize(size);
  if (!ReadLimits::Evaluate()) return {};
  const std::span<const double> positions = LayoutPositions(first, last, size);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(size));
  for (std::size_t k = 0; k < out.size(); ++k) out[k] = ToWord(at(positions[k]));
  return out;
}

// The shortest text that reads back as the same double, with a decimal point in every locale.
std::string FormatNumber(double value) {
  char buf[64];
  const auto result = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, result.ptr);
}

// 51 gives "0.2", which ToByte turns into 51 again.
std::string FormatChannel(std::uint8_t value) {
  return FormatNumber(value / 255.0);
}

std::string HexColour(std::uint32_t word) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "#";
  // Takes the six digits from the top of red down to blue; bits above the low 24 are left out.
  for (int shift = 20; shift >= 0; shift -= 4) out += kDigits[(word >> shift) & 0xFu];
  return out;
}

namespace {

// The length of the UTF-8 sequence of an XML character at text[i] (XML 1.0's Char), or 0 for
// a byte no XML text may hold there: a control character other than tab and line ends, a
// byte outside a valid sequence, a surrogate or U+FFFE and U+FFFF. A parser refuses the
// whole file for one of them, so a writer drops them.
std::size_t XmlCharAt(std::string_view text, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) return b0 >= 0x20 || b0 == '\t' || b0 == '\n' || b0 == '\r' ? 1 : 0;
  const Utf8Char c = DecodeUtf8At(text, i);
  return c.codePoint == 0xFFFE || c.codePoint == 0xFFFF ? 0 : c.length;
}

}  // namespace

std::string EscapeXml(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = XmlCharAt(text, i);
    if (n == 0) {
      ++i;
      continue;
    }
    if (n > 1) {
      out.append(text.substr(i, n));
      i += n;
      continue;
    }
    const char c = text[i++];
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      // Written as references: a parser turns them into spaces in an attribute's value.
      case '\t':
        out += "&#9;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The code point must be at most 0x10FFFF and no surrogate, which UnescapeXml checks first. 0xE9
// takes the second branch and becomes the bytes C3 A9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// What is not a known reference stays as it was written instead of being an error. Decoded text is
// not read again, so "&amp;lt;" gives "&lt;" and not "<".
std::string UnescapeXml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '&') {
      out += text[i++];
      continue;
    }
    const std::size_t semi = text.find(';', i);
    // The longest plain numeric references, such as "&#x10FFFF;", have their semicolon 9
    // characters on; one further away belongs to other text.
    if (semi == std::string_view::npos || semi - i > 10) {
      out += text[i++];
      continue;
    }
    const std::string_view entity = text.substr(i + 1, semi - i - 1);
    std::optional<std::uint32_t> cp;
    if (entity == "amp")
      cp = '&';
    else if (entity == "lt")
      cp = '<';
    else if (entity == "gt")
      cp = '>';
    else if (entity == "quot")
      cp = '"';
    else if (entity == "apos")
      cp = '\'';
    else if (entity.size() > 1 && entity[0] == '#') {
      const bool hex = entity[1] == 'x' || entity[1] == 'X';
      const std::string_view digits = entity.substr(hex ? 2 : 1);
      std::uint32_t value = 0;
      const auto [end, ec] =
          std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
      // Refuses digits that are followed by something else or overflow, and also 0, surrogates and
      // values above 0x10FFFF, which AppendUtf8 must not be given.
      if (!digits.empty() && ec == std::errc{} && end == digits.data() + digits.size() &&
          value > 0 && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF))
        cp = value;
    }
    if (!cp) {
      // Only the '&' is copied, so a reference inside the refused stretch is still found: "& &lt;"
      // gives "& <".
      out += text[i++];
      continue;
    }
    AppendUtf8(out, *cp);
    i = semi + 1;
  }
  return out;
}

// Hue is a fraction of a full turn, 0 up to 1. The largest channel picks the third of the circle,
// and the other two say how far to either side: pure blue gives 4 / 6.
Hsv RgbToHsv(const Rgb& c) {
  const double maxV = std::max({c.r, c.g, c.b});
  const double minV = std::min({c.r, c.g, c.b});
  const double delta = maxV - minV;
  Hsv out;
  out.v = maxV;
  out.s = maxV > 0 ? delta / maxV : 0;
  // Grey has no hue, and dividing by delta would fail; h keeps the value an Hsv starts with.
  if (delta <= 0) return out;
  double h;
  if (c.r == maxV)
    h = (c.g - c.b) / delta;
  else if (c.g == maxV)
    h = 2 + (c.b - c.r) / delta;
  else
    h = 4 + (c.r - c.g) / delta;
  h /= 6;
  // Reds that lean to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, which becomes about
  // 0.917.
  if (h < 0) h += 1;
  out.h = h;
  return out;
}

Rgb HsvToRgb(const Hsv& c) {
  if (!(c.s > 0)) return {c.v, c.v, c.v};
  // Whole turns are dropped, so 1.25 and -0.75 both mean 0.25. A hue that is not finite counts as
  // 0, as it could not be converted to a sector.
  double h = std::isfinite(c.h) ? c.h - std::floor(c.h) : 0.0;
  h *= 6;
  // For a tiny negative hue the subtraction above can round to 1, making h 6. It then counts as
  // the end of sector 5, where f is 1 and the colour is the red of hue 0.
  const int sector = std::min(5, static_cast<int>(h));
  const double f = h - sector;
  const double p = c.v * (1 - c.s);
  const double q = c.v * (1 - c.s * f);
  const double t = c.v * (1 - c.s * (1 - f));
  switch (sector) {
    case 0:
      return {c.v, t, p};
    case 1:
      return {q, c.v, p};
    case 2:
      return {p, c.v, t};
    case 3:
      return {p, q, c.v};
    case 4:
      return {t, p, c.v};
    default:
      return {c.v, p, q};
  }
}

namespace {
// Each thread has its own, so reads on other threads do not count here; null means no limit and
// nobody to ask.
thread_local ReadLimits* currentLimits = nullptr;
}  // namespace

ReadLimits::ReadLimits(std::size_t most, std::function<bool(std::size_t)> progress,
                       std::size_t skip)
    : most_(most), progress_(std::move(progress)), skip_(skip), outer_(currentLimits) {
  currentLimits = this;
}

ReadLimits::~ReadLimits() {
  currentLimits = outer_;
}

bool ReadLimits::Evaluate() {
  ReadLimits* limits = currentLimits;
  if (limits == nullptr) return true;
  ++limits->made_;
  if (limits->progress_ && !limits->progress_(limits->made_)) throw ReadCancelled();
  return limits->made_ > limits->skip_ && limits->made_ - limits->skip_ <= limits->most_;
}

// Gives the caller a chance to stop without counting a palette: progress gets the same count as
// before.
void ReadLimits::Pulse() {
  const ReadLimits* limits = currentLimits;
  if (limits != nullptr && limits->progress_ && !limits->progress_(limits->made_))
    throw ReadCancelled();
}

// Must come before a size is cast to size_t for a vector, where a negative one would turn into a
// huge length.
void CheckSize(int size) {
  if (size < 1 || size > 65535)
    throw FormatError("palette size " + std::to_string(size) + " is out of range 1..65535");
}

// A count equal to the limit still passes.
void CheckPaletteCount(std::size_t count, int line) {
  if (count > kMaxPalettesPerFile)
    Fail(line, "more than " + std::to_string(kMaxPalettesPerFile) + " palettes");
}

}  // namespace tesmo::formats
