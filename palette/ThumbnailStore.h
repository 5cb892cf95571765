// SPDX-License-Identifier: MIT
#pragma once
// The palette list's images. Every row of a thumbnail is the same, so the store keeps one
// row of kThumbWidth words per image and the view expands it when painting.
//
// An image's words are written when they are first needed. A new image shows the blank
// thumbnail without a copy of it being made, and an image that is to be drawn from its
// palette may wait (pending) until it is read, or until its owner draws the waiting images
// in idle time. Filling the list with a folder of 65,535 palettes thus costs nothing per
// image until the images are looked at, and each image is drawn once.
//
// The rows lie in blocks of kBlockImages images that never move: the images of palettes that
// went stay until the store is cleared, so a store that grew by moving its rows would copy
// every one of them each time it outgrew its room, as a paste or duplicate of many palettes
// makes it do.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "palette/Bitmap.h"
#include "palette/PaletteBuffers.h"

namespace tesmo {

class ThumbnailStore {
 public:
  // The palette a waiting image is drawn from when it is drawn.
  using Source = std::function<std::span<const std::uint32_t>(int image)>;

  void SetSource(Source source) { source_ = std::move(source); }

  int Count() const { return static_cast<int>(states_.size()); }
  // Makes room for this many images in all. The rows' blocks are made as images come; what
  // grows here is the table of their states, at least doubled, so that reserving a few more
  // images time after time stays as cheap as growing one by one.
  void Reserve(int images) {
    if (images <= 0 || static_cast<std::size_t>(images) <= states_.capacity()) return;
    const std::size_t n = std::max(static_cast<std::size_t>(images), 2 * states_.capacity());
    states_.reserve(n);
    blocks_.reserve((n + kBlockImages - 1) / kBlockImages);
  }
  // Appends a copy of row 0 of the thumbnail; returns the new image's index.
  int Append(const Bitmap& thumb) {
    const int i = AppendBlank();
    Replace(i, thumb);
    if (thumb.Height() == 0) Fill(i, kWhiteRow());
    return i;
  }
  // Makes row 0 of the thumbnail (white beyond its width; all white without rows) what new
  // images show until they are drawn. Images that show the old blank keep it.
  void SetBlank(const Bitmap& thumb) {
    std::vector<std::uint32_t> row = kWhiteRow();
    if (thumb.Height() > 0) {
      const auto src = thumb.Row(0);
      std::copy_n(src.begin(), std::min(src.size(), row.size()), row.begin());
    }
    if (row == blank_) return;
    for (int i = 0; i < Count(); ++i)
      if (states_[static_cast<std::size_t>(i)] == kBlank) Fill(i, blank_);
    blank_ = std::move(row);
  }
  // Appends an image that shows the blank thumbnail; returns its index.
  int AppendBlank() {
    // Blocks made before the store was last cleared are used again.
    if (states_.size() == blocks_.size() * kBlockImages)
      blocks_.push_back(
          std::make_unique_for_overwrite<std::uint32_t[]>(kBlockImages * kThumbWidth));
    states_.push_back(kBlank);
    return Count() - 1;
  }
  // Replaces image i by row 0 of the thumbnail; an index outside the store is ignored.
  void Replace(int i, const Bitmap& thumb) {
    if (i < 0 || i >= Count() || thumb.Height() == 0) return;
    std::vector<std::uint32_t> row = kWhiteRow();
    const auto src = thumb.Row(0);
    std::copy_n(src.begin(), std::min(src.size(), row.size()), row.begin());
    Fill(i, row);
  }
  // Draws image i from a palette: its row is the palette resampled to the thumbnail width.
  void Draw(int i, std::span<const std::uint32_t> palette) {
    if (i < 0 || i >= Count()) return;
    Settle(i);
    ResamplePalette(palette, Words(i));
  }
  // Image i is to show its source's palette; it is drawn when it is next read, or by
  // DrawPending, from the palette as it is then.
  void MarkPending(int i) {
    if (i < 0 || i >= Count() || states_[static_cast<std::size_t>(i)] == kPending) return;
    states_[static_cast<std::size_t>(i)] = kPending;
    ++pending_;
  }
  int PendingCount() const { return pending_; }
  bool IsPending(int i) const {
    return i >= 0 && i < Count() && states_[static_cast<std::size_t>(i)] == kPending;
  }
  // Draws up to `most` waiting images; returns whether any still wait.
  bool DrawPending(int most) {
    for (int seen = 0; pending_ > 0 && most > 0 && seen < Count(); ++seen) {
      if (cursor_ >= states_.size()) cursor_ = 0;
      const int i = static_cast<int>(cursor_++);
      if (states_[static_cast<std::size_t>(i)] != kPending) continue;
      Resolve(i);
      --most;
    }
    return pending_ > 0;
  }
  // Draws image i now if it waits.
  void Resolve(int i) const {
    if (!IsPending(i)) return;
    states_[static_cast<std::size_t>(i)] = kDrawn;
    --pending_;
    ResamplePalette(source_ ? source_(i) : std::span<const std::uint32_t>(), Words(i));
  }
  void Clear() {
    states_.clear();
    pending_ = 0;
    cursor_ = 0;
  }
  // Image i as it shows; a waiting image is drawn first.
  std::span<const std::uint32_t> Row(int i) const {
    if (i < 0 || i >= Count()) return blank_;
    Resolve(i);
    if (states_[static_cast<std::size_t>(i)] == kBlank) return blank_;
    return Words(i);
  }

 private:
  enum State : std::uint8_t { kDrawn, kBlank, kPending };
  // 256 KiB a block.
  static constexpr std::size_t kBlockImages = 256;

  static std::vector<std::uint32_t> kWhiteRow() {
    return std::vector<std::uint32_t>(kThumbWidth, 0x00FFFFFFu);
  }
  std::span<std::uint32_t> Words(int i) const {
    const auto image = static_cast<std::size_t>(i);
    return {blocks_[image / kBlockImages].get() + (image % kBlockImages) * kThumbWidth,
            kThumbWidth};
  }
  // Image i is about to be written whole: it no longer shows the blank or waits.
  void Settle(int i) {
    auto& state = states_[static_cast<std::size_t>(i)];
    if (state == kPending) --pending_;
    state = kDrawn;
  }
  void Fill(int i, const std::vector<std::uint32_t>& row) {
    Settle(i);
    std::copy(row.begin(), row.end(), Words(i).begin());
  }

  // The rows, kBlockImages images a block; a const store draws into them too.
  std::vector<std::unique_ptr<std::uint32_t[]>> blocks_;
  // Written lazily, hence mutable: reading a waiting image draws it.
  mutable std::vector<std::uint8_t> states_;
  mutable int pending_ = 0;
  std::size_t cursor_ = 0;
  std::vector<std::uint32_t> blank_ = kWhiteRow();
  Source source_;
};

}  // namespace tesmo
