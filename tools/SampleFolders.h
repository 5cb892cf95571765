// SPDX-License-Identifier: MIT
#pragma once
// The folder files of the built-in colour maps (see ColourMaps.h) written into a palette
// directory, each with its names file.

#include <filesystem>
#include <functional>

#include "tools/ToolsExport.h"

namespace tesmo {

// Called once per file: written, or skipped because it was there already.
using SampleFileReport = std::function<void(const std::filesystem::path& path, bool written)>;

// Writes every sample folder into dir at paletteSize words a palette. A directory that is
// not there is made with all of them or not at all (it is built beside dir and renamed into
// place), so a failure half way leaves no directory that looks seeded; a symbolic link to
// nothing in place of dir is refused as such. In an existing directory a folder file and its
// names file go together: a folder is skipped whole when either file exists (names compared
// ignoring case), unless force is set, when both are replaced. Both files of a folder are
// written before either is put in place. Errors name the file.
TESMO_TOOLS_EXPORT void WriteSampleFolders(const std::filesystem::path& dir, int paletteSize,
                                           bool force, const SampleFileReport& report = {});

}  // namespace tesmo
