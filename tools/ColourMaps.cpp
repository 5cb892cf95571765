#include "tools/ColourMaps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "palette/ColourWord.h"

namespace tesmo {

namespace {

constexpr double kPi = std::numbers::pi;

double Clamp01(double x) {
  return x > 0 ? (x < 1 ? x : 1) : 0;
}  // NaN goes to 0

// ---- Classic maps: the usual piecewise-linear definitions of the plotting packages.

UnitRgb Grey(double t) {
  return {t, t, t};
}

// Black, red, yellow, white: red rises over the first 3/8, green over the next 3/8, blue
// over the last quarter.
UnitRgb Hot(double t) {
  return {Clamp01(t / 0.375), Clamp01((t - 0.375) / 0.375), Clamp01((t - 0.75) / 0.25)};
}

UnitRgb Cool(double t) {
  return {t, 1 - t, 1};
}

// Dark blue, blue, cyan, yellow, red, dark red: three overlapping tents.
UnitRgb Jet(double t) {
  const double x = 4 * t;
  return {Clamp01(1.5 - std::abs(x - 3)), Clamp01(1.5 - std::abs(x - 2)),
          Clamp01(1.5 - std::abs(x - 1))};
}

// Once round the hue circle at full saturation and value (the HSV-to-RGB formula), red at
// both ends.
UnitRgb HueCircle(double t) {
  const double h = 6 * t;
  const int sector = static_cast<int>(std::floor(h)) % 6;
  const double f = h - std::floor(h);
  switch (sector) {
    case 0:
      return {1, f, 0};
    case 1:
      return {1 - f, 1, 0};
    case 2:
      return {0, 1, f};
    case 3:
      return {0, 1 - f, 1};
    case 4:
      return {f, 0, 1};
    default:
      return {1, 0, 1 - f};
  }
}

UnitRgb Copper(double t) {
  return {std::min(1.0, 1.25 * t), 0.7812 * t, 0.4975 * t};
}

// Grey with a seven-to-one share of hot, its channels taken in reverse, which gives the
// bluish tint of x-ray film.
UnitRgb Bone(double t) {
  const UnitRgb hot = Hot(t);
  return {(7 * t + hot.b) / 8, (7 * t + hot.g) / 8, (7 * t + hot.r) / 8};
}

UnitRgb Spring(double t) {
  return {1, t, 1 - t};
}
UnitRgb Summer(double t) {
  return {t, 0.5 + t / 2, 0.4};
}
UnitRgb Autumn(double t) {
  return {1, t, 0};
}
UnitRgb Winter(double t) {
  return {0, t, 1 - t / 2};
}

// ---- Perceptual maps.

// Cubehelix, D. A. Green, "A colour scheme for the display of astronomical intensity
// images", Bull. Astr. Soc. India 39 (2011) 289. A helix around the grey diagonal of the RGB
// cube whose deviation is chosen so the perceived brightness 0.3 R + 0.59 G + 0.11 B is
// exactly the grey level; default parameters start 0.5, rotations -1.5, hue 1, gamma 1.
UnitRgb Cubehelix(double t) {
  constexpr double kStart = 0.5;
  constexpr double kRotations = -1.5;
  constexpr double kHue = 1.0;
  constexpr double kGamma = 1.0;
  const double level = std::pow(t, kGamma);
  const double amplitude = kHue * level * (1 - level) / 2;
  const double phi = 2 * kPi * (kStart / 3 + 1 + kRotations * t);
  const double c = std::cos(phi);
  const double s = std::sin(phi);
  return {level + amplitude * (-0.14861 * c + 1.78277 * s),
          level + amplitude * (-0.29227 * c - 0.90649 * s), level + amplitude * (1.97294 * c)};
}

// Degree-6 fits of the matplotlib maps viridis, plasma, magma and inferno (S. van der Walt
// and N. Smith, 2015), published by Matt Zucker as "fitting polynomials to matplotlib
// colormaps" (shadertoy.com/view/WlfXRN, CC0): minimax fits to the reference data, a few
// 8-bit steps off at worst, at the ends. Coefficients c0..c6 of t^0..t^6, each {r, g, b}.
using Poly6 = std::array<UnitRgb, 7>;

UnitRgb EvalPoly(const Poly6& c, double t) {
  UnitRgb v = c[6];
  for (int k = 5; k >= 0; --k) {
    v = {v.r * t + c[k].r, v.g * t + c[k].g, v.b * t + c[k].b};
  }
  return v;
}

constexpr Poly6 kViridis = {{
    {0.2777273272234177, 0.005407344544966578, 0.3340998053353061},
    {0.1050930431085774, 1.404613529898575, 1.384590162594685},
    {-0.3308618287255563, 0.214847559468213, 0.09509516302823659},
    {-4.634230498983486, -5.799100973351585, -19.33244095627987},
    {6.228269936347081, 14.17993336680509, 56.69055260068105},
    {4.776384997670288, -13.74514537774601, -65.35303263337234},
    {-5.435455855934631, 4.645852612178535, 26.3124352495832},
}};

constexpr Poly6 kPlasma = {{
    {0.05873234392399702, 0.02333670892565664, 0.5433401826748754},
    {2.176514634195958, 0.2383834171260182, 0.7539604599784036},
    {-2.689460476458034, -7.455851135738909, 3.110799939717086},
    {6.130348345893603, 42.3461881477227, -28.51885465332158},
    {-11.10743619062271, -82.66631109428045, 60.13984767418263},
    {10.02306557647065, 71.41361770095349, -54.07218655560067},
    {-3.658713842777788, -22.93153465461149, 18.19190778539828},
}};

constexpr Poly6 kMagma = {{
    {-0.002136485053939582, -0.000749655052795221, -0.005386127855323933},
    {0.2516605407371642, 0.6775232436837668, 2.494026599312351},
    {8.353717279216625, -3.577719514958484, 0.3144679030132573},
    {-27.66873308576866, 14.26473078096533, -13.64921318813922},
    {52.17613981234068, -27.94360607168351, 12.94416944238394},
    {-50.76852536473588, 29.04658282127291, 4.23415299384598},
    {18.65570506591883, -11.48977351997711, -5.601961508734096},
}};

constexpr Poly6 kInferno = {{
    {0.0002189403691192265, 0.001651004631001012, -0.01948089843709184},
    {0.1065134194856116, 0.5639564367884091, 3.932712388889277},
    {11.60249308247187, -3.972853965665698, -15.9423941062914},
    {-41.70399613139459, 17.43639888205313, 44.35414519872813},
    {77.162935699427, -33.40235894210092, -81.80730925738993},
    {-71.31942824499214, 32.62606426397723, 73.20951985803202},
    {25.13112622477341, -12.24266895238567, -23.07032500287172},
}};

UnitRgb Viridis(double t) {
  return EvalPoly(kViridis, t);
}
UnitRgb Plasma(double t) {
  return EvalPoly(kPlasma, t);
}
UnitRgb Magma(double t) {
  return EvalPoly(kMagma, t);
}
UnitRgb Inferno(double t) {
  return EvalPoly(kInferno, t);
}

// Turbo (A. Mikhailov, Google, 2019), through the degree-5 polynomial approximation published
// with it by R. Du (Google, Apache-2.0). The fit is loosest at the two dark ends, up to
// about thirty 8-bit steps off the reference colours there.
constexpr std::array<UnitRgb, 6> kTurbo = {{
    {0.13572138, 0.09140261, 0.10667330},
    {4.61539260, 2.19418839, 12.64194608},
    {-42.66032258, 4.84296658, -60.58204836},
    {132.13108234, -14.18503333, 110.36276771},
    {-152.94239396, 4.27729857, -89.90310912},
    {59.28637943, 2.82956604, 27.34824973},
}};

UnitRgb Turbo(double t) {
  UnitRgb v = kTurbo[5];
  for (int k = 4; k >= 0; --k) {
    v = {v.r * t + kTurbo[k].r, v.g * t + kTurbo[k].g, v.b * t + kTurbo[k].b};
  }
  return v;
}

// ---- Diverging maps.

// K. Moreland, "Diverging Color Maps for Scientific Visualization", ISVC 2009: interpolate
// between two saturated end colours in Msh (polar CIELAB) through an unsaturated white of
// magnitude at least 88, spinning the hue near the middle so the path stays smooth.
// sRGB with a D65 white, as in the paper.
struct Msh {
  double m = 0;
  double s = 0;
  double h = 0;
};

double SrgbToLinear(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double LinearToSrgb(double c) {
  return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

constexpr double kWhiteX = 0.9505;
constexpr double kWhiteY = 1.0;
constexpr double kWhiteZ = 1.089;

double LabF(double x) {
  return x > 0.008856 ? std::cbrt(x) : 7.787 * x + 16.0 / 116.0;
}
double LabFInverse(double f) {
  const double cube = f * f * f;
  return cube > 0.008856 ? cube : (f - 16.0 / 116.0) / 7.787;
}

Msh SrgbToMsh(UnitRgb c) {
  const double r = SrgbToLinear(c.r);
  const double g = SrgbToLinear(c.g);
  const double b = SrgbToLinear(c.b);
  const double x = 0.4124 * r + 0.3576 * g + 0.1805 * b;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = 0.0193 * r + 0.1192 * g + 0.9505 * b;
  const double fx = LabF(x / kWhiteX);
  const double fy = LabF(y / kWhiteY);
  const double fz = LabF(z / kWhiteZ);
  const double l = 116 * fy - 16;
  const double a = 500 * (fx - fy);
  const double bb = 200 * (fy - fz);
  const double m = std::sqrt(l * l + a * a + bb * bb);
  return {m, m > 0 ? std::acos(l / m) : 0, std::atan2(bb, a)};
}

UnitRgb MshToSrgb(Msh c) {
  const double l = c.m * std::cos(c.s);
  const double a = c.m * std::sin(c.s) * std::cos(c.h);
  const double bb = c.m * std::sin(c.s) * std::sin(c.h);
  const double fy = (l + 16) / 116;
  const double x = kWhiteX * LabFInverse(fy + a / 500);
  const double y = kWhiteY * LabFInverse(fy);
  const double z = kWhiteZ * LabFInverse(fy - bb / 200);
  const double r = 3.2406 * x - 1.5372 * y - 0.4986 * z;
  const double g = -0.9689 * x + 1.8758 * y + 0.0415 * z;
  const double b = 0.0557 * x - 0.2040 * y + 1.0570 * z;
  return {LinearToSrgb(r), LinearToSrgb(g), LinearToSrgb(b)};
}

// The hue to give an unsaturated colour of magnitude unsaturatedM so that moving there from
// the saturated colour `saturated` turns as little as possible.
double AdjustHue(Msh saturated, double unsaturatedM) {
  if (saturated.m >= unsaturatedM) return saturated.h;
  const double spin = saturated.s *
                      std::sqrt(unsaturatedM * unsaturatedM - saturated.m * saturated.m) /
                      (saturated.m * std::sin(saturated.s));
  return saturated.h > -kPi / 3 ? saturated.h + spin : saturated.h - spin;
}

UnitRgb DivergeMsh(UnitRgb from, UnitRgb to, double t) {
  Msh a = SrgbToMsh(from);
  Msh b = SrgbToMsh(to);
  constexpr double kUnsaturated = 0.05;
  double hueGap = std::abs(a.h - b.h);
  if (hueGap > kPi) hueGap = 2 * kPi - hueGap;
  if (a.s > kUnsaturated && b.s > kUnsaturated && hueGap > kPi / 3) {
    const double mid = std::max({a.m, b.m, 88.0});
    if (t < 0.5) {
      b = {mid, 0, 0};
      t = 2 * t;
    } else {
      a = {mid, 0, 0};
      t = 2 * t - 1;
    }
  }
  if (a.s < kUnsaturated && b.s > kUnsaturated) {
    a.h = AdjustHue(b, a.m);
  } else if (b.s < kUnsaturated && a.s > kUnsaturated) {
    b.h = AdjustHue(a, b.m);
  }
  return MshToSrgb({(1 - t) * a.m + t * b.m, (1 - t) * a.s + t * b.s, (1 - t) * a.h + t * b.h});
}

// Moreland's cool to warm: from (59, 76, 192) through light grey to (180, 4, 38).
UnitRgb CoolWarm(double t) {
  return DivergeMsh({59 / 255.0, 76 / 255.0, 192 / 255.0}, {180 / 255.0, 4 / 255.0, 38 / 255.0}, t);
}

// Blue to white to red, straight lines in RGB.
UnitRgb BlueWhiteRed(double t) {
  return t < 0.5 ? UnitRgb{2 * t, 2 * t, 1} : UnitRgb{1, 2 - 2 * t, 2 - 2 * t};
}

// Folder order, then row order within a folder. A new map is one line here.
constexpr ColourMap kMaps[] = {
    {"Classic", "grey", Grey},          {"Classic", "hot", Hot},
    {"Classic", "cool", Cool},          {"Classic", "jet", Jet},
    {"Classic", "hsv", HueCircle},      {"Classic", "copper", Copper},
    {"Classic", "bone", Bone},          {"Classic", "spring", Spring},
    {"Classic", "summer", Summer},      {"Classic", "autumn", Autumn},
    {"Classic", "winter", Winter},      {"Perceptual", "cubehelix", Cubehelix},
    {"Perceptual", "viridis", Viridis}, {"Perceptual", "plasma", Plasma},
    {"Perceptual", "magma", Magma},     {"Perceptual", "inferno", Inferno},
    {"Perceptual", "turbo", Turbo},     {"Diverging", "coolwarm", CoolWarm},
    {"Diverging", "bwr", BlueWhiteRed},
};

std::uint8_t ToByte(double c) {
  return static_cast<std::uint8_t>(std::lround(Clamp01(c) * 255));
}

}  // namespace

std::span<const ColourMap> ColourMaps() {
  return kMaps;
}

const ColourMap* FindColourMap(std::string_view name) {
  for (const ColourMap& map : kMaps) {
    if (map.name == name) return &map;
  }
  return nullptr;
}

std::vector<std::string_view> ColourMapFolders() {
  std::vector<std::string_view> folders;
  for (const ColourMap& map : kMaps) {
    if (std::find(folders.begin(), folders.end(), map.folder) == folders.end()) {
      folders.push_back(map.folder);
    }
  }
  return folders;
}

std::uint32_t ColourMapAt(const ColourMap& map, double t) {
  const UnitRgb c = map.rgb(Clamp01(t));
  return MakeColourWord(ToByte(c.r), ToByte(c.g), ToByte(c.b));
}

std::vector<std::uint32_t> SampleColourMap(const ColourMap& map, int n) {
  std::vector<std::uint32_t> words;
  if (n < 1) return words;
  words.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    words.push_back(ColourMapAt(map, n == 1 ? 0.0 : static_cast<double>(i) / (n - 1)));
  }
  return words;
}

Bitmap BuildColourMapFolder(std::string_view folder, int paletteSize) {
  if (paletteSize < 1) return {};
  const auto count = std::count_if(std::begin(kMaps), std::end(kMaps),
                                   [&](const ColourMap& map) { return map.folder == folder; });
  Bitmap bitmap(paletteSize, static_cast<int>(count));
  int row = 0;
  for (const ColourMap& map : kMaps) {
    if (map.folder != folder) continue;
    const std::vector<std::uint32_t> words = SampleColourMap(map, paletteSize);
    std::copy(words.begin(), words.end(), bitmap.Row(row++).begin());
  }
  return bitmap;
}

}  // namespace tesmo
