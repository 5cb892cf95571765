// Decoding speed of our BMP reader on a 1024 x 4096 picture at 32, 24 and 8 bits per pixel,
// against Qt's QImageReader on the same bytes, and for 32 bits against a plain memcpy of
// the pixel bytes. The ratios printed at the end compare runs of this same process.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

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

void OurDecode(benchmark::State& state, int bpp) {
  const Bytes& bytes = Picture(bpp);
  for (auto _ : state) {
    tesmo::Bitmap bitmap = tesmo::DecodeBmp(bytes);
    benchmark::DoNotOptimize(bitmap.Data());
    benchmark::ClobberMemory();
  }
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

void QtDecode(benchmark::State& state, int bpp) {
  const Bytes& bytes = Picture(bpp);
  if (QtRead(bytes).isNull()) state.SkipWithError("Qt cannot read the picture");
  for (auto _ : state) {
    QImage image = QtRead(bytes);
    benchmark::DoNotOptimize(image.constBits());
    benchmark::ClobberMemory();
  }
}

// Qt keeps 8-bit pictures indexed; this is the cost of getting the same 32-bit words.
void QtDecodeToRgb32(benchmark::State& state, int bpp) {
  const Bytes& bytes = Picture(bpp);
  for (auto _ : state) {
    QImage image = QtRead(bytes).convertToFormat(QImage::Format_RGB32);
    benchmark::DoNotOptimize(image.constBits());
    benchmark::ClobberMemory();
  }
}

// Baseline: copying the 32-bit picture's pixel bytes into a buffer of the decoded size.
void CopyPixels32(benchmark::State& state) {
  const Bytes& bytes = Picture(32);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(kWidth) * kHeight);
  for (auto _ : state) {
    std::memcpy(out.data(), bytes.data() + kHeaderBytes, out.size() * 4);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}

BENCHMARK_CAPTURE(OurDecode, bpp32, 32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QtDecode, bpp32, 32)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyPixels32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OurDecode, bpp24, 24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QtDecode, bpp24, 24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OurDecode, bpp8, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QtDecode, bpp8, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QtDecodeToRgb32, bpp8, 8)->Unit(benchmark::kMillisecond);

// Prints the usual table, then each of our runs relative to its baseline. With
// --benchmark_repetitions the medians are compared, which shrugs off a disturbed repetition.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations <= 0) continue;
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Iteration) {
        last_[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
      } else if (run.aggregate_name == "median") {
        median_[name] = run.GetAdjustedRealTime() / TimeUnitsPerSecond(run.time_unit);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const std::pair<const char*, const char*> pairs[] = {
        {"OurDecode/bpp32", "QtDecode/bpp32"},      {"OurDecode/bpp32", "CopyPixels32"},
        {"OurDecode/bpp24", "QtDecode/bpp24"},      {"OurDecode/bpp8", "QtDecode/bpp8"},
        {"OurDecode/bpp8", "QtDecodeToRgb32/bpp8"},
    };
    std::printf("\nTime relative to the baseline (below 1 is faster)%s:\n",
                median_.empty() ? "" : ", medians");
    const auto& seconds = median_.empty() ? last_ : median_;
    for (const auto& [ours, base] : pairs) {
      const auto a = seconds.find(ours);
      const auto b = seconds.find(base);
      if (a == seconds.end() || b == seconds.end() || b->second <= 0) continue;
      std::printf("  %-16s / %-22s %6.2f\n", ours, base, a->second / b->second);
    }
  }

 private:
  static double TimeUnitsPerSecond(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond:
        return 1e9;
      case benchmark::kMicrosecond:
        return 1e6;
      case benchmark::kMillisecond:
        return 1e3;
      default:
        return 1.0;
    }
  }

  std::map<std::string, double> last_;    // seconds per iteration, latest repetition
  std::map<std::string, double> median_;  // seconds per iteration, median of repetitions
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
