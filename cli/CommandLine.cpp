// SPDX-License-Identifier: MIT
#include "cli/CommandLine.h"

#include <charconv>
#include <string_view>

#include "palette/ColourWord.h"

namespace tesmo::cli {

namespace {

// Tells text that is no number from a number that does not fit. from_chars moves past all the
// digits even on overflow, so "99999999999" is reported as out of range and "12x" as not a number.
int ParseSize(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || end != text.data() + text.size() ||
      (ec != std::errc{} && ec != std::errc::result_out_of_range)) {
    throw UsageError("--size: '" + std::string(text) + "' is not a number");
  }
  if (ec == std::errc::result_out_of_range || value < 1 || value > kMaxPaletteSize) {
    throw UsageError("--size: " + std::string(text) + " is out of range 1.." +
                     std::to_string(kMaxPaletteSize));
  }
  return value;
}

// Tries the source text formats first, then the file formats. The outcome goes straight into line
// because the two kinds live in separate fields.
void ParseFormat(std::string_view text, CommandLine& line) {
  if (const auto source = ExportFormatFromName(text)) {
    line.format = *source;
  } else if (const auto file = formats::FormatFromName(text); file && text == FormatName(*file)) {
    // Only the exact name that FormatName gives back gets here; any other spelling FormatFromName
    // might take ends in the error below.
    line.fileFormat = *file;
    return;
  } else {
    throw UsageError("--format: unknown format '" + std::string(text) +
                     "' (expected text, cpp, pas, plain, gpl, ggr, lut, act, cpt, csv, json, xml, "
                     "css, svg or png)");
  }
  // The checks in ParseCommandLine let a set fileFormat outrank format, so a later source format
  // must clear it: "--format gpl --format cpp" ends as cpp.
  line.fileFormat.reset();
}

// Rows count from 0. Unlike in ParseSize, overflow gets the same message as text that is no
// number, since that message already names the range.
int ParseRow(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || end != text.data() + text.size() || ec != std::errc{} || value < 0 ||
      value >= 65536) {
    throw UsageError("--row: '" + std::string(text) + "' is not a row number 0..65535");
  }
  return value;
}

ReportFormat ParseReportFormat(std::string_view text) {
  if (text == "text") return ReportFormat::Text;
  if (text == "json") return ReportFormat::Json;
  throw UsageError("--format: unknown format '" + std::string(text) + "' (expected text or json)");
}

SimulationKind ParseKind(std::string_view text) {
  if (const auto kind = SimulatedVisionFromName(text)) return *kind;
  throw UsageError("--kind: unknown kind '" + std::string(text) +
                   "' (expected protan, deutan, tritan or grey)");
}

double ParseSeverity(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "nan" and "inf" pass this test, because from_chars reads both as doubles; the range test has
  // to stop them.
  if (text.empty() || end != text.data() + text.size() || ec != std::errc{}) {
    throw UsageError("--severity: '" + std::string(text) + "' is not a number");
  }
  // Written this way round so that "nan" is refused too.
  if (!(value >= 0 && value <= 1)) {
    throw UsageError("--severity: " + std::string(text) + " is out of range 0..1");
  }
  return value;
}

// Both "#rrggbb@P,..." and a whole line of the stops command, "NAME<tab>STOPS".
std::vector<ColourStop> ParseStopsOption(std::string_view text) {
  // A StopsError becomes a UsageError, so callers of ParseCommandLine have one exception type to
  // catch for a bad option value. Only the stops are returned; line.name is set by --name alone.
  try {
    return ParseStopsLine(text);
  } catch (const StopsError& e) {
    throw UsageError(std::string("--stops: ") + e.what());
  }
}

ColourSpace ParseSpace(std::string_view text) {
  if (const auto space = ColourSpaceFromName(text)) return *space;
  throw UsageError("--space: unknown space '" + std::string(text) +
                   "' (expected srgb, linear, hsv, lab, lch, oklab, oklch or diverging)");
}

int ParseClasses(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || end != text.data() + text.size() || ec != std::errc{} || value < 2 ||
      value > kMaxPaletteSize) {
    throw UsageError("--classes: '" + std::string(text) + "' is not a number of classes 2.." +
                     std::to_string(kMaxPaletteSize));
  }
  return value;
}

// The range test is negated so that "nan" fails it, and the upper bound keeps "inf" out.
double ParseTolerance(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || end != text.data() + text.size() || ec != std::errc{} ||
      !(value >= 0 && value < 1e6)) {
    throw UsageError("--tolerance: '" + std::string(text) + "' is not a colour difference >= 0");
  }
  return value;
}

// The names match those ParseCommandLine accepts and serve its error messages. The switch has no
// default, so a compiler can warn when a new Command is left out.
std::string_view CommandName(Command command) {
  switch (command) {
    case Command::Convert:
      return "convert";
    case Command::Export:
      return "export";
    case Command::Samples:
      return "samples";
    case Command::Analyze:
      return "analyze";
    case Command::Simulate:
      return "simulate";
    case Command::Import:
      return "import";
    case Command::Make:
      return "make";
    case Command::Stops:
      return "stops";
    case Command::Help:
      break;
  }
  return "help";
}

}  // namespace

// args starts after the program name. The command must come first, because the loop needs it to
// judge each option; options and file names may then mix freely.
CommandLine ParseCommandLine(std::span<const char* const> args) {
  CommandLine line;
  if (args.empty()) throw UsageError("missing command (see tesmo-palette --help)");
  const std::string_view name = args[0];
  if (name == "help" || name == "--help" || name == "-h") return line;
  if (name == "convert") {
    line.command = Command::Convert;
  } else if (name == "export") {
    line.command = Command::Export;
  } else if (name == "samples") {
    line.command = Command::Samples;
  } else if (name == "analyze") {
    line.command = Command::Analyze;
  } else if (name == "simulate") {
    line.command = Command::Simulate;
  } else if (name == "import") {
    line.command = Command::Import;
  } else if (name == "make") {
    line.command = Command::Make;
  } else if (name == "stops") {
    line.command = Command::Stops;
  } else {
    throw UsageError("unknown command '" + std::string(name) + "' (see tesmo-palette --help)");
  }

  bool optionsEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // An empty argument and a lone "-" count as file names, as does everything after "--", even
    // when it starts with a dash.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      line.files.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      line.command = Command::Help;
      return line;
    }
    // Both "--size N" and "--size=N".
    std::string_view option = arg;
    std::optional<std::string_view> value;
    // The split is at the first "=", so a value may hold more of them. "--name=" gives an empty
    // value, which is not the same as a missing one.
    if (const auto eq = arg.find('='); eq != std::string_view::npos) {
      option = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    }
    // Options without an argument are handled before the general path, which would otherwise
    // swallow the next argument as their value. Under another command they fall through and are
    // refused as unknown.
    if (line.command == Command::Samples && option == "--force") {
      if (value) throw UsageError("--force: takes no argument");
      line.force = true;
      continue;
    }
    if (line.command == Command::Make && option == "--uniform") {
      if (value) throw UsageError("--uniform: takes no argument");
      line.recipe.uniform = true;
      continue;
    }
    // Renamed after the split, so "-o FILE" and "-o=FILE" both work and later messages say
    // --output.
    if (option == "-o") option = "--output";
    // This table alone ties options to commands; the chain of branches below goes mostly by name.
    // Only --size is open to every command.
    const bool known =
        option == "--size" ||
        (line.command == Command::Export && (option == "--format" || option == "--date" ||
                                             option == "--row" || option == "--output")) ||
        (line.command == Command::Import && option == "--into") ||
        (line.command == Command::Analyze && option == "--format") ||
        (line.command == Command::Simulate && (option == "--kind" || option == "--severity")) ||
        (line.command == Command::Make &&
         (option == "--stops" || option == "--space" || option == "--classes" ||
          option == "--name" || option == "--into")) ||
        (line.command == Command::Stops &&
         (option == "--space" || option == "--tolerance" || option == "--row"));
    if (!known) {
      throw UsageError(std::string(CommandName(line.command)) + ": unknown option '" +
                       std::string(option) + "'");
    }
    if (!value) {
      if (i + 1 == args.size()) throw UsageError(std::string(option) + ": missing argument");
      // The next argument is taken whatever it looks like: "--severity -1" reaches ParseSeverity
      // and is refused for its range, and "--name --help" names the palette "--help".
      value = args[++i];
    }
    if (option == "--size") {
      line.paletteSize = ParseSize(*value);
      // paletteSize alone cannot show this, since "--size 1024" equals the default.
      line.sizeGiven = true;
    } else if (option == "--format" && line.command == Command::Analyze) {
      // Must stand before the general --format branch, which would look for an export format
      // instead.
      line.reportFormat = ParseReportFormat(*value);
    } else if (option == "--format") {
      ParseFormat(*value, line);
    } else if (option == "--kind") {
      line.kind = ParseKind(*value);
    } else if (option == "--severity") {
      line.severity = ParseSeverity(*value);
    } else if (option == "--row") {
      line.row = ParseRow(*value);
    } else if (option == "--output") {
      if (value->empty()) throw UsageError("--output: empty file name");
      line.output = std::string(*value);
    } else if (option == "--stops") {
      line.recipe.stops = ParseStopsOption(*value);
    } else if (option == "--space") {
      // Kept apart from the recipe because Stops takes --space too; for Make it is copied over
      // after the loop.
      line.space = ParseSpace(*value);
    } else if (option == "--classes") {
      line.recipe.classes = ParseClasses(*value);
    } else if (option == "--name") {
      line.name = std::string(*value);
    } else if (option == "--tolerance") {
      line.tolerance = ParseTolerance(*value);
    } else if (option == "--into") {
      if (value->empty()) throw UsageError("--into: empty file name");
      line.into = std::string(*value);
    } else {
      // What remains is --date, stored as given. An option added to the known list without its own
      // branch would land here and be taken for a date.
      line.date = std::string(*value);
    }
  }

  // Counts and required options can only be checked now, as file names and options may come in any
  // order.
  if (line.command == Command::Convert && line.files.size() != 2) {
    throw UsageError("convert: expected IN.bmp OUT.bmp, got " + std::to_string(line.files.size()) +
                     " file name(s)");
  }
  if (line.command == Command::Export) {
    if (!line.format && !line.fileFormat) throw UsageError("export: --format is required");
    if (line.files.empty()) throw UsageError("export: no folder file given");
    // A file format takes exactly one folder, while source text takes one or more.
    if (line.fileFormat && line.files.size() != 1) {
      throw UsageError("export: --format " + std::string(FormatName(*line.fileFormat)) +
                       " takes one folder file, got " + std::to_string(line.files.size()));
    }
    // With both options given, the message names --row.
    if (!line.fileFormat && (line.row || line.output)) {
      throw UsageError(std::string("export: ") + (line.row ? "--row" : "--output") +
                       " is for the file formats (gpl, ggr, ...), not for source text");
    }
  }
  if (line.command == Command::Import) {
    if (!line.into) throw UsageError("import: --into FOLDER.bmp is required");
    if (line.files.empty()) throw UsageError("import: no file to import given");
  }
  if (line.command == Command::Make) {
    if (line.recipe.stops.empty()) throw UsageError("make: --stops is required");
    if (!line.into) throw UsageError("make: --into FOLDER.bmp is required");
    if (!line.files.empty()) throw UsageError("make: unexpected argument '" + line.files[0] + "'");
    // The default is settled here, so recipe.space is final for Make, whatever the order of its
    // options.
    line.recipe.space = line.space.value_or(ColourSpace::Srgb);
  }
  if (line.command == Command::Stops && line.files.size() != 1) {
    throw UsageError("stops: expected one folder file, got " + std::to_string(line.files.size()) +
                     " file name(s)");
  }
  if (line.command == Command::Analyze && line.files.empty()) {
    throw UsageError("analyze: no folder file given");
  }
  if (line.command == Command::Simulate) {
    // Has to come before the test for Grey below, which dereferences kind.
    if (!line.kind) throw UsageError("simulate: --kind is required");
    if (line.files.size() != 2) {
      throw UsageError("simulate: expected IN.bmp OUT.bmp, got " +
                       std::to_string(line.files.size()) + " file name(s)");
    }
    // Any explicit severity is refused with grey, even 1, the value an unset one stands for.
    if (*line.kind == SimulationKind::Grey && line.severity) {
      throw UsageError("simulate: --severity does not apply to --kind grey");
    }
  }
  if (line.command == Command::Samples) {
    if (line.files.size() != 1) {
      throw UsageError("samples: expected one directory, got " + std::to_string(line.files.size()) +
                       " name(s)");
    }
    // The loop takes an empty argument as a file name, so the count alone would let "" through.
    if (line.files[0].empty()) throw UsageError("samples: empty directory name");
  }
  return line;
}

}  // namespace tesmo::cli
