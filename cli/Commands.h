// SPDX-License-Identifier: MIT
#pragma once
// The commands of tesmo-palette. Each returns the exit status; file problems are thrown
// as exceptions whose what() names the file.

#include <cstdio>

#include "cli/CommandLine.h"

namespace tesmo::cli {

void PrintHelp(std::FILE* out);

// Reads line.files[0] as a folder of line.paletteSize words and writes it to line.files[1].
int RunConvert(const CommandLine& line);

// Prints the export text of every folder file, in order, on out; with a file format,
// writes the folder (or its row line.row) in that format to line.output or out.
int RunExport(const CommandLine& line, std::FILE* out);
int RunExportFile(const CommandLine& line, std::FILE* out);

// Appends the palettes of line.files, in any format the formats library detects, to the
// folder file line.into (created when missing), with their names in its names file.
int RunImport(const CommandLine& line);

// Writes the sample folder files of the built-in colour maps, each with its names file,
// into line.files[0], creating it if needed, and reports each file written or skipped on
// out. A folder whose folder or names file exists (names compared ignoring case) is kept
// unless line.force is set.
int RunSamples(const CommandLine& line, std::FILE* out);

// Prints the perception report of every palette (row) of each folder file on out, as text
// or as one JSON array. Every file is read before anything is printed.
int RunAnalyze(const CommandLine& line, std::FILE* out);

// Reads line.files[0] and writes its palettes as seen with *line.kind to line.files[1].
int RunSimulate(const CommandLine& line);

// Appends the palette of line.recipe, line.paletteSize words long (without --size the folder's
// own length), as the last row of the folder file line.into (created when missing), named
// line.name in its names file.
int RunMake(const CommandLine& line);

// Prints, for every row of the folder file line.files[0] (or row line.row), its name, a tab
// and the fewest stops that rebuild it within line.tolerance, as make's --stops reads them.
int RunStops(const CommandLine& line, std::FILE* out);

}  // namespace tesmo::cli
