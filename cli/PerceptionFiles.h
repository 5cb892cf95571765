#pragma once
// Reading folder files for the perception commands, which look at the words a file holds.

#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "palette/Bitmap.h"

namespace tesmo::cli {

// The folder file at path. Without --size every row keeps the file's own width (so the report
// speaks of the words actually stored); with it, rows are resampled as convert does.
Bitmap ReadFolderForPerception(const std::string& path, const CommandLine& line);

// The names of the rows from the names file beside path, or empty names when there is none.
// Only a regular file is read, so a pipe under that name cannot hang the command.
std::vector<std::string> ReadRowNames(const std::string& path, int rows);

}  // namespace tesmo::cli
