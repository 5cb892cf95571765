// SPDX-License-Identifier: MIT
// Decoding speed of our BMP reader on a 1024 x 4096 picture at 32, 24 and 8 bits per pixel,
// against Qt's QImageReader on the same bytes, and for 32 bits against a plain memcpy of the
// pixel bytes; each pair timed alternately in one benchmark (see PairedTiming.h).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "bench/PairedTiming.h"
#include "palette/BmpCodec.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 4096;
constexpr std::size_t kHeaderBytes = 54;

using Bytes = std::vector<std::uint8_t>;

std::uint32_t NextRandom(std::uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

void Put16(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A 40-byte-header BMP of the benchmark size whose pixel rows are random bytes.
Bytes MakeBmp(int bpp) {
  const std::size_t paletteBytes = bpp == 8 ? 256 * 4 : 0;
  const std::size_t stride = (static_cast<std::size_t>(kWidth) * bpp / 8 + 3) / 4 * 4;
  const std::size_t offset = kHeaderBytes + paletteBytes;
  Bytes b(offset + stride * kHeight, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(&b[2], static_cast<std::uint32_t>(b.size()));
  Put32(&b[10], static_cast<std::uint32_t>(offset));
  Put32(&b[14], 40);
  Put32(&b[18], kWidth);
  Put32(&b[22], kHeight);
  Put16(&b[26], 1);
  Put16(&b[28], static_cast<std::uint32_t>(bpp));
  Put32(&b[34], static_cast<std::uint32_t>(stride * kHeight));
  std::uint32_t state = 0x9E3779B9u;
  for (std::size_t i = kHeaderBytes; i < b.size(); ++i) {
    b[i] = static_cast<std::uint8_t>(NextRandom(state));
  }
  if (bpp == 8) {
    for (std::size_t i = 0; i < 256; ++i) b[kHeaderBytes + 4 * i + 3] = 0;
  }
  return b;
}

// The 32-bit picture is the folder file form, written by our own writer.
Bytes MakeBmp32() {
  tesmo::Bitmap bitmap(kWidth, kHeight);
  std::uint32_t state = 0x2545F491u;
  for (std::uint32_t& w : bitmap.Words()) w = NextRandom(state) & 0xFFFFFFu;
  return tesmo::EncodeFolderBmp(bitmap);
}

const Bytes& Picture(int bpp) {
  static const std::map<int, Bytes> pictures = {
      {32, MakeBmp32()}, {24, MakeBmp(24)}, {8, MakeBmp(8)}};
  return pictures.at(bpp);
}

tesmo::Bitmap OurRead(const Bytes& bytes) {
  return tesmo::DecodeBmp(bytes);
}

QImage QtRead(const Bytes& bytes) {
  const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<qsizetype>(bytes.size()));
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "bmp");
  return reader.read();
}

enum Baseline {
  kQtRead,         // Qt's reader on the same bytes
  kQtReadToRgb32,  // the same plus Qt's conversion to 32-bit words (Qt keeps 8-bit indexed)
  kCopy,           // a copy of the 32-bit picture's pixel bytes into a new buffer
};

// Arguments: bits per pixel, baseline.
void BM_Decode(benchmark::State& state) {
  const int bpp = static_cast<int>(state.range(0));
  const auto baseline = static_cast<Baseline>(state.range(1));
  const Bytes& bytes = Picture(bpp);
  if (QtRead(bytes).isNull()) {
    state.SkipWithError("Qt cannot read the picture");
    return;
  }
  const auto ours = [&] {
    tesmo::Bitmap bitmap = OurRead(bytes);
    benchmark::DoNotOptimize(bitmap.Data());
    benchmark::ClobberMemory();
  };
  switch (baseline) {
    case kQtRead:
      state.SetLabel("/ Qt's read");
      tesmo::bench::RunPaired(state, ours, [&] {
        QImage image = QtRead(bytes);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
      });
      break;
    case kQtReadToRgb32:
      state.SetLabel("/ Qt's read and conversion to 32-bit");
      tesmo::bench::RunPaired(state, ours, [&] {
        QImage image = QtRead(bytes).convertToFormat(QImage::Format_RGB32);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
      });
      break;
    case kCopy: {
      // The decoder returns a new bitmap, so the copy goes to a new buffer too: both get their
      // memory from the allocator the same way, fresh or reused alike. The buffer lies where
      // CopyBaseline.h places a copy's destination.
      state.SetLabel("/ memcpy of the pixel bytes into a new buffer");
      const std::size_t words = static_cast<std::size_t>(kWidth) * kHeight;
      const std::uint8_t* pixels = Picture(32).data() + kHeaderBytes;
      tesmo::bench::RunPaired(state, ours, [&] {
        tesmo::bench::PageBuffer out = tesmo::bench::DestinationFor(pixels, words * 4);
        std::memcpy(out.Data(), pixels, words * 4);
        benchmark::DoNotOptimize(out.Data());
        benchmark::ClobberMemory();
      });
      break;
    }
  }
}

BENCHMARK(BM_Decode)
    ->ArgNames({"bpp", "vs"})
    ->Args({32, kQtRead})
    ->Args({32, kCopy})
    ->Args({24, kQtRead})
    ->Args({8, kQtReadToRgb32})
    ->Args({8, kQtRead})
    ->Apply(tesmo::bench::Paired)
    ->MinTime(0.2)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
