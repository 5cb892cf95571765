#pragma once
// The published colour map tables the sample folders are made of. ColourMapTables.cpp is
// generated once by scripts/generate-colour-maps.py from the plotting packages that publish
// the maps and committed, so building needs no Python; THIRD-PARTY-NOTICES.md says where each
// table comes from and under which licence.

#include <cstdint>
#include <span>
#include <string_view>

namespace tesmo {

struct ColourMap {
  std::string_view folder;  // the sample folder (category) it belongs to, e.g. "Sequential"
  std::string_view name;    // as its package names it, e.g. "viridis", "RdBu", "CET_L17"
  std::string_view source;  // the package it was taken from: "matplotlib" or "colorcet"
  // The table, one 0xRRGGBB word per entry: each channel is round(v * 255) of the package's
  // float value v, halves to even. 256 entries, or the package's length (twilight has 510).
  std::span<const std::uint32_t> words;
};

// Every table, folders kept together, in the order of the folders and of their rows.
std::span<const ColourMap> ColourMapTables();

}  // namespace tesmo
