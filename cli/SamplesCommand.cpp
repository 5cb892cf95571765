// SPDX-License-Identifier: MIT
#include <cstdio>
#include <filesystem>
#include <string>

#include "cli/Commands.h"
#include "cli/Output.h"
#include "palette/Utf8Path.h"
#include "tools/SampleFolders.h"

namespace tesmo::cli {

int RunSamples(const CommandLine& line, std::FILE* out) {
  WriteSampleFolders(PathFromUtf8(line.files.at(0)), line.paletteSize, line.force,
                     [out](const std::filesystem::path& path, bool written) {
                       WriteAll(out, written
                                         ? "wrote " + Utf8FromPath(path) + "\n"
                                         : "skipped " + Utf8FromPath(path) + ": already exists\n");
                     });
  FinishOutput(out);
  return 0;
}

}  // namespace tesmo::cli
