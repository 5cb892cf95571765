// SPDX-License-Identifier: MIT
#pragma once
// Colour words as the eye sees them: sRGB to linear light, CIE XYZ (D65, 2 degree observer),
// CIELAB, and the CIEDE2000 colour difference.

#include <array>

#include "palette/ColourWord.h"

namespace tesmo {

// Linear-light red, green, blue, each 0..1 for colours inside the sRGB gamut.
using LinearRgb = std::array<double, 3>;

struct Lab {
  double L = 0;  // lightness, 0 (black) .. 100 (white)
  double a = 0;  // green (-) to red (+)
  double b = 0;  // blue (-) to yellow (+)
};

// The sRGB transfer curve of IEC 61966-2-1 for one 8-bit channel.
double SrgbChannelToLinear(std::uint8_t channel);
// Its inverse for a linear value in 0..1, as an unrounded 0..1 value.
double LinearToSrgbChannel(double linear);
// Nearest 8-bit channel of a linear value; values outside 0..1 are clamped first.
std::uint8_t LinearToSrgb8(double linear);

LinearRgb WordToLinear(TColourWord word);
// Channels clamped to 0..1, each rounded to the nearest 8-bit value.
TColourWord LinearToWord(const LinearRgb& rgb);

// CIE XYZ scaled so that Y of white is 100; the matrix is the inverse of the standard's
// XYZ-to-sRGB matrix.
std::array<double, 3> LinearToXyz(const LinearRgb& rgb);
// Relative to the D65 white (95.047, 100, 108.883).
Lab XyzToLab(const std::array<double, 3>& xyz);
Lab LinearToLab(const LinearRgb& rgb);
Lab WordToLab(TColourWord word);
// The inverse of LinearToLab; colours outside the sRGB gamut give channels outside 0..1.
LinearRgb LabToLinear(const Lab& lab);
// L* alone (it depends only on Y).
double WordLightness(TColourWord word);
// The linear grey level whose L* is L (0..100 gives 0..1).
double LightnessToLinearGrey(double L);

// CIEDE2000 difference with the parametric factors kL = kC = kH = 1 (Sharma, Wu and Dalal's
// formulation: hue terms vanish when either chroma is zero, the mean hue follows their rule).
double DeltaE2000(const Lab& x, const Lab& y);

}  // namespace tesmo
