// SPDX-License-Identifier: MIT
// ParaView's arithmetic, as VTK's colour transfer function does it: its own CIELAB constants
// and gamut mapping, Moreland's diverging path, the CIEDE2000 shortest path through a grid
// of colours, hue as a plain number in HSV and a step to the right-hand point.
#include "formats/Presets.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <queue>
#include <span>
#include <utility>

#include "palette/ThreadCache.h"

namespace tesmo::formats {

std::optional<PresetSpace> PresetSpaceFromName(std::string_view name) {
  if (EqualsNoCase(name, "RGB")) return PresetSpace::Rgb;
  if (EqualsNoCase(name, "HSV")) return PresetSpace::Hsv;
  if (EqualsNoCase(name, "Lab") || EqualsNoCase(name, "CIELAB")) return PresetSpace::Lab;
  if (EqualsNoCase(name, "Lab/CIEDE2000")) return PresetSpace::LabCiede2000;
  if (EqualsNoCase(name, "Diverging")) return PresetSpace::Diverging;
  if (EqualsNoCase(name, "Step")) return PresetSpace::Step;
  return std::nullopt;
}

namespace {

constexpr double kPi = std::numbers::pi;

struct Lab {
  double l = 0, a = 0, b = 0;
};

// CIELAB with VTK's rounded sRGB matrices and white point (0.9505, 1, 1.089).
Lab RgbToLab(const Rgb& c) {
  const auto linear = [](double v) {
    return v > 0.04045 ? std::pow((v + 0.055) / 1.055, 2.4) : v / 12.92;
  };
  const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
  const double x = r * 0.4124 + g * 0.3576 + b * 0.1805;
  const double y = r * 0.2126 + g * 0.7152 + b * 0.0722;
  const double z = r * 0.0193 + g * 0.1192 + b * 0.9505;
  const auto f = [](double t) {
    return t > 0.008856 ? std::pow(t, 1.0 / 3.0) : 7.787 * t + 16.0 / 116.0;
  };
  const double fx = f(x / 0.9505), fy = f(y / 1.0), fz = f(z / 1.089);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// Back to sRGB; a colour outside the gamut has all three channels scaled down together
// until the largest is 1, and negative channels become 0.
Rgb LabToRgb(const Lab& c) {
  const double fy = (c.l + 16) / 116;
  const double fx = c.a / 500 + fy;
  const double fz = fy - c.b / 200;
  const auto inverse = [](double f) {
    return std::pow(f, 3) > 0.008856 ? std::pow(f, 3) : (f - 16.0 / 116.0) / 7.787;
  };
  const double x = 0.9505 * inverse(fx), y = 1.0 * inverse(fy), z = 1.089 * inverse(fz);
  double rgb[3] = {x * 3.2406 + y * -1.5372 + z * -0.4986, x * -0.9689 + y * 1.8758 + z * 0.0415,
                   x * 0.0557 + y * -0.2040 + z * 1.0570};
  for (double& v : rgb) v = v > 0.0031308 ? 1.055 * std::pow(v, 1 / 2.4) - 0.055 : 12.92 * v;
  const double largest = std::max({rgb[0], rgb[1], rgb[2]});
  if (largest > 1.0) {
    for (double& v : rgb) v /= largest;
  }
  for (double& v : rgb) v = std::max(v, 0.0);
  return {rgb[0], rgb[1], rgb[2]};
}

Lab MixLab(const Lab& p, const Lab& q, double s) {
  return {(1 - s) * p.l + s * q.l, (1 - s) * p.a + s * q.a, (1 - s) * p.b + s * q.b};
}

// ---- Moreland's diverging path through Msh, the polar form of CIELAB.

struct Msh {
  double m = 0, s = 0, h = 0;
};

Msh ToMsh(const Lab& lab) {
  Msh out;
  out.m = std::sqrt(lab.l * lab.l + lab.a * lab.a + lab.b * lab.b);
  out.s = out.m > 0.001 ? std::acos(lab.l / out.m) : 0.0;
  out.h = out.s > 0.001 ? std::atan2(lab.b, lab.a) : 0.0;
  return out;
}

Lab FromMsh(const Msh& c) {
  return {c.m * std::cos(c.s), c.m * std::sin(c.s) * std::cos(c.h),
          c.m * std::sin(c.s) * std::sin(c.h)};
}

// The angle between two hues, 0..pi.
double AngleBetween(double a1, double a2) {
  double d = std::fabs(a1 - a2);
  while (d >= 2 * kPi) d -= 2 * kPi;
  return d > kPi ? 2 * kPi - d : d;
}

// The hue an unsaturated end takes so the path from the saturated one spins away evenly.
double AdjustHue(const Msh& saturated, double unsaturatedM) {
  if (saturated.m >= unsaturatedM - 0.1) return saturated.h;
  const double spin = saturated.s *
                      std::sqrt(unsaturatedM * unsaturatedM - saturated.m * saturated.m) /
                      (saturated.m * std::sin(saturated.s));
  return saturated.h > -0.3 * kPi ? saturated.h + spin : saturated.h - spin;
}

Rgb InterpolateDiverging(const Rgb& a, const Rgb& b, double s) {
  Msh m1 = ToMsh(RgbToLab(a)), m2 = ToMsh(RgbToLab(b));
  // Two distinct saturated ends pass through a neutral middle.
  if (m1.s > 0.05 && m2.s > 0.05 && AngleBetween(m1.h, m2.h) > 0.33 * kPi) {
    const double mid = std::max({m1.m, m2.m, 88.0});
    if (s < 0.5) {
      m2 = {mid, 0, 0};
      s = 2 * s;
    } else {
      m1 = {mid, 0, 0};
      s = 2 * s - 1;
    }
  }
  if (m1.s < 0.05 && m2.s > 0.05)
    m1.h = AdjustHue(m2, m1.m);
  else if (m2.s < 0.05 && m1.s > 0.05)
    m2.h = AdjustHue(m1, m2.m);
  // The hue as a plain number, as ParaView 5.11 takes it: two ends either side of -pi go
  // the long way round.
  const Msh mixed{(1 - s) * m1.m + s * m2.m, (1 - s) * m1.s + s * m2.s, (1 - s) * m1.h + s * m2.h};
  return LabToRgb(FromMsh(mixed));
}

// ---- CIEDE2000: the path of least perceived change through a 17 x 17 x 17 grid of colours.

constexpr int kGrid = 17;
constexpr int kGridColours = kGrid * kGrid * kGrid;
using GridPoint = std::array<int, 3>;

int GridIndex(const GridPoint& p) {
  return p[0] + kGrid * (p[1] + kGrid * p[2]);
}

GridPoint NearestGridPoint(const Rgb& c) {
  return {static_cast<int>(c.r * (kGrid - 1) + 0.5), static_cast<int>(c.g * (kGrid - 1) + 0.5),
          static_cast<int>(c.b * (kGrid - 1) + 0.5)};
}

Rgb GridColour(const GridPoint& p) {
  return {p[0] / static_cast<double>(kGrid - 1), p[1] / static_cast<double>(kGrid - 1),
          p[2] / static_cast<double>(kGrid - 1)};
}

double DeltaE2000(const Lab& lab1, const Lab& lab2) {
  const double c1 = std::sqrt(lab1.a * lab1.a + lab1.b * lab1.b);
  const double c2 = std::sqrt(lab2.a * lab2.a + lab2.b * lab2.b);
  const double barC = 0.5 * (c1 + c2);
  const double g =
      0.5 * (1.0 - std::sqrt(std::pow(barC, 7.0) / (std::pow(barC, 7.0) + std::pow(25.0, 7.0))));
  const double a1 = (1.0 + g) * lab1.a, a2 = (1.0 + g) * lab2.a;
  const double cp1 = std::sqrt(a1 * a1 + lab1.b * lab1.b);
  const double cp2 = std::sqrt(a2 * a2 + lab2.b * lab2.b);
  const auto hue = [](double b, double a) {
    if (b == 0.0 && a == 0.0) return 0.0;
    const double h = std::atan2(b, a);
    return h < 0.0 ? h + 2.0 * kPi : h;
  };
  const double hp1 = hue(lab1.b, a1), hp2 = hue(lab2.b, a2);
  const double deltaL = lab2.l - lab1.l;
  const double deltaC = cp2 - cp1;
  const double product = cp1 * cp2;
  double deltah = 0.0;
  if (product != 0.0) {
    deltah = hp2 - hp1;
    if (deltah < -kPi)
      deltah += 2.0 * kPi;
    else if (deltah > kPi)
      deltah -= 2.0 * kPi;
  }
  const double deltaH = 2.0 * std::sqrt(product) * std::sin(0.5 * deltah);
  const double barL = 0.5 * (lab1.l + lab2.l);
  const double barCp = 0.5 * (cp1 + cp2);
  const double sum = hp1 + hp2;
  double barh = sum;
  if (cp1 * cp2 != 0.0) {
    if (std::fabs(hp1 - hp2) <= kPi)
      barh = 0.5 * sum;
    else if (sum < 2.0 * kPi)
      barh = 0.5 * (sum + 2.0 * kPi);
    else
      barh = 0.5 * (sum - 2.0 * kPi);
  }
  const double t = 1.0 - 0.17 * std::cos(barh - (kPi * 30.0 / 180.0)) +
                   0.24 * std::cos(2.0 * barh) + 0.32 * std::cos(3.0 * barh + (kPi * 6.0 / 180.0)) -
                   0.20 * std::cos(4.0 * barh - (kPi * 63.0 / 180.0));
  const double deltaTheta =
      (kPi * 30.0 / 180.0) *
      std::exp(-std::pow((barh - (kPi * 275.0 / 180.0)) / (kPi * 25.0 / 180.0), 2.0));
  const double rc =
      2.0 * std::sqrt(std::pow(barCp, 7.0) / (std::pow(barCp, 7.0) + std::pow(25.0, 7.0)));
  const double sl =
      1.0 + (0.015 * std::pow(barL - 50.0, 2.0) / std::sqrt(20.0 + std::pow(barL - 50.0, 2.0)));
  const double sc = 1.0 + 0.045 * barCp;
  const double sh = 1.0 + 0.015 * barCp * t;
  const double rt = -std::sin(2.0 * deltaTheta) * rc;
  return std::sqrt(std::pow(deltaL / sl, 2.0) + std::pow(deltaC / sc, 2.0) +
                   std::pow(deltaH / sh, 2.0) + rt * (deltaC / sc) * (deltaH / sh));
}

const std::array<Lab, kGridColours>& GridLabs() {
  static const std::array<Lab, kGridColours> labs = [] {
    std::array<Lab, kGridColours> out;
    for (int b = 0; b < kGrid; ++b) {
      for (int g = 0; g < kGrid; ++g) {
        for (int r = 0; r < kGrid; ++r) out[GridIndex({r, g, b})] = RgbToLab(GridColour({r, g, b}));
      }
    }
    return out;
  }();
  return labs;
}

// The CIEDE2000 distance from every grid colour to each of its up to 26 neighbours, in the
// order ParaView visits them (blue, then green, then red rising), worked out once.
struct GridEdges {
  std::array<std::array<double, 27>, kGridColours> weight;
};

const GridEdges& Edges() {
  static const GridEdges edges = [] {
    const auto& labs = GridLabs();
    GridEdges out;
    for (int index = 0; index < kGridColours; ++index) {
      const GridPoint at = {index % kGrid, index / kGrid % kGrid, index / (kGrid * kGrid)};
      for (int n = 0; n < 27; ++n) {
        const GridPoint neighbour = {at[0] + n % 3 - 1, at[1] + n / 3 % 3 - 1, at[2] + n / 9 - 1};
        const bool inside = std::all_of(neighbour.begin(), neighbour.end(),
                                        [](int c) { return c >= 0 && c < kGrid; });
        out.weight[index][n] = inside && n != 13
                                   ? DeltaE2000(labs[index], labs[GridIndex(neighbour)])
                                   : std::numeric_limits<double>::quiet_NaN();
      }
    }
    return out;
  }();
  return edges;
}

// Shortest distances to `to` from every grid colour and the next colour on the way there,
// found as ParaView finds them: Dijkstra from `to`, taking the nearest colour first and of
// equally near ones the lowest grid point.
struct GridPaths {
  std::array<double, kGridColours> distance;
  std::array<GridPoint, kGridColours> next;
};

GridPaths PathsTo(const GridPoint& to) {
  const GridEdges& edges = Edges();
  GridPaths paths;
  paths.distance.fill(std::numeric_limits<double>::infinity());
  paths.next.fill({0, 0, 0});
  // Entries made stale by a shorter distance are skipped when they come up; the rest come
  // up in the same order as from an ordered set.
  using Entry = std::pair<double, GridPoint>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> front;
  paths.distance[GridIndex(to)] = 0.0;
  front.push({0.0, to});
  while (!front.empty()) {
    const auto [distance, at] = front.top();
    front.pop();
    const int atIndex = GridIndex(at);
    if (distance != paths.distance[atIndex]) continue;
    for (int n = 0; n < 27; ++n) {
      const double weight = edges.weight[atIndex][n];
      if (std::isnan(weight)) continue;
      const GridPoint neighbour = {at[0] + n % 3 - 1, at[1] + n / 3 % 3 - 1, at[2] + n / 9 - 1};
      const int index = GridIndex(neighbour);
      const double through = distance + weight;
      if (through < paths.distance[index]) {
        paths.distance[index] = through;
        paths.next[index] = at;
        front.push({through, neighbour});
      }
    }
  }
  return paths;
}

struct PathPoint {
  double x = 0;
  Rgb colour;
};

// The path from one grid colour to another as points at their share of its length.
std::vector<PathPoint> ColourPath(const GridPoint& from, const GridPaths& paths,
                                  const GridPoint& to) {
  const double length = paths.distance[GridIndex(from)];
  std::vector<PathPoint> path;
  GridPoint at = from;
  while (true) {
    const int index = GridIndex(at);
    path.push_back({(length - paths.distance[index]) / length, GridColour(at)});
    if (at == to || path.size() > static_cast<std::size_t>(kGridColours)) break;
    at = paths.next[index];
  }
  return path;
}

// ---- Evaluation between points.

class Evaluator {
 public:
  explicit Evaluator(PresetSpace space) : space_(space) {}

  Rgb Between(const Rgb& a, const Rgb& b, double s) {
    switch (space_) {
      case PresetSpace::Rgb:
        return {(1 - s) * a.r + s * b.r, (1 - s) * a.g + s * b.g, (1 - s) * a.b + s * b.b};
      case PresetSpace::Hsv: {
        // The hue as a plain number: from blue to red through cyan, green and yellow.
        const Hsv p = RgbToHsv(a), q = RgbToHsv(b);
        double h = (1 - s) * p.h + s * q.h;
        if (h < 0) h += 1;
        return HsvToRgb({h, (1 - s) * p.s + s * q.s, (1 - s) * p.v + s * q.v});
      }
      case PresetSpace::Lab:
        return LabToRgb(MixLab(RgbToLab(a), RgbToLab(b), s));
      case PresetSpace::LabCiede2000:
        return AlongColourPath(a, b, s);
      case PresetSpace::Diverging:
        return InterpolateDiverging(a, b, s);
      case PresetSpace::Step:
        return b;
    }
    return a;
  }

 private:
  // Both ends go to their nearest grid colours, the path between them is followed in CIELAB
  // and the colour found is cut to 8 bits, as ParaView does.
  Rgb AlongColourPath(const Rgb& a, const Rgb& b, double s) {
    const GridPoint from = NearestGridPoint(a), to = NearestGridPoint(b);
    if (from == to) return GridColour(from);
    const int key = GridIndex(from) * kGridColours + GridIndex(to);
    auto path = paths_.find(key);
    if (path == paths_.end()) {
      auto target = targets_.find(GridIndex(to));
      if (target == targets_.end()) target = targets_.emplace(GridIndex(to), PathsTo(to)).first;
      path = paths_.emplace(key, ColourPath(from, target->second, to)).first;
    }
    const std::vector<PathPoint>& points = path->second;
    Rgb c;
    if (s <= points.front().x) {
      c = points.front().colour;
    } else if (s > points.back().x) {
      c = points.back().colour;
    } else {
      const auto it = std::lower_bound(points.begin(), points.end(), s,
                                       [](const PathPoint& p, double v) { return p.x < v; });
      const PathPoint& p = *(it - 1);
      const PathPoint& q = *it;
      c = LabToRgb(MixLab(RgbToLab(p.colour), RgbToLab(q.colour), (s - p.x) / (q.x - p.x)));
    }
    const auto byte = [](double v) {
      return static_cast<double>(static_cast<int>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5)) / 255.0;
    };
    return {byte(c.r), byte(c.g), byte(c.b)};
  }

  PresetSpace space_;
  std::map<int, GridPaths> targets_;
  std::map<int, std::vector<PathPoint>> paths_;
};

std::vector<std::uint32_t> Sample(const std::vector<PresetPoint>& points, PresetSpace space,
                                  int size, SharedPosition shared) {
  Evaluator evaluator(space);
  const auto at = [&](double x) -> Rgb {
    if (x < points.front().x) return points.front().colour;
    if (x > points.back().x) return points.back().colour;
    const auto before = [](const PresetPoint& p, double v) { return p.x < v; };
    const auto after = [](double v, const PresetPoint& p) { return v < p.x; };
    // The point that closes the span x falls in.
    auto it = shared == SharedPosition::ClosesSpan
                  ? std::lower_bound(points.begin(), points.end(), x, before)
                  : std::upper_bound(points.begin(), points.end(), x, after);
    if (it == points.begin()) return points.front().colour;
    if (it == points.end()) return points.back().colour;
    const PresetPoint& a = *(it - 1);
    const PresetPoint& b = *it;
    if (x <= a.x) return a.colour;
    return evaluator.Between(a.colour, b.colour, FractionBetween(x, a.x, b.x));
  };
  return SampleRange(points.front().x, points.back().x, size, at);
}

bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SamePoints(std::span<const PresetPoint> a, std::span<const PresetPoint> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const PresetPoint& p, const PresetPoint& q) {
                      return SameBits(p.x, q.x) && SameBits(p.colour.r, q.colour.r) &&
                             SameBits(p.colour.g, q.colour.g) && SameBits(p.colour.b, q.colour.b);
                    });
}

// The preset evaluated last on this thread. A file that repeats one preset (or a read that
// comes back to the same file) gets its words again for a copy: in CIELAB or Moreland's
// space each word costs several powers, which at the longest palettes adds up to seconds a
// few hundred presets.
struct LastPreset {
  std::vector<PresetPoint> points;
  PresetSpace space = PresetSpace::Rgb;
  int size = 0;
  SharedPosition shared = SharedPosition::OpensSpan;
  std::vector<std::uint32_t> words;
};

}  // namespace

std::vector<std::uint32_t> EvaluatePreset(std::vector<PresetPoint> points, PresetSpace space,
                                          int size, SharedPosition shared) {
  if (points.empty()) throw FormatError("a preset without points");
  std::stable_sort(points.begin(), points.end(),
                   [](const PresetPoint& a, const PresetPoint& b) { return a.x < b.x; });
  LastPreset& last = ThreadCache<LastPreset>();
  if (!last.words.empty() && last.space == space && last.size == size && last.shared == shared &&
      SamePoints(last.points, points)) {
    CheckSize(size);
    if (!ReadLimits::Evaluate()) return {};
    return last.words;
  }
  std::vector<std::uint32_t> words = Sample(points, space, size, shared);
  if (!words.empty()) {
    // Into the buffers it already has: a file of distinct presets pays a copy, not fresh pages.
    last.points.assign(points.begin(), points.end());
    last.words.assign(words.begin(), words.end());
    last.space = space;
    last.size = size;
    last.shared = shared;
  }
  return words;
}

}  // namespace tesmo::formats
