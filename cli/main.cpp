// SPDX-License-Identifier: MIT
// tesmo-palette: palette folder files from the command line.

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "cli/CommandLine.h"
#include "cli/Commands.h"

namespace {

// One line on standard error, whatever the message holds, so scripts can rely on it.
void ReportError(std::string_view message) {
  std::string line = "tesmo-palette: ";
  for (char c : message) line += (c == '\n' || c == '\r') ? ' ' : c;
  line += '\n';
  std::fputs(line.c_str(), stderr);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tesmo::cli;
  try {
    const CommandLine line =
        ParseCommandLine({argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)});
    switch (line.command) {
      case Command::Help:
        PrintHelp(stdout);
        return 0;
      case Command::Convert:
        return RunConvert(line);
      case Command::Export:
        return RunExport(line, stdout);
      case Command::Samples:
        return RunSamples(line, stdout);
      case Command::Analyze:
        return RunAnalyze(line, stdout);
      case Command::Simulate:
        return RunSimulate(line);
      case Command::Import:
        return RunImport(line);
      case Command::Make:
        return RunMake(line);
      case Command::Stops:
        return RunStops(line, stdout);
    }
    return 0;
  } catch (const UsageError& e) {
    ReportError(e.what());
    return 2;
  } catch (const std::exception& e) {
    ReportError(e.what());
    return 1;
  } catch (...) {
    ReportError("unexpected error");
    return 1;
  }
}
