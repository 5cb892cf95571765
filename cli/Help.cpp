// SPDX-License-Identifier: MIT
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/Commands.h"
#include "tools/ColourMaps.h"

namespace tesmo::cli {

namespace {

// The sample files and their rows, top to bottom, taken from the map table so the help
// never lists a map the command does not write.
void PrintSampleFolders(std::FILE* out) {
  // One paragraph per folder, in the order ColourMapFolders gives: a heading with the file name,
  // then the names of its maps, broken over as many lines as they need. The variable line holds
  // only the output line being filled; finished lines have already gone to out.
  for (const std::string_view folder : ColourMapFolders()) {
    // The folder is copied into a std::string because a literal and a string_view cannot be joined
    // with +.
    std::string line = "        " + std::string(folder) + ".bmp:";
    // The first name follows the colon after one space; from then on separator holds what has to
    // stand before the next name.
    std::string_view separator = " ";
    // The whole table is walked again for each folder, so a folder's maps need not stand together
    // in it; their order in the table is the order printed.
    for (const ColourMap& map : ColourMaps()) {
      // Folder names are compared character by character, case included, so a map whose folder is
      // spelled otherwise than in ColourMapFolders would be listed under no heading.
      if (map.folder != folder) continue;
      // The test counts the separator and the name before they are added, but not the comma a
      // broken line gets, so a line filled to 78 prints as 79 characters. For example, a
      // ten-letter folder makes a heading of 8 + 10 + 5 = 23; names of seven letters take it to
      // 31, 40, 49, 58, 67 and 76, and the seventh name would make 85, so it starts a new line.
      if (line.size() + separator.size() + map.name.size() > 78) {
        std::fputs((line + ",\n").c_str(), out);
        // A continuation line starts at ten spaces, two deeper than the heading, which leaves room
        // for a name of 68 characters. A longer one is still added whole, since names are never
        // split.
        line = "          ";
        // The comma is already printed with the line before, so the first name on the new line
        // takes nothing in front of it.
        separator = "";
      }
      line += separator;
      line += map.name;
      separator = ", ";
    }
    // The last line is still in memory when the names run out, and it ends without a comma. A
    // folder without maps in the table would print its heading alone.
    std::fputs((line + "\n").c_str(), out);
  }
}

}  // namespace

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
      "      Like the dialog, convert and export refuse a picture of more than 65536\n"
      "      rows, the most palettes a folder holds.\n"
      "  export --format FORMAT [--size N] [--date TEXT] FILE.bmp...\n"
      "      Prints the export text of all palettes (rows) of each folder file, one\n"
      "      export per file in the order given, bytes exactly as copied from the\n"
      "      dialog (CR LF line ends). Palette heads name the folder: the file name\n"
      "      without directory and extension. A file without palettes (for example a\n"
      "      zero-byte file) prints nothing. Every file is read before anything is\n"
      "      printed, so a bad file leaves standard output empty.\n"
      "  samples [--size N] [--force] DIR\n"
      "      Writes well-known colour maps into DIR (created if missing), one folder\n"
      "      file per kind of map, one palette of N colour words per map, and beside\n"
      "      each FOLDER.bmp a FOLDER.names file naming its rows, one line per row.\n"
      "      Each map is its published table (matplotlib, colorcet; sources and\n"
      "      licences in THIRD-PARTY-NOTICES.md) resampled by linear interpolation;\n"
      "      with N equal to the table's length (256 for most) the words are the\n"
      "      table itself. A folder whose .bmp or .names file is already there, names\n"
      "      compared ignoring case, is left alone unless --force is given. Prints\n"
      "      one line per file written or skipped. The files and their rows:\n",
      out);
  PrintSampleFolders(out);
  std::fputs(
      "  analyze [--format text|json] [--size N] FOLDER.bmp...\n"
      "      Prints how every palette reads to the eye: the CIELAB lightness L* of\n"
      "      each word (sRGB, D65 white), its range, whether it rises or falls\n"
      "      steadily (the first word that goes back by more than 1 L* is a\n"
      "      reversal), the CIEDE2000 differences between neighbouring words of the\n"
      "      palette resampled to 256 words (smallest, mean, largest, largest/mean),\n"
      "      and as seen with protanopia, deuteranopia and tritanopia the smallest of\n"
      "      those differences and the difference between the first and last word.\n"
      "      Rows keep the file's own width unless --size is given; names come from\n"
      "      FOLDER.names beside the file. json prints one array of objects with the\n"
      "      keys folder, row, name (for named rows), lightness, lightness_range,\n"
      "      monotonic (increasing, decreasing or no), first_reversal (index or null),\n"
      "      delta_e {min, mean, max, ratio} and cvd {protanopia, deuteranopia,\n"
      "      tritanopia}, each {min_delta_e, ends_delta_e}.\n"
      "  simulate --kind KIND [--severity S] [--size N] IN.bmp OUT.bmp\n"
      "      Writes the palettes of IN as a folder file showing them as seen with a\n"
      "      colour-vision deficiency (Machado, Oliveira and Fernandes 2009, applied\n"
      "      in linear light) or in grey of the same lightness L*.\n"
      "  import [--size N] FILE... --into FOLDER.bmp\n"
      "      Appends the palettes of each FILE to the folder file (created when\n"
      "      missing; its rows and their names are kept), with their names in\n"
      "      FOLDER.names. The format of each file is found from its content:\n"
      "      GIMP palette (.gpl) and gradient (.ggr), ImageJ colour table (.lut:\n"
      "      768 bytes, 32-byte header form, or text), Adobe colour table (.act),\n"
      "      GMT colour table (.cpt), CSV or text colour columns (0..1 or 0..255,\n"
      "      optional position column, or #rrggbb), ParaView presets (.json, .xml),\n"
      "      CSS linear-gradient() and SVG <linearGradient> stops, PNG (every row a\n"
      "      palette), folder files of this program (.bmp: every row a palette,\n"
      "      named from its .names file). Lists of colours and rows are resampled\n"
      "      to N words; gradients and colour tables are evaluated at N evenly\n"
      "      spaced positions from their first to their last stop. N is the\n"
      "      folder's own palette length; --size sets it for a new or empty folder\n"
      "      (1024 without it) and is refused when it differs from an existing\n"
      "      folder's. A palette without a name is named after its file (a folder\n"
      "      file's unnamed row too). Every file is read before the folder is written,\n"
      "      so a bad file leaves it unchanged; so does an import that would give\n"
      "      the folder more palettes than it holds at its length (65536, or fewer\n"
      "      for palettes longer than 4096 words: at most 1 GiB), and a names file\n"
      "      that cannot be read or written (a symbolic link is never followed).\n"
      "  export --format FILEFORMAT [--row R] [-o FILE] [--size N] FOLDER.bmp\n"
      "      Writes the palettes of one folder file, with their names, in one of the\n"
      "      formats above (gpl, ggr, lut, act, cpt, csv, json, xml, css, svg, png)\n"
      "      to FILE, or to standard output without -o. gpl, ggr, lut, act, cpt and\n"
      "      csv hold one palette: choose it with --row R (0 is the top row) when\n"
      "      the folder has several. lut holds 256 colours, act at most 256\n"
      "      (longer palettes are resampled). Without --size the palettes keep the\n"
      "      folder's own length; with --size K, gpl, act, csv and lut list K colours,\n"
      "      each from the middle of its band of the stored row.\n"
      "  make --stops STOPS [--space SPACE] [--uniform] [--classes K] [--size N]\n"
      "       [--name NAME] --into FOLDER.bmp\n"
      "      Appends a palette made from colour stops as the last row of the folder\n"
      "      file (created when missing), named NAME in FOLDER.names. STOPS is up to\n"
      "      4096 comma-separated colours #rrggbb, each optionally followed by @P,\n"
      "      its position 0..1 (never decreasing; two stops at one position make a\n"
      "      hard edge); stops without positions are spread evenly. Word k of N is\n"
      "      the colour at k/(N-1), interpolated in SPACE between the stops around\n"
      "      it and rounded to 8 bits; colours outside sRGB are clamped channel by\n"
      "      channel. --uniform re-spaces the palette along its own curve into equal\n"
      "      CIEDE2000 steps (a hard edge takes no share of the words); --classes K\n"
      "      makes K equal bands, each the colour at its centre. N is the folder's\n"
      "      own palette length unless --size is given (1024 for a new folder).\n"
      "  stops [--space SPACE] [--tolerance DE] [--row R] FOLDER.bmp\n"
      "      Prints for every row (or row R) its name, a tab, and the fewest stops\n"
      "      (at most 64) that make rebuilds it from, every word within DE\n"
      "      (CIEDE2000, default 1.0), in the STOPS form. make --stops takes such a\n"
      "      line whole (the name before the tab is left out; a second tab is an\n"
      "      error).\n"
      "  help\n"
      "      Shows this text.\n"
      "\n"
      "Options:\n"
      "  --size N         palette length in colour words, 1..65535 (default 1024;\n"
      "                   analyze and simulate: the file's own width)\n"
      "  --format FORMAT  text   decimal red green blue, one colour per line\n"
      "                   cpp    C/C++ array of ints\n"
      "                   pas    Pascal array constant\n"
      "                   plain  hexadecimal words, one palette per line\n"
      "                   gpl, ggr, lut, act, cpt, csv, json, xml, css, svg, png\n"
      "                          the file formats of import (see above)\n"
      "  --row R          export: the one row to write, counted from 0\n"
      "  -o, --output FILE  export: the file to write (default: standard output)\n"
      "  --into FOLDER.bmp  import: the folder file the palettes are appended to\n"
      "  --date TEXT      date written into the export header\n"
      "                   (default: today, in the locale's short date form)\n"
      "  --force          samples: overwrite existing files\n"
      "  --space SPACE    make, stops: the space colours are interpolated in: srgb\n"
      "                   (default), linear (linear light), hsv (hue as a number,\n"
      "                   0..360), lab, lch (CIELAB, D65; hue the short way), oklab,\n"
      "                   oklch (Ottosson), diverging (Moreland's Msh)\n"
      "  --format text|json\n"
      "                   analyze: readable lines (default) or one JSON array\n"
      "  --kind KIND      simulate: protan, deutan, tritan (red-, green-, blue-cone\n"
      "                   deficiency) or grey\n"
      "  --severity S     simulate: 0 (normal vision) .. 1 (full deficiency, the\n"
      "                   default); not for grey\n"
      "  -h, --help       shows this text\n"
      "  --               ends the options; later arguments are file names\n"
      "Options also take the form --option=VALUE.\n"
      "\n"
      "Messages are in English whatever the language set, so scripts can parse them.\n"
      "Exit status: 0 done, 1 a file could not be read or written, 2 bad command line.\n",
      out);
}

}  // namespace tesmo::cli
