// SPDX-License-Identifier: MIT
#include "tools/SampleFolders.h"

#include <cerrno>
#include <cstdint>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "palette/FolderWriter.h"
#include "palette/NamesFile.h"
#include "palette/PlatformFile.h"
#include "palette/Utf8Path.h"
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
    entries.emplace(FoldCase(Utf8FromPath(it->path().filename())), it->path());
  }
  if (ec) throw std::system_error(ec, Utf8FromPath(dir));
  return entries;
}

// Writes every sample folder into the existing directory dir, as WriteSampleFolders says.
void WriteInto(const fs::path& dir, int paletteSize, bool force, const SampleFileReport& report) {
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
    // Through the folders' one writer: the sample replaces whatever folder was there, and
    // both files are written before either is put in place.
    const Bitmap rows = BuildColourMapFolder(folder, paletteSize);
    const std::vector<std::string> rowNames =
        NamesForRows(ColourMapNamesFile(folder), static_cast<std::size_t>(rows.Height()));
    FolderWrite write;
    write.rows = FolderRows::kReplaceWhole;
    write.bitmap = &rows;
    write.names = rowNames;
    WriteFolder(bmpTarget, write);
    if (report) {
      report(bmpTarget, true);
      report(NamesFileFor(bmpTarget), true);
    }
  }
}

std::string RandomSuffix() {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::string suffix;
  for (int i = 0; i < 6; ++i) suffix += kChars[random() % (sizeof kChars - 1)];
  return suffix;
}

// The error with every mention of the directory being built replaced by the directory it
// becomes, so that a message names the file as the user knows it.
[[noreturn]] void RethrowNamingTarget(const fs::path& temp, const fs::path& target) {
  const auto rename = [&](std::string text) {
    const std::string from = Utf8FromPath(temp);
    const std::string to = Utf8FromPath(target);
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
    return text;
  };
  try {
    throw;
  } catch (const std::system_error& e) {
    std::string what = e.what();
    const std::string tail = ": " + e.code().message();
    if (what.ends_with(tail)) what.resize(what.size() - tail.size());
    throw std::system_error(e.code(), rename(what));
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(rename(e.what()));
  }
}

// Builds the directory target, which is not there, with every sample folder in it: in a
// directory of its own beside target that is renamed to target when complete, so a failure
// (a full disk, say) leaves no directory that holds only some folders; later calls would
// take such a directory for one seeded long ago. False when target appeared meanwhile.
bool SeedNewDirectory(const fs::path& target, int paletteSize, const SampleFileReport& report) {
  std::error_code ec;
  const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
  fs::create_directories(parent, ec);
  if (ec) throw std::system_error(ec, Utf8FromPath(target));
  fs::path temp;
  for (int attempt = 0;; ++attempt) {
    temp = parent /
           PathFromUtf8("." + Utf8FromPath(target.filename()) + ".tesmo-new-" + RandomSuffix());
    // Made as create_directories would make target: 0777 less the umask.
    if (platform::MakeDirectory(temp)) break;
    if (errno != EEXIST || attempt >= 100)
      throw std::system_error(errno, std::generic_category(), Utf8FromPath(target));
  }
  struct Remove {
    fs::path path;
    ~Remove() {
      std::error_code ignored;
      if (!path.empty()) fs::remove_all(path, ignored);
    }
  } remove{temp};

  std::vector<fs::path> written;
  try {
    WriteInto(temp, paletteSize, false,
              [&](const fs::path& path, bool) { written.push_back(path.filename()); });
  } catch (...) {
    RethrowNamingTarget(temp, target);
  }
  // Never over a directory made meanwhile: rename() would replace an empty one.
  if (!platform::RenameWithoutReplacing(temp, target)) {
    if (errno == EEXIST || errno == ENOTEMPTY) return false;
    throw std::system_error(errno, std::generic_category(), Utf8FromPath(target));
  }
  remove.path.clear();
  if (report) {
    for (const fs::path& name : written) report(target / name, true);
  }
  return true;
}

}  // namespace

void WriteSampleFolders(const std::filesystem::path& dir, int paletteSize, bool force,
                        const SampleFileReport& report) {
  // "Palettes/" is the directory "Palettes".
  const fs::path target = dir.has_filename() ? dir : dir.parent_path();
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(target, ec);
  if (fs::is_symlink(status) && !fs::exists(fs::status(target, ec))) {
    std::error_code readEc;
    const fs::path to = fs::read_symlink(target, readEc);
    throw std::system_error(
        std::make_error_code(std::errc::no_such_file_or_directory),
        Utf8FromPath(dir) + ": a symbolic link to " + Utf8FromPath(to) + ", which does not exist");
  }
  if (!fs::exists(status) && SeedNewDirectory(target, paletteSize, report)) return;

  fs::create_directories(dir, ec);
  if (ec) throw std::system_error(ec, Utf8FromPath(dir));
  if (!fs::is_directory(dir, ec)) {
    throw std::system_error(ec ? ec : std::make_error_code(std::errc::not_a_directory),
                            Utf8FromPath(dir));
  }
  WriteInto(dir, paletteSize, force, report);
}

}  // namespace tesmo
