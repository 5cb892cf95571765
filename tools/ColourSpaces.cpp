// SPDX-License-Identifier: MIT
#include "tools/ColourSpaces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tesmo {

namespace {

// Multiply radians by this to get degrees; divide degrees by it to get radians.
constexpr double kDegrees = 180.0 / std::numbers::pi;

std::uint8_t RoundChannel(double v) {
  // Written so that NaN lands on 0 rather than in undefined behaviour.
  const double c = v > 0 ? (v < 1 ? v : 1) : 0;
  return static_cast<std::uint8_t>(c * 255.0 + 0.5);
}

double Wrap360(double h) {
  // fmod keeps the sign of its argument, so -30 stays -30 and needs the 360 added to become 330. A
  // tiny negative hue can round to exactly 360 in that addition.
  h = std::fmod(h, 360.0);
  return h < 0 ? h + 360 : h;
}

}  // namespace

std::string_view ColourSpaceName(ColourSpace space) {
  switch (space) {
    case ColourSpace::Srgb:
      return "srgb";
    case ColourSpace::Linear:
      return "linear";
    case ColourSpace::Hsv:
      return "hsv";
    case ColourSpace::Lab:
      return "lab";
    case ColourSpace::Lch:
      return "lch";
    case ColourSpace::Oklab:
      return "oklab";
    case ColourSpace::Oklch:
      return "oklch";
    case ColourSpace::Diverging:
      return "diverging";
  }
  return "srgb";
}

std::optional<ColourSpace> ColourSpaceFromName(std::string_view name) {
  // Searching through ColourSpaceName keeps one set of spellings, but a space is found only if
  // kColourSpaces lists it.
  for (ColourSpace space : kColourSpaces) {
    if (ColourSpaceName(space) == name) return space;
  }
  return std::nullopt;
}

std::string_view ColourSpaceCaption(ColourSpace space) {
  switch (space) {
    case ColourSpace::Srgb:
      return "sRGB";
    case ColourSpace::Linear:
      return "Linear light";
    case ColourSpace::Hsv:
      return "HSV";
    case ColourSpace::Lab:
      return "CIELAB";
    case ColourSpace::Lch:
      return "CIELCh";
    case ColourSpace::Oklab:
      return "Oklab";
    case ColourSpace::Oklch:
      return "Oklch";
    case ColourSpace::Diverging:
      return "Diverging (Msh)";
  }
  return "sRGB";
}

SrgbColour WordToSrgb(TColourWord word) {
  return {RedOf(word) / 255.0, GreenOf(word) / 255.0, BlueOf(word) / 255.0};
}

TColourWord SrgbToWord(const SrgbColour& colour) {
  return MakeColourWord(RoundChannel(colour[0]), RoundChannel(colour[1]), RoundChannel(colour[2]));
}

SrgbColour LinearToSrgb(const LinearRgb& rgb) {
  SrgbColour out;
  for (int i = 0; i < 3; ++i) {
    // The curve is mirrored about zero. Passing -0.5 straight in would take the linear branch and
    // give -6.46, whereas the mirrored result is about -0.735.
    out[i] = std::copysign(LinearToSrgbChannel(std::fabs(rgb[i])), rgb[i]);
  }
  return out;
}

LinearRgb SrgbToLinear(const SrgbColour& colour) {
  LinearRgb out;
  for (int i = 0; i < 3; ++i) {
    const double c = std::fabs(colour[i]);
    out[i] =
        std::copysign(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4), colour[i]);
  }
  return out;
}

SrgbEncoder::SrgbEncoder() {
  for (int k = 0; k < 255; ++k) {
    // The 8-bit value steps from k to k + 1 at the encoded value (k + 0.5) / 255; the threshold is
    // that point decoded to linear light.
    const double c = (k + 0.5) / 255.0;
    threshold_[k] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  }
  // An infinite last threshold means the final comparison cannot push 255 up to 256, which would
  // wrap to 0 in a byte.
  threshold_[255] = HUGE_VAL;
  int k = 0;
  // Thresholds and cell starts both ascend, so k carries on from cell to cell. The first threshold
  // is about 0.000152 and cell 1 starts at about 0.000244, so base_[0] is 0 and base_[1] is 1; an
  // input of 0.0002 falls in cell 0 and the comparison lifts it to 1.
  for (int i = 0; i < kCells; ++i) {
    const double start = double(i) / (kCells - 1);
    while (k < 255 && threshold_[k] <= start) ++k;
    base_[i] = static_cast<std::uint8_t>(k);
  }
}

const SrgbEncoder& SrgbEncoder::Get() {
  static const SrgbEncoder encoder;
  return encoder;
}

Hsv SrgbToHsv(const SrgbColour& colour) {
  const auto [r, g, b] = colour;
  const double maxV = std::max({r, g, b});
  const double minV = std::min({r, g, b});
  const double delta = maxV - minV;
  Hsv out;
  out.v = maxV;
  out.s = maxV > 0 ? delta / maxV : 0;
  // Greys leave before the divisions by delta, with hue 0.
  if (delta <= 0) return out;
  double h;
  if (r == maxV) {
    h = (g - b) / delta;
  } else if (g == maxV) {
    h = 2 + (b - r) / delta;
  } else {
    h = 4 + (r - g) / delta;
  }
  h *= 60;
  // Only the red branch can go negative: (1, 0, 0.5) gives -30, which becomes 330.
  out.h = h < 0 ? h + 360 : h;
  return out;
}

SrgbColour HsvToSrgb(const Hsv& hsv) {
  const double v = hsv.v;
  // Written so that a NaN saturation also gives a grey.
  if (!(hsv.s > 0)) return {v, v, v};
  const double h = (std::isfinite(hsv.h) ? Wrap360(hsv.h) : 0.0) / 60;
  // A hue wrapped to exactly 360 would be sector 6. Held at 5 it has f = 1, so q equals p and the
  // result is the same red as at hue 0.
  const int sector = std::min(5, static_cast<int>(h));
  const double f = h - sector;
  const double p = v * (1 - hsv.s);
  const double q = v * (1 - hsv.s * f);
  const double t = v * (1 - hsv.s * (1 - f));
  switch (sector) {
    case 0:
      return {v, t, p};
    case 1:
      return {q, v, p};
    case 2:
      return {p, v, t};
    case 3:
      return {p, q, v};
    case 4:
      return {t, p, v};
    default:
      return {v, p, q};
  }
}

Lch LabToLch(const Lab& lab) {
  // A colour with a and b both zero gets hue 0 from atan2, though its hue carries no meaning.
  return {lab.L, std::hypot(lab.a, lab.b), Wrap360(std::atan2(lab.b, lab.a) * kDegrees)};
}

Lab LchToLab(const Lch& lch) {
  const double h = lch.h / kDegrees;
  return {lch.L, lch.C * std::cos(h), lch.C * std::sin(h)};
}

Oklab LinearToOklab(const LinearRgb& rgb) {
  const auto [r, g, b] = rgb;
  // cbrt accepts negative arguments, where pow with a fractional exponent gives NaN, so
  // out-of-gamut colours still convert.
  const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
  const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
  const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
  return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
          1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
          0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

// LinearToXyz scales white to Y = 100, so its result must be divided by 100 before it is passed
// here.
Oklab XyzToOklab(const std::array<double, 3>& xyz) {
  const auto [x, y, z] = xyz;
  const double l = std::cbrt(0.8189330101 * x + 0.3618667424 * y - 0.1288597137 * z);
  const double m = std::cbrt(0.0329845436 * x + 0.9293118715 * y + 0.0361456387 * z);
  const double s = std::cbrt(0.0482003018 * x + 0.2643662691 * y + 0.6338517070 * z);
  return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
          1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
          0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

Msh LabToMsh(const Lab& lab) {
  Msh out;
  out.M = std::sqrt(lab.L * lab.L + lab.a * lab.a + lab.b * lab.b);
  // Rounding can carry the ratio just past 1, where acos gives NaN, hence the clamp. Black has no
  // direction and gets angle 0. For L = 50, a = 50, b = 0, M is about 70.7 and s is a quarter of
  // pi.
  out.s = out.M > 0 ? std::acos(std::clamp(lab.L / out.M, -1.0, 1.0)) : 0;
  // Unlike the hue in Lch, this one is in radians and runs from -pi to pi without wrapping.
  out.h = std::atan2(lab.b, lab.a);
  return out;
}

Lab MshToLab(const Msh& msh) {
  return {msh.M * std::cos(msh.s), msh.M * std::sin(msh.s) * std::cos(msh.h),
          msh.M * std::sin(msh.s) * std::sin(msh.h)};
}

}  // namespace tesmo
