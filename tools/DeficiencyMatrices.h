// SPDX-License-Identifier: MIT
#pragma once
// The published colour-vision deficiency matrices (Machado, Oliveira and Fernandes 2009),
// generated into DeficiencyMatrices.cpp.

#include <array>

namespace tesmo {

// Row-major 3 x 3 matrix acting on linear-light (red, green, blue).
using DeficiencyMatrix = std::array<double, 9>;

// [kind][step]: kind 0 protanomaly, 1 deuteranomaly, 2 tritanomaly; step k is severity k / 10.
using DeficiencyMatrixTable = std::array<std::array<DeficiencyMatrix, 11>, 3>;

extern const DeficiencyMatrixTable kDeficiencyMatrices;

}  // namespace tesmo
