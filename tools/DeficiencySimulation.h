// SPDX-License-Identifier: MIT
#pragma once
// Palettes as a reader with a colour-vision deficiency sees them (the model of Machado,
// Oliveira and Fernandes 2009, applied in linear light), and in grey by lightness.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "tools/Colourimetry.h"
#include "tools/DeficiencyMatrices.h"
#include "tools/ToolsExport.h"

namespace tesmo {

enum class Deficiency { Protan, Deutan, Tritan };

inline constexpr Deficiency kDeficiencies[] = {Deficiency::Protan, Deficiency::Deutan,
                                               Deficiency::Tritan};

// "protanopia", "deuteranopia", "tritanopia": the full deficiency (severity 1).
TESMO_TOOLS_EXPORT std::string_view DeficiencyName(Deficiency kind);

// The matrix for severity 0 (normal vision) .. 1 (the full deficiency): the published matrix
// at the nearest lower tenth blended linearly with the next one. Severity is clamped to 0..1.
DeficiencyMatrix DeficiencyMatrixAt(Deficiency kind, double severity);

// The matrix applied to linear light, each channel clamped to 0..1 (what a screen can show).
LinearRgb SimulateLinear(const DeficiencyMatrix& matrix, const LinearRgb& rgb);

// dst[i] is src[i] as seen with the deficiency, rounded to the nearest 8-bit channels;
// byte 3 is cleared. dst may be src; the spans have the same length.
TESMO_TOOLS_EXPORT void SimulateDeficiency(std::span<const std::uint32_t> src,
                                           std::span<std::uint32_t> dst, Deficiency kind,
                                           double severity);

// dst[i] is the grey of src[i]'s CIELAB lightness. dst may be src; same lengths.
TESMO_TOOLS_EXPORT void GreyByLightness(std::span<const std::uint32_t> src,
                                        std::span<std::uint32_t> dst);

// What a palette can be shown as: one of the deficiencies, or grey of the same lightness.
enum class SimulatedVision { Protan, Deutan, Tritan, Grey };

// "protan", "deutan", "tritan", "grey"; nothing for any other name.
TESMO_TOOLS_EXPORT std::optional<SimulatedVision> SimulatedVisionFromName(std::string_view name);

// SimulateDeficiency or GreyByLightness (which has no severity). Throws std::invalid_argument
// for a severity outside 0..1 (or not a number). dst may be src; same lengths.
TESMO_TOOLS_EXPORT void SimulateVision(std::span<const std::uint32_t> src,
                                       std::span<std::uint32_t> dst, SimulatedVision vision,
                                       double severity = 1.0);

}  // namespace tesmo
