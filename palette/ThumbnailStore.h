#pragma once
// The palette list's images. Every row of a thumbnail is the same, so the store keeps one
// row of kThumbWidth words per image and the view expands it when painting.

#include <cstdint>
#include <span>
#include <vector>

#include "palette/Bitmap.h"
#include "palette/PaletteBuffers.h"

namespace tesmo {

class ThumbnailStore {
 public:
  int Count() const { return count_; }
  void Reserve(int images) {
    if (images > 0) words_.reserve(static_cast<std::size_t>(images) * kThumbWidth);
  }
  // Appends a copy of row 0 of the thumbnail; returns the new image's index.
  int Append(const Bitmap& thumb) {
    words_.resize(words_.size() + kThumbWidth, 0x00FFFFFFu);
    ++count_;
    Replace(count_ - 1, thumb);
    return count_ - 1;
  }
  // Replaces image i by row 0 of the thumbnail; an index outside the store is ignored.
  void Replace(int i, const Bitmap& thumb) {
    if (i < 0 || i >= count_ || thumb.Height() == 0) return;
    auto row = Row(i);
    const auto src = thumb.Row(0);
    for (std::size_t x = 0; x < row.size(); ++x) row[x] = x < src.size() ? src[x] : 0x00FFFFFFu;
  }
  // Draws image i from a palette: its row is the palette resampled to the thumbnail width.
  void Draw(int i, std::span<const std::uint32_t> palette) {
    if (i >= 0 && i < count_) ResamplePalette(palette, Row(i));
  }
  void Clear() {
    words_.clear();
    count_ = 0;
  }
  std::span<const std::uint32_t> Row(int i) const {
    return {words_.data() + static_cast<std::size_t>(i) * kThumbWidth, kThumbWidth};
  }
  std::span<std::uint32_t> Row(int i) {
    return {words_.data() + static_cast<std::size_t>(i) * kThumbWidth, kThumbWidth};
  }

 private:
  std::vector<std::uint32_t> words_;
  int count_ = 0;
};

}  // namespace tesmo
