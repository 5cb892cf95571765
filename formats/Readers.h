// SPDX-License-Identifier: MIT
#pragma once
// The reader and writer of each format. Readers take the file's bytes and the palette
// length (1..65535) and throw FormatError; writers take at least one palette (one for the
// formats that hold one) and give the file's bytes. PaletteFormats.h dispatches to them.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/PaletteFormats.h"

namespace tesmo::formats {

std::vector<NamedPalette> ReadGpl(std::string_view text, int size);
std::string WriteGpl(const NamedPalette& palette);

std::vector<NamedPalette> ReadGgr(std::string_view text, int size);
std::string WriteGgr(const NamedPalette& palette);

// The binary forms (768 bytes; 32-byte header and up to 256 colours) and the text form.
std::vector<NamedPalette> ReadImageJLut(std::string_view bytes, int size);
std::string WriteImageJLut(const NamedPalette& palette);
// True for the binary forms' sizes and header.
bool IsBinaryImageJLut(std::string_view bytes);

std::vector<NamedPalette> ReadAct(std::string_view bytes, int size);
std::string WriteAct(const NamedPalette& palette);

std::vector<NamedPalette> ReadCpt(std::string_view text, int size);
std::string WriteCpt(const NamedPalette& palette);
// Lines only a colour table has: eight-value or slash/# colour segments, B/F/N lines.
bool LooksLikeCpt(std::string_view text);

std::vector<NamedPalette> ReadCsvColours(std::string_view text, int size);
std::string WriteCsvColours(const NamedPalette& palette);

class JsonDocument;
std::vector<NamedPalette> ReadParaViewJson(std::string_view text, int size);
// The same for text already parsed, so a caller that looked at the JSON first parses it once.
std::vector<NamedPalette> ReadParaViewJson(const JsonDocument& document, int size);
std::string WriteParaViewJson(std::span<const NamedPalette> palettes);

std::vector<NamedPalette> ReadParaViewXml(std::string_view text, int size);
std::string WriteParaViewXml(std::span<const NamedPalette> palettes);

std::vector<NamedPalette> ReadCssGradients(std::string_view text, int size);
std::string WriteCssGradients(std::span<const NamedPalette> palettes);

std::vector<NamedPalette> ReadSvgGradients(std::string_view text, int size);
std::string WriteSvgGradients(std::span<const NamedPalette> palettes);

std::vector<NamedPalette> ReadPng(std::string_view bytes, int size);
std::string WritePng(std::span<const NamedPalette> palettes);

// Folder files (any BMP, as a folder reads it): one palette a row, top row first, unnamed;
// their names are in the names file beside them, which ReadPaletteFile reads.
bool IsBmp(std::string_view bytes);
std::vector<NamedPalette> ReadFolderBmp(std::string_view bytes, int size);

}  // namespace tesmo::formats
