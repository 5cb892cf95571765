#include "formats/Presets.h"

#include <algorithm>
#include <cmath>

namespace tesmo::formats {

std::optional<PresetSpace> PresetSpaceFromName(std::string_view name) {
  if (EqualsNoCase(name, "RGB")) return PresetSpace::Rgb;
  if (EqualsNoCase(name, "HSV")) return PresetSpace::Hsv;
  if (EqualsNoCase(name, "Lab") || EqualsNoCase(name, "Lab/CIEDE2000") ||
      EqualsNoCase(name, "CIELAB"))
    return PresetSpace::Lab;
  if (EqualsNoCase(name, "Diverging")) return PresetSpace::Diverging;
  if (EqualsNoCase(name, "Step")) return PresetSpace::Step;
  return std::nullopt;
}

namespace {

Rgb Between(const Rgb& a, const Rgb& b, double t, PresetSpace space) {
  switch (space) {
    case PresetSpace::Rgb:
      return Mix(a, b, t);
    case PresetSpace::Hsv: {
      Hsv p = RgbToHsv(a), q = RgbToHsv(b);
      // The shorter way round the hue circle.
      if (q.h - p.h > 0.5)
        p.h += 1;
      else if (p.h - q.h > 0.5)
        q.h += 1;
      return HsvToRgb({p.h + (q.h - p.h) * t, p.s + (q.s - p.s) * t, p.v + (q.v - p.v) * t});
    }
    case PresetSpace::Lab: {
      const Lab p = RgbToLab(a), q = RgbToLab(b);
      return LabToRgb({p.l + (q.l - p.l) * t, p.a + (q.a - p.a) * t, p.b + (q.b - p.b) * t});
    }
    case PresetSpace::Diverging:
      return InterpolateMsh(a, b, t);
    case PresetSpace::Step:
      return t < 0.5 ? a : b;
  }
  return a;
}

}  // namespace

std::vector<std::uint32_t> EvaluatePreset(std::vector<PresetPoint> points, PresetSpace space,
                                          int size) {
  if (points.empty()) throw FormatError("a preset without points");
  std::stable_sort(points.begin(), points.end(),
                   [](const PresetPoint& a, const PresetPoint& b) { return a.x < b.x; });
  const auto at = [&](double x) -> Rgb {
    if (x <= points.front().x) return points.front().colour;
    if (x >= points.back().x) return points.back().colour;
    const auto it = std::upper_bound(points.begin(), points.end(), x,
                                     [](double v, const PresetPoint& p) { return v < p.x; });
    const PresetPoint& a = *(it - 1);
    const PresetPoint& b = *it;
    const double t = (x - a.x) / (b.x - a.x);
    if (t <= 0) return a.colour;
    return Between(a.colour, b.colour, t, space);
  };
  return SampleRange(points.front().x, points.back().x, size, at);
}

}  // namespace tesmo::formats
