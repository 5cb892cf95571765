// SPDX-License-Identifier: MIT
#include "formats/PaletteStream.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <system_error>

#include "formats/Common.h"
#include "formats/Readers.h"
#include "formats/StreamOut.h"
#include "palette/BmpCodec.h"
#include "palette/Utf8Path.h"

namespace tesmo::formats {

namespace {

// What WritePalettes refuses, found before a byte is written: an export cut short by a bad
// palette halfway would look like a whole one.
void CheckPalettes(PaletteFormat format, const PaletteSource& palettes) {
  const std::size_t count = palettes.Count();
  if (count == 0) throw FormatError("no palettes to write");
  if (!HoldsSeveralPalettes(format) && count != 1)
    throw FormatError("a " + std::string(FormatName(format)) + " file holds one palette, not " +
                      std::to_string(count));
  for (std::size_t i = 0; i < count; ++i) {
    if (palettes.Length(i) == 0) throw FormatError("a palette without colours");
  }
}

// A descriptor's sink: what write(2) refuses stops the writing with its errno, which the
// temporary file's writer reports with the path.
class DescriptorSink : public ByteSink {
 public:
  struct Failed {
    int errnum;
  };
  explicit DescriptorSink(int fd) : fd_(fd) {}
  void Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) throw Failed{n < 0 ? errno : EIO};
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }

 private:
  int fd_;
};

}  // namespace

void StreamSink::Write(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size())
    throw std::system_error(errno, std::generic_category(), name_);
}

void StreamOut::PutChannel(std::uint8_t value) {
  // 256 texts, each the shortest of value / 255: made once rather than for every colour.
  struct Texts {
    std::array<std::string, 256> text;
    Texts() {
      for (int v = 0; v < 256; ++v)
        text[static_cast<std::size_t>(v)] = FormatChannel(static_cast<std::uint8_t>(v));
    }
  };
  static const Texts texts;
  Put(texts.text[value]);
}

void WritePalettes(PaletteFormat format, PaletteSource& palettes, ByteSink& sink) {
  CheckPalettes(format, palettes);
  StreamOut out(sink);
  switch (format) {
    case PaletteFormat::Gpl:
      WriteGpl(palettes.At(0), out);
      break;
    case PaletteFormat::Ggr:
      WriteGgr(palettes.At(0), out);
      break;
    case PaletteFormat::Lut:
      WriteImageJLut(palettes.At(0), out);
      break;
    case PaletteFormat::Act:
      WriteAct(palettes.At(0), out);
      break;
    case PaletteFormat::Cpt:
      WriteCpt(palettes.At(0), out);
      break;
    case PaletteFormat::Csv:
      WriteCsvColours(palettes.At(0), out);
      break;
    case PaletteFormat::Json:
      WriteParaViewJson(palettes, out);
      break;
    case PaletteFormat::Xml:
      WriteParaViewXml(palettes, out);
      break;
    case PaletteFormat::Css:
      WriteCssGradients(palettes, out);
      break;
    case PaletteFormat::Svg:
      WriteSvgGradients(palettes, out);
      break;
    case PaletteFormat::Png:
      WritePng(palettes, out);
      break;
    default:
      throw FormatError("unknown format");
  }
  out.Flush();
}

void WritePaletteFile(const std::filesystem::path& path, PaletteFormat format,
                      PaletteSource& palettes) {
  const auto named = [&](const FormatError& e) {
    return FormatError(Utf8FromPath(path) + ": " + e.what());
  };
  try {
    CheckPalettes(format, palettes);
  } catch (const FormatError& e) {
    throw named(e);
  }
  PendingFile file = [&] {
    try {
      return PrepareStreamedFile(path, [&](int fd) {
        try {
          DescriptorSink sink(fd);
          WritePalettes(format, palettes, sink);
          return true;
        } catch (const DescriptorSink::Failed& failed) {
          errno = failed.errnum;
          return false;
        }
      });
    } catch (const FormatError& e) {
      throw named(e);
    }
  }();
  file.Commit();
}

}  // namespace tesmo::formats
