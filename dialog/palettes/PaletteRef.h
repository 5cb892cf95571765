// SPDX-License-Identifier: MIT
#pragma once
// Which palette a saved copy was taken from. An undo or a cancel puts the copy back into that
// palette, never into whichever palette happens to be active by then; when the palette is
// gone, or its folder changed shape since, it puts back nothing.

#include <cstdint>
#include <span>

namespace tesmo {

class TPaletteForm;
struct TFolderItem;

class TPaletteRef {
 public:
  struct Target {
    std::span<std::uint32_t> words;
    int listIndex = -1;  // the palette list item holding it, or -1 in a closed folder
  };

  // Remembers the form's active palette, or nothing when there is none.
  void Capture(TPaletteForm& form);
  void Clear() { *this = TPaletteRef(); }
  bool Empty() const { return folder_ == nullptr; }

  // The remembered palette where it is now, or no words.
  Target Resolve(const TPaletteForm& form) const;
  // Whether the remembered palette is the form's active palette.
  bool IsActive(TPaletteForm& form) const;

  // The folder's rows moved, went or became list items (it was opened): row numbers taken
  // before no longer name the same palettes.
  void FolderChanged(const TFolderItem* folder);
  // A palette list item's buffer is about to be released.
  void BufferReleased(const std::uint32_t* words);
  // A palette list item's words now live elsewhere (the open folder was stored or let go).
  void BufferMoved(const std::uint32_t* from, const std::uint32_t* to);

 private:
  const TFolderItem* folder_ = nullptr;
  // While the folder is open its palettes live in list item buffers, which follow their
  // palette through moves; in a closed folder a palette is a bitmap row.
  const std::uint32_t* words_ = nullptr;
  int row_ = -1;
};

}  // namespace tesmo
