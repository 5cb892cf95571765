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

// Pictures of up to 16 M words pass through here; left to coverage tracing, this loop alone
// would take most of the run's time without telling the fuzzer anything.
// Plain pointers: instrumented helpers (span iterators) would not be inlined here.
__attribute__((no_sanitize("coverage", "address"))) std::uint32_t OrOfWords(
    const std::uint32_t* words, std::size_t count) {
  std::uint32_t all = 0;
  for (std::size_t i = 0; i < count; ++i) all |= words[i];
  return all;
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
  Check((OrOfWords(bitmap.Data(), bitmap.WordCount()) >> 24) == 0);

  if (!bitmap.Empty() && bitmap.WordCount() <= kRoundTripWords) {
    Check(tesmo::DecodeBmp(tesmo::EncodeFolderBmp(bitmap), limits) == bitmap);
  }
  return 0;
}
