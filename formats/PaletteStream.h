// SPDX-License-Identifier: MIT
#pragma once
// Writing palettes in other programs' formats as the bytes are made: a writer asks its source
// for one palette at a time and hands its bytes on in pieces of at most kStreamBufferBytes,
// so an export of any size holds one palette and one buffer besides what the caller holds.
// The bytes are WritePalettes' (PaletteFormats.h), which is this into a string.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "formats/FormatsExport.h"
#include "formats/PaletteFormats.h"

namespace tesmo::formats {

// The most bytes a writer gathers before handing them on.
inline constexpr std::size_t kStreamBufferBytes = std::size_t{64} << 10;

// Where a writer's bytes go, in order. Write may throw to stop the export (a full disk, a
// user who cancelled); the exception leaves the writer as it is.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
};

// Appends to a string.
class StringSink : public ByteSink {
 public:
  explicit StringSink(std::string& out) : out_(out) {}
  void Write(std::string_view bytes) override { out_.append(bytes); }

 private:
  std::string& out_;
};

// Writes to a stream (standard output); throws std::system_error naming `name` when the
// stream takes less than it is given.
class TESMO_FORMATS_EXPORT StreamSink : public ByteSink {
 public:
  StreamSink(std::FILE* out, std::string name) : out_(out), name_(std::move(name)) {}
  void Write(std::string_view bytes) override;

 private:
  std::FILE* out_;
  std::string name_;
};

// One palette as a writer sees it, valid until the source is asked for another.
struct PaletteView {
  std::string_view name;
  std::span<const std::uint32_t> words;
};

// The palettes to write. A writer asks for each once, in order, after it has looked at
// Count() and at the Length() of any of them; At() may throw to stop the export, and is
// where a caller hears how far it has got.
class PaletteSource {
 public:
  virtual ~PaletteSource() = default;
  virtual std::size_t Count() const = 0;
  // The words of palette i, without making it.
  virtual std::size_t Length(std::size_t i) const = 0;
  virtual PaletteView At(std::size_t i) = 0;
};

// The palettes of a list.
class NamedPaletteSource : public PaletteSource {
 public:
  explicit NamedPaletteSource(std::span<const NamedPalette> palettes) : palettes_(palettes) {}
  std::size_t Count() const override { return palettes_.size(); }
  std::size_t Length(std::size_t i) const override { return palettes_[i].words.size(); }
  PaletteView At(std::size_t i) override { return {palettes_[i].name, palettes_[i].words}; }

 private:
  std::span<const NamedPalette> palettes_;
};

// Writes the palettes to sink in format, the bytes WritePalettes gives for them. What
// WritePalettes refuses is refused before anything is written. Throws FormatError, and
// whatever the source or the sink throws.
TESMO_FORMATS_EXPORT void WritePalettes(PaletteFormat format, PaletteSource& palettes,
                                        ByteSink& sink);

// The same into a temporary file beside path that is renamed over it only once every byte is
// written and flushed, as folder files are saved (WriteWholeFile): an error, or an exception
// out of the source, deletes it and leaves path as it was. Throws FormatError or
// std::system_error naming the path, or what the source throws.
TESMO_FORMATS_EXPORT void WritePaletteFile(const std::filesystem::path& path, PaletteFormat format,
                                           PaletteSource& palettes);

}  // namespace tesmo::formats
