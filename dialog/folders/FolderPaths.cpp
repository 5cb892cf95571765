// SPDX-License-Identifier: MIT
#include "dialog/folders/FolderPaths.h"

#ifndef _WIN32
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>
#endif

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "palette/BmpCodec.h"
#include "palette/PlatformFile.h"

namespace tesmo {

namespace fs = std::filesystem;

#ifdef _WIN32
// Paths there are UTF-16, as QString is.
QString FromPath(const fs::path& p) {
  return QString::fromStdWString(p.native());
}
fs::path ToPath(const QString& s) {
  return fs::path(s.toStdWString());
}
#else
QString FromPath(const fs::path& p) {
  return QFile::decodeName(QByteArray::fromStdString(p.native()));
}
fs::path ToPath(const QString& s) {
  return fs::path(QFile::encodeName(s).toStdString());
}
#endif

bool SameName(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

fs::path PaletteDirectory(const std::string& palettePath) {
  std::string p = palettePath;
  std::replace(p.begin(), p.end(), '\\', '/');
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  if (p.empty()) return fs::path(".");
  return ToPath(QString::fromStdString(p));
}

bool IsAcceptableFolderName(const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
  for (const QChar c : name) {
    if (c == QLatin1Char('/') || c == QLatin1Char('\\')) return false;
    switch (c.category()) {
      case QChar::Other_Control:
      case QChar::Other_Format:
      case QChar::Separator_Line:
      case QChar::Separator_Paragraph:
        return false;
      default:
        break;
    }
  }
  // The name must survive the trip through the file system's encoding unchanged.
  return QFile::decodeName(QFile::encodeName(name)) == name;
}

std::optional<fs::path> FindFileIgnoringCase(const fs::path& dir, const QString& fileName) {
  std::error_code ec;
  const fs::path exact = dir / ToPath(fileName);
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (SameName(FromPath(it->path().filename()), fileName)) return it->path();
  }
  return std::nullopt;
}

bool FolderFileNameFits(const fs::path& dir, const QString& name) {
  const QByteArray file = QFile::encodeName(name + QStringLiteral(".bmp"));
  return std::size_t(file.size()) <= MaxFileNameBytes(dir);
}

std::vector<FolderFileEntry> ListFolderFiles(const fs::path& dir) {
  std::vector<FolderFileEntry> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // Pipes, devices and broken links are listed too, so that reading them is refused
    // and reported like any unreadable folder file; only directories are no folders.
    std::error_code typeError;
    if (it->is_directory(typeError)) continue;
    const QString file = FromPath(it->path().filename());
    if (!file.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive)) continue;
    names.push_back({file.left(file.size() - 4), it->path()});
  }
  std::stable_sort(names.begin(), names.end(),
                   [](const FolderFileEntry& a, const FolderFileEntry& b) {
                     return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
                   });
  return names;
}

bool RenameWithoutReplacing(const fs::path& from, const fs::path& to, std::string& error) {
#ifdef _WIN32
  // A move there never replaces what is at to, and one that only changes letter case moves
  // the same file.
  if (platform::RenameWithoutReplacing(from, to)) return true;
  error = std::strerror(errno);
  return false;
#else
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  int err = errno;
  std::error_code ec;
  if (err == EEXIST && fs::equivalent(from, to, ec)) {
    // The same file under another letter case, on a file system that ignores case.
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    err = errno;
  } else if (err == EINVAL || err == ENOSYS) {
    // A file system without the no-replace rename: a hard link fails just as surely when
    // the name is taken.
    if (::link(from.c_str(), to.c_str()) == 0) {
      ::unlink(from.c_str());
      return true;
    }
    err = errno;
  }
  error = std::strerror(err);
  return false;
#endif
}

QString FolderNameOfFile(const std::string& fileName) {
  const QString f = FromPath(fs::path(fileName));
  const auto slash = std::max(f.lastIndexOf(QLatin1Char('/')), f.lastIndexOf(QLatin1Char('\\')));
  const auto dot = f.lastIndexOf(QLatin1Char('.'));
  const auto start = slash + 1;
  if (dot < start) return f.mid(start);
  return f.mid(start, dot - start);
}

}  // namespace tesmo
