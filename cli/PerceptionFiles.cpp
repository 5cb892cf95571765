/*
 * Reads a folder file's bitmap and, separately, the names of its rows. ReadRowNames knows nothing
 * of the bitmap, so its caller has to pass the bitmap's height as rows for names and palettes to
 * pair up.
 */
#include "cli/PerceptionFiles.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "palette/ColourWord.h"
#include "palette/FolderFile.h"
#include "palette/NamesFile.h"

namespace tesmo::cli {

Bitmap ReadFolderForPerception(const std::string& path, const CommandLine& line) {
  Bitmap decoded = ReadBmpFile(path, FolderFileLimits());
  // The clamp turns a width of 0 into 1 and cuts a picture wider than kMaxPaletteSize down to it.
  const int width =
      line.sizeGiven ? line.paletteSize : std::clamp(decoded.Width(), 1, kMaxPaletteSize);
  try {
    return ShapeFolderBitmap(std::move(decoded), width, FolderFileLimits());
  } catch (const BmpError& e) {
    throw BmpError(path + ": " + e.what());
  }
}

std::vector<std::string> ReadRowNames(const std::string& path, int rows) {
  const std::filesystem::path namesPath = NamesFileFor(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(namesPath, ec)) {
    return std::vector<std::string>(static_cast<std::size_t>(rows));
  }
  std::ifstream in(namesPath, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.is_open() || in.bad()) {
    // A failed stream need not set errno, and an error code of 0 would read as success, so EIO
    // stands in.
    throw std::system_error(errno ? errno : EIO, std::generic_category(),
                            namesPath.string() + ": cannot read names");
  }
  return NamesForRows(text, static_cast<std::size_t>(rows));
}

}  // namespace tesmo::cli
