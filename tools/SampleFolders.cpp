#include "tools/SampleFolders.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "palette/BmpCodec.h"
#include "palette/PathErrors.h"
#include "tools/ColourMaps.h"

namespace tesmo {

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

// Prepares text for path the way folder files are written, so a reader never sees half a
// names file and a leftover temporary file is cleaned up like theirs. A link in place of the
// names file is refused: writing through it could overwrite a folder file.
PendingFile PrepareTextFile(const fs::path& path, const std::string& text) {
  return PrepareWholeFile(
      path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
      LinkRule::kRefuse);
}

}  // namespace

void WriteSampleFolders(const std::filesystem::path& dir, int paletteSize, bool force,
                        const SampleFileReport& report) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) throw std::system_error(ec, dir.string());
  if (!fs::is_directory(dir, ec)) {
    throw std::system_error(ec ? ec : std::make_error_code(std::errc::not_a_directory),
                            dir.string());
  }

  // A folder file and its names file go together: names beside someone else's folder would
  // name the wrong rows, so a category is skipped whole when either file is there.
  const std::map<std::string, fs::path> existing = EntriesByFoldedName(dir);
  for (const std::string_view folder : ColourMapFolders()) {
    const std::string stem(folder);
    const auto bmp = existing.find(FoldCase(stem + ".bmp"));
    const auto names = existing.find(FoldCase(stem + ".names"));
    const bool hasBmp = bmp != existing.end();
    const bool hasNames = names != existing.end();
    if (!force && (hasBmp || hasNames)) {
      if (report && hasBmp) report(bmp->second, false);
      if (report && hasNames) report(names->second, false);
      continue;
    }
    // Replace the files that are there rather than add second ones differing in case; the
    // names file takes the folder file's spelling, which is the folder's name.
    const fs::path bmpTarget = hasBmp     ? bmp->second
                               : hasNames ? fs::path(names->second).replace_extension(".bmp")
                                          : dir / (stem + ".bmp");
    const fs::path namesTarget = fs::path(bmpTarget).replace_extension(".names");
    const std::string bmpPath = bmpTarget.string();
    const std::string namesPath = namesTarget.string();
    // Both are written before either is put in place, so a names file that cannot be
    // written leaves the folder file as it was.
    PendingFile namesFile = WithPath(
        namesPath, [&] { return PrepareTextFile(namesTarget, ColourMapNamesFile(folder)); });
    PendingFile bmpFile = WithPath(bmpPath, [&] {
      return PrepareFolderFile(bmpTarget, BuildColourMapFolder(folder, paletteSize));
    });
    WithPath(namesPath, [&] { namesFile.Commit(); });
    WithPath(bmpPath, [&] { bmpFile.Commit(); });
    if (report) {
      report(bmpTarget, true);
      report(namesTarget, true);
    }
  }
}

}  // namespace tesmo
