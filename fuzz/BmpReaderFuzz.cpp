// Feeds arbitrary bytes to the BMP reader. A refusal (BmpError) is a normal outcome; any
// other exception, a sanitizer report or a broken invariant of the result stops the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "palette/BmpCodec.h"

namespace {

constexpr std::uint64_t kLimit = std::uint64_t{64} << 20;
// Pictures up to this many words are also written and read back.
constexpr std::size_t kRoundTripWords = std::size_t{1} << 18;

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tesmo::BmpLimits limits{kLimit};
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
  Check(size != 0 || bitmap.Empty());
  for (std::uint32_t w : bitmap.Words()) Check((w >> 24) == 0);

  if (!bitmap.Empty() && bitmap.WordCount() <= kRoundTripWords) {
    Check(tesmo::DecodeBmp(tesmo::EncodeFolderBmp(bitmap), limits) == bitmap);
  }
  return 0;
}
