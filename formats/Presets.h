// SPDX-License-Identifier: MIT
#pragma once
// Colour map presets as ParaView keeps them: points (position, colour) joined in a colour
// space, shared by the JSON and the XML form.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/Common.h"

namespace tesmo::formats {

enum class PresetSpace { Rgb, Hsv, Lab, LabCiede2000, Diverging, Step };

struct PresetPoint {
  double x = 0;
  Rgb colour;
};

// "RGB", "HSV", "Lab" (or "CIELAB"), "Lab/CIEDE2000", "Diverging", "Step" (any case).
std::optional<PresetSpace> PresetSpaceFromName(std::string_view name);

// Which span a point's own position belongs to when several points share it or a sample
// lands on it: ParaView gives it to the span the point closes (so "Step" gives every
// position in (x_i, x_i+1] the colour of point i+1, and of points sharing a position the
// first one's colour holds there); CSS and SVG stops to the span it opens.
enum class SharedPosition { OpensSpan, ClosesSpan };

// The preset evaluated at size positions from its lowest to its highest point as ParaView
// evaluates it in its colour space. Points are taken in order of position (a stable sort
// keeps equal positions as written).
std::vector<std::uint32_t> EvaluatePreset(std::vector<PresetPoint> points, PresetSpace space,
                                          int size,
                                          SharedPosition shared = SharedPosition::OpensSpan);

}  // namespace tesmo::formats
