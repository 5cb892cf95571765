// SPDX-License-Identifier: MIT
#pragma once
// The command line of tesmo-palette, parsed into what the commands need.

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/PaletteFormats.h"
#include "tools/DeficiencySimulation.h"
#include "tools/ExportText.h"
#include "tools/StopPalette.h"

namespace tesmo::cli {

inline constexpr int kDefaultPaletteSize = 1024;

enum class Command { Help, Convert, Export, Samples, Analyze, Simulate, Import, Make, Stops };

// How analyze prints its reports.
enum class ReportFormat { Text, Json };

// What simulate shows the palettes as.
using SimulationKind = SimulatedVision;

struct CommandLine {
  Command command = Command::Help;
  int paletteSize = kDefaultPaletteSize;
  bool sizeGiven = false;  // --size was on the command line; without it Analyze and Simulate
                           // keep a file's own width
  std::optional<ExportFormat> format;  // Export: one of this and fileFormat is set
  std::optional<formats::PaletteFormat> fileFormat;
  std::optional<int> row;                          // Export to a file format: the one row to write
  std::optional<std::string> output;               // Export to a file format: -o FILE
  std::optional<std::string> into;                 // Import, Make: the folder file to append to
  std::optional<std::string> date;                 // unset: today's date
  bool force = false;                              // Samples: overwrite existing files
  ReportFormat reportFormat = ReportFormat::Text;  // Analyze
  std::optional<SimulationKind> kind;              // always set for Simulate
  std::optional<double> severity;                  // Simulate: 0 (none) .. 1 (full); unset: 1
  PaletteRecipe recipe;                            // Make: --stops, --space, --uniform, --classes
  std::optional<ColourSpace> space;                // Make, Stops: --space; unset: srgb
  std::optional<std::string> name;                 // Make: the new palette's name
  std::optional<double> tolerance;                 // Stops: CIEDE2000 each word may differ by
  std::vector<std::string> files;  // Convert, Simulate: exactly IN and OUT; Samples: exactly DIR;
                                   // Import: the files to read
};

// The palette size --size gave; none without it (commands then keep a file's own width).
inline std::optional<int> SizeOption(const CommandLine& line) {
  return line.sizeGiven ? std::optional<int>(line.paletteSize) : std::nullopt;
}

// A command line we cannot act on. what() is one line naming the problem.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses the arguments after the program name. Throws UsageError.
CommandLine ParseCommandLine(std::span<const char* const> args);

}  // namespace tesmo::cli
