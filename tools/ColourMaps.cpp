// SPDX-License-Identifier: MIT
#include "tools/ColourMaps.h"

#include <algorithm>
#include <climits>
#include <cstddef>

namespace tesmo {

namespace {

// One channel (shift 16, 8 or 0) at rem / d of the way from a to b, rounded half up. Kept
// in integers so a whole-number position gives the entry itself, bit for bit.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint64_t rem, std::uint64_t d,
                    int shift) {
  const std::uint64_t ca = (a >> shift) & 0xFFu;
  const std::uint64_t cb = (b >> shift) & 0xFFu;
  const std::uint64_t scaled = ca * (d - rem) + cb * rem;  // channel * d
  // Adding half the divisor before an integer division rounds halves up. From 10 to 20 with rem 1
  // and d 4, scaled is 50, and (100 + 4) / 8 gives 13 for 12.5.
  return static_cast<std::uint32_t>((2 * scaled + d) / (2 * d)) << shift;
}

}  // namespace

std::span<const ColourMap> ColourMaps() {
  return ColourMapTables();
}

int ColourMapClasses(const ColourMap& map) {
  return map.folder == kQualitativeFolder ? static_cast<int>(map.words.size()) : 0;
}

std::optional<CatalogueInfo> FindCatalogueInfo(std::string_view name,
                                               std::span<const std::uint32_t> words) {
  const ColourMap* map = FindColourMap(name);
  if (map == nullptr || words.empty() || words.size() > static_cast<std::size_t>(INT_MAX)) {
    return std::nullopt;
  }
  // The top byte is no part of the colour; anything else edited makes it another palette.
  const std::vector<std::uint32_t> want = SampleColourMap(*map, static_cast<int>(words.size()));
  // Only the palette's top byte is masked, so this relies on table words having a zero top byte.
  for (std::size_t i = 0; i < words.size(); ++i) {
    if ((words[i] & 0xFFFFFFu) != want[i]) return std::nullopt;
  }
  CatalogueInfo info;
  info.kind = map->folder;
  // A map without an about record still counts as found; its source, licence and citation stay
  // empty.
  if (map->about != nullptr) {
    info.source = map->about->source;
    info.licence = map->about->licence;
    info.citation = map->about->citation;
  }
  info.classes = ColourMapClasses(*map);
  return info;
}

const ColourMap* FindColourMap(std::string_view name) {
  for (const ColourMap& map : ColourMapTables()) {
    // The pointer refers into the catalogue itself, so the caller must not free it.
    if (map.name == name) return &map;
  }
  return nullptr;
}

std::vector<std::string_view> ColourMapFolders() {
  std::vector<std::string_view> folders;
  for (const ColourMap& map : ColourMapTables()) {
    if (std::find(folders.begin(), folders.end(), map.folder) == folders.end()) {
      folders.push_back(map.folder);
    }
  }
  return folders;
}

std::vector<std::uint32_t> SampleColourMap(const ColourMap& map, int n) {
  std::vector<std::uint32_t> words;
  if (n < 1 || map.words.empty()) return words;
  words.reserve(static_cast<std::size_t>(n));
  const std::span<const std::uint32_t> table = map.words;
  if (ColourMapClasses(map) > 0) {
    const std::uint64_t k = table.size();
    for (std::uint64_t i = 0; i < static_cast<std::uint64_t>(n); ++i) {
      // With 3 colours and n = 7 the indices are 0, 0, 0, 1, 1, 2, 2. When n is below the number
      // of colours, some are left out.
      words.push_back(table[i * k / static_cast<std::uint64_t>(n)]);
    }
    return words;
  }
  // n = 1 must leave here, since d below would be 0 and a divisor.
  if (n == 1 || table.size() == 1) {
    words.assign(static_cast<std::size_t>(n), table.front());
    return words;
  }
  const std::uint64_t d = static_cast<std::uint64_t>(n) - 1;
  const std::uint64_t last = table.size() - 1;
  for (std::uint64_t i = 0; i <= d; ++i) {
    // Position i * last / d is kept as quotient and remainder. For 256 entries and n = 3, word 1
    // has at = 255 and d = 2, halfway between entries 127 and 128.
    const std::uint64_t at = i * last;
    const std::uint64_t j = at / d;
    const std::uint64_t rem = at % d;
    // Besides keeping exact entries, this protects the end: the last word has j = last and rem =
    // 0, so table[j + 1] is not read past the table.
    if (rem == 0) {
      words.push_back(table[j]);
      continue;
    }
    const std::uint32_t a = table[j];
    const std::uint32_t b = table[j + 1];
    words.push_back(Blend(a, b, rem, d, 16) | Blend(a, b, rem, d, 8) | Blend(a, b, rem, d, 0));
  }
  return words;
}

Bitmap BuildColourMapFolder(std::string_view folder, int paletteSize) {
  if (paletteSize < 1) return {};
  const std::span<const ColourMap> maps = ColourMapTables();
  const auto count = std::count_if(maps.begin(), maps.end(),
                                   [&](const ColourMap& map) { return map.folder == folder; });
  Bitmap bitmap(paletteSize, static_cast<int>(count));
  int row = 0;
  for (const ColourMap& map : maps) {
    if (map.folder != folder) continue;
    const std::vector<std::uint32_t> words = SampleColourMap(map, paletteSize);
    // Rows fill in table order with the same folder test as ColourMapNamesFile; changing the order
    // or the test in one alone would put names on the wrong rows.
    std::copy(words.begin(), words.end(), bitmap.Row(row++).begin());
  }
  return bitmap;
}

std::string ColourMapNamesFile(std::string_view folder) {
  std::string text;
  for (const ColourMap& map : ColourMapTables()) {
    if (map.folder != folder) continue;
    text += map.name;
    text += '\n';
  }
  return text;
}

}  // namespace tesmo
