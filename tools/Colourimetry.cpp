// SPDX-License-Identifier: MIT
#include "tools/Colourimetry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tesmo {

namespace {

using Matrix3 = std::array<double, 9>;

// XYZ (white Y = 1) to linear sRGB, exactly as IEC 61966-2-1 prints it.
constexpr Matrix3 kXyzToSrgb = {3.2406, -1.5372, -0.4986, -0.9689, 1.8758,
                                0.0415, 0.0557,  -0.2040, 1.0570};

// Cofactors divided by the determinant, in row-major order. The matrix must be invertible, as a
// zero determinant is not handled.
constexpr Matrix3 Inverse(const Matrix3& m) {
  const double c00 = m[4] * m[8] - m[5] * m[7];
  const double c01 = m[5] * m[6] - m[3] * m[8];
  const double c02 = m[3] * m[7] - m[4] * m[6];
  const double det = m[0] * c00 + m[1] * c01 + m[2] * c02;
  return {c00 / det, (m[2] * m[7] - m[1] * m[8]) / det, (m[1] * m[5] - m[2] * m[4]) / det,
          c01 / det, (m[0] * m[8] - m[2] * m[6]) / det, (m[2] * m[3] - m[0] * m[5]) / det,
          c02 / det, (m[1] * m[6] - m[0] * m[7]) / det, (m[0] * m[4] - m[1] * m[3]) / det};
}

// Inverting the printed matrix rather than using a separately rounded forward matrix keeps
// the round trip exact and agrees with colorimetry libraries that do the same.
constexpr Matrix3 kSrgbToXyz = Inverse(kXyzToSrgb);

// These are on the scale where white has Y = 100, while the matrices work with Y = 1; that is why
// LinearToXyz multiplies by 100 and LabToLinear divides by it.
constexpr double kWhiteX = 95.047;
constexpr double kWhiteY = 100.0;
constexpr double kWhiteZ = 108.883;

// The value of the Lab curve where its straight part meets the cube root. At t = kDelta cubed,
// about 0.008856, the straight part gives 2/29 + 4/29 = 6/29, the same as the cube root, so the
// curve has no jump.
constexpr double kDelta = 6.0 / 29.0;

double LabF(double t) {
  if (t < kDelta * kDelta * kDelta) return t / (3 * kDelta * kDelta) + 4.0 / 29.0;
  return std::cbrt(t);
}

double Square(double v) {
  return v * v;
}

std::array<double, 256> MakeLinearTable() {
  std::array<double, 256> table{};
  for (int i = 0; i < 256; ++i) {
    const double c = i / 255.0;
    // No 8-bit channel lies on the limit itself: 10 / 255 is about 0.0392 and 11 / 255 about
    // 0.0431.
    table[i] = c < 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  }
  return table;
}

const std::array<double, 256>& LinearTable() {
  static const std::array<double, 256> table = MakeLinearTable();
  return table;
}

double Degrees(double radians) {
  return radians * 180.0 / std::numbers::pi;
}
double Radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

}  // namespace

double SrgbChannelToLinear(std::uint8_t channel) {
  return LinearTable()[channel];
}

double LinearToSrgbChannel(double linear) {
  // Negative input stays on this straight part, so pow does not see a negative base; LinearToSrgb
  // passes magnitudes and restores the sign itself.
  if (linear <= 0.0031308) return linear * 12.92;
  return 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

std::uint8_t LinearToSrgb8(double linear) {
  const double v = LinearToSrgbChannel(std::clamp(linear, 0.0, 1.0)) * 255.0;
  // Adding 0.5 before floor rounds halves up. Linear 0.5 encodes to about 0.7354, or 187.52 of
  // 255, and gives 188.
  return static_cast<std::uint8_t>(std::clamp(std::floor(v + 0.5), 0.0, 255.0));
}

LinearRgb WordToLinear(TColourWord word) {
  const auto& table = LinearTable();
  return {table[RedOf(word)], table[GreenOf(word)], table[BlueOf(word)]};
}

TColourWord LinearToWord(const LinearRgb& rgb) {
  return MakeColourWord(LinearToSrgb8(rgb[0]), LinearToSrgb8(rgb[1]), LinearToSrgb8(rgb[2]));
}

std::array<double, 3> LinearToXyz(const LinearRgb& rgb) {
  const Matrix3& m = kSrgbToXyz;
  return {100 * (m[0] * rgb[0] + m[1] * rgb[1] + m[2] * rgb[2]),
          100 * (m[3] * rgb[0] + m[4] * rgb[1] + m[5] * rgb[2]),
          100 * (m[6] * rgb[0] + m[7] * rgb[1] + m[8] * rgb[2])};
}

Lab XyzToLab(const std::array<double, 3>& xyz) {
  const double fx = LabF(xyz[0] / kWhiteX);
  const double fy = LabF(xyz[1] / kWhiteY);
  const double fz = LabF(xyz[2] / kWhiteZ);
  // For the white point all three ratios are 1, giving L = 100 and a = b = 0.
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

Lab LinearToLab(const LinearRgb& rgb) {
  return XyzToLab(LinearToXyz(rgb));
}

Lab WordToLab(TColourWord word) {
  return LinearToLab(WordToLinear(word));
}

LinearRgb LabToLinear(const Lab& lab) {
  const double fy = (lab.L + 16) / 116;
  const double fx = fy + lab.a / 500;
  const double fz = fy - lab.b / 200;
  const auto inverse = [](double f) {
    // The test is on f, so it compares with kDelta, where LabF compares t with its cube. For L =
    // 50, fy is 66 / 116 and its cube about 0.184.
    return f > kDelta ? f * f * f : 3 * kDelta * kDelta * (f - 4.0 / 29.0);
  };
  const double x = inverse(fx) * kWhiteX / 100;
  const double y = inverse(fy) * kWhiteY / 100;
  const double z = inverse(fz) * kWhiteZ / 100;
  const Matrix3& m = kXyzToSrgb;
  return {m[0] * x + m[1] * y + m[2] * z, m[3] * x + m[4] * y + m[5] * z,
          m[6] * x + m[7] * y + m[8] * z};
}

double WordLightness(TColourWord word) {
  const LinearRgb rgb = WordToLinear(word);
  const Matrix3& m = kSrgbToXyz;
  // Only the Y row is needed, which makes this the L of WordToLab without the work for X and Z.
  const double y = 100 * (m[3] * rgb[0] + m[4] * rgb[1] + m[5] * rgb[2]);
  return 116 * LabF(y / kWhiteY) - 16;
}

double LightnessToLinearGrey(double L) {
  const double f = (L + 16) / 116;
  const double t = f > kDelta ? f * f * f : 3 * kDelta * kDelta * (f - 4.0 / 29.0);
  // Y of the grey (g, g, g) is g times the sum of the matrix's Y row, 1 up to rounding.
  const Matrix3& m = kSrgbToXyz;
  // Dividing by the row sum makes the result undo WordLightness for greys, even though the sum is
  // not exactly 1.
  return t * kWhiteY / (100 * (m[3] + m[4] + m[5]));
}

double DeltaE2000(const Lab& x, const Lab& y) {
  const double c1 = std::hypot(x.a, x.b);
  const double c2 = std::hypot(y.a, y.b);
  const double cMean7 = std::pow((c1 + c2) / 2, 7);
  // Near neutral g approaches 0.5, stretching a by up to 1.5; at high chroma it falls towards 0
  // and a is left almost as it was. Chroma and hue below are computed from the stretched a.
  const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * x.a;
  const double a2 = (1 + g) * y.a;
  const double c1p = std::hypot(a1, x.b);
  const double c2p = std::hypot(a2, y.b);
  auto hue = [](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    const double h = Degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(x.b, a1);
  const double h2 = hue(y.b, a2);

  const double dL = y.L - x.L;
  const double dC = c2p - c1p;
  const bool achromatic = c1p * c2p == 0;
  double dh = 0;
  if (!achromatic) {
    dh = h2 - h1;
    // The hue difference goes the short way round the circle: from 350 to 10 it is -340, which
    // becomes 20.
    if (dh > 180) {
      dh -= 360;
    } else if (dh < -180) {
      dh += 360;
    }
  }
  const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));

  const double lMean = (x.L + y.L) / 2;
  const double cpMean = (c1p + c2p) / 2;
  // If either chroma is zero the plain sum is kept. That colour's hue is 0, so the sum is the
  // other colour's hue, and halving it would be wrong.
  double hMean = h1 + h2;
  if (!achromatic) {
    // Hues more than 180 apart are averaged across 0. For 300 and 20 the sum is 320, so the mean
    // is (320 + 360) / 2 = 340; for 350 and 10 the sum is 360 and the mean is 0.
    if (std::abs(h1 - h2) <= 180) {
      hMean /= 2;
    } else if (h1 + h2 < 360) {
      hMean = (h1 + h2 + 360) / 2;
    } else {
      hMean = (h1 + h2 - 360) / 2;
    }
  }
  const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                   0.32 * std::cos(Radians(3 * hMean + 6)) -
                   0.20 * std::cos(Radians(4 * hMean - 63));
  // A bell curve around hue 275 that peaks at 30 degrees; through rt it ties chroma and hue
  // differences together mainly among blues.
  const double dTheta = 30 * std::exp(-Square((hMean - 275) / 25));
  const double cpMean7 = std::pow(cpMean, 7);
  const double rc = 2 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7)));
  const double sl = 1 + 0.015 * Square(lMean - 50) / std::sqrt(20 + Square(lMean - 50));
  const double sc = 1 + 0.045 * cpMean;
  const double sh = 1 + 0.015 * cpMean * t;
  const double rt = -std::sin(Radians(2 * dTheta)) * rc;
  const double l = dL / sl;
  const double c = dC / sc;
  const double h = dH / sh;
  // The cross term can be negative, but dTheta is at most 30 and rc below 2, so rt stays above
  // -1.74 and the sum under the root cannot go below zero other than by rounding.
  return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

}  // namespace tesmo
