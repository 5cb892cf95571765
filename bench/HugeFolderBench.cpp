// SPDX-License-Identifier: MIT
// Opening a folder far larger than the memory it may take, from a cold page cache, until the
// rows of its first screen and of the screen after it are drawn as thumbnails: how many 60 Hz
// frames that takes and how much memory the process holds then, for a folder whose rows are
// mapped from the file against the same folder read whole in the writer's own form.
//
//   huge_folder_bench [--words=N] [--rows=N] [--huge] [--runs=N] [--dir=PATH] [--no-copy] [--keep]
//
// The default folder is 16,384 palettes of 65,535 words, just under 4 GiB (the most the BMP
// size fields hold); --huge makes it 65,535 x 65,535 words (16 GiB, the mapped form only, since
// the writer's form cannot hold it). The files are sparse: only the rows drawn and one row in
// 64 hold data, so they take a few hundred MiB of disk. The mapped form's rows start at byte
// 4096, where they lie as aligned words; the writer's form puts them at byte 54. They are
// removed at the end unless --keep is given (a kept file is used again by the next run).
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "palette/Bitmap.h"
#include "palette/BmpCodec.h"
#include "palette/BmpFormat.h"
#include "palette/FolderFile.h"
#include "palette/PaletteBuffers.h"

namespace {

namespace fs = std::filesystem;

constexpr int kScreenRows = 40;       // palettes a list shows at once
constexpr int kThumbnailWords = 256;  // words of a drawn thumbnail
constexpr double kFrameMs = 1000.0 / 60.0;

struct Options {
  int words = 65535;
  int rows = 16384;
  int runs = 5;
  bool copy = true;
  bool keep = false;
  fs::path dir = fs::temp_directory_path();
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](const char* name) -> const char* {
      const std::size_t n = std::strlen(name);
      return a.compare(0, n, name) == 0 ? a.c_str() + n : nullptr;
    };
    if (const char* v = value("--words=")) {
      o.words = std::stoi(v);
    } else if (const char* v2 = value("--rows=")) {
      o.rows = std::stoi(v2);
    } else if (const char* v3 = value("--runs=")) {
      o.runs = std::max(1, std::stoi(v3));
    } else if (const char* v4 = value("--dir=")) {
      o.dir = v4;
    } else if (a == "--huge") {
      o.words = 65535;
      o.rows = 65535;
    } else if (a == "--no-copy") {
      o.copy = false;
    } else if (a == "--keep") {
      o.keep = true;
    } else {
      throw std::invalid_argument("unknown argument " + a);
    }
  }
  o.words = std::clamp(o.words, 1, 65535);
  o.rows = std::clamp(o.rows, 1, 65535);
  return o;
}

double ResidentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void WriteAll(int fd, const void* p, std::size_t n, std::uint64_t at) {
  const auto* b = static_cast<const std::uint8_t*>(p);
  while (n > 0) {
    const ssize_t got = ::pwrite(fd, b, n, off_t(at));
    if (got <= 0) throw std::runtime_error(std::string("write: ") + std::strerror(errno));
    b += got;
    n -= std::size_t(got);
    at += std::uint64_t(got);
  }
}

// A sparse bottom-up 32-bit folder file whose pixel data starts at offset.
void MakeFolder(const fs::path& path, int words, int rows, std::uint32_t offset) {
  const std::uint64_t rowBytes = std::uint64_t(words) * 4;
  const std::uint64_t size = offset + rowBytes * std::uint64_t(rows);
  if (fs::exists(path) && fs::file_size(path) == size) return;
  const fs::space_info space = fs::space(path.parent_path());
  const std::uint64_t data = rowBytes * std::uint64_t(2 * kScreenRows + rows / 64 + 1);
  if (data * 2 > space.available)
    throw std::runtime_error("not enough room for the rows the bench writes in " +
                             path.parent_path().string());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + path.string());
  if (::ftruncate(fd, off_t(size)) != 0) throw std::runtime_error("cannot size " + path.string());
  std::vector<std::uint8_t> head(offset, 0);
  tesmo::bmp::StoreFolderHeader(head.data(), std::uint32_t(words), std::uint32_t(rows));
  tesmo::bmp::StoreU32(head.data() + 2, std::uint32_t(size));  // wraps at 4 GiB, as it must
  tesmo::bmp::StoreU32(head.data() + 10, offset);
  tesmo::bmp::StoreU32(head.data() + 34, std::uint32_t(size - offset));
  WriteAll(fd, head.data(), head.size(), 0);
  std::vector<std::uint32_t> row(static_cast<std::size_t>(words));
  for (int r = 0; r < rows; ++r) {
    // Palette r is file row rows-1-r: the first screens are the file's last rows.
    if (r >= 2 * kScreenRows && r % 64 != 0) continue;
    for (int i = 0; i < words; ++i)
      row[std::size_t(i)] = (std::uint32_t(r) * 2654435761u + std::uint32_t(i)) & 0xFFFFFFu;
    WriteAll(fd, row.data(), row.size() * 4, offset + std::uint64_t(rows - 1 - r) * rowBytes);
  }
  ::fsync(fd);
  ::close(fd);
}

void DropFromCache(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return;
  ::fdatasync(fd);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
}

struct Sample {
  double frames;
  double mib;
  bool mapped;  // whether the reader mapped the rows (below BmpLimits::mapFromBytes it reads them)
};

// Opens the folder and draws the thumbnails of its first screen and of the one after it.
Sample OpenAndDraw(const fs::path& path, int words) {
  DropFromCache(path);
  tesmo::BmpLimits limits = tesmo::FolderFileLimits();
  limits.maxDecodedBytes = std::uint64_t(65536) * 65536 * 4;
  const auto t0 = std::chrono::steady_clock::now();
  tesmo::Bitmap folder = tesmo::ReadFolderFile(path, words, limits);
  std::vector<std::uint32_t> thumbnail(kThumbnailWords);
  std::uint32_t seen = 0;
  for (int r = 0; r < std::min(folder.Height(), 2 * kScreenRows); ++r) {
    tesmo::ReadBitmapRow(folder, r, thumbnail);
    for (std::uint32_t w : thumbnail) seen ^= w;
  }
  const auto t1 = std::chrono::steady_clock::now();
  const double mib = ResidentMiB();
  if (seen == 0x12345678u) std::puts("");  // keeps the drawing
  return {std::chrono::duration<double, std::milli>(t1 - t0).count() / kFrameMs, mib,
          folder.Mapped()};
}

void Report(std::string what, std::vector<Sample> samples) {
  what += samples.front().mapped ? ", mapped" : ", read whole";
  auto line = [&](const char* unit, auto get) {
    std::vector<double> v;
    for (const Sample& s : samples) v.push_back(get(s));
    std::sort(v.begin(), v.end());
    std::printf("%-44s %-8s min %9.2f  median %9.2f  max %9.2f\n", what.c_str(), unit, v.front(),
                v[v.size() / 2], v.back());
  };
  line("frames", [](const Sample& s) { return s.frames; });
  line("MiB", [](const Sample& s) { return s.mib; });
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options o = Parse(argc, argv);
    const std::uint64_t bytes = std::uint64_t(o.words) * 4 * std::uint64_t(o.rows);
    const bool writerForm = o.copy && bytes <= 0xFFFFFFFFu - tesmo::bmp::kFolderHeaderSize;
    const fs::path mapped = o.dir / ("tesmo-huge-" + std::to_string(o.words) + "x" +
                                     std::to_string(o.rows) + "-mapped.bmp");
    const fs::path copied = o.dir / ("tesmo-huge-" + std::to_string(o.words) + "x" +
                                     std::to_string(o.rows) + "-written.bmp");
    MakeFolder(mapped, o.words, o.rows, 4096);
    if (writerForm) MakeFolder(copied, o.words, o.rows, tesmo::bmp::kFolderHeaderSize);
    std::printf(
        "folder of %d palettes of %d words (%.2f GiB), %d runs, resident at start %.1f MiB\n",
        o.rows, o.words, double(bytes) / double(1u << 30), o.runs, ResidentMiB());
    std::vector<Sample> samples;
    for (int i = 0; i < o.runs; ++i) samples.push_back(OpenAndDraw(mapped, o.words));
    Report("rows at byte 4096", samples);
    if (writerForm) {
      samples.clear();
      for (int i = 0; i < o.runs; ++i) samples.push_back(OpenAndDraw(copied, o.words));
      Report("writer's form, rows at byte 54", samples);
    }
    if (!o.keep) {
      fs::remove(mapped);
      fs::remove(copied);
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "huge_folder_bench: %s\n", e.what());
    return 1;
  }
}
