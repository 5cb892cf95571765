// SPDX-License-Identifier: MIT
#pragma once
// Writing a list of palettes back into the bitmap many of them came from, moving as little
// as possible: rows already in place stay, rows that moved are copied once (a row of scratch
// per cycle of rows that took each other's places), palettes from elsewhere are copied in,
// and the bitmap grows or shrinks to the list's length.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "palette/Bitmap.h"

namespace tesmo {

// What one row of the result holds: a row of the bitmap itself (row >= 0), or other words
// (at most the bitmap's width of them are taken; missing words become 0).
struct RowSource {
  int row = -1;
  std::span<const std::uint32_t> words;
};

// Afterwards the bitmap has sources.size() rows and row i holds sources[i]. No two sources
// may name the same row, and words from elsewhere must not lie inside the bitmap. Returns
// whether any row of the bitmap was written or the bitmap's words moved (so words taken
// from it before no longer hold the same palettes).
inline bool ArrangeRows(Bitmap& bitmap, std::span<const RowSource> sources) {
  const int n = static_cast<int>(sources.size());
  const int height = bitmap.Height();
  const std::size_t width = static_cast<std::size_t>(bitmap.Width());
  bool inPlace = n <= height;
  for (int i = 0; i < n && inPlace; ++i) inPlace = sources[static_cast<std::size_t>(i)].row == i;
  if (inPlace) {
    if (n < height) bitmap.SetHeight(n);
    return false;
  }
  auto put = [width](std::span<std::uint32_t> dst, std::span<const std::uint32_t> words) {
    const std::size_t taken = std::min(words.size(), width);
    std::copy_n(words.begin(), taken, dst.begin());
    std::fill(dst.begin() + static_cast<std::ptrdiff_t>(taken), dst.end(), 0u);
  };

  if (n > height) {
    // Growing would copy every row into new words anyway: write each row once, there.
    Bitmap grown = Bitmap::Uninitialised(bitmap.Width(), n);
    for (int i = 0; i < n; ++i) {
      const RowSource& s = sources[static_cast<std::size_t>(i)];
      put(grown.Row(i), s.row >= 0 ? std::span<const std::uint32_t>(bitmap.Row(s.row)) : s.words);
    }
    bitmap = std::move(grown);
    return true;
  }

  // taker[r]: the result row that takes row r's palette, or -1.
  std::vector<int> taker(static_cast<std::size_t>(height), -1);
  for (int i = 0; i < n; ++i)
    if (sources[static_cast<std::size_t>(i)].row >= 0)
      taker[static_cast<std::size_t>(sources[static_cast<std::size_t>(i)].row)] = i;
  std::vector<char> done(static_cast<std::size_t>(n), 0);
  auto source = [&](int i) { return sources[static_cast<std::size_t>(i)].row; };
  auto fill = [&](int i) {
    const int r = source(i);
    if (r < 0)
      put(bitmap.Row(i), sources[static_cast<std::size_t>(i)].words);
    else if (r != i)
      std::memcpy(bitmap.Row(i).data(), bitmap.Row(r).data(), width * 4u);
    done[static_cast<std::size_t>(i)] = 1;
  };
  auto free = [&](int i) {
    const int t = taker[static_cast<std::size_t>(i)];
    return t < 0 || t == i || done[static_cast<std::size_t>(t)];
  };

  // Chains: a row whose palette nobody still needs is filled; the row it read from is then
  // free for its own new palette, and so on.
  for (int start = 0; start < n; ++start) {
    if (done[static_cast<std::size_t>(start)] || !free(start)) continue;
    for (int i = start;;) {
      fill(i);
      const int r = source(i);
      if (r < 0 || r == i || r >= n || done[static_cast<std::size_t>(r)]) break;
      i = r;
    }
  }
  // What is left are cycles of rows that take each other's palettes.
  std::vector<std::uint32_t> scratch(width);
  for (int start = 0; start < n; ++start) {
    if (done[static_cast<std::size_t>(start)]) continue;
    std::memcpy(scratch.data(), bitmap.Row(start).data(), width * 4u);
    for (int i = start;;) {
      const int r = source(i);
      done[static_cast<std::size_t>(i)] = 1;
      if (r == start) {
        std::memcpy(bitmap.Row(i).data(), scratch.data(), width * 4u);
        break;
      }
      std::memcpy(bitmap.Row(i).data(), bitmap.Row(r).data(), width * 4u);
      i = r;
    }
  }
  if (n < height) bitmap.SetHeight(n);
  return true;
}

}  // namespace tesmo
