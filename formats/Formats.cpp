// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstring>

#include "formats/Common.h"
#include "formats/PaletteFormats.h"
#include "formats/PaletteStream.h"

#include "formats/Readers.h"
#include "formats/SmartPaste.h"
#include "palette/BmpCodec.h"
#include "palette/NamesFile.h"
#include "palette/RegularFile.h"
#include "palette/Utf8Path.h"

namespace tesmo::formats {

namespace {

// One row per format. A new format needs a row here, an entry in kAll, a case in the switches that
// read and write, and a rule in DetectFormat if it is to be recognised.
struct FormatInfo {
  PaletteFormat format;
  std::string_view name;
  // Lower case with the dot, the same form in which Extension returns a file's extension.
  std::string_view extension;
  std::string_view description;
  // Whether WritePalettes accepts more than one palette for this format.
  bool several;
  // Decides in ReadPalettes whether the bytes are first tried as exported text, and whether a
  // failed read may be retried as a binary table.
  bool text;
};

constexpr FormatInfo kFormats[] = {
    {PaletteFormat::Gpl, "gpl", ".gpl", "GIMP palette", false, true},
    {PaletteFormat::Ggr, "ggr", ".ggr", "GIMP gradient", false, true},
    {PaletteFormat::Lut, "lut", ".lut", "ImageJ colour table", false, false},
    {PaletteFormat::Act, "act", ".act", "Adobe colour table", false, false},
    {PaletteFormat::Cpt, "cpt", ".cpt", "GMT colour table", false, true},
    {PaletteFormat::Csv, "csv", ".csv", "CSV colour list", false, true},
    {PaletteFormat::Json, "json", ".json", "ParaView JSON presets", true, true},
    {PaletteFormat::Xml, "xml", ".xml", "ParaView XML presets", true, true},
    {PaletteFormat::Css, "css", ".css", "CSS gradients", true, true},
    {PaletteFormat::Svg, "svg", ".svg", "SVG gradients", true, true},
    {PaletteFormat::Png, "png", ".png", "PNG strips", true, false},
};

// Has static storage, so the span that AllFormats returns stays valid for the whole run.
constexpr PaletteFormat kAll[] = {
    PaletteFormat::Gpl, PaletteFormat::Ggr, PaletteFormat::Lut,  PaletteFormat::Act,
    PaletteFormat::Cpt, PaletteFormat::Csv, PaletteFormat::Json, PaletteFormat::Xml,
    PaletteFormat::Css, PaletteFormat::Svg, PaletteFormat::Png,
};

// The reference points into the constant table and does not expire. A value with no row gets the
// first row, Gpl.
const FormatInfo& Info(PaletteFormat format) {
  for (const FormatInfo& info : kFormats) {
    if (info.format == format) return info;
  }
  return kFormats[0];
}

// Drops the directories first, so a dot in a folder name does not count: "a.b/Fire.LUT" gives
// ".lut" and "a.b/fire" gives nothing. A name whose only dot comes first, such as ".act", has no
// extension either.
std::string Extension(std::string_view fileName) {
  const std::size_t slash = fileName.find_last_of('/');
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  return LowerCase(fileName.substr(dot));
}

// Only the first 4096 bytes are looked at, and only control characters, NUL included, count
// against text. Bytes of 0x80 and up pass, so UTF-8 is text; so is empty input.
bool LooksLikeText(std::string_view bytes) {
  const std::string_view head = bytes.substr(0, 4096);
  return std::none_of(head.begin(), head.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 && c != '\n' && c != '\r' && c != '\t' && c != '\f';
  });
}

// How far apart neighbouring colours are when 768 bytes are read as triples (ACT) and as
// planes (LUT): colour tables change gradually, so the smaller total is the right reading.
bool TriplesAreSmoother(std::string_view bytes) {
  // Goes through unsigned char because a plain char may be signed, which would turn 200 into -56
  // and distort the differences.
  const auto at = [&](std::size_t i) {
    return static_cast<int>(static_cast<unsigned char>(bytes[i]));
  };
  long triples = 0, planes = 0;
  // Compares 255 pairs of neighbours per channel. Both layouts reach index 767 (3 * 255 + 2 and
  // 512 + 255), so the caller must pass at least 768 bytes.
  for (std::size_t i = 0; i + 1 < 256; ++i) {
    for (std::size_t c = 0; c < 3; ++c) {
      triples += std::abs(at(3 * i + c) - at(3 * (i + 1) + c));
      planes += std::abs(at(256 * c + i) - at(256 * c + i + 1));
    }
  }
  // A tie counts as planes, so it is read as LUT.
  return triples < planes;
}

[[noreturn]] void FailFile(const std::string& name, const std::string& reason,
                           std::error_code code = {}) {
  throw FormatError(name + ": " + reason, code);
}

// A folder file's rows take their names from the names file beside it, read as the folder
// reads it (never through a link, never waiting on a FIFO).
void NameFolderRows(const std::filesystem::path& path, std::vector<NamedPalette>& palettes) {
  const NamesFileText names = ReadNamesFile(NamesFileFor(path));
  if (!names.error.empty()) throw FormatError(names.error);
  const std::vector<std::string> rows = NamesForRows(names.text, palettes.size());
  for (std::size_t i = 0; i < palettes.size(); ++i) palettes[i].name = rows[i];
}

}  // namespace

std::span<const PaletteFormat> AllFormats() {
  return kAll;
}

std::string_view FormatName(PaletteFormat format) {
  return Info(format).name;
}

std::optional<PaletteFormat> FormatFromName(std::string_view name) {
  for (const FormatInfo& info : kFormats) {
    if (EqualsNoCase(name, info.name)) return info.format;
  }
  return std::nullopt;
}

std::string_view FormatExtension(PaletteFormat format) {
  return Info(format).extension;
}

std::string_view FormatDescription(PaletteFormat format) {
  return Info(format).description;
}

bool HoldsSeveralPalettes(PaletteFormat format) {
  return Info(format).several;
}

bool IsTextFormat(PaletteFormat format) {
  return Info(format).text;
}

// Kept apart from the table, so a new format answers false until it is named here.
bool ListsColours(PaletteFormat format) {
  return format == PaletteFormat::Gpl || format == PaletteFormat::Lut ||
         format == PaletteFormat::Act || format == PaletteFormat::Csv;
}

// Shortens a list by picking existing entries, without blending neighbours. An empty list, or a
// size no smaller than the list, goes to ResampleWords instead.
std::vector<std::uint32_t> ListedColours(std::span<const std::uint32_t> words, int size) {
  const std::size_t n = words.size();
  if (n == 0 || static_cast<std::size_t>(size) >= n) return ResampleWords(words, size);
  CheckSize(size);
  const auto m = static_cast<std::uint64_t>(size);
  std::vector<std::uint32_t> out(m);
  // Takes the entry at the middle of each of m equal stretches: 10 words cut to 4 give the indices
  // 10/8, 30/8, 50/8 and 70/8, that is 1, 3, 6 and 8. The largest factor is 2m - 1 over 2m, so the
  // index stays below n. The mask clears the top byte and leaves the three colour channels.
  for (std::uint64_t i = 0; i < m; ++i) out[i] = words[((2 * i + 1) * n) / (2 * m)] & 0xFFFFFFu;
  return out;
}

// The order of the tests matters: the PNG signature outranks any file name, binary tables are
// sorted out before the text rules, and CSV comes last because it takes whatever text is left.
// Nothing is returned for blank text, for markup without a known element, or for binary data of an
// unknown length and name.
std::optional<PaletteFormat> DetectFormat(std::string_view bytes, std::string_view fileName) {
  const std::string extension = Extension(fileName);
  if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return PaletteFormat::Png;
  // Adobe tables are binary only, and a table of light colours may hold no byte below a
  // space and pass for text: the name tells. One of the wrong length goes to the table's
  // reader too, which says which lengths it takes.
  if (extension == ".act") return PaletteFormat::Act;
  // A length of 768 is held back because ACT tables have it too; the name or the smoothness test
  // settles that case below.
  if (IsBinaryImageJLut(bytes) && bytes.size() != 768) return PaletteFormat::Lut;
  if (!LooksLikeText(bytes)) {
    if (bytes.size() == 772) return PaletteFormat::Act;
    // A binary table of the wrong length goes to its reader, which says which lengths it
    // takes.
    if (extension == ".lut") return PaletteFormat::Lut;
    if (bytes.size() != 768) return std::nullopt;
    // Reached only by 768 binary bytes whose name ends in neither .act nor .lut.
    return TriplesAreSmoother(bytes) ? PaletteFormat::Act : PaletteFormat::Lut;
  }
  std::string_view text = bytes;
  // The byte order mark and outer blanks are removed from a local view, so that the tests on the
  // first characters work; the reader later gets the bytes unchanged.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  if (text.starts_with("GIMP Palette")) return PaletteFormat::Gpl;
  if (text.starts_with("GIMP Gradient")) return PaletteFormat::Ggr;
  if (text.starts_with('[') || text.starts_with('{')) return PaletteFormat::Json;
  if (text.starts_with('<')) {
    if (text.find("<ColorMap") != std::string_view::npos) return PaletteFormat::Xml;
    if (text.find("linearGradient") != std::string_view::npos) return PaletteFormat::Svg;
    return std::nullopt;
  }
  // Searched for anywhere in the text, since a gradient may stand in the middle of a style sheet.
  // It comes before the CPT and CSV rules, which would otherwise get such text.
  if (text.find("linear-gradient(") != std::string_view::npos) return PaletteFormat::Css;
  if (extension == ".cpt" || LooksLikeCpt(text)) return PaletteFormat::Cpt;
  if (extension == ".lut") return PaletteFormat::Lut;
  return PaletteFormat::Csv;
}

std::vector<NamedPalette> ReadPalettes(PaletteFormat format, std::string_view bytes, int size) {
  CheckSize(size);
  if (bytes.size() > kMaxInputBytes) Fail(0, "larger than 64 MiB");
  switch (format) {
    case PaletteFormat::Gpl:
      return ReadGpl(bytes, size);
    case PaletteFormat::Ggr:
      return ReadGgr(bytes, size);
    case PaletteFormat::Lut:
      return ReadImageJLut(bytes, size);
    case PaletteFormat::Act:
      return ReadAct(bytes, size);
    case PaletteFormat::Cpt:
      return ReadCpt(bytes, size);
    case PaletteFormat::Csv:
      return ReadCsvColours(bytes, size);
    case PaletteFormat::Json:
      return ReadParaViewJson(bytes, size);
    case PaletteFormat::Xml:
      return ReadParaViewXml(bytes, size);
    case PaletteFormat::Css:
      return ReadCssGradients(bytes, size);
    case PaletteFormat::Svg:
      return ReadSvgGradients(bytes, size);
    case PaletteFormat::Png:
      return ReadPng(bytes, size);
  }
  Fail(0, "unknown format");
}

std::vector<NamedPalette> ReadPalettes(std::string_view bytes, int size,
                                       std::string_view fileName) {
  // Before the other formats: a small folder file could pass for a binary colour table.
  if (IsBmp(bytes)) {
    CheckSize(size);
    if (bytes.size() > kMaxInputBytes) Fail(0, "larger than 64 MiB");
    return ReadFolderBmp(bytes, size);
  }
  const std::optional<PaletteFormat> format = DetectFormat(bytes, fileName);
  if (!format) Fail(0, "not a palette format we know");
  // What "export" and "Copy data as..." write reads back: by its header, or as lines of as
  // many bare words as a palette has (which may also pass for colour columns or a table).
  if (IsTextFormat(*format))
    if (auto exported = ReadExportText(bytes, size)) return std::move(*exported);
  try {
    return ReadPalettes(*format, bytes, size);
  } catch (const FormatError&) {
    // Bare words of another palette length are taken once the text is nothing else.
    if (*format == PaletteFormat::Csv || *format == PaletteFormat::Cpt)
      if (auto exported = ReadExportText(bytes, size, true)) return std::move(*exported);
    // A table of light colours can pass for text; when it does not read as text, it is one
    // of the binary tables of that size.
    if (!IsTextFormat(*format) || (bytes.size() != 768 && bytes.size() != 772)) throw;
    const PaletteFormat binary =
        bytes.size() == 772 || TriplesAreSmoother(bytes) ? PaletteFormat::Act : PaletteFormat::Lut;
    try {
      return ReadPalettes(binary, bytes, size);
    } catch (const FormatError&) {
    }
    throw;
  }
}

std::vector<NamedPalette> ReadPaletteFile(const std::filesystem::path& path, int size) {
  const std::string name = Utf8FromPath(path);
  const auto fail = [&](const std::string& reason) { FailFile(name, reason); };
  // Without blocking, so a FIFO under a palette's name is refused rather than waited on.
  RegularFileBytes file = ReadRegularFile(path, kMaxInputBytes);
  switch (file.error) {
    case RegularFileError::kNone:
      break;
    case RegularFileError::kNotRegular:
      fail("not a regular file");
      break;
    case RegularFileError::kTooLarge:
      fail("larger than 64 MiB");
      break;
    default:
      FailFile(name, std::strerror(file.errnum),
               std::error_code(file.errnum, std::generic_category()));
  }
  std::string bytes = std::move(file.bytes);
  if (bytes.empty()) fail("the file is empty");
  std::vector<NamedPalette> palettes;
  try {
    palettes = ReadPalettes(bytes, size, name);
  } catch (const FormatError& e) {
    FailFile(name, e.what());
  } catch (const std::bad_alloc&) {
    FailFile(name, "not enough memory");
  }
  // The names file's errors name that file.
  if (IsBmp(bytes)) NameFolderRows(path, palettes);
  return palettes;
}

std::string WritePalettes(PaletteFormat format, std::span<const NamedPalette> palettes) {
  std::string out;
  NamedPaletteSource source(palettes);
  StringSink sink(out);
  WritePalettes(format, source, sink);
  return out;
}

void WritePaletteFile(const std::filesystem::path& path, PaletteFormat format,
                      std::span<const NamedPalette> palettes) {
  NamedPaletteSource source(palettes);
  WritePaletteFile(path, format, source);
}

// The number is the position in the list, not a count of the unnamed: with "fire" and three
// palettes of which only the second lacks a name, it becomes "fire 2". A single palette gets the
// plain name.
void NameUnnamed(std::vector<NamedPalette>& palettes, std::string_view name) {
  for (std::size_t i = 0; i < palettes.size(); ++i) {
    if (!palettes[i].name.empty()) continue;
    palettes[i].name =
        palettes.size() == 1 ? std::string(name) : std::string(name) + " " + std::to_string(i + 1);
  }
}

std::vector<NamedPalette> ReadNamedPaletteFile(const std::filesystem::path& path, int size) {
  std::vector<NamedPalette> palettes = ReadPaletteFile(path, size);
  NameUnnamed(palettes, Utf8FromPath(path.stem()));
  for (NamedPalette& palette : palettes) palette.name = CleanName(palette.name);
  return palettes;
}

}  // namespace tesmo::formats
