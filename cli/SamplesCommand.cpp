// SPDX-License-Identifier: MIT
#include <cstdio>
#include <filesystem>
#include <string>

#include "cli/Commands.h"
#include "cli/Output.h"
#include "tools/SampleFolders.h"

namespace tesmo::cli {

int RunSamples(const CommandLine& line, std::FILE* out) {
  WriteSampleFolders(line.files.at(0), line.paletteSize, line.force,
                     [out](const std::filesystem::path& path, bool written) {
                       WriteAll(out, written ? "wrote " + path.string() + "\n"
                                             : "skipped " + path.string() + ": already exists\n");
                     });
  FinishOutput(out);
  return 0;
}

}  // namespace tesmo::cli
