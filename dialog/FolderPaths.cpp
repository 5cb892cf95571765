#include "dialog/FolderPaths.h"

#include <QFile>
#include <algorithm>
#include <system_error>

namespace tesmo {

namespace fs = std::filesystem;

QString FromPath(const fs::path& p) {
  return QFile::decodeName(QByteArray::fromStdString(p.native()));
}
fs::path ToPath(const QString& s) {
  return fs::path(QFile::encodeName(s).toStdString());
}

bool SameName(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

fs::path PaletteDirectory(const std::string& palettePath) {
  std::string p = palettePath;
  // Trailing separators are dropped too: "Palettes\" becomes "Palettes", while a lone "/" stays
  // the root because the loop stops at one character.
  std::replace(p.begin(), p.end(), '\\', '/');
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  if (p.empty()) return fs::path(".");
  return ToPath(QString::fromStdString(p));
}

bool IsAcceptableFolderName(const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
  for (const QChar c : name) {
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
      return false;
  }
  // The name must survive the trip through the file system's encoding unchanged.
  return QFile::decodeName(QFile::encodeName(name)) == name;
}

std::optional<fs::path> FindFileIgnoringCase(const fs::path& dir, const QString& fileName) {
  std::error_code ec;
  const fs::path exact = dir / ToPath(fileName);
  // symlink_status looks at the link itself, so a broken link still counts as a name that is
  // taken.
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (SameName(FromPath(it->path().filename()), fileName)) return it->path();
  }
  return std::nullopt;
}

std::vector<QString> ListFolderFileNames(const fs::path& dir) {
  std::vector<QString> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const QString file = FromPath(it->path().filename());
    if (!file.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive)) continue;
    names.push_back(file.left(file.size() - 4));
  }
  std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  return names;
}

QString FolderNameOfFile(const std::string& fileName) {
  const QString f = FromPath(fs::path(fileName));
  const auto slash = std::max(f.lastIndexOf(QLatin1Char('/')), f.lastIndexOf(QLatin1Char('\\')));
  const auto dot = f.lastIndexOf(QLatin1Char('.'));
  const auto start = slash + 1;
  // The last dot lies in a directory's name, as in "a.b/Reds", or there is none (-1), so the whole
  // last part is the name.
  if (dot < start) return f.mid(start);
  // For "Palettes\Reds.bmp" the separator is at 8, start is 9 and the dot is at 13, which leaves
  // the four characters "Reds".
  return f.mid(start, dot - start);
}

}  // namespace tesmo
