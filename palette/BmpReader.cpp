// SPDX-License-Identifier: MIT
#include "palette/BmpCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "palette/BmpFormat.h"
#include "palette/ColourWord.h"
#include "palette/PlatformFile.h"
#include "palette/Utf8Path.h"

namespace tesmo {
namespace {

using bmp::LoadI32;
using bmp::LoadU16;
using bmp::LoadU32;

[[noreturn]] void Fail(const std::string& reason) {
  throw BmpError(reason);
}

std::string Num(std::uint64_t v) {
  return std::to_string(v);
}
std::string SNum(std::int64_t v) {
  return std::to_string(v);
}
std::string Hex(std::uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08" PRIX32, v);
  return buf;
}

// Palette slots past the end of the file's palette hold this marker in byte 3 (which real
// colours never have) and their index in byte 0. Decoders OR the words of a row together
// and only look for the offending pixel when the marker shows up, which keeps the check
// out of the per-pixel path.
constexpr TColourWord kMissingEntry = 0xFF000000u;

struct Palette {
  std::array<TColourWord, 256> words{};
  std::uint32_t count = 0;
};

enum class HeaderKind { kCore, kWindows, kOs2v2 };

struct Header {
  HeaderKind kind = HeaderKind::kWindows;
  std::uint32_t size = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;  // as stored; negative means top-down
  std::uint32_t planes = 0;
  std::uint32_t bpp = 0;
  std::uint32_t compression = bmp::kBiRgb;
  std::uint32_t imageSize = 0;
  std::uint32_t xDensity = 0;
  std::uint32_t yDensity = 0;
  std::uint32_t coloursUsed = 0;
};

const char* CompressionName(std::uint32_t c) {
  switch (c) {
    case bmp::kBiRle8:
      return "RLE8";
    case bmp::kBiRle4:
      return "RLE4";
    case bmp::kBiBitfields:
      return "BI_BITFIELDS";
    case bmp::kBiAlphaBitfields:
      return "BI_ALPHABITFIELDS";
    default:
      return "BI_RGB";
  }
}

Header ParseHeader(std::span<const std::uint8_t> bytes) {
  const std::uint8_t* d = bytes.data();
  Header h;
  h.size = LoadU32(d + bmp::kFileHeaderSize);
  if (h.size == bmp::kCoreHeaderSize) {
    h.kind = HeaderKind::kCore;
  } else if (h.size == bmp::kInfoHeaderSize || h.size == bmp::kV2HeaderSize ||
             h.size == bmp::kV3HeaderSize || h.size == bmp::kV4HeaderSize ||
             h.size == bmp::kV5HeaderSize) {
    h.kind = HeaderKind::kWindows;
  } else if (h.size >= bmp::kOs2MinHeaderSize && h.size <= bmp::kOs2MaxHeaderSize &&
             h.size % 2 == 0) {
    // OS/2 2.x headers may be cut short after any field.
    h.kind = HeaderKind::kOs2v2;
  } else {
    Fail("info header size " + Num(h.size) + " is not that of any BMP version");
  }
  if (bmp::kFileHeaderSize + h.size > bytes.size()) {
    Fail("file of " + Num(bytes.size()) + " bytes ends inside its " + Num(h.size) +
         "-byte info header");
  }

  const std::uint8_t* ih = d + bmp::kFileHeaderSize;
  if (h.kind == HeaderKind::kCore) {
    h.width = LoadU16(ih + 4);
    h.height = LoadU16(ih + 6);
    h.planes = LoadU16(ih + 8);
    h.bpp = LoadU16(ih + 10);
    return h;
  }
  h.width = LoadI32(ih + 4);
  h.height = LoadI32(ih + 8);
  h.planes = LoadU16(ih + 12);
  h.bpp = LoadU16(ih + 14);
  // Fields an OS/2 2.x header leaves out count as zero.
  auto field = [&](std::uint32_t at) { return h.size >= at + 4 ? LoadU32(ih + at) : 0u; };
  h.compression = field(16);
  h.imageSize = field(20);
  h.xDensity = field(24);
  h.yDensity = field(28);
  h.coloursUsed = field(32);
  return h;
}

// One colour channel of a bitfield pixel, scaled from its own width to 8 bits.
class Channel {
 public:
  Channel() = default;
  Channel(std::uint32_t mask, const char* name, std::uint32_t bpp) {
    if (mask == 0) Fail(std::string("the ") + name + " mask is zero");
    if (bpp < 32 && (mask >> bpp) != 0) {
      Fail(std::string("the ") + name + " mask " + Hex(mask) + " has bits outside " + Num(bpp) +
           "-bit pixels");
    }
    shift_ = std::countr_zero(mask);
    const std::uint64_t field = std::uint64_t{mask} >> shift_;
    if ((field & (field + 1)) != 0) {
      Fail(std::string("the ") + name + " mask " + Hex(mask) + " is not contiguous");
    }
    mask_ = mask;
    max_ = static_cast<std::uint32_t>(field);
    // A table pays off for the usual narrow fields; wide ones are scaled per pixel.
    if (max_ <= 0xFFF) {
      lut_.resize(std::size_t{max_} + 1);
      for (std::uint32_t v = 0; v <= max_; ++v) lut_[v] = Scale(v);
    }
  }

  std::uint32_t Value(std::uint32_t pixel) const {
    const std::uint32_t v = (pixel & mask_) >> shift_;
    return lut_.empty() ? Scale(v) : lut_[v];
  }
  bool IsByte(int byteIndex) const { return mask_ == 0xFFu << (8 * byteIndex); }

 private:
  std::uint8_t Scale(std::uint32_t v) const {
    return static_cast<std::uint8_t>((std::uint64_t{v} * 255u + max_ / 2) / max_);
  }

  std::uint32_t mask_ = 0;
  int shift_ = 0;
  std::uint32_t max_ = 1;
  std::vector<std::uint8_t> lut_;
};

struct Masks {
  Channel red, green, blue;
};

[[noreturn]] void FailIndex(int x, int y, TColourWord marked, std::uint32_t count) {
  Fail("pixel at (" + SNum(x) + ", " + SNum(y) + ") uses palette index " + Num(marked & 0xFFu) +
       ", palette has " + Num(count) + " entries");
}

// Called when a decoded row contains a marker word: reports the first such pixel.
[[noreturn]] void FailRow(std::span<const std::uint32_t> row, int y, std::uint32_t count) {
  for (std::size_t x = 0; x < row.size(); ++x) {
    if (row[x] & kMissingEntry) FailIndex(static_cast<int>(x), y, row[x], count);
  }
  Fail("palette index out of range in row " + SNum(y));
}

// Colour masks of a 16- or 32-bit picture: the 5-5-5 default for 16-bit BI_RGB, else
// after a 40-byte header (moving headersEnd past them) or inside the larger headers.
Masks ReadMasks(std::span<const std::uint8_t> bytes, const Header& h, std::uint64_t& headersEnd) {
  std::uint32_t r = 0x7C00u, g = 0x03E0u, b = 0x001Fu;
  if (h.compression != bmp::kBiRgb) {
    const std::uint8_t* m = bytes.data() + bmp::kFileHeaderSize + bmp::kInfoHeaderSize;
    if (h.size == bmp::kInfoHeaderSize) {
      headersEnd += h.compression == bmp::kBiAlphaBitfields ? 16 : 12;
      if (headersEnd > bytes.size()) {
        Fail("file of " + Num(bytes.size()) + " bytes ends inside the colour masks");
      }
    }
    r = LoadU32(m);
    g = LoadU32(m + 4);
    b = LoadU32(m + 8);
  }
  Masks masks;
  masks.red = Channel(r, "red", h.bpp);
  masks.green = Channel(g, "green", h.bpp);
  masks.blue = Channel(b, "blue", h.bpp);
  return masks;
}

// The palette sits between the headers and the pixel data. An explicit entry count must
// fit there; an implied one (OS/2 1.x, or a count of zero) is cut to the room there is.
// Entries past the palette's end hold kMissingEntry.
Palette ReadPalette(std::span<const std::uint8_t> bytes, const Header& h, std::uint64_t headersEnd,
                    std::uint64_t offset) {
  const std::uint64_t entrySize = h.kind == HeaderKind::kCore ? 3 : 4;
  const std::uint64_t room = (offset - headersEnd) / entrySize;
  const std::uint64_t depthEntries = h.bpp <= 8 ? (std::uint64_t{1} << h.bpp) : 0;
  std::uint64_t count = depthEntries;
  if (h.kind != HeaderKind::kCore && h.coloursUsed != 0) {
    if (h.coloursUsed > room) {
      Fail("palette of " + Num(h.coloursUsed) + " entries does not fit between the headers (byte " +
           Num(headersEnd) + ") and the pixel data (byte " + Num(offset) + ")");
    }
    count = std::min<std::uint64_t>(h.coloursUsed, depthEntries);
  } else {
    count = std::min(count, room);
  }
  Palette pal;
  pal.count = static_cast<std::uint32_t>(count);
  const std::uint8_t* e = bytes.data() + headersEnd;
  for (std::uint32_t i = 0; i < 256; ++i) {
    if (i < pal.count) {
      const std::uint8_t* q = e + i * entrySize;
      pal.words[i] = MakeColourWord(q[2], q[1], q[0]);
    } else {
      pal.words[i] = kMissingEntry | i;
    }
  }
  return pal;
}

// --- uncompressed rows -------------------------------------------------------------------
//
// The row loops below run on rows whose bounds were checked once for the whole picture.
// On little-endian hosts the 24- and 32-bit ones load whole words; the byte-wise loops
// serve other hosts and the ends of rows.

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// Four colour words at a time; GCC and clang both map this onto the host's vector unit.
using Words4 = std::uint32_t __attribute__((vector_size(16)));

// Clears byte 3 of n words in place and returns the OR of the words as they were. Words whose
// byte 3 is clear already (as in every file the folder writer wrote) are only read, not
// written again: the first pass over a block that has none to clear is the only one.
std::uint32_t ClearTopBytesOf(std::uint32_t* words, std::size_t n) {
  // Four vectors a step, each into its own sum: one sum would wait on itself every step, and
  // the look over a block straight from memory would take a quarter longer.
  Words4 a{}, b{}, c{}, d{};
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    Words4 v, w, x, y;
    std::memcpy(&v, words + i, sizeof v);
    std::memcpy(&w, words + i + 4, sizeof w);
    std::memcpy(&x, words + i + 8, sizeof x);
    std::memcpy(&y, words + i + 12, sizeof y);
    a |= v;
    b |= w;
    c |= x;
    d |= y;
  }
  for (; i + 4 <= n; i += 4) {
    Words4 v;
    std::memcpy(&v, words + i, sizeof v);
    a |= v;
  }
  const Words4 all = a | b | c | d;
  std::uint32_t top = all[0] | all[1] | all[2] | all[3];
  for (; i < n; ++i) top |= words[i];
  if ((top & ~kRgbMask) != 0) {
    for (i = 0; i + 4 <= n; i += 4) {
      Words4 v;
      std::memcpy(&v, words + i, sizeof v);
      v &= kRgbMask;
      std::memcpy(words + i, &v, sizeof v);
    }
    for (; i < n; ++i) words[i] &= kRgbMask;
  }
  return top;
}

void Row32(const std::uint8_t* src, std::uint32_t* dst, int width) {
  if constexpr (kLittleEndian) {
    // Masked on the way: one pass over the row.
    int x = 0;
    for (; x + 4 <= width; x += 4) {
      Words4 v;
      std::memcpy(&v, src + 4 * x, sizeof v);
      v &= kRgbMask;
      std::memcpy(dst + x, &v, sizeof v);
    }
    for (; x < width; ++x) dst[x] = LoadU32(src + 4 * x) & kRgbMask;
  } else {
    for (int x = 0; x < width; ++x) dst[x] = LoadU32(src + 4 * x) & kRgbMask;
  }
}

void Row24(const std::uint8_t* src, std::uint32_t* dst, int width) {
  int x = 0;
  if constexpr (kLittleEndian) {
    // One four-byte load per pixel; the last pixel is read byte-wise so that no load
    // reaches past the row.
    for (; x + 1 < width; ++x, src += 3) {
      std::uint32_t v;
      std::memcpy(&v, src, 4);
      dst[x] = v & kRgbMask;
    }
  }
  for (; x < width; ++x, src += 3) {
    dst[x] = std::uint32_t{src[0]} | (std::uint32_t{src[1]} << 8) | (std::uint32_t{src[2]} << 16);
  }
}

template <int kBytes>
void RowBitfields(const std::uint8_t* src, std::uint32_t* dst, int width, const Masks& m) {
  for (int x = 0; x < width; ++x, src += kBytes) {
    const std::uint32_t v = kBytes == 2 ? LoadU16(src) : LoadU32(src);
    dst[x] = (m.red.Value(v) << 16) | (m.green.Value(v) << 8) | m.blue.Value(v);
  }
}

// Returns the OR of the words written, for the missing-entry check.
TColourWord Row8(const std::uint8_t* src, std::uint32_t* dst, int width, const Palette& pal) {
  const TColourWord* words = pal.words.data();
  TColourWord seenA = 0;
  TColourWord seenB = 0;
  int x = 0;
  for (; x + 4 <= width; x += 4) {
    const TColourWord w0 = words[src[x]];
    const TColourWord w1 = words[src[x + 1]];
    const TColourWord w2 = words[src[x + 2]];
    const TColourWord w3 = words[src[x + 3]];
    dst[x] = w0;
    dst[x + 1] = w1;
    dst[x + 2] = w2;
    dst[x + 3] = w3;
    seenA |= w0 | w1;
    seenB |= w2 | w3;
  }
  for (; x < width; ++x) {
    const TColourWord w = words[src[x]];
    dst[x] = w;
    seenA |= w;
  }
  return seenA | seenB;
}

TColourWord RowPacked(const std::uint8_t* src, std::uint32_t* dst, int width, int bpp,
                      const Palette& pal) {
  const int perByte = 8 / bpp;
  const unsigned valueMask = (1u << bpp) - 1u;
  TColourWord seen = 0;
  for (int x = 0; x < width; ++x) {
    const int slot = x % perByte;
    const unsigned index = (src[x / perByte] >> (8 - bpp * (slot + 1))) & valueMask;
    const TColourWord w = pal.words[index];
    dst[x] = w;
    seen |= w;
  }
  return seen;
}

// Rows first..first+count-1 of the file's pixel data, which starts at pixels (row first's bytes).
void DecodeRows(const std::uint8_t* pixels, std::uint64_t stride, const Header& h, bool topDown,
                const Palette& pal, const Masks* masks, Bitmap& out, int first, int count) {
  const int width = out.Width();
  const int height = out.Height();
  for (int i = first; i < first + count; ++i) {
    const std::uint8_t* src = pixels + static_cast<std::uint64_t>(i - first) * stride;
    const int y = topDown ? i : height - 1 - i;
    std::uint32_t* dst = out.Row(y).data();
    TColourWord seen = 0;
    if (masks) {
      if (h.bpp == 16) {
        RowBitfields<2>(src, dst, width, *masks);
      } else {
        RowBitfields<4>(src, dst, width, *masks);
      }
    } else if (h.bpp == 32) {
      Row32(src, dst, width);
    } else if (h.bpp == 24) {
      Row24(src, dst, width);
    } else if (h.bpp == 8) {
      seen = Row8(src, dst, width, pal);
    } else {
      seen = RowPacked(src, dst, width, static_cast<int>(h.bpp), pal);
    }
    if (seen & kMissingEntry) FailRow(out.Row(y), y, pal.count);
  }
}

// --- RLE ---------------------------------------------------------------------------------

// Walks RLE8 or RLE4 data (always stored bottom-up). Without an output it only checks the
// stream: it stays inside the picture's rows, every index that lands in the picture names a
// palette entry, the data holds everything it announces. The reader runs that check before
// allocating the picture, then walks again to fill it; pixels the stream skips with deltas
// or early end-of-line / end-of-bitmap codes stay black.
//
// Runs are cut at the row end: common writers pad each row's runs to a multiple of four
// pixels when the width is not one, so a run past the end is row padding, not damage. What
// would land outside the picture in any other way (below the last row, a delta out of it)
// is refused.
class RleWalker {
 public:
  RleWalker(const std::uint8_t* begin, const std::uint8_t* end, std::uint64_t fileOffset, bool rle4,
            const Palette& pal, std::int64_t width, std::int64_t height)
      : begin_(begin),
        end_(end),
        fileOffset_(fileOffset),
        rle4_(rle4),
        pal_(pal),
        width_(width),
        height_(height) {}

  void Check() { Walk<false>(nullptr); }
  void Fill(Bitmap& out) { Walk<true>(&out); }

 private:
  std::string At(const std::uint8_t* q) const {
    return Num(fileOffset_ + static_cast<std::uint64_t>(q - begin_));
  }
  std::int64_t PictureRow(std::int64_t y) const { return height_ - 1 - y; }

  // Of a run of n pixels at (x, y), how many lie inside the row.
  std::int64_t Visible(const std::uint8_t* p, std::int64_t x, std::int64_t y,
                       std::int64_t n) const {
    if (y >= height_) Fail("RLE data at byte " + At(p) + " writes past the last row");
    return std::min(n, width_ - x);
  }
  void CheckEntry(TColourWord w, std::int64_t x, std::int64_t y) const {
    if (w & kMissingEntry) {
      FailIndex(static_cast<int>(x), static_cast<int>(PictureRow(y)), w, pal_.count);
    }
  }

  template <bool kFill>
  void Walk(Bitmap* out) const {
    const std::uint8_t* p = begin_;
    std::int64_t x = 0;  // never past width_: runs stop at the row end
    std::int64_t y = 0;  // rows counted from the bottom, as stored
    auto row = [&]() { return out->Row(static_cast<int>(PictureRow(y))).data() + x; };

    for (;;) {
      if (end_ - p < 2) {
        if (y >= height_) break;  // every row delivered; only the end marker is missing
        Fail("RLE data ends at byte " + At(p) + " before its end-of-bitmap marker");
      }
      const std::uint8_t a = p[0];
      const std::uint8_t b = p[1];
      p += 2;
      if (a != 0) {  // a pixels of one index (RLE4: two alternating indices)
        const std::int64_t n = Visible(p - 2, x, y, a);
        const TColourWord first = pal_.words[rle4_ ? b >> 4 : b];
        const TColourWord second = rle4_ ? pal_.words[b & 0xF] : first;
        if constexpr (kFill) {
          std::uint32_t* dst = row();
          if (rle4_) {
            for (std::int64_t i = 0; i < n; ++i) dst[i] = (i & 1) ? second : first;
          } else {
            std::fill_n(dst, n, first);
          }
        } else {
          if (n > 0) CheckEntry(first, x, y);
          if (n > 1) CheckEntry(second, x + 1, y);
        }
        x += n;
      } else if (b == 0) {  // end of line
        x = 0;
        if (y < height_) ++y;
      } else if (b == 1) {  // end of bitmap
        break;
      } else if (b == 2) {  // delta
        if (end_ - p < 2) Fail("RLE data ends at byte " + At(p) + " inside a delta");
        x += p[0];
        y += p[1];
        p += 2;
        if (x > width_ || y > height_) {
          Fail("RLE delta at byte " + At(p - 4) + " moves outside the picture");
        }
      } else {  // absolute run of b indices, padded to a 16-bit boundary
        const std::int64_t bytes = rle4_ ? (b + 1) / 2 : b;
        const std::int64_t padded = (bytes + 1) & ~std::int64_t{1};
        if (end_ - p < padded) {
          Fail("RLE data ends at byte " + At(end_) + " inside an absolute run");
        }
        const std::int64_t n = Visible(p - 2, x, y, b);
        std::uint32_t* dst = kFill ? row() : nullptr;
        for (std::int64_t i = 0; i < n; ++i) {
          const unsigned index = rle4_ ? ((i & 1) ? (p[i / 2] & 0xF) : (p[i / 2] >> 4)) : p[i];
          const TColourWord w = pal_.words[index];
          if constexpr (kFill) {
            dst[i] = w;
          } else {
            CheckEntry(w, x + i, y);
          }
        }
        p += padded;
        x += n;
      }
    }
  }

  const std::uint8_t* begin_;
  const std::uint8_t* end_;
  std::uint64_t fileOffset_;
  bool rle4_;
  const Palette& pal_;
  std::int64_t width_;
  std::int64_t height_;
};

void CheckRows(std::int64_t rows, const BmpLimits& limits) {
  if (static_cast<std::uint64_t>(rows) > limits.maxRows) {
    Fail("picture has " + SNum(rows) + " rows, more than the limit of " + Num(limits.maxRows));
  }
}

// The row count the first bytes of a file announce, when they hold it.
std::optional<std::int64_t> RowsInHeader(const std::uint8_t* d, std::size_t n) {
  constexpr std::size_t kHeightEnd = bmp::kFileHeaderSize + 12;
  if (n < kHeightEnd || d[0] != 'B' || d[1] != 'M') return std::nullopt;
  const std::uint8_t* ih = d + bmp::kFileHeaderSize;
  if (LoadU32(ih) == bmp::kCoreHeaderSize) return LoadU16(ih + 6);
  const std::int64_t h = LoadI32(ih + 8);
  return h < 0 ? -h : h;
}

// True when bytes are exactly what EncodeFolderBmp writes for the picture decoded from them.
bool IsFolderEncoding(std::span<const std::uint8_t> bytes, const Bitmap& decoded) {
  if (bytes.empty()) return true;
  if (decoded.Empty()) return false;
  const std::uint64_t pixelBytes = static_cast<std::uint64_t>(decoded.Width()) *
                                   static_cast<std::uint64_t>(decoded.Height()) * 4u;
  if (pixelBytes > std::numeric_limits<std::uint32_t>::max() - bmp::kFolderHeaderSize ||
      bytes.size() != bmp::kFolderHeaderSize + pixelBytes) {
    return false;
  }
  std::array<std::uint8_t, bmp::kFolderHeaderSize> header;
  bmp::StoreFolderHeader(header.data(), static_cast<std::uint32_t>(decoded.Width()),
                         static_cast<std::uint32_t>(decoded.Height()));
  if (std::memcmp(header.data(), bytes.data(), header.size()) != 0) return false;
  // The reader cleared byte 3 of every word; the file matches only if it was clear already.
  std::uint8_t top = 0;
  for (std::size_t i = bmp::kFolderHeaderSize + 3; i < bytes.size(); i += 4) top |= bytes[i];
  return top == 0;
}

// Large files are read a block of this many bytes at a time, into a buffer that stays in the
// cache while its rows are decoded.
constexpr std::size_t kReadBlockBytes = std::size_t{256} << 10;

// Reads exactly n bytes at offset into p, going on after short reads. Throws BmpError.
void ReadExactly(int fd, std::uint8_t* p, std::size_t n, std::uint64_t offset) {
  while (n > 0) {
    const std::ptrdiff_t got = platform::ReadAt(fd, p, n, offset);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      throw BmpError(std::string("cannot read: ") + std::strerror(err),
                     std::error_code(err, std::generic_category()));
    }
    if (got == 0) Fail("file shrank while being read");
    p += got;
    n -= static_cast<std::size_t>(got);
    offset += static_cast<std::uint64_t>(got);
  }
}

// Most pieces one read takes: Linux takes up to 1024 (IOV_MAX).
constexpr std::size_t kMaxReadRows = 1024;

// Reads exactly the bytes of the n pieces, one after the other from offset, going on after short
// reads. Throws BmpError as ReadExactly does. The pieces are used up.
void ReadPiecesExactly(int fd, iovec* pieces, int n, std::uint64_t offset) {
  while (n > 0) {
    const std::ptrdiff_t got = platform::ReadPiecesAt(fd, pieces, n, offset);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      throw BmpError(std::string("cannot read: ") + std::strerror(err),
                     std::error_code(err, std::generic_category()));
    }
    if (got == 0) Fail("file shrank while being read");
    offset += static_cast<std::uint64_t>(got);
    auto left = static_cast<std::size_t>(got);
    while (n > 0 && left >= pieces->iov_len) {
      left -= pieces->iov_len;
      ++pieces;
      --n;
    }
    if (n > 0) {
      pieces->iov_base = static_cast<std::uint8_t*>(pieces->iov_base) + left;
      pieces->iov_len -= left;
    }
  }
}

// Reads `rows` rows of `stride` bytes of pixel data from offset a block at a time, through one
// small buffer that stays in the cache while take(block, first, count) uses the block's rows
// first..first+count-1. The last row may lack its padding: the file may end with its last pixel.
template <class Take>
void ReadRowBlocks(int fd, std::uint64_t fileSize, std::uint64_t offset, std::uint64_t stride,
                   int rows, Take&& take) {
  const int blockRows = static_cast<int>(
      std::clamp<std::uint64_t>(kReadBlockBytes / stride, 1, static_cast<std::uint64_t>(rows)));
  // Words, so that a block of 32-bit rows can be read as words.
  std::vector<std::uint32_t, DefaultInitAllocator<std::uint32_t>> block(
      static_cast<std::size_t>((static_cast<std::uint64_t>(blockRows) * stride + 3) / 4));
  auto* bytes = reinterpret_cast<std::uint8_t*>(block.data());
  for (int first = 0; first < rows; first += blockRows) {
    const int count = std::min(blockRows, rows - first);
    const std::uint64_t at = offset + static_cast<std::uint64_t>(first) * stride;
    ReadExactly(fd, bytes,
                static_cast<std::size_t>(
                    std::min(static_cast<std::uint64_t>(count) * stride, fileSize - at)),
                at);
    take(bytes, first, count);
  }
}

// A file whose header is exactly the one the folder writer writes (hence valid, 32 bits per
// pixel, bottom-up, rows without padding, of exactly the file's size) is read straight into
// the picture's rows, a block of rows at a time with one preadv that puts each row of the file
// where the picture's top-down order wants it; each block is then looked over for byte 3 and
// cleared only where it is set. The kernel's copy is the only write to the picture's memory:
// copying through a buffer of our own took 1.7 times as long, and decoding the whole file would
// write two buffers of its size (the file's bytes and then the picture). Nothing is returned for a
// file in any other form; a failed read throws BmpError. topBytesClear tells whether byte 3 was
// clear everywhere in the file (whether the file is exactly the folder encoding of the picture).
std::optional<Bitmap> ReadFolderEncoded(int fd, std::uint64_t fileSize,
                                        std::span<const std::uint8_t> head, const BmpLimits& limits,
                                        bool& topBytesClear) {
  if (head.size() < bmp::kFolderHeaderSize) return std::nullopt;
  const std::uint32_t width = LoadU32(head.data() + 18);
  const std::uint32_t height = LoadU32(head.data() + 22);
  if (width == 0 || height == 0 || width > std::uint32_t{std::numeric_limits<int>::max()} ||
      height > std::uint32_t{std::numeric_limits<int>::max()}) {
    return std::nullopt;
  }
  const std::uint64_t pixelBytes = std::uint64_t{width} * height * 4u;
  if (pixelBytes > std::numeric_limits<std::uint32_t>::max() - bmp::kFolderHeaderSize ||
      fileSize != bmp::kFolderHeaderSize + pixelBytes || pixelBytes > limits.maxDecodedBytes) {
    return std::nullopt;
  }
  std::array<std::uint8_t, bmp::kFolderHeaderSize> expected;
  bmp::StoreFolderHeader(expected.data(), width, height);
  if (std::memcmp(expected.data(), head.data(), expected.size()) != 0) return std::nullopt;

  Bitmap out = Bitmap::Uninitialised(static_cast<int>(width), static_cast<int>(height));
  const int rows = static_cast<int>(height);
  const std::size_t rowBytes = std::size_t{width} * 4u;
  const int blockRows = static_cast<int>(std::clamp<std::size_t>(
      kReadBlockBytes / rowBytes, 1, std::min<std::size_t>(rows, kMaxReadRows)));
  std::vector<iovec> pieces(static_cast<std::size_t>(blockRows));
  std::uint32_t top = 0;
  for (int first = 0; first < rows; first += blockRows) {
    const int count = std::min(blockRows, rows - first);
    // Rows first.. of the file are the picture's rows rows-1-first downwards.
    for (int j = 0; j < count; ++j)
      pieces[static_cast<std::size_t>(j)] = {out.Row(rows - 1 - first - j).data(), rowBytes};
    ReadPiecesExactly(fd, pieces.data(), count,
                      bmp::kFolderHeaderSize + static_cast<std::uint64_t>(first) * rowBytes);
    // The block's rows lie one after the other, the last one read first.
    top |= ClearTopBytesOf(out.Row(rows - first - count).data(),
                           static_cast<std::size_t>(count) * width);
  }
  topBytesClear = (top & ~kRgbMask) == 0;
  return out;
}

const char* NotRegularReason(platform::FileKind kind) {
  switch (kind) {
    case platform::FileKind::kDirectory:
      return "is a directory";
    case platform::FileKind::kFifo:
      return "is a named pipe, not a regular file";
    case platform::FileKind::kDevice:
      return "is a device, not a regular file";
    case platform::FileKind::kSocket:
      return "is a socket, not a regular file";
    default:
      return "is not a regular file";
  }
}

// What the headers say about a file's pixels, every check made.
struct Layout {
  Header h;
  Palette pal;
  Masks masks;
  bool useMasks = false;
  bool rle = false;
  bool topDown = false;
  std::uint64_t offset = 0;  // of the pixel data
  std::uint64_t stride = 0;  // bytes per row of uncompressed data
  std::int64_t height = 0;
};

// Checks the headers of a file of fileSize bytes whose first bytes are `bytes` (all of them,
// or at least everything before the pixel data), and says how to decode its pixels.
Layout PlanBmp(std::span<const std::uint8_t> bytes, std::uint64_t fileSize,
               const BmpLimits& limits) {
  const std::uint8_t* d = bytes.data();
  if (fileSize < bmp::kFileHeaderSize + 4) {
    Fail("file of " + Num(fileSize) + " bytes is too short for a BMP header");
  }
  if (d[0] != 'B' || d[1] != 'M') Fail("not a BMP file (it does not start with \"BM\")");

  const std::uint32_t declaredSize = LoadU32(d + 2);
  const std::uint64_t offset = LoadU32(d + 10);
  const Header h = ParseHeader(bytes);

  if (h.planes != 1) Fail("number of planes is " + Num(h.planes) + ", must be 1");

  // Compression and depth.
  const std::uint32_t c = h.compression;
  if (h.kind == HeaderKind::kOs2v2 && c == 3) Fail("OS/2 Huffman 1D compression is not supported");
  if (h.kind == HeaderKind::kOs2v2 && c == 4) Fail("OS/2 RLE24 compression is not supported");
  // OS/2 2.x knows no colour masks, so the Windows codes from 5 on mean nothing there.
  if (h.kind == HeaderKind::kOs2v2 && c > 4) {
    Fail("unknown compression " + Num(c) + " for an OS/2 2.x header");
  }
  if (c == bmp::kBiJpeg) Fail("embedded JPEG pictures (BI_JPEG) are not supported");
  if (c == bmp::kBiPng) Fail("embedded PNG pictures (BI_PNG) are not supported");
  if (c > bmp::kBiAlphaBitfields) Fail("unknown compression " + Num(c));
  const bool rle = c == bmp::kBiRle8 || c == bmp::kBiRle4;
  const bool bitfields = c == bmp::kBiBitfields || c == bmp::kBiAlphaBitfields;
  if (c == bmp::kBiRle8 && h.bpp != 8) {
    Fail("RLE8 needs 8 bits per pixel, header says " + Num(h.bpp));
  }
  if (c == bmp::kBiRle4 && h.bpp != 4) {
    Fail("RLE4 needs 4 bits per pixel, header says " + Num(h.bpp));
  }
  if (bitfields && h.bpp != 16 && h.bpp != 32) {
    Fail(std::string(CompressionName(c)) + " needs 16 or 32 bits per pixel, header says " +
         Num(h.bpp));
  }
  if (h.bpp == 64) Fail("64 bits per pixel is not supported");
  if (h.bpp != 1 && h.bpp != 2 && h.bpp != 4 && h.bpp != 8 && h.bpp != 16 && h.bpp != 24 &&
      h.bpp != 32) {
    Fail(Num(h.bpp) + " bits per pixel is not a BMP pixel depth");
  }

  // Dimensions, refused before anything is allocated.
  if (h.width <= 0) Fail("width " + SNum(h.width) + " must be positive");
  if (h.height == 0) Fail("height is zero");
  const bool topDown = h.height < 0;
  const std::int64_t height = topDown ? -h.height : h.height;
  if (height > std::numeric_limits<std::int32_t>::max()) {
    Fail("height " + SNum(h.height) + " is out of range");
  }
  CheckRows(height, limits);
  if (topDown && rle) Fail("top-down bitmaps cannot be RLE-compressed");
  const std::uint64_t decodedBytes =
      static_cast<std::uint64_t>(h.width) * static_cast<std::uint64_t>(height) * 4u;
  if (decodedBytes > limits.maxDecodedBytes) {
    Fail("picture of " + SNum(h.width) + " x " + SNum(height) + " pixels needs " +
         Num(decodedBytes) + " bytes, more than the limit of " + Num(limits.maxDecodedBytes));
  }
  // The density fields do not matter for decoding, but values more than a hundredfold
  // apart are a sign of a damaged or forged header.
  if (h.xDensity != 0 && h.yDensity != 0 &&
      (std::uint64_t{h.xDensity} > 100u * std::uint64_t{h.yDensity} ||
       std::uint64_t{h.yDensity} > 100u * std::uint64_t{h.xDensity})) {
    Fail("pixel densities " + Num(h.xDensity) + " and " + Num(h.yDensity) +
         " per metre are implausibly far apart");
  }

  std::uint64_t headersEnd = bmp::kFileHeaderSize + h.size;
  Masks masks;
  const bool customMasks = bitfields || (c == bmp::kBiRgb && h.bpp == 16);
  if (customMasks) masks = ReadMasks(bytes, h, headersEnd);
  // A 32-bit picture whose masks are the usual byte lanes needs no per-channel work.
  const bool plain32 =
      h.bpp == 32 &&
      (c == bmp::kBiRgb || (masks.red.IsByte(2) && masks.green.IsByte(1) && masks.blue.IsByte(0)));
  const bool useMasks = customMasks && !plain32;

  if (offset > fileSize) {
    Fail("pixel data offset " + Num(offset) + " is past the end of the file (" + Num(fileSize) +
         " bytes)");
  }
  if (offset < headersEnd) {
    Fail("pixel data offset " + Num(offset) + " lies inside the headers, which end at byte " +
         Num(headersEnd));
  }

  const Palette pal = ReadPalette(bytes, h, headersEnd, offset);

  const std::uint64_t rowBits = static_cast<std::uint64_t>(h.width) * h.bpp;
  const std::uint64_t stride = (rowBits + 31) / 32 * 4;
  if (!rle) {
    // The last row's padding may be missing; its pixels may not.
    const std::uint64_t needed =
        stride * static_cast<std::uint64_t>(height - 1) + (rowBits + 7) / 8;
    if (needed > fileSize - offset) {
      Fail("pixel data ends at byte " + Num(offset + needed) + ", file has " + Num(fileSize));
    }
  }
  // The size fields are checked last so that a truncated file is reported by what it lacks.
  if (h.imageSize != 0 && offset + h.imageSize > fileSize) {
    Fail("image size field gives " + Num(h.imageSize) + " bytes of pixel data from byte " +
         Num(offset) + ", file has " + Num(fileSize));
  }
  if (declaredSize > fileSize) {
    Fail("header gives the file size as " + Num(declaredSize) + " bytes, file has " +
         Num(fileSize));
  }

  return {h, pal, masks, useMasks, rle, topDown, offset, stride, height};
}

}  // namespace

Bitmap DecodeBmp(std::span<const std::uint8_t> bytes, const BmpLimits& limits) {
  if (bytes.empty()) return {};
  const Layout l = PlanBmp(bytes, bytes.size(), limits);
  const std::uint8_t* pixels = bytes.data() + l.offset;
  const int width = static_cast<int>(l.h.width);
  const int height = static_cast<int>(l.height);
  if (l.rle) {
    const std::uint64_t dataEnd = l.h.imageSize != 0 ? l.offset + l.h.imageSize : bytes.size();
    RleWalker walker(pixels, bytes.data() + dataEnd, l.offset, l.h.compression == bmp::kBiRle4,
                     l.pal, l.h.width, l.height);
    walker.Check();
    Bitmap out(width, height);
    walker.Fill(out);
    return out;
  }
  // Every pixel of every row is written below, so the picture is not cleared first.
  Bitmap out = Bitmap::Uninitialised(width, height);
  DecodeRows(pixels, l.stride, l.h, l.topDown, l.pal, l.useMasks ? &l.masks : nullptr, out, 0,
             height);
  return out;
}

namespace {

// A large uncompressed file whose headers, palette and masks lie within its first bytes `head`
// is decoded a block of rows at a time through a small buffer, so it never exists in memory
// whole beside its picture. Nothing is returned for a file that cannot be read that way (RLE,
// pixel data beyond head, headers refused: whole-file decoding then says why, as it always
// did); a failed read throws BmpError.
std::optional<Bitmap> DecodeInBlocks(int fd, std::uint64_t fileSize,
                                     std::span<const std::uint8_t> head, const BmpLimits& limits) {
  if (head.size() < bmp::kFileHeaderSize || LoadU32(head.data() + 10) > head.size())
    return std::nullopt;
  Layout l;
  try {
    l = PlanBmp(head, fileSize, limits);
  } catch (const BmpError&) {
    return std::nullopt;
  }
  if (l.rle) return std::nullopt;
  const int height = static_cast<int>(l.height);
  Bitmap out = Bitmap::Uninitialised(static_cast<int>(l.h.width), height);
  ReadRowBlocks(fd, fileSize, l.offset, l.stride, height,
                [&](const std::uint8_t* block, int first, int count) {
                  DecodeRows(block, l.stride, l.h, l.topDown, l.pal,
                             l.useMasks ? &l.masks : nullptr, out, first, count);
                });
  return out;
}

// A large uncompressed 32-bit file whose rows lie in it as whole, aligned words (its pixel data
// starts at a multiple of four: the folder writer's own form, at byte 54, does not) is mapped
// rather than read, so that opening it reads nothing but its headers. Nothing is returned for a
// file that cannot be mapped; whole-file decoding then reads it as always.
std::optional<Bitmap> MapUncompressed(int fd, std::uint64_t fileSize,
                                      std::span<const std::uint8_t> head, const BmpLimits& limits) {
  if (head.size() < bmp::kFileHeaderSize || LoadU32(head.data() + 10) > head.size())
    return std::nullopt;
  Layout l;
  try {
    l = PlanBmp(head, fileSize, limits);
  } catch (const BmpError&) {
    return std::nullopt;
  }
  if (l.rle || l.useMasks || l.h.bpp != 32) return std::nullopt;
  if (l.stride * static_cast<std::uint64_t>(l.height) < limits.mapFromBytes) return std::nullopt;
  return Bitmap::MapRows(fd, fileSize, l.offset, static_cast<int>(l.h.width),
                         static_cast<int>(l.height), !l.topDown);
}

}  // namespace

Bitmap ReadBmpFile(const std::filesystem::path& path, const BmpLimits& limits) {
  BmpFileFacts facts;
  return ReadBmpFile(path, limits, facts);
}

Bitmap ReadBmpFile(const std::filesystem::path& path, const BmpLimits& limits,
                   BmpFileFacts& facts) {
  const std::string name = Utf8FromPath(path);
  auto fail = [&](const std::string& reason) -> void { throw BmpError(name + ": " + reason); };
  auto failErrno = [&](const char* what) {
    const int err = errno;
    throw BmpError(name + ": " + what + ": " + std::strerror(err),
                   std::error_code(err, std::generic_category()));
  };

  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  const int fd = platform::OpenForReading(path);
  if (fd < 0) failErrno("cannot open");
  struct Closer {
    int fd;
    ~Closer() { platform::Close(fd); }
  } closer{fd};

  const std::optional<platform::FileFacts> file = platform::FactsOfDescriptor(fd);
  if (!file) failErrno("cannot read");
  if (file->kind != platform::FileKind::kRegular) fail(NotRegularReason(file->kind));
  if (!platform::MakeBlocking(fd)) failErrno("cannot read");
  const std::optional<FileStamp> stamp = StampOfDescriptor(fd);
  if (!stamp) failErrno("cannot read");

  // Pixel data never takes more room than the decoded picture, so anything much larger
  // than the limit cannot be a picture within it; the slack covers headers, palettes and
  // embedded colour profiles.
  constexpr std::uint64_t kSlack = std::uint64_t{16} << 20;
  const std::uint64_t cap =
      limits.maxDecodedBytes > std::numeric_limits<std::uint64_t>::max() - kSlack
          ? std::numeric_limits<std::uint64_t>::max()
          : limits.maxDecodedBytes + kSlack;
  const std::uint64_t size = file->size;
  if (size > cap) {
    fail("file of " + Num(size) + " bytes is larger than any picture within the limit of " +
         Num(limits.maxDecodedBytes) + " bytes");
  }

  try {
    // The first bytes hold the headers of every picture read in blocks. The row count is known
    // from them; a picture with too many rows is refused before the file is read into memory.
    constexpr std::uint64_t kHeadBytes = std::uint64_t{64} << 10;
    std::vector<std::uint8_t> head(static_cast<std::size_t>(std::min(size, kHeadBytes)));
    ReadExactly(fd, head.data(), head.size(), 0);
    if (const auto rows = RowsInHeader(head.data(), head.size())) CheckRows(*rows, limits);

    facts.stamp = *stamp;
    if (size >= limits.mapFromBytes) {
      if (std::optional<Bitmap> mapped = MapUncompressed(fd, size, head, limits)) {
        facts.isFolderEncoding = false;  // the writer's rows start at byte 54, never mapped
        return std::move(*mapped);
      }
    }
    bool topBytesClear = false;
    if (std::optional<Bitmap> direct = ReadFolderEncoded(fd, size, head, limits, topBytesClear)) {
      facts.isFolderEncoding = topBytesClear;
      return std::move(*direct);
    }
    // Other large files are decoded a block of rows at a time where they can be.
    constexpr std::uint64_t kReadWholeBelow = std::uint64_t{4} << 20;
    if (size >= kReadWholeBelow) {
      if (std::optional<Bitmap> blocks = DecodeInBlocks(fd, size, head, limits)) {
        facts.isFolderEncoding = false;  // the folder's own form was read above
        return std::move(*blocks);
      }
    }
    // Every byte is read over, so the buffer is not cleared first.
    std::vector<std::uint8_t, DefaultInitAllocator<std::uint8_t>> data(
        static_cast<std::size_t>(size));
    ReadExactly(fd, data.data(), data.size(), 0);
    Bitmap decoded = DecodeBmp(data, limits);
    facts.isFolderEncoding = IsFolderEncoding(data, decoded);
    return decoded;
  } catch (const BmpError& e) {
    throw BmpError(name + ": " + e.what(), e.code());
  }
}

std::optional<BmpShape> ReadBmpShape(const std::filesystem::path& path) {
  const std::string name = Utf8FromPath(path);
  auto fail = [&](const std::string& reason) { throw BmpError(name + ": " + reason); };
  const int fd = platform::OpenForReading(path);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    fail(std::string("cannot open: ") + std::strerror(errno));
  }
  struct Closer {
    int fd;
    ~Closer() { platform::Close(fd); }
  } closer{fd};
  const std::optional<platform::FileFacts> facts = platform::FactsOfDescriptor(fd);
  if (!facts) fail(std::string("cannot read: ") + std::strerror(errno));
  if (facts->kind != platform::FileKind::kRegular) fail(NotRegularReason(facts->kind));
  const std::uint64_t size = facts->size;
  if (size == 0) return BmpShape{};
  try {
    // The largest info header ends well inside the first bytes.
    std::vector<std::uint8_t> head(static_cast<std::size_t>(std::min<std::uint64_t>(size, 256)));
    ReadExactly(fd, head.data(), head.size(), 0);
    if (head.size() < bmp::kFileHeaderSize + 4) {
      Fail("file of " + Num(size) + " bytes is too short for a BMP header");
    }
    if (head[0] != 'B' || head[1] != 'M') Fail("not a BMP file (it does not start with \"BM\")");
    const Header h = ParseHeader(head);
    return BmpShape{h.width, h.height < 0 ? -h.height : h.height};
  } catch (const BmpError& e) {
    fail(e.what());
  }
  return std::nullopt;  // not reached: fail throws
}

}  // namespace tesmo
