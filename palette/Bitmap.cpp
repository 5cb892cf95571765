#include "palette/Bitmap.h"

#include <algorithm>

#include "palette/ColourWord.h"

namespace tesmo {

Bitmap::Bitmap(int width, int height) {
  Reset(width, height);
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
