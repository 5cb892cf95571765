#include <cstdio>

#include "cli/Commands.h"

namespace tesmo::cli {

void PrintHelp(std::FILE* out) {
  std::fputs(
      "Usage: tesmo-palette COMMAND [OPTIONS] FILE...\n"
      "\n"
      "Works on palette folder files: 32-bit BMPs holding one palette per row.\n"
      "\n"
      "Commands:\n"
      "  convert [--size N] IN.bmp OUT.bmp\n"
      "      Reads any BMP as a folder is read (every row resampled to N colour words,\n"
      "      byte 3 cleared) and writes it as a folder file: 54-byte header, 32 bits\n"
      "      per pixel, bottom-up. A picture without rows becomes a zero-byte file.\n"
      "  export --format FORMAT [--size N] [--date TEXT] FILE.bmp...\n"
      "      Prints the export text of all palettes (rows) of each folder file, one\n"
      "      export per file in the order given, bytes exactly as copied from the\n"
      "      dialog (CR LF line ends). Palette heads name the folder: the file name\n"
      "      without directory and extension. A file without palettes (for example a\n"
      "      zero-byte file) prints nothing. Every file is read before anything is\n"
      "      printed, so a bad file leaves standard output empty.\n"
      "  help\n"
      "      Shows this text.\n"
      "\n"
      "Options:\n"
      "  --size N         palette length in colour words, 1..65535 (default 1024)\n"
      "  --format FORMAT  text   decimal red green blue, one colour per line\n"
      "                   cpp    C/C++ array of ints\n"
      "                   pas    Pascal array constant\n"
      "                   plain  hexadecimal words, one palette per line\n"
      "  --date TEXT      date written into the export header\n"
      "                   (default: today, in the locale's short date form)\n"
      "  -h, --help       shows this text\n"
      "  --               ends the options; later arguments are file names\n"
      "Options also take the form --option=VALUE.\n"
      "\n"
      "Exit status: 0 done, 1 a file could not be read or written, 2 bad command line.\n",
      out);
}

}  // namespace tesmo::cli
