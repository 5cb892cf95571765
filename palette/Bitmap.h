// SPDX-License-Identifier: MIT
#pragma once
// A picture of 32-bit colour words, row 0 at the top. Folder bitmaps, thumbnails and
// strips all use this shape, so a row and a palette have the same bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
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

class MappedRows;
struct MappedRowsRelease {
  TESMO_PALETTE_EXPORT void operator()(MappedRows* rows) const noexcept;
};

class TESMO_PALETTE_EXPORT Bitmap {
 public:
  Bitmap() = default;
  // A zero-filled bitmap. Negative sizes are taken as 0.
  Bitmap(int width, int height);
  // A bitmap whose words are not initialised: for writers that fill every word.
  static Bitmap Uninitialised(int width, int height);
  // The height rows of width words that lie one after the other from byte offset of the file
  // open as fd (whose size is fileSize), bottom row first when bottomUp, in a private
  // copy-on-write view of the file (see platform::MapPrivately): opening costs no reading, a
  // row is read from the file when first used, and only rows written take memory of their own.
  // Byte 3 of a row's words is cleared when the row is first used, rather than in every row up
  // front, which would read the whole file. The bitmap keeps what the file held when it was
  // mapped unless another program writes the file in place. nullptr-like nullopt where the
  // system has no such views, the rows are not word-aligned in the file, or they do not fit it.
  static std::optional<Bitmap> MapRows(int fd, std::uint64_t fileSize, std::uint64_t offset,
                                       int width, int height, bool bottomUp);

  ~Bitmap();
  // A copy holds its words in memory, whichever storage the original has.
  Bitmap(const Bitmap& other);
  Bitmap& operator=(const Bitmap& other);
  Bitmap(Bitmap&& other) noexcept;
  Bitmap& operator=(Bitmap&& other) noexcept;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  // Whether the rows are still those of a file view (MapRows).
  bool Mapped() const { return mapped_ != nullptr; }

  // Row r, 0 <= r < Height(); the caller checks the range. Safe from several threads at once
  // for a mapped bitmap too.
  std::span<std::uint32_t> Row(int r) { return {RowStart(r), static_cast<std::size_t>(width_)}; }
  std::span<const std::uint32_t> Row(int r) const {
    return {RowStart(r), static_cast<std::size_t>(width_)};
  }

  // The words of all rows, top row first, one after the other. A mapped bitmap's rows are first
  // copied into memory of its own (the view is then released): whole-picture access costs the
  // whole picture. That change is not safe while another thread uses the bitmap.
  std::uint32_t* Data() {
    Own();
    return words_.data();
  }
  const std::uint32_t* Data() const {
    Own();
    return words_.data();
  }
  std::size_t WordCount() const {
    return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  }
  std::span<const std::uint32_t> Words() const { return {Data(), WordCount()}; }
  std::span<std::uint32_t> Words() { return {Data(), WordCount()}; }

  // Changes the number of rows, keeping the existing rows that remain and zeroing new ones.
  void SetHeight(int height);
  // Gives the bitmap a new size; the contents are zeroed.
  void Reset(int width, int height);
  // Clears byte 3 of every word.
  void ClearTopBytes();

  // Same size and same words, whatever the storage.
  friend bool operator==(const Bitmap& a, const Bitmap& b);

 private:
  std::uint32_t* RowStart(int r) const {
    if (mapped_ != nullptr) [[unlikely]]
      return MappedRow(r);
    return words_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(width_);
  }
  // Row r of the view, byte 3 of its words cleared the first time it is asked for.
  std::uint32_t* MappedRow(int r) const;
  // Brings a mapped bitmap's rows into words_ and releases the view.
  void Own() const {
    if (mapped_ != nullptr) [[unlikely]]
      OwnMapped();
  }
  void OwnMapped() const;

  int width_ = 0;
  int height_ = 0;
  // The rows, top row first, unless mapped_ holds them.
  mutable std::vector<std::uint32_t, DefaultInitAllocator<std::uint32_t>> words_;
  mutable std::unique_ptr<MappedRows, MappedRowsRelease> mapped_;
};

TESMO_PALETTE_EXPORT bool operator==(const Bitmap& a, const Bitmap& b);

}  // namespace tesmo
