#pragma once
// Folder names and the files behind them. Names are compared ignoring case, and so are
// file names on disk, whatever the file system does.

#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tesmo {

// The directory that a palette path names: both '\' and '/' separate, an empty path is the
// working directory.
std::filesystem::path PaletteDirectory(const std::string& palettePath);

// Whether a folder name may become a file name in the palette directory: not empty, no
// separator, not "." or "..", no control characters.
bool IsAcceptableFolderName(const QString& name);

// The entry of dir whose name equals fileName ignoring case, if any (exact match first).
std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& dir,
                                                          const QString& fileName);

// Names (without extension) of the regular files in dir that end in ".bmp" in any case,
// sorted ignoring case. A directory that cannot be read has none.
std::vector<QString> ListFolderFileNames(const std::filesystem::path& dir);

// The part of a path between its last separator and its last dot.
QString FolderNameOfFile(const std::string& fileName);

bool SameName(const QString& a, const QString& b);

QString FromPath(const std::filesystem::path& p);
std::filesystem::path ToPath(const QString& s);

}  // namespace tesmo
