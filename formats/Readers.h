// SPDX-License-Identifier: MIT
#pragma once
// The reader and writer of each format. Readers take the file's bytes and the palette
// length (1..65535) and throw FormatError; writers take one palette or a source of at least
// one, every one with words, and put the file's bytes into out as they are made.
// PaletteFormats.h and PaletteStream.h dispatch to them.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/PaletteFormats.h"
#include "formats/PaletteStream.h"

namespace tesmo::formats {

class StreamOut;

std::vector<NamedPalette> ReadGpl(std::string_view text, int size);
void WriteGpl(const PaletteView& palette, StreamOut& out);

std::vector<NamedPalette> ReadGgr(std::string_view text, int size);
void WriteGgr(const PaletteView& palette, StreamOut& out);

// The binary forms (768 bytes; 32-byte header and up to 256 colours) and the text form.
std::vector<NamedPalette> ReadImageJLut(std::string_view bytes, int size);
void WriteImageJLut(const PaletteView& palette, StreamOut& out);
// True for the binary forms' sizes and header.
bool IsBinaryImageJLut(std::string_view bytes);

std::vector<NamedPalette> ReadAct(std::string_view bytes, int size);
void WriteAct(const PaletteView& palette, StreamOut& out);

std::vector<NamedPalette> ReadCpt(std::string_view text, int size);
void WriteCpt(const PaletteView& palette, StreamOut& out);
// Lines only a colour table has: eight-value or slash/# colour segments, B/F/N lines.
bool LooksLikeCpt(std::string_view text);

std::vector<NamedPalette> ReadCsvColours(std::string_view text, int size);
void WriteCsvColours(const PaletteView& palette, StreamOut& out);

class JsonDocument;
std::vector<NamedPalette> ReadParaViewJson(std::string_view text, int size);
// The same for text already parsed, so a caller that looked at the JSON first parses it once.
std::vector<NamedPalette> ReadParaViewJson(const JsonDocument& document, int size);
void WriteParaViewJson(PaletteSource& palettes, StreamOut& out);

std::vector<NamedPalette> ReadParaViewXml(std::string_view text, int size);
void WriteParaViewXml(PaletteSource& palettes, StreamOut& out);

std::vector<NamedPalette> ReadCssGradients(std::string_view text, int size);
void WriteCssGradients(PaletteSource& palettes, StreamOut& out);

std::vector<NamedPalette> ReadSvgGradients(std::string_view text, int size);
void WriteSvgGradients(PaletteSource& palettes, StreamOut& out);

std::vector<NamedPalette> ReadPng(std::string_view bytes, int size);
void WritePng(PaletteSource& palettes, StreamOut& out);

// Folder files (any BMP, as a folder reads it): one palette a row, top row first, unnamed;
// their names are in the names file beside them, which ReadPaletteFile reads.
bool IsBmp(std::string_view bytes);
std::vector<NamedPalette> ReadFolderBmp(std::string_view bytes, int size);

}  // namespace tesmo::formats
