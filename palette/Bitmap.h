// SPDX-License-Identifier: MIT
#pragma once
// A picture of 32-bit colour words, row 0 at the top. Folder bitmaps, thumbnails and
// strips all use this shape, so a row and a palette have the same bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "palette/PaletteExport.h"

namespace tesmo {

// Asks the kernel to back the whole pages of a large block (from 4 MiB, as NumPy does for its
// arrays) with huge pages where it can: a 256 MiB folder then takes a few hundred page faults
// when its words are first written instead of 65,536, which cost more than reading the file.
// Smaller blocks, and systems without transparent huge pages, are left as they are.
TESMO_PALETTE_EXPORT void AdviseHugePages(void* block, std::size_t bytes) noexcept;

// Leaves new words uninitialised on resize, so a decoder that writes every pixel does not pay
// for clearing the picture first. Bitmap itself zeroes whatever it adds. Large blocks get huge
// pages (see AdviseHugePages).
template <class T>
struct DefaultInitAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = DefaultInitAllocator<U>;
  };
  using std::allocator<T>::allocator;
  T* allocate(std::size_t n) {
    T* block = std::allocator<T>::allocate(n);
    AdviseHugePages(block, n * sizeof(T));
    return block;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    if constexpr (sizeof...(Args) == 0)
      ::new (static_cast<void*>(p)) U;
    else
      ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

class TESMO_PALETTE_EXPORT Bitmap {
 public:
  Bitmap() = default;
  // A zero-filled bitmap. Negative sizes are taken as 0.
  Bitmap(int width, int height);
  // A bitmap whose words are not initialised: for writers that fill every word.
  static Bitmap Uninitialised(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // Row r, 0 <= r < Height(); the caller checks the range.
  std::span<std::uint32_t> Row(int r) {
    return {words_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(width_),
            static_cast<std::size_t>(width_)};
  }
  std::span<const std::uint32_t> Row(int r) const {
    return {words_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(width_),
            static_cast<std::size_t>(width_)};
  }

  std::uint32_t* Data() { return words_.data(); }
  const std::uint32_t* Data() const { return words_.data(); }
  std::size_t WordCount() const { return words_.size(); }
  std::span<const std::uint32_t> Words() const { return words_; }
  std::span<std::uint32_t> Words() { return words_; }

  // Changes the number of rows, keeping the existing rows that remain and zeroing new ones.
  void SetHeight(int height);
  // Gives the bitmap a new size; the contents are zeroed.
  void Reset(int width, int height);
  // Clears byte 3 of every word.
  void ClearTopBytes();

  friend bool operator==(const Bitmap&, const Bitmap&) = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t, DefaultInitAllocator<std::uint32_t>> words_;
};

}  // namespace tesmo
