// SPDX-License-Identifier: MIT
#pragma once
// The published colour map tables the sample folders are made of. ColourMapTables.cpp is
// generated once by scripts/generate-colour-maps.py from the plotting packages that publish
// the maps and committed, so building needs no Python; THIRD-PARTY-NOTICES.md says where each
// table comes from and under which licence.

#include <cstdint>
#include <span>
#include <string_view>

namespace tesmo {

// Where a map comes from, shared by the maps of one origin.
struct ColourMapAbout {
  std::string_view source;    // package, release and authors, e.g. "matplotlib 3.6.3, ..."
  std::string_view licence;   // e.g. "MIT", "CC-BY-4.0"
  std::string_view citation;  // the work its authors ask to be cited, or empty
};

struct ColourMap {
  std::string_view folder;  // the sample folder (category) it belongs to, e.g. "Sequential"
  std::string_view name;    // as its package names it, e.g. "viridis", "RdBu", "CET_L17"
  // The package it was taken from: "matplotlib", "colorcet", "SCM" (Scientific Colour Maps)
  // or "cmocean" (the last two as GMT installs them).
  std::string_view source;
  // The table, one 0xRRGGBB word per entry: each channel is round(v * 255) of the package's
  // float value v, halves to even, or the 8-bit colour GMT gives for a GMT table. 256 entries,
  // or the package's length (twilight has 510, a qualitative map one per colour).
  std::span<const std::uint32_t> words;
  // What the package calls the table: its own name, colorcet's list, GMT's "SCM/batlow".
  std::string_view origin = {};
  const ColourMapAbout* about = nullptr;
};

// Every table, folders kept together, in the order of the folders and of their rows.
std::span<const ColourMap> ColourMapTables();

}  // namespace tesmo
