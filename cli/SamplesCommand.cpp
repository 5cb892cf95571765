#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/Commands.h"
#include "cli/FileErrors.h"
#include "palette/BmpCodec.h"
#include "tools/ColourMaps.h"

namespace tesmo::cli {

namespace {

namespace fs = std::filesystem;

// On file systems that ignore case "classic.bmp" is "Classic.bmp"; comparing names that way
// everywhere keeps what the command skips the same on every system.
std::string FoldCase(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

// The entries of dir by case-folded name.
std::map<std::string, fs::path> EntriesByFoldedName(const fs::path& dir) {
  std::map<std::string, fs::path> entries;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    entries.emplace(FoldCase(it->path().filename().string()), it->path());
  }
  if (ec) throw std::system_error(ec, dir.string());
  return entries;
}

void Print(std::FILE* out, const std::string& text) {
  if (std::fputs(text.c_str(), out) < 0) {
    throw std::system_error(errno, std::generic_category(), "standard output");
  }
}

}  // namespace

int RunSamples(const CommandLine& line, std::FILE* out) {
  const fs::path dir = line.files.at(0);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) throw std::system_error(ec, dir.string());
  if (!fs::is_directory(dir, ec)) {
    throw std::system_error(ec ? ec : std::make_error_code(std::errc::not_a_directory),
                            dir.string());
  }

  const std::map<std::string, fs::path> existing = EntriesByFoldedName(dir);
  for (const std::string_view folder : ColourMapFolders()) {
    const std::string name = std::string(folder) + ".bmp";
    fs::path target = dir / name;
    if (const auto found = existing.find(FoldCase(name)); found != existing.end()) {
      if (!line.force) {
        Print(out, "skipped " + found->second.string() + ": already exists\n");
        continue;
      }
      // Replace the file that is there rather than add a second one differing in case.
      target = found->second;
    }
    const std::string path = target.string();
    ForFile(path, [&] { WriteFolderFile(target, BuildColourMapFolder(folder, line.paletteSize)); });
    Print(out, "wrote " + path + "\n");
  }
  if (std::fflush(out) != 0 || std::ferror(out)) {
    throw std::system_error(errno, std::generic_category(), "standard output");
  }
  return 0;
}

}  // namespace tesmo::cli
