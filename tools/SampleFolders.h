#pragma once
// The folder files of the built-in colour maps (see ColourMaps.h) written into a palette
// directory, each with its names file.

#include <filesystem>
#include <functional>

namespace tesmo {

// Called once per file: written, or skipped because it was there already.
using SampleFileReport = std::function<void(const std::filesystem::path& path, bool written)>;

// Writes every sample folder into dir (created if needed) at paletteSize words a palette.
// A folder file and its names file go together: a folder is skipped whole when either file
// exists (names compared ignoring case), unless force is set, when both are replaced. Both
// files of a folder are prepared before either is put in place. Errors name the file.
void WriteSampleFolders(const std::filesystem::path& dir, int paletteSize, bool force,
                        const SampleFileReport& report = {});

}  // namespace tesmo
