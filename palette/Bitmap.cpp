// SPDX-License-Identifier: MIT
#include "palette/Bitmap.h"

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cstdint>

#include "palette/ColourWord.h"

namespace tesmo {

void AdviseHugePages(void* block, std::size_t bytes) noexcept {
#ifdef MADV_HUGEPAGE
  constexpr std::size_t kFrom = std::size_t{4} << 20;
  constexpr std::uintptr_t kPage = 4096;
  if (bytes < kFrom) return;
  // madvise takes whole pages: from the first page boundary inside the block to the last.
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (start + kPage - 1) & ~(kPage - 1);
  const std::uintptr_t end = (start + bytes) & ~(kPage - 1);
  // Only advice: a kernel without transparent huge pages refuses it, and the block simply
  // keeps its small pages.
  if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
  (void)block;
  (void)bytes;
#endif
}

Bitmap::Bitmap(int width, int height) {
  Reset(width, height);
}

Bitmap Bitmap::Uninitialised(int width, int height) {
  Bitmap b;
  b.width_ = std::max(width, 0);
  b.height_ = std::max(height, 0);
  b.words_.resize(static_cast<std::size_t>(b.width_) * static_cast<std::size_t>(b.height_));
  return b;
}

void Bitmap::SetHeight(int height) {
  height_ = std::max(height, 0);
  words_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0u);
}

void Bitmap::Reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  words_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0u);
}

void Bitmap::ClearTopBytes() {
  for (auto& w : words_) w &= kRgbMask;
}

}  // namespace tesmo
