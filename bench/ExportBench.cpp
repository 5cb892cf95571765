// SPDX-License-Identifier: MIT
// Exporting a folder (65,535 palettes of 1,024 words unless told otherwise) in every format
// and source text against write(2) of as many bytes to a file of the same directory (see
// PairedTiming.h): the export is written as it is made, so beside the time of making its text
// it should cost no more than writing that text. Both sides end with fsync, as a file export
// does before it renames its temporary file over the target.
//
// Each format also reports its peak memory, measured in a child process as the growth of its
// resident set above what it held when it started (the folder itself is already there):
// "peak_mib" for the export, "baseline_peak_mib" for the plain write. An export held its
// whole text before; it now holds a palette and a buffer.
//
//   export_bench [--rows=N] [--words=N] [--dir=PATH] [--repetitions=N] [benchmark flags]
//
// --rows and --words make a smaller folder for a quick run; --dir is where the files are
// written (default $TMPDIR or /tmp; the largest text is several GiB).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/PairedTiming.h"
#include "formats/PaletteFormats.h"
#include "formats/PaletteStream.h"
#include "palette/Bitmap.h"
#include "tools/ExportText.h"

namespace {

namespace fmt = tesmo::formats;

struct Options {
  int rows = 65535;
  int words = 1024;
  std::string dir;
  int repetitions = tesmo::bench::kRepetitions;
};

Options& Settings() {
  static Options options;
  return options;
}

// Half the rows smooth ramps, as colour maps are (the JSON writer fits stops to them), half
// noise (it lists every word).
const tesmo::Bitmap& Folder() {
  static const tesmo::Bitmap folder = [] {
    const Options& o = Settings();
    tesmo::Bitmap b(o.words, o.rows);
    std::uint32_t seed = 1;
    for (int r = 0; r < o.rows; ++r) {
      const std::span<std::uint32_t> row = b.Row(r);
      for (int x = 0; x < o.words; ++x) {
        if (r % 2 == 0) {
          const auto t = std::uint32_t(255.0 * x / std::max(1, o.words - 1) + 0.5);
          row[std::size_t(x)] = (t << 16) | (std::uint32_t(r % 256) << 8) | (255 - t);
        } else {
          row[std::size_t(x)] = (seed = seed * 1664525u + 1013904223u) >> 8;
        }
      }
    }
    return b;
  }();
  return folder;
}

// The folder's rows as a writer asks for them.
class FolderRows : public fmt::PaletteSource {
 public:
  explicit FolderRows(const tesmo::Bitmap& folder) : folder_(folder) {}
  std::size_t Count() const override { return std::size_t(folder_.Height()); }
  std::size_t Length(std::size_t) const override { return std::size_t(folder_.Width()); }
  fmt::PaletteView At(std::size_t i) override {
    name_ = "palette " + std::to_string(i + 1);
    return {name_, folder_.Row(int(i))};
  }

 private:
  const tesmo::Bitmap& folder_;
  std::string name_;
};

std::string PathIn(const std::string& name) {
  return Settings().dir + "/" + name;
}

void WriteAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n <= 0) throw std::runtime_error(std::string("write: ") + std::strerror(errno));
    bytes.remove_prefix(std::size_t(n));
  }
}

// An export: a palette format through WritePaletteFile, or a source text written to a file
// as the command line writes it to its output.
struct Export {
  std::string name;
  std::function<void(const std::string& path)> write;
};

std::vector<Export> Exports() {
  std::vector<Export> all;
  for (const fmt::PaletteFormat format : fmt::AllFormats()) {
    all.push_back({std::string(fmt::FormatName(format)), [format](const std::string& path) {
                     const tesmo::Bitmap& folder = Folder();
                     // A one-palette format takes the folder's first row.
                     tesmo::Bitmap one;
                     if (!fmt::HoldsSeveralPalettes(format)) {
                       one = tesmo::Bitmap(folder.Width(), 1);
                       std::copy(folder.Row(0).begin(), folder.Row(0).end(), one.Row(0).begin());
                     }
                     FolderRows rows(fmt::HoldsSeveralPalettes(format) ? folder : one);
                     fmt::WritePaletteFile(path, format, rows);
                   }});
  }
  for (const auto& [name, format] : std::vector<std::pair<std::string, tesmo::ExportFormat>>{
           {"text", tesmo::ExportFormat::Text},
           {"cpp", tesmo::ExportFormat::Cpp},
           {"pas", tesmo::ExportFormat::Pas},
           {"plain", tesmo::ExportFormat::Plain}}) {
    all.push_back({"source " + name, [format](const std::string& path) {
                     const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                     if (fd < 0) throw std::runtime_error("cannot open " + path);
                     tesmo::WriteExportText(
                         format, "folder", Folder(), "2027-01-04",
                         [fd](std::string_view piece) { WriteAllTo(fd, piece); });
                     ::fsync(fd);
                     ::close(fd);
                   }});
  }
  return all;
}

std::size_t FileSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return in ? std::size_t(in.tellg()) : 0;
}

// write(2) of `bytes` bytes from one buffer of kStreamBufferBytes, then fsync.
void PlainWrite(const std::string& path, std::size_t bytes) {
  static const std::string buffer(fmt::kStreamBufferBytes, 'x');
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  for (std::size_t left = bytes; left > 0;) {
    const std::size_t n = std::min(left, buffer.size());
    WriteAllTo(fd, std::string_view(buffer).substr(0, n));
    left -= n;
  }
  ::fsync(fd);
  ::close(fd);
}

std::size_t StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with(field))
      return std::size_t(std::strtoull(line.c_str() + std::strlen(field), nullptr, 10));
  return 0;
}

// The growth of the resident set while work runs, in a child process so that nothing the
// benchmark's own runs left behind counts.
double PeakGrowthMiB(const std::function<void()>& work) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    // Resets the high-water mark to what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const std::size_t start = StatusKiB("VmRSS:");
    double growth = -1;
    try {
      work();
      const std::size_t peak = StatusKiB("VmHWM:");
      growth = double(peak > start ? peak - start : 0) / 1024.0;
    } catch (...) {
    }
    (void)!::write(fds[1], &growth, sizeof growth);
    ::_exit(0);
  }
  ::close(fds[1]);
  double growth = -1;
  if (::read(fds[0], &growth, sizeof growth) != sizeof growth) growth = -1;
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return growth;
}

void BM_Export(benchmark::State& state, const Export& e) {
  (void)Folder();  // made before anything is timed
  const std::string out = PathIn("tesmo-export-bench-out");
  const std::string plain = PathIn("tesmo-export-bench-plain");
  // Measured once, on the first repetition, which also finds the size of the text.
  struct Once {
    std::size_t bytes = 0;
    double peak = 0, baselinePeak = 0;
  };
  static std::map<std::string, Once> measured;
  if (!measured.contains(e.name)) {
    Once once;
    once.peak = PeakGrowthMiB([&] { e.write(out); });
    once.bytes = FileSize(out);
    once.baselinePeak = PeakGrowthMiB([&] { PlainWrite(plain, once.bytes); });
    measured[e.name] = once;
  }
  const Once& once = measured[e.name];
  tesmo::bench::RunPaired(
      state, [&] { e.write(out); }, [&] { PlainWrite(plain, once.bytes); });
  state.counters["mib"] = double(once.bytes) / (1 << 20);
  state.counters["peak_mib"] = once.peak;
  state.counters["baseline_peak_mib"] = once.baselinePeak;
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(once.bytes));
  std::remove(out.c_str());
  std::remove(plain.c_str());
}

// Takes --rows, --words, --dir and --repetitions out of the arguments.
void TakeOptions(int& argc, char** argv) {
  Options& o = Settings();
  const char* tmp = std::getenv("TMPDIR");
  o.dir = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const auto value = [&](std::string_view name) -> const char* {
      return a.starts_with(name) ? argv[i] + name.size() : nullptr;
    };
    if (const char* v = value("--rows=")) {
      o.rows = std::atoi(v);
    } else if (const char* v = value("--words=")) {
      o.words = std::atoi(v);
    } else if (const char* v = value("--dir=")) {
      o.dir = v;
    } else if (const char* v = value("--repetitions=")) {
      o.repetitions = std::atoi(v);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  o.rows = std::clamp(o.rows, 1, 65535);
  o.words = std::clamp(o.words, 1, 65535);
  o.repetitions = std::max(1, o.repetitions);
}

}  // namespace

int main(int argc, char** argv) {
  TakeOptions(argc, argv);
  static const std::vector<Export> exports = Exports();
  const Options& o = Settings();
  for (const Export& e : exports) {
    benchmark::RegisterBenchmark(
        ("BM_Export/" + e.name + "/" + std::to_string(o.rows) + "x" + std::to_string(o.words))
            .c_str(),
        [&e](benchmark::State& state) { BM_Export(state, e); })
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(o.repetitions)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min",
                            [](const std::vector<double>& v) {
                              return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
                            })
        ->ComputeStatistics("max",
                            [](const std::vector<double>& v) {
                              return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
                            })
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
