// SPDX-License-Identifier: MIT
#pragma once
// Reading a file of many long palettes a window at a time, for a caller that keeps them
// elsewhere (an import puts them in the folder's rows): at most about a window's bytes of
// palettes are held besides what the caller keeps, not the whole file's again.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "formats/FormatsExport.h"
#include "formats/PaletteFormats.h"

namespace tesmo::formats {

// How many bytes of palettes a window holds unless told otherwise.
inline constexpr std::uint64_t kPaletteWindowBytes = std::uint64_t{64} << 20;

// ReadNamedPaletteFile's palettes, each handed to `each` in order with its index. The file
// is read and parsed once for every window of palettes of windowBytes (at least one
// palette), each window's palettes made and handed on before the next are made. Throws as
// ReadNamedPaletteFile, and FormatError when the file gives another count of palettes from
// one window to the next.
TESMO_FORMATS_EXPORT void ReadNamedPaletteWindows(
    const std::filesystem::path& path, int size,
    const std::function<void(std::size_t index, NamedPalette&&)>& each,
    std::uint64_t windowBytes = kPaletteWindowBytes);

}  // namespace tesmo::formats
