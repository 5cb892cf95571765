// SPDX-License-Identifier: MIT
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cli/Commands.h"
#include "cli/FileErrors.h"
#include "cli/InterruptGuard.h"
#include "cli/Output.h"
#include "formats/PaletteFormats.h"
#include "formats/PaletteStream.h"
#include "palette/FolderFile.h"
#include "palette/FolderRowReader.h"
#include "palette/NamesFile.h"
#include "palette/Utf8Path.h"

namespace tesmo::cli {

namespace {

// Rows first..first+count-1 of a folder as the writers ask for them, each read from the
// folder file when it is asked for, so an export holds one row of the folder rather than the
// folder; with listed set, each row's K colours (ListedColours). Stops at an interrupt.
class FolderRows : public formats::PaletteSource {
 public:
  FolderRows(const FolderRowReader& folder, const std::vector<std::string>& names, int first,
             int count, std::optional<int> listed)
      : folder_(folder),
        names_(names),
        first_(first),
        count_(count),
        listed_(listed),
        row_(static_cast<std::size_t>(folder.Width())) {}
  std::size_t Count() const override { return static_cast<std::size_t>(count_); }
  std::size_t Length(std::size_t) const override {
    return static_cast<std::size_t>(listed_ ? *listed_ : folder_.Width());
  }
  formats::PaletteView At(std::size_t i) override {
    InterruptGuard::Check();
    const int r = first_ + static_cast<int>(i);
    folder_.ReadRow(r, row_);
    const std::string& name = names_[static_cast<std::size_t>(r)];
    if (!listed_) return {name, row_};
    listedWords_ = formats::ListedColours(row_, *listed_);
    return {name, listedWords_};
  }

 private:
  const FolderRowReader& folder_;
  const std::vector<std::string>& names_;
  int first_;
  int count_;
  std::optional<int> listed_;
  std::vector<std::uint32_t> row_;
  std::vector<std::uint32_t> listedWords_;
};

}  // namespace

int RunExportFile(const CommandLine& line, std::FILE* out) {
  const std::string& path = line.files.at(0);
  const formats::PaletteFormat format = *line.fileFormat;
  // A list of K colours at --size K takes one word from the middle of each of K bands of
  // the row as stored, so K colours imported at any length come out as themselves.
  const std::optional<int> size = SizeOption(line);
  const bool listed = formats::ListsColours(format) && size;
  // Read a row at a time: an export of a large folder holds one of its rows, not all.
  const FolderRowReader folder(PathFromUtf8(path), listed ? std::nullopt : size,
                               FolderFileLimits());
  const int rows = folder.Rows();
  // Through the dialog's reader: within its size limit, never waiting on a FIFO, and never
  // through a symbolic link.
  NamesFileText namesFile = ReadNamesFile(NamesFileFor(PathFromUtf8(path)));
  if (!namesFile.error.empty()) throw std::runtime_error(namesFile.error);
  const std::vector<std::string> names =
      NamesForRows(namesFile.text, static_cast<std::size_t>(rows));
  if (rows == 0) throw std::runtime_error(path + ": the folder has no palettes");
  if (line.row && *line.row >= rows) {
    throw std::runtime_error(path + ": there is no row " + std::to_string(*line.row) +
                             " (the folder has rows 0.." + std::to_string(rows - 1) + ")");
  }
  if (!line.row && rows > 1 && !formats::HoldsSeveralPalettes(format)) {
    throw std::runtime_error(path + ": the folder has " + std::to_string(rows) +
                             " palettes and a " + std::string(formats::FormatName(format)) +
                             " file holds one; choose it with --row R");
  }
  FolderRows palettes(folder, names, line.row.value_or(0), line.row ? 1 : rows,
                      listed ? size : std::nullopt);
  InterruptGuard interrupt;
  try {
    if (line.output) {
      // Into a temporary file renamed over the target once complete: an error or an
      // interrupt leaves the target as it was.
      ForFile(*line.output,
              [&] { formats::WritePaletteFile(PathFromUtf8(*line.output), format, palettes); });
      return 0;
    }
    // Standard output takes the bytes as they are made.
    formats::StreamSink sink(out, "standard output");
    try {
      formats::WritePalettes(format, palettes, sink);
    } catch (const formats::FormatError& e) {
      throw std::runtime_error(path + ": " + e.what());
    }
    FinishOutput(out);
  } catch (const InterruptGuard::Interrupted&) {
    std::fflush(out);
    interrupt.Reraise();
  }
  return 0;
}

}  // namespace tesmo::cli
