// SPDX-License-Identifier: MIT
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
// separator, not "." or "..", no control or format characters (such as a right-to-left
// override) and no line or paragraph separators, which could make one name look like another.
bool IsAcceptableFolderName(const QString& name);

// Whether the folder's file name (name + ".bmp") fits the longest file name the directory
// takes, counted in bytes of the file system's encoding.
bool FolderFileNameFits(const std::filesystem::path& dir, const QString& name);

// The entry of dir whose name equals fileName ignoring case, if any (exact match first).
std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& dir,
                                                          const QString& fileName);

struct FolderFileEntry {
  QString name;  // the file name without its extension
  std::filesystem::path path;
};

// The entries of dir other than directories whose names end in ".bmp" in any case, sorted
// by name ignoring case. A directory that cannot be read has none.
std::vector<FolderFileEntry> ListFolderFiles(const std::filesystem::path& dir);

// The part of a path between its last separator and its last dot.
QString FolderNameOfFile(const std::string& fileName);

bool SameName(const QString& a, const QString& b);

// Renames a file without ever replacing another one at the new name (a change of letter case
// of the same file is allowed). On failure, false and the reason in error.
bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                            std::string& error);

QString FromPath(const std::filesystem::path& p);
std::filesystem::path ToPath(const QString& s);

}  // namespace tesmo
