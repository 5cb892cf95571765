// SPDX-License-Identifier: MIT
// GIMP gradients: "GIMP Gradient", an optional "Name:" line, the number of segments, then one
// line per segment: left, middle and right positions, the left and right RGBA colours, the
// blending function and the colouring, and optionally the two endpoint colour kinds (which
// name foreground and background colours of a GIMP session; we take the stored colours).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "formats/Common.h"
#include "formats/Readers.h"
#include "formats/StreamOut.h"
#include "palette/NamesFile.h"

namespace tesmo::formats {

namespace {

enum class Blending { Linear, Curved, Sine, SphereIncreasing, SphereDecreasing, Step };
enum class Colouring { Rgb, HsvCounterClockwise, HsvClockwise };

struct Segment {
  double left = 0, middle = 0.5, right = 1;
  Rgb leftColour, rightColour;
  Blending blending = Blending::Linear;
  Colouring colouring = Colouring::Rgb;
};

constexpr double kEpsilon = 1e-10;

double LinearFactor(double middle, double pos) {
  if (pos <= middle) return middle < kEpsilon ? 0.0 : 0.5 * pos / middle;
  pos -= middle;
  middle = 1.0 - middle;
  return middle < kEpsilon ? 1.0 : 0.5 + 0.5 * pos / middle;
}

// pos and middle are relative to the segment (0 at its left end, 1 at its right end).
double BlendFactor(Blending blending, double middle, double pos) {
  switch (blending) {
    case Blending::Linear:
      return LinearFactor(middle, pos);
    case Blending::Curved:
      // GIMP 2.10 gives a middle at either end no curve at all: at the left end the segment
      // is its right colour throughout, at the right end its left colour.
      if (middle < kEpsilon) return 1.0;
      if (1.0 - middle < kEpsilon) return 0.0;
      return std::pow(pos, std::log(0.5) / std::log(middle));
    case Blending::Sine: {
      const double f = LinearFactor(middle, pos);
      return (std::sin(-std::numbers::pi / 2 + std::numbers::pi * f) + 1.0) / 2.0;
    }
    case Blending::SphereIncreasing: {
      const double f = LinearFactor(middle, pos) - 1.0;
      return std::sqrt(std::max(0.0, 1.0 - f * f));
    }
    case Blending::SphereDecreasing: {
      const double f = LinearFactor(middle, pos);
      return 1.0 - std::sqrt(std::max(0.0, 1.0 - f * f));
    }
    case Blending::Step:
      return pos >= middle ? 1.0 : 0.0;
  }
  return 0;
}

Rgb SegmentColour(const Segment& s, double pos) {
  const double length = s.right - s.left;
  double middle, at;
  if (length < kEpsilon) {
    middle = 0.5;
    at = 0.5;
  } else {
    middle = (s.middle - s.left) / length;
    at = (pos - s.left) / length;
  }
  double f = BlendFactor(s.blending, middle, at);
  f = std::isnan(f) ? 0.0 : std::clamp(f, 0.0, 1.0);
  if (s.colouring == Colouring::Rgb) return Mix(s.leftColour, s.rightColour, f);
  const Hsv a = RgbToHsv(s.leftColour);
  const Hsv b = RgbToHsv(s.rightColour);
  Hsv out{0, a.s + (b.s - a.s) * f, a.v + (b.v - a.v) * f};
  if (s.colouring == Colouring::HsvCounterClockwise) {
    if (a.h < b.h) {
      out.h = a.h + (b.h - a.h) * f;
    } else {
      out.h = a.h + (1.0 - (a.h - b.h)) * f;
      if (out.h > 1.0) out.h -= 1.0;
    }
  } else {
    if (b.h < a.h) {
      out.h = a.h - (a.h - b.h) * f;
    } else {
      out.h = a.h - (1.0 - (b.h - a.h)) * f;
      if (out.h < 0.0) out.h += 1.0;
    }
  }
  return HsvToRgb(out);
}

// The segment GIMP picks: walking right from the first while pos has reached the segment's
// right end, so a shared end belongs to the segment on its right and a segment of no length
// is never picked (but for the last).
const Segment& SegmentAt(const std::vector<Segment>& segments, double pos) {
  std::size_t i = 0;
  while (i + 1 < segments.size() && pos >= segments[i].right) ++i;
  return segments[i];
}

}  // namespace

std::vector<NamedPalette> ReadGgr(std::string_view text, int size) {
  CheckSize(size);
  const std::vector<TextLine> lines = SplitLines(text);
  if (lines.empty() || Trim(lines[0].text) != "GIMP Gradient")
    Fail(1, "not a GIMP gradient (the first line is not \"GIMP Gradient\")");
  NamedPalette palette;
  std::size_t i = 1;
  const auto skipEmpty = [&] {
    while (i < lines.size() && Trim(lines[i].text).empty()) ++i;
  };
  skipEmpty();
  if (i < lines.size() && Trim(lines[i].text).starts_with("Name:")) {
    palette.name = CleanName(Trim(lines[i].text).substr(5));
    ++i;
    skipEmpty();
  }
  if (i >= lines.size()) Fail(0, "the GIMP gradient ends before its segment count");
  const int countLine = lines[i].number;
  const auto count = ParseNumber(Trim(lines[i].text));
  if (!count || *count != std::floor(*count) || *count < 1 || *count > 65536)
    Fail(countLine, "expected the number of segments (1..65536)");
  ++i;
  std::vector<Segment> segments;
  while (static_cast<double>(segments.size()) < *count) {
    skipEmpty();
    if (i >= lines.size())
      Fail(0, "the GIMP gradient has " + std::to_string(segments.size()) + " of its " +
                  FormatNumber(*count) + " segments");
    const int number = lines[i].number;
    const std::vector<std::string_view> fields = SplitFields(lines[i].text, " \t");
    ++i;
    if (fields.size() != 13 && fields.size() != 15)
      Fail(number, "a segment has 13 or 15 values, this one " + std::to_string(fields.size()));
    double v[15] = {};
    for (std::size_t f = 0; f < fields.size(); ++f) {
      const auto value = ParseNumber(fields[f]);
      if (!value) Fail(number, "'" + std::string(fields[f].substr(0, 30)) + "' is not a number");
      v[f] = *value;
    }
    Segment s;
    s.left = v[0];
    s.middle = v[1];
    s.right = v[2];
    if (!(s.left <= s.right) || s.left < 0 || s.right > 1)
      Fail(number, "segment positions must satisfy 0 <= left <= right <= 1");
    if (!segments.empty() && s.left < segments.back().left)
      Fail(number, "segments must be in order of position");
    s.middle = std::clamp(s.middle, s.left, s.right);
    s.leftColour = {v[3], v[4], v[5]};
    s.rightColour = {v[7], v[8], v[9]};
    if (!IsWholeIn(v[11], 0, 5)) Fail(number, "unknown blending function " + FormatNumber(v[11]));
    if (!IsWholeIn(v[12], 0, 2)) Fail(number, "unknown colouring " + FormatNumber(v[12]));
    const int blending = static_cast<int>(v[11]);
    const int colouring = static_cast<int>(v[12]);
    s.blending = static_cast<Blending>(blending);
    s.colouring = static_cast<Colouring>(colouring);
    segments.push_back(s);
  }
  for (; i < lines.size(); ++i) {
    if (!Trim(lines[i].text).empty()) Fail(lines[i].number, "text after the last segment");
  }
  palette.words = SampleRange(segments.front().left, segments.back().right, size, [&](double pos) {
    return SegmentColour(SegmentAt(segments, pos), pos);
  });
  return {std::move(palette)};
}

void WriteGgr(const PaletteView& palette, StreamOut& out) {
  const std::string name = CleanName(palette.name);
  out.Put("GIMP Gradient\nName: ");
  out.Put(name.empty() ? std::string_view("Untitled") : std::string_view(name));
  out.Put('\n');
  const std::size_t k = palette.words.size();
  const std::size_t segments = k == 1 ? 1 : k - 1;
  out.PutUnsigned(segments);
  out.Put('\n');
  for (std::size_t s = 0; s < segments; ++s) {
    const double left = k == 1 ? 0.0 : static_cast<double>(s) / static_cast<double>(k - 1);
    const double right = k == 1 ? 1.0 : static_cast<double>(s + 1) / static_cast<double>(k - 1);
    const std::uint32_t a = palette.words[s];
    const std::uint32_t b = palette.words[k == 1 ? 0 : s + 1];
    out.PutNumber(left);
    out.Put(' ');
    out.PutNumber((left + right) / 2);
    out.Put(' ');
    out.PutNumber(right);
    for (const std::uint32_t w : {a, b}) {
      out.Put(' ');
      out.PutChannel(static_cast<std::uint8_t>(w >> 16));
      out.Put(' ');
      out.PutChannel(static_cast<std::uint8_t>(w >> 8));
      out.Put(' ');
      out.PutChannel(static_cast<std::uint8_t>(w));
      out.Put(" 1");
    }
    out.Put(" 0 0 0 0\n");
  }
}

}  // namespace tesmo::formats
