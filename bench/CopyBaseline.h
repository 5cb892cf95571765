// SPDX-License-Identifier: MIT
#pragma once
// Buffers for the memcpy baselines, placed so that the C library's memcpy runs at its full speed
// whatever the size copied.
//
// A memcpy whose destination lies a little past its source modulo a page (16 bytes, say, as two
// buffers the allocator hands out one after the other often do) is slowed by 4K aliasing: each
// load looks like it may depend on a store just made to the same offset within another page, and
// waits for it. Glibc's memcpy loses 20 to 45 % to it on an AMD EPYC of 2026 and far more on
// some other processors, at some sizes and not others, so a baseline copied between such
// buffers measured where the allocator put them, not the copy. Here the destination lies
// kCopyDistance bytes past the source modulo a page: half a page, far beyond the few hundred
// bytes that loads run ahead of stores, plus 64 so that the two are not one cache line apart
// either, and the same for every size.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace tesmo::bench {

inline constexpr std::size_t kPageBytes = 4096;
// How far past its source, modulo a page, a baseline copy's destination lies.
inline constexpr std::size_t kCopyDistance = kPageBytes / 2 + 64;

// `bytes` bytes starting pageOffset bytes past a page boundary, not initialised. Every buffer
// is memory of its own, fresh from the allocator: the first write to each page faults, as a new
// vector's does.
class PageBuffer {
 public:
  PageBuffer(std::size_t bytes, std::size_t pageOffset) {
    const std::size_t offset = pageOffset % kPageBytes;
    // aligned_alloc wants a multiple of the alignment.
    const std::size_t total = (offset + bytes + kPageBytes - 1) / kPageBytes * kPageBytes;
    block_.reset(
        static_cast<std::byte*>(std::aligned_alloc(kPageBytes, total ? total : kPageBytes)));
    if (!block_) throw std::bad_alloc();
    data_ = block_.get() + offset;
  }

  template <class T = std::byte>
  T* Data() {
    return reinterpret_cast<T*>(data_);
  }

 private:
  struct Free {
    void operator()(std::byte* p) const { std::free(p); }
  };
  std::unique_ptr<std::byte, Free> block_;
  std::byte* data_ = nullptr;
};

inline std::size_t PageOffsetOf(const void* p) {
  return reinterpret_cast<std::uintptr_t>(p) % kPageBytes;
}

// A buffer to copy `bytes` from source into, kCopyDistance past it.
inline PageBuffer DestinationFor(const void* source, std::size_t bytes) {
  return PageBuffer(bytes, PageOffsetOf(source) + kCopyDistance);
}

// A buffer to copy `bytes` from into destination, kCopyDistance before it.
inline PageBuffer SourceFor(const void* destination, std::size_t bytes) {
  return PageBuffer(bytes, PageOffsetOf(destination) + kPageBytes - kCopyDistance);
}

// One destination, written once before, for many copies of up to `bytes` from sources that may
// lie anywhere: a page larger than the copies, so that each copy can start kCopyDistance past
// its own source.
class ReusedDestination {
 public:
  explicit ReusedDestination(std::size_t bytes) : buffer_(bytes + kPageBytes, 0) {
    std::memset(buffer_.Data(), 0, bytes + kPageBytes);
  }
  void* For(const void* source) {
    return buffer_.Data() + (PageOffsetOf(source) + kCopyDistance) % kPageBytes;
  }

 private:
  PageBuffer buffer_;
};

}  // namespace tesmo::bench
