// SPDX-License-Identifier: MIT
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/Commands.h"
#include "cli/FileErrors.h"
#include "cli/Output.h"
#include "palette/FolderWithNames.h"
#include "palette/Utf8Path.h"
#include "tools/PerceptionReport.h"
#include "tools/PerceptionReportText.h"

namespace tesmo::cli {

int RunAnalyze(const CommandLine& line, std::FILE* out) {
  // Every file is read before anything is printed: a bad file leaves the output empty rather
  // than a JSON array cut short.
  std::vector<Bitmap> folders;
  std::vector<std::vector<std::string>> names;
  for (const std::string& path : line.files) {
    // Without --size every row keeps the file's own width, so the report speaks of the words
    // actually stored.
    FolderWithNames folder = ForFile(path, [&] {
      return ReadFolderWithNames(path, SizeOption(line), /*missingIsEmpty=*/false);
    });
    folders.push_back(std::move(folder.bitmap));
    names.push_back(std::move(folder.names));
  }

  const bool json = line.reportFormat == ReportFormat::Json;
  bool first = true;
  if (json) WriteAll(out, "[");
  for (std::size_t i = 0; i < folders.size(); ++i) {
    PaletteOrigin p;
    p.folder = Utf8FromPath(PathFromUtf8(line.files[i]).stem());
    for (int r = 0; r < folders[i].Height(); ++r) {
      p.row = r;
      p.name = names[i][static_cast<std::size_t>(r)];
      const PerceptionReport report = AnalysePalette(folders[i].Row(r));
      if (json) {
        WriteAll(out, (first ? "\n" : ",\n") + PerceptionReportJson(p, report));
      } else {
        WriteAll(out, PerceptionReportText(p, report));
      }
      first = false;
    }
    folders[i] = Bitmap();  // done with it; large folders add up
  }
  if (json) WriteAll(out, first ? "]\n" : "\n]\n");
  FinishOutput(out);
  return 0;
}

}  // namespace tesmo::cli
