// SPDX-License-Identifier: MIT
#pragma once
// Keeps error messages tied to the file being worked on.

#include <string>
#include <utility>

#include "formats/PaletteFormats.h"
#include "palette/PathErrors.h"

namespace tesmo::cli {

// WithPath, where the format readers' errors, which name their file and line, also pass as
// they are.
template <class Work>
decltype(auto) ForFile(const std::string& path, Work&& work) {
  return WithPath<formats::FormatError>(path, std::forward<Work>(work));
}

}  // namespace tesmo::cli
