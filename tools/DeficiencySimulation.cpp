// SPDX-License-Identifier: MIT
#include "tools/DeficiencySimulation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace tesmo {

std::string_view DeficiencyName(Deficiency kind) {
  switch (kind) {
    case Deficiency::Protan:
      return "protanopia";
    case Deficiency::Deutan:
      return "deuteranopia";
    case Deficiency::Tritan:
      break;
  }
  return "tritanopia";
}

DeficiencyMatrix DeficiencyMatrixAt(Deficiency kind, double severity) {
  // The enumerator's value is the table's first index, so the enumeration must keep the table's
  // order of kinds.
  const auto& steps = kDeficiencyMatrices[static_cast<std::size_t>(kind)];
  double s = std::isnan(severity) ? 0.0 : std::clamp(severity, 0.0, 1.0) * 10;
  // 0.3 * 10 is 3.0000000000000004: a severity written as a tenth must give the published
  // matrix itself, not a blend with the next one.
  if (std::abs(s - std::round(s)) < 1e-9) s = std::round(s);
  // Severity 0.25 gives s = 2.5, low = 2 and f = 0.5, an even blend of steps 2 and 3.
  const int low = std::min(static_cast<int>(std::floor(s)), 10);
  const double f = s - low;
  // At full severity low is 10 and f is 0, so this return also keeps low + 1 from reading past the
  // last step.
  if (f == 0) return steps[low];
  const DeficiencyMatrix& a = steps[low];
  const DeficiencyMatrix& b = steps[low + 1];
  DeficiencyMatrix m{};
  for (std::size_t i = 0; i < m.size(); ++i) m[i] = (1 - f) * a[i] + f * b[i];
  return m;
}

LinearRgb SimulateLinear(const DeficiencyMatrix& m, const LinearRgb& rgb) {
  LinearRgb out{};
  for (std::size_t r = 0; r < 3; ++r) {
    const double v = m[3 * r] * rgb[0] + m[3 * r + 1] * rgb[1] + m[3 * r + 2] * rgb[2];
    // A product can leave 0..1 even for a colour inside the gamut.
    out[r] = std::clamp(v, 0.0, 1.0);
  }
  return out;
}

void SimulateDeficiency(std::span<const std::uint32_t> src, std::span<std::uint32_t> dst,
                        Deficiency kind, double severity) {
  const DeficiencyMatrix m = DeficiencyMatrixAt(kind, severity);
  // The shorter span sets the count; any further words of dst are left untouched.
  const std::size_t n = std::min(src.size(), dst.size());
  for (std::size_t i = 0; i < n; ++i)
    dst[i] = LinearToWord(SimulateLinear(m, WordToLinear(src[i])));
}

void GreyByLightness(std::span<const std::uint32_t> src, std::span<std::uint32_t> dst) {
  const std::size_t n = std::min(src.size(), dst.size());
  for (std::size_t i = 0; i < n; ++i) {
    // The grey has the L* of the original word, up to the rounding to 8 bits.
    const std::uint8_t g = LinearToSrgb8(LightnessToLinearGrey(WordLightness(src[i])));
    dst[i] = MakeColourWord(g, g, g);
  }
}

std::optional<SimulatedVision> SimulatedVisionFromName(std::string_view name) {
  if (name == "protan") return SimulatedVision::Protan;
  if (name == "deutan") return SimulatedVision::Deutan;
  if (name == "tritan") return SimulatedVision::Tritan;
  if (name == "grey") return SimulatedVision::Grey;
  return std::nullopt;
}

void SimulateVision(std::span<const std::uint32_t> src, std::span<std::uint32_t> dst,
                    SimulatedVision vision, double severity) {
  // Written this way round so that NaN is refused too.
  if (!(severity >= 0 && severity <= 1)) {
    throw std::invalid_argument("severity " + std::to_string(severity) + " is out of range 0..1");
  }
  switch (vision) {
    case SimulatedVision::Protan:
      return SimulateDeficiency(src, dst, Deficiency::Protan, severity);
    case SimulatedVision::Deutan:
      return SimulateDeficiency(src, dst, Deficiency::Deutan, severity);
    case SimulatedVision::Tritan:
      return SimulateDeficiency(src, dst, Deficiency::Tritan, severity);
    case SimulatedVision::Grey:
      return GreyByLightness(src, dst);
  }
}

}  // namespace tesmo
