// SPDX-License-Identifier: MIT
#include "formats/PaletteWindows.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "formats/Common.h"
#include "palette/NamesFile.h"
#include "palette/Utf8Path.h"

namespace tesmo::formats {

void ReadNamedPaletteWindows(const std::filesystem::path& path, int size,
                             const std::function<void(std::size_t, NamedPalette&&)>& each,
                             std::uint64_t windowBytes) {
  CheckSize(size);
  const std::uint64_t paletteBytes = std::uint64_t(size) * 4;
  const auto window =
      static_cast<std::size_t>(std::max<std::uint64_t>(windowBytes / paletteBytes, 1));
  std::optional<std::size_t> count;
  for (std::size_t from = 0; !count || from < *count; from += window) {
    std::vector<NamedPalette> palettes;
    {
      // The palettes before the window are counted, not made, and so are those after it.
      const ReadLimits limits(window, {}, from);
      palettes = ReadPaletteFile(path, size);
    }
    if (count && palettes.size() != *count) {
      throw FormatError(Utf8FromPath(path) + ": the file changed while it was read");
    }
    count = palettes.size();
    // Named as ReadNamedPaletteFile names them, which needs the whole file's count.
    NameUnnamed(palettes, Utf8FromPath(path.stem()));
    for (std::size_t i = from; i < std::min(from + window, palettes.size()); ++i) {
      palettes[i].name = CleanName(palettes[i].name);
      each(i, std::move(palettes[i]));
    }
  }
}

}  // namespace tesmo::formats
