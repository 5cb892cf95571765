// SPDX-License-Identifier: MIT
// A program built with nothing but `pkg-config --cflags --libs tesmo-palette`: it resamples a
// catalogue map and writes it through the formats library, so it needs the palette, tools
// and formats libraries (and, linked statically, libpng).
#include <cstdio>
#include <span>
#include <vector>

#include "formats/PaletteFormats.h"
#include "tools/ColourMaps.h"

int main() {
  const tesmo::ColourMap* map = tesmo::FindColourMap("viridis");
  if (!map) return 1;
  const std::vector<std::uint32_t> words = tesmo::SampleColourMap(*map, 16);
  const std::vector<tesmo::formats::NamedPalette> palettes{{"viridis", words}};
  const std::string gpl =
      tesmo::formats::WritePalettes(tesmo::formats::PaletteFormat::Gpl, std::span(palettes));
  std::printf("viridis: %zu colours, first %06X, %zu bytes of GIMP palette\n", words.size(),
              static_cast<unsigned>(words.front()), gpl.size());
  return gpl.empty() ? 1 : 0;
}
