// SPDX-License-Identifier: MIT
// tesmo-palette: palette folder files from the command line.

#include <cstdio>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

#include "cli/CommandLine.h"
#include "cli/Commands.h"

namespace {

// One line on standard error, whatever the message holds, so scripts can rely on it.
void ReportError(std::string_view message) {
  std::string line = "tesmo-palette: ";
  // Each line break character becomes one space, so a CR LF pair inside the message leaves two.
  for (char c : message) line += (c == '\n' || c == '\r') ? ' ' : c;
  line += '\n';
  std::fputs(line.c_str(), stderr);
}

int Run(std::span<const char* const> args) {
  using namespace tesmo::cli;
  try {
    const CommandLine line = ParseCommandLine(args);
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

}  // namespace

#ifdef _WIN32

// Windows hands a program its arguments as UTF-16; the commands take UTF-8, as on every
// other system. Exports and folder files go to standard output byte for byte, never with
// line ends turned into CR LF. (Linked with -municode, so that this is the entry point.)
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> utf8;
  try {
    for (int i = 1; i < argc; ++i) {
      const int n = ::WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
      std::string arg(static_cast<std::size_t>(n > 0 ? n : 1), '\0');
      if (n > 0) ::WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, arg.data(), n, nullptr, nullptr);
      arg.resize(arg.size() - 1);  // the terminating zero
      utf8.push_back(std::move(arg));
    }
  } catch (const std::exception& e) {
    ReportError(e.what());
    return 1;
  }
  std::vector<const char*> args;
  for (const std::string& arg : utf8) args.push_back(arg.c_str());
  ::_setmode(::_fileno(stdout), _O_BINARY);
  return Run(args);
}

#else

int main(int argc, char** argv) {
  return Run({argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)});
}

#endif
