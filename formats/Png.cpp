// SPDX-License-Identifier: MIT
// PNG strips through libpng: every row of a picture is a palette (any colour type and bit
// depth, brought to 8-bit RGB; alpha is dropped and no gamma correction is made, as the BMP
// reader takes pixels as they are), and palettes are written as the rows of an RGB picture,
// each row compressed as it is made.
//
// libpng reports errors by longjmp, so the functions that call it keep only plain values in
// their frames; buffers are owned by the callers.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <exception>

#include "formats/Common.h"
#include "formats/Readers.h"
#include "formats/StreamOut.h"
#include "palette/ColourWord.h"
#include "palette/FolderFile.h"
#include "palette/PaletteBuffers.h"

namespace tesmo::formats {

namespace {

struct ReadState {
  const unsigned char* data;
  std::size_t size;
  std::size_t pos;
  char message[200];
};

void OnError(png_structp png, png_const_charp message) {
  auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
  if (count > state->size - state->pos) png_error(png, "the PNG data ends early");
  std::memcpy(out, state->data + state->pos, count);
  state->pos += count;
}

// Largest picture we decode, in bytes of 8-bit RGB.
constexpr std::uint64_t kMaxPixelBytes = std::uint64_t{1} << 30;

// Reads the header and sets up the conversion to 8-bit RGB. Returns false with
// state.message set on failure.
bool ReadHeader(png_structp png, png_infop info, png_uint_32* width, png_uint_32* height,
                std::size_t* storedRowBytes) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, 1u << 24, kMaxFolderRows);
  png_set_chunk_malloc_max(png, 8u << 20);
  png_read_info(png, info);
  *storedRowBytes = png_get_rowbytes(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_set_packing(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  *width = png_get_image_width(png, info);
  *height = png_get_image_height(png, info);
  return true;
}

bool ReadRows(png_structp png, png_infop info, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  png_read_end(png, info);
  return true;
}

}  // namespace

std::vector<NamedPalette> ReadPng(std::string_view bytes, int size) {
  CheckSize(size);
  ReadState state{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0, {}};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
  if (!png) throw FormatError("cannot start the PNG reader");
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    throw FormatError("cannot start the PNG reader");
  }
  png_set_read_fn(png, &state, ReadBytes);
  struct Cleanup {
    png_structp* png;
    png_infop* info;
    ~Cleanup() { png_destroy_read_struct(png, info, nullptr); }
  } cleanup{&png, &info};

  png_uint_32 width = 0, height = 0;
  std::size_t storedRowBytes = 0;
  if (!ReadHeader(png, info, &width, &height, &storedRowBytes))
    throw FormatError(std::string("PNG: ") + state.message);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  if (width == 0 || height == 0 || rowBytes != 3u * width)
    throw FormatError("PNG: unexpected picture layout");
  const std::uint64_t pixelBytes = std::uint64_t{rowBytes} * height;
  if (pixelBytes > kMaxPixelBytes) throw FormatError("PNG: the picture is larger than 1 GiB");
  // Deflate packs at most about 1032 bytes into one, so a small file claiming a huge picture
  // is refused before its pixels are allocated.
  if ((storedRowBytes + 1) * std::uint64_t{height} >
      1100 * std::uint64_t{bytes.size()} + (1u << 16))
    throw FormatError("PNG: the picture is larger than its data can hold");
  std::vector<unsigned char> pixels(rowBytes * height);
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + y * rowBytes;
  if (!ReadRows(png, info, rows.data())) throw FormatError(std::string("PNG: ") + state.message);

  std::vector<NamedPalette> palettes(height);
  std::vector<std::uint32_t> words(width);
  for (png_uint_32 y = 0; y < height; ++y) {
    const unsigned char* p = rows[y];
    for (png_uint_32 x = 0; x < width; ++x)
      words[x] = MakeColourWord(p[3 * x], p[3 * x + 1], p[3 * x + 2]);
    palettes[y].words = ResampleWords(words, size);
  }
  return palettes;
}

namespace {

struct WriteState {
  StreamOut* out;
  // What the sink threw, taken past libpng's frames (which cannot unwind) and thrown again
  // once it has returned.
  std::exception_ptr thrown;
  char message[200];
};

void OnWriteError(png_structp png, png_const_charp message) {
  auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", message);
  png_longjmp(png, 1);
}

void WriteBytes(png_structp png, png_bytep data, png_size_t count) {
  auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
  try {
    state->out->Put(std::string_view(reinterpret_cast<const char*>(data), count));
  } catch (...) {
    state->thrown = std::current_exception();
  }
  // Outside the handler: png_error does not return.
  if (state->thrown) png_error(png, "writing stopped");
}

void Flush(png_structp) {}

bool StartImage(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  return true;
}

// One row, compressed as it comes: libpng keeps only the row before it for its filters.
bool WriteRow(png_structp png, png_bytep row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_write_row(png, row);
  return true;
}

bool EndImage(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_write_end(png, info);
  return true;
}

}  // namespace

void WritePng(PaletteSource& palettes, StreamOut& out) {
  const std::size_t count = palettes.Count();
  std::size_t width = 0;
  for (std::size_t y = 0; y < count; ++y) width = std::max(width, palettes.Length(y));
  if (width == 0) throw FormatError("a palette without colours");
  CheckSize(static_cast<int>(std::min<std::size_t>(width, 1u << 30)));
  if (count > kMaxFolderRows) throw FormatError("too many palettes for one PNG");
  WriteState state{&out, nullptr, {}};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnWriteError, OnWarning);
  if (!png) throw FormatError("cannot start the PNG writer");
  png_infop info = png_create_info_struct(png);
  struct Cleanup {
    png_structp* png;
    png_infop* info;
    ~Cleanup() { png_destroy_write_struct(png, info); }
  } cleanup{&png, &info};
  if (!info) throw FormatError("cannot start the PNG writer");
  png_set_write_fn(png, &state, WriteBytes, Flush);
  const auto fail = [&] {
    if (state.thrown) std::rethrow_exception(state.thrown);
    throw FormatError(std::string("PNG: ") + state.message);
  };
  if (!StartImage(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(count)))
    fail();
  // Rows of one picture share a width: shorter palettes are resampled to the longest.
  std::vector<std::uint32_t> words(width);
  std::vector<unsigned char> row(3 * width);
  for (std::size_t y = 0; y < count; ++y) {
    ResamplePalette(palettes.At(y).words, words);
    for (std::size_t x = 0; x < width; ++x) {
      row[3 * x] = RedOf(words[x]);
      row[3 * x + 1] = GreenOf(words[x]);
      row[3 * x + 2] = BlueOf(words[x]);
    }
    if (!WriteRow(png, row.data())) fail();
  }
  if (!EndImage(png, info)) fail();
}

}  // namespace tesmo::formats
