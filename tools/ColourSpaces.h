// SPDX-License-Identifier: MIT
#pragma once
// The colour spaces palettes are interpolated in: sRGB as stored, linear light, HSV, CIELAB
// and CIELCh (D65, as Colourimetry.h), Ottosson's Oklab and Oklch, and Moreland's Msh, the
// polar form of CIELAB his diverging maps are made in.

#include <array>
#include <optional>
#include <string_view>

#include "palette/ColourWord.h"
#include "tools/Colourimetry.h"
#include "tools/ToolsExport.h"

namespace tesmo {

enum class ColourSpace { Srgb, Linear, Hsv, Lab, Lch, Oklab, Oklch, Diverging };

inline constexpr std::array<ColourSpace, 8> kColourSpaces = {
    ColourSpace::Srgb, ColourSpace::Linear, ColourSpace::Hsv,   ColourSpace::Lab,
    ColourSpace::Lch,  ColourSpace::Oklab,  ColourSpace::Oklch, ColourSpace::Diverging};

// The command line's name: "srgb", "linear", "hsv", "lab", "lch", "oklab", "oklch",
// "diverging".
TESMO_TOOLS_EXPORT std::string_view ColourSpaceName(ColourSpace space);
// The name exactly as ColourSpaceName spells it, or none.
TESMO_TOOLS_EXPORT std::optional<ColourSpace> ColourSpaceFromName(std::string_view name);
// What a person reads in a list: "sRGB", "Linear light", "HSV", "CIELAB", ...
TESMO_TOOLS_EXPORT std::string_view ColourSpaceCaption(ColourSpace space);

// sRGB-encoded channels, red, green, blue, unrounded; 0..1 inside the gamut.
using SrgbColour = std::array<double, 3>;

SrgbColour WordToSrgb(TColourWord word);
// Each channel clamped to 0..1 and rounded to the nearest 8-bit value, halves up.
TColourWord SrgbToWord(const SrgbColour& colour);
SrgbColour LinearToSrgb(const LinearRgb& rgb);  // unclamped; negative values stay negative
LinearRgb SrgbToLinear(const SrgbColour& colour);

// The same rounding as LinearToSrgb8, through tables rather than a power per channel: the
// linear values at which the nearest 8-bit value steps up, and for each of kCells equal cells
// of 0..1 how many of them lie at or below the cell's start. The thresholds are at least
// 1 / (255 * 12.92) apart, more than a cell, so a cell holds at most one of them and one
// comparison finishes the rounding.
class SrgbEncoder {
 public:
  static const SrgbEncoder& Get();
  std::uint8_t operator()(double linear) const {
    // Written so that NaN lands on 0.
    const double c = linear > 0 ? (linear < 1 ? linear : 1) : 0;
    const int cell = static_cast<int>(c * (kCells - 1));
    const int k = base_[cell];
    return static_cast<std::uint8_t>(k + (c >= threshold_[k] ? 1 : 0));
  }
  // The linear value from which the 8-bit value is above k, for k in 0..254.
  double StepAbove(int k) const { return threshold_[std::size_t(k)]; }

 private:
  SrgbEncoder();
  static constexpr int kCells = 4097;  // cell i starts at i / (kCells - 1); the last holds 1
  std::array<double, 256> threshold_{};
  std::array<std::uint8_t, kCells> base_{};
};

inline std::uint8_t FastLinearToSrgb8(double linear) {
  return SrgbEncoder::Get()(linear);
}

struct Hsv {
  double h = 0;  // degrees, 0..360 for colours made from a word; 0 for greys
  double s = 0;  // 0..1
  double v = 0;  // 0..1
};
Hsv SrgbToHsv(const SrgbColour& colour);
// Any hue is taken round the circle (400 degrees is 40).
SrgbColour HsvToSrgb(const Hsv& hsv);

struct Lch {
  double L = 0;
  double C = 0;
  double h = 0;  // degrees, 0..360
};
Lch LabToLch(const Lab& lab);
Lab LchToLab(const Lch& lch);

struct Oklab {
  double L = 0;  // 0 (black) .. 1 (white)
  double a = 0;
  double b = 0;
};
// Ottosson's published matrices from linear sRGB.
Oklab LinearToOklab(const LinearRgb& rgb);
// The cube roots of the cone responses (l', m', s') of an Oklab colour, and the matrix from
// their cubes to linear light: inline, as the stop palette's inner loop and its turning points
// work with them directly.
inline std::array<double, 3> OklabToLmsRoots(const Oklab& lab) {
  return {lab.L + 0.3963377774 * lab.a + 0.2158037573 * lab.b,
          lab.L - 0.1055613458 * lab.a - 0.0638541728 * lab.b,
          lab.L - 0.0894841775 * lab.a - 1.2914855480 * lab.b};
}
inline constexpr double kLmsToLinear[3][3] = {{4.0767416621, -3.3077115913, 0.2309699292},
                                              {-1.2684380046, 2.6097574011, -0.3413193965},
                                              {-0.0041960863, -0.7034186147, 1.7076147010}};
inline LinearRgb OklabToLinear(const Oklab& lab) {
  const auto [l1, m1, s1] = OklabToLmsRoots(lab);
  const double l = l1 * l1 * l1, m = m1 * m1 * m1, s = s1 * s1 * s1;
  const auto& k = kLmsToLinear;
  return {k[0][0] * l + k[0][1] * m + k[0][2] * s, k[1][0] * l + k[1][1] * m + k[1][2] * s,
          k[2][0] * l + k[2][1] * m + k[2][2] * s};
}
// His matrices from CIE XYZ (white Y = 1), the form his reference values are given in.
Oklab XyzToOklab(const std::array<double, 3>& xyz);

struct Msh {
  double M = 0;  // magnitude: the length of the Lab vector
  double s = 0;  // saturation: the angle from the L axis, radians
  double h = 0;  // hue: the angle in the a-b plane, radians
};
Msh LabToMsh(const Lab& lab);
Lab MshToLab(const Msh& msh);

}  // namespace tesmo
