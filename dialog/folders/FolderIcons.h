// SPDX-License-Identifier: MIT
#pragma once
// The six folder pictures, drawn in code: 0 to 3 closed folders in four colours, 4 the
// Recent folder (a clock), 5 the open folder. Large ones are 43 x 43, small ones 16 x 16.

#include <QPixmap>

namespace tesmo {

inline constexpr int kFolderIconCount = 6;
inline constexpr int kLargeFolderIcon = 43;
inline constexpr int kSmallFolderIcon = 16;

// The picture `index` at `size` widget pixels, drawn for `ratio` device pixels to each.
QPixmap FolderIcon(int index, int size, double ratio = 1.0);

}  // namespace tesmo
