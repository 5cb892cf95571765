// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the BMP reader. A refusal (BmpError) is a normal outcome; any
// other exception, a sanitizer report or a broken invariant of the result stops the run.
// Every accepted picture is also written in the folder form and read back, and brought to
// the folder shape as binding a folder or pasting a picture does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "palette/BmpCodec.h"
#include "palette/FolderFile.h"

namespace {

// Small enough that every accepted picture can take the round trip at a good pace.
constexpr std::uint64_t kLimit = std::uint64_t{1} << 20;

void Check(bool ok) {
  if (!ok) std::abort();
}

// Pictures of up to 256 K words pass through here; left to coverage tracing, this loop
// alone would take much of the run's time without telling the fuzzer anything.
// Plain pointers: instrumented helpers (span iterators) would not be inlined here.
__attribute__((no_sanitize("coverage", "address"))) std::uint32_t OrOfWords(
    const std::uint32_t* words, std::size_t count) {
  std::uint32_t all = 0;
  for (std::size_t i = 0; i < count; ++i) all |= words[i];
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tesmo::BmpLimits limits;
  limits.maxDecodedBytes = kLimit;
  limits.maxRows = tesmo::kMaxFolderRows;
  tesmo::Bitmap bitmap;
  try {
    bitmap = tesmo::DecodeBmp(std::span<const std::uint8_t>(data, size), limits);
  } catch (const tesmo::BmpError&) {
    return 0;
  }
  Check(bitmap.Width() >= 0 && bitmap.Height() >= 0);
  Check(bitmap.WordCount() ==
        static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height()));
  Check(bitmap.WordCount() * 4 <= kLimit);
  Check(static_cast<std::uint64_t>(bitmap.Height()) <= limits.maxRows);
  Check(size != 0 || bitmap.Empty());
  Check((OrOfWords(bitmap.Data(), bitmap.WordCount()) >> 24) == 0);
  if (bitmap.Empty()) return 0;

  Check(tesmo::DecodeBmp(tesmo::EncodeFolderBmp(bitmap), limits) == bitmap);

  // A palette length from the input's last byte, so resampling both ways gets explored.
  const int paletteSize = 1 + data[size - 1] % 64;
  try {
    const tesmo::Bitmap shaped = tesmo::ShapeFolderBitmap(bitmap, paletteSize, limits);
    Check(shaped.Width() == paletteSize && shaped.Height() == bitmap.Height());
    Check((OrOfWords(shaped.Data(), shaped.WordCount()) >> 24) == 0);
    if (bitmap.Width() == paletteSize) Check(shaped == bitmap);
  } catch (const tesmo::BmpError&) {
    Check(std::uint64_t(paletteSize) * std::uint64_t(bitmap.Height()) * 4u > kLimit);
  }
  return 0;
}
