#pragma once
// The command line of tesmo-palette, parsed into what the commands need.

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/PaletteFormats.h"
#include "tools/ExportText.h"

namespace tesmo::cli {

inline constexpr int kDefaultPaletteSize = 1024;

enum class Command { Help, Convert, Export, Samples, Import };

struct CommandLine {
  Command command = Command::Help;
  int paletteSize = kDefaultPaletteSize;
  bool sizeGiven = false;              // --size was on the command line
  std::optional<ExportFormat> format;  // Export: one of this and fileFormat is set
  std::optional<formats::PaletteFormat> fileFormat;
  std::optional<int> row;             // Export to a file format: the one row to write
  std::optional<std::string> output;  // Export to a file format: -o FILE
  std::optional<std::string> into;    // Import: the folder file to append to
  std::optional<std::string> date;    // unset: today's date
  bool force = false;                 // Samples: overwrite existing files
  std::vector<std::string> files;     // Convert: exactly IN and OUT; Samples: exactly DIR;
                                      // Import: the files to read
};

// A command line we cannot act on. what() is one line naming the problem.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses the arguments after the program name. Throws UsageError.
CommandLine ParseCommandLine(std::span<const char* const> args);

}  // namespace tesmo::cli
