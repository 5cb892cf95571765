// SPDX-License-Identifier: MIT
#pragma once
// Readers and writers of the palette formats other programs use: GIMP palettes and gradients,
// ImageJ and Adobe colour tables, ParaView presets (JSON and XML), GMT colour tables, CSV
// colour lists, CSS and SVG gradients and PNG strips.
//
// A reader gives every palette the caller's length. A format that lists K colours (.gpl,
// .act, .lut, CSV, PNG rows) yields its K words resampled as ResamplePalette does; a
// continuous one (.ggr, .cpt, JSON and XML presets, CSS and SVG stops) is evaluated at the
// given number of evenly spaced positions from its first to its last stop, both included.
// Channels are rounded to the nearest 8-bit level.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "formats/FormatsExport.h"

namespace tesmo::formats {

struct NamedPalette {
  std::string name;  // empty when the format gives none
  std::vector<std::uint32_t> words;
  friend bool operator==(const NamedPalette&, const NamedPalette&) = default;
};

// Raised for input we refuse and output we cannot write. what() is one line: the reason,
// after "line N: " for text formats; the file functions put the path in front.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  FormatError(const std::string& what, std::error_code code)
      : std::runtime_error(what), code_(code) {}
  // The system's error for a file that could not be opened or read; none (zero) otherwise.
  std::error_code code() const noexcept { return code_; }

 private:
  std::error_code code_;
};

enum class PaletteFormat { Gpl, Ggr, Lut, Act, Cpt, Csv, Json, Xml, Css, Svg, Png };

// Every format, in the order the command line lists them.
TESMO_FORMATS_EXPORT std::span<const PaletteFormat> AllFormats();
// "gpl", "ggr", "lut", "act", "cpt", "csv", "json", "xml", "css", "svg", "png".
TESMO_FORMATS_EXPORT std::string_view FormatName(PaletteFormat format);
TESMO_FORMATS_EXPORT std::optional<PaletteFormat> FormatFromName(std::string_view name);
// The usual file name extension, with its dot.
TESMO_FORMATS_EXPORT std::string_view FormatExtension(PaletteFormat format);
// A description for file dialog filters, e.g. "GIMP palette".
TESMO_FORMATS_EXPORT std::string_view FormatDescription(PaletteFormat format);
// Whether one file of the format holds several palettes (JSON, XML, CSS, SVG, PNG).
TESMO_FORMATS_EXPORT bool HoldsSeveralPalettes(PaletteFormat format);
// Whether the format is text (everything but .lut's binary forms, .act and PNG).
bool IsTextFormat(PaletteFormat format);
// Whether the format lists colours one by one (.gpl, .lut, .act, CSV) rather than placing
// stops along a range.
TESMO_FORMATS_EXPORT bool ListsColours(PaletteFormat format);

// A palette as a list of size colours. Fewer colours than words take the word at the centre
// of each of size equal bands, so K colours read at any length and listed at K are the same
// K colours again; more repeat words as ResamplePalette does, which is how the list readers
// read them back. Throws FormatError for size outside 1..65535 or no words.
TESMO_FORMATS_EXPORT std::vector<std::uint32_t> ListedColours(std::span<const std::uint32_t> words,
                                                              int size);

// The format of bytes, decided by their content; the file name's extension only settles
// what the content leaves open (a 768-byte table is .act or .lut, say). Nothing for
// content no reader takes.
std::optional<PaletteFormat> DetectFormat(std::string_view bytes, std::string_view fileName = {});

// Largest input the readers take, in bytes.
inline constexpr std::size_t kMaxInputBytes = std::size_t{64} << 20;
// Most palettes one file may give.
inline constexpr std::size_t kMaxPalettesPerFile = 65536;

// Reads bytes in the given format, each palette `size` words (1..65535). Throws FormatError.
std::vector<NamedPalette> ReadPalettes(PaletteFormat format, std::string_view bytes, int size);
// The same with the format detected; throws FormatError for content no reader takes.
std::vector<NamedPalette> ReadPalettes(std::string_view bytes, int size,
                                       std::string_view fileName = {});
// Reads a file (regular files only, at most kMaxInputBytes) in the detected format.
// Throws FormatError whose message starts with the path, also when the file cannot be read.
TESMO_FORMATS_EXPORT std::vector<NamedPalette> ReadPaletteFile(const std::filesystem::path& path,
                                                               int size);

// The bytes of a file in the given format. Every palette keeps its length where the format
// allows it; .lut and .act hold 256 colours, so longer palettes are resampled to 256 (and a
// shorter one is stretched to 256 in .lut). A format that holds one palette takes exactly
// one; empty names are written as the format wants them (GIMP files need one: "Untitled").
// Throws FormatError for an empty list, several palettes in a one-palette format or a
// palette without words.
TESMO_FORMATS_EXPORT std::string WritePalettes(PaletteFormat format,
                                               std::span<const NamedPalette> palettes);
// Writes WritePalettes' bytes through the replace-by-rename writer of folder files.
// Throws FormatError or std::system_error naming the path.
TESMO_FORMATS_EXPORT void WritePaletteFile(const std::filesystem::path& path, PaletteFormat format,
                                           std::span<const NamedPalette> palettes);

// Gives unnamed palettes a name after their source, e.g. a file's stem: the name itself when
// the list holds one palette, "NAME k" (k from 1) for the k-th of several.
TESMO_FORMATS_EXPORT void NameUnnamed(std::vector<NamedPalette>& palettes, std::string_view name);

// The palettes of a file as an import stores them: ReadPaletteFile's, the unnamed ones named
// after the file's stem (NameUnnamed), every name cleaned as a stored name is (CleanName).
TESMO_FORMATS_EXPORT std::vector<NamedPalette> ReadNamedPaletteFile(
    const std::filesystem::path& path, int size);

}  // namespace tesmo::formats
