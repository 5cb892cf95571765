#pragma once
// Colour map presets as ParaView keeps them: points (position, colour) joined in a colour
// space, shared by the JSON and the XML form.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/Common.h"

namespace tesmo::formats {

enum class PresetSpace { Rgb, Hsv, Lab, Diverging, Step };

struct PresetPoint {
  double x = 0;
  Rgb colour;
};

// "RGB", "HSV", "Lab", "Lab/CIEDE2000", "Diverging", "Step" (any case).
std::optional<PresetSpace> PresetSpaceFromName(std::string_view name);

// The preset evaluated at size positions from its lowest to its highest point. Points are
// taken in order of position (a stable sort keeps equal positions as written).
std::vector<std::uint32_t> EvaluatePreset(std::vector<PresetPoint> points, PresetSpace space,
                                          int size);

}  // namespace tesmo::formats
