// SPDX-License-Identifier: MIT
#include "palette/Bitmap.h"

#include <algorithm>

#include "palette/ColourWord.h"

namespace tesmo {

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
