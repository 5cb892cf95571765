// SPDX-License-Identifier: MIT
#include <cerrno>
#include <clocale>
#include <ctime>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/Commands.h"
#include "cli/FileErrors.h"
#include "cli/Output.h"
#include "palette/FolderFile.h"
#include "palette/Utf8Path.h"
#include "tools/ExportText.h"

namespace tesmo::cli {

namespace {

// Today in the user's short date form, as the header of an interactive export shows it.
std::string TodayShortDate() {
  std::setlocale(LC_ALL, "");
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  if (local == nullptr) return {};
  char buf[128];
  const std::size_t n = std::strftime(buf, sizeof buf, "%x", local);
  return std::string(buf, n);
}

}  // namespace

int RunExport(const CommandLine& line, std::FILE* out) {
  if (line.fileFormat) return RunExportFile(line, out);
  // Read everything first: a bad file in the list then leaves the output empty instead of
  // cut short at an export boundary a script could mistake for the whole.
  std::vector<Bitmap> folders;
  folders.reserve(line.files.size());
  for (const std::string& path : line.files) {
    folders.push_back(ForFile(path, [&] {
      return ReadFolderFile(PathFromUtf8(path), line.paletteSize, FolderFileLimits());
    }));
  }

  const std::string date = line.date ? *line.date : TodayShortDate();
  for (std::size_t i = 0; i < folders.size(); ++i) {
    const std::string& path = line.files[i];
    const std::string folderName = Utf8FromPath(PathFromUtf8(path).stem());
    // Written as it is made: the text of a large folder is many times the folder.
    ForFile(path, [&] {
      WriteExportText(*line.format, folderName, folders[i], date,
                      [&](std::string_view piece) { WriteAll(out, piece); });
    });
    folders[i] = Bitmap();  // done with it; large folders add up
  }
  FinishOutput(out);
  return 0;
}

}  // namespace tesmo::cli
