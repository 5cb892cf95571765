// SPDX-License-Identifier: MIT
#include "palette/Bitmap.h"

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "palette/ColourWord.h"
#include "palette/PlatformFile.h"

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

// A private view of a file's rows (Bitmap::MapRows).
class MappedRows {
 public:
  MappedRows(void* view, std::size_t length, std::uint32_t* top, std::ptrdiff_t step, int rows)
      : view_(view),
        length_(length),
        top_(top),
        step_(step),
        checked_(std::make_unique<std::atomic<std::uint8_t>[]>(static_cast<std::size_t>(rows))) {}
  MappedRows(const MappedRows&) = delete;
  MappedRows& operator=(const MappedRows&) = delete;
  ~MappedRows() { platform::Unmap(view_, length_); }

  std::uint32_t* Row(int r, int width) {
    std::uint32_t* row = top_ + static_cast<std::ptrdiff_t>(r) * step_;
    std::atomic<std::uint8_t>& checked = checked_[static_cast<std::size_t>(r)];
    if (checked.load(std::memory_order_acquire) == 0) [[unlikely]] {
      // One thread looks the row over; a word is written (and its page copied) only where
      // byte 3 is set, so rows from the folder writer stay the file's pages.
      const std::lock_guard<std::mutex> hold(lock_);
      if (checked.load(std::memory_order_relaxed) == 0) {
        std::uint32_t top = 0;
        for (int x = 0; x < width; ++x) top |= row[x];
        if ((top & ~kRgbMask) != 0)
          for (int x = 0; x < width; ++x) row[x] &= kRgbMask;
        checked.store(1, std::memory_order_release);
      }
    }
    return row;
  }

 private:
  void* view_;
  std::size_t length_;
  std::uint32_t* top_;   // row 0
  std::ptrdiff_t step_;  // words from a row to the one below it
  std::unique_ptr<std::atomic<std::uint8_t>[]> checked_;
  std::mutex lock_;
};

void MappedRowsRelease::operator()(MappedRows* rows) const noexcept {
  delete rows;
}

Bitmap::~Bitmap() = default;
Bitmap::Bitmap(Bitmap&& other) noexcept = default;
Bitmap& Bitmap::operator=(Bitmap&& other) noexcept = default;

Bitmap::Bitmap(const Bitmap& other) : width_(other.width_), height_(other.height_) {
  if (other.mapped_ == nullptr) {
    words_ = other.words_;
    return;
  }
  words_.resize(WordCount());
  for (int r = 0; r < height_; ++r) std::ranges::copy(other.Row(r), Row(r).begin());
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this != &other) *this = Bitmap(other);
  return *this;
}

std::optional<Bitmap> Bitmap::MapRows(int fd, std::uint64_t fileSize, std::uint64_t offset,
                                      int width, int height, bool bottomUp) {
  if (width <= 0 || height <= 0 || offset % alignof(std::uint32_t) != 0) return std::nullopt;
  const std::uint64_t rowWords = static_cast<std::uint64_t>(width);
  const std::uint64_t bytes = rowWords * static_cast<std::uint64_t>(height) * 4u;
  if (offset > fileSize || bytes > fileSize - offset || fileSize > SIZE_MAX) return std::nullopt;
  const auto length = static_cast<std::size_t>(offset + bytes);
  void* view = platform::MapPrivately(fd, length);
  if (view == nullptr) return std::nullopt;
  auto* first = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(view) + offset);
  const auto step = static_cast<std::ptrdiff_t>(rowWords);
  Bitmap b;
  b.width_ = width;
  b.height_ = height;
  try {
    b.mapped_.reset(bottomUp
                        ? new MappedRows(view, length, first + (height - 1) * step, -step, height)
                        : new MappedRows(view, length, first, step, height));
  } catch (...) {
    platform::Unmap(view, length);
    throw;
  }
  return b;
}

std::uint32_t* Bitmap::MappedRow(int r) const {
  return mapped_->Row(r, width_);
}

void Bitmap::OwnMapped() const {
  std::vector<std::uint32_t, DefaultInitAllocator<std::uint32_t>> words(WordCount());
  const std::size_t width = static_cast<std::size_t>(width_);
  for (int r = 0; r < height_; ++r)
    std::memcpy(words.data() + static_cast<std::size_t>(r) * width, MappedRow(r), width * 4u);
  words_ = std::move(words);
  mapped_.reset();
}

bool operator==(const Bitmap& a, const Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  if (!a.Mapped() && !b.Mapped()) return a.words_ == b.words_;
  for (int r = 0; r < a.Height(); ++r)
    if (!std::ranges::equal(a.Row(r), b.Row(r))) return false;
  return true;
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
  // A mapped bitmap loses rows by no longer showing them; new rows need memory of its own.
  if (mapped_ != nullptr && height <= height_) {
    height_ = std::max(height, 0);
    return;
  }
  Own();
  height_ = std::max(height, 0);
  words_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0u);
}

void Bitmap::Reset(int width, int height) {
  mapped_.reset();
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  words_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0u);
}

void Bitmap::ClearTopBytes() {
  if (mapped_ != nullptr) {
    // Every row is cleared when first used.
    return;
  }
  for (auto& w : words_) w &= kRgbMask;
}

}  // namespace tesmo
