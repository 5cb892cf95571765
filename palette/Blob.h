// SPDX-License-Identifier: MIT
#pragma once
// The record a folder list item owns: where the folder lives on disk and its palettes.

#include <cstdint>
#include <string>

#include "palette/Bitmap.h"
#include "palette/FolderFileState.h"
#include "palette/RowNames.h"

namespace tesmo {

struct TBlob {
  // Path of the folder's file; empty while the folder is not bound to a file.
  std::string FileName;
  std::uint32_t Reserved = 0;
  // One palette per row, row 0 first; FPaletteSize words wide once bound.
  tesmo::Bitmap Bitmap;
  // The rows' names, kept in NAME.names beside the folder's file.
  RowNames Names;
  // The file behind the folder, for saving safely.
  TFolderFileState Disk;
};

}  // namespace tesmo
