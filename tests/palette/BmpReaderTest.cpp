// SPDX-License-Identifier: MIT
// The reader on small files built here, for the cases the public suite does not reach:
// each header check, the exact error texts, limits, and RLE streams that misbehave.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "palette/BmpCodec.h"

namespace tesmo {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
  if (b.size() < at + 2) b.resize(at + 2);
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  if (b.size() < at + 4) b.resize(at + 4);
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A BMP file put together field by field. Defaults give a valid 2 x 2, 24-bit picture once
// pixels are supplied.
struct BmpBuilder {
  std::uint32_t headerSize = 40;
  std::int32_t width = 2;
  std::int32_t height = 2;
  std::uint16_t planes = 1;
  std::uint16_t bpp = 24;
  std::uint32_t compression = 0;
  std::uint32_t imageSize = 0;
  std::uint32_t xDensity = 2835;
  std::uint32_t yDensity = 2835;
  std::uint32_t coloursUsed = 0;
  // Written after a 40-byte header, inside larger ones (as many as fit).
  std::vector<std::uint32_t> masks;
  // 0x00RRGGBB entries, stored as B, G, R (and a zero byte unless the header is 12 bytes).
  std::vector<std::uint32_t> palette;
  Bytes pixels;
  std::optional<std::uint32_t> offset;    // default: right after the palette
  std::optional<std::uint32_t> fileSize;  // default: the real size

  Bytes Build() const {
    Bytes b(14 + headerSize, 0);
    b[0] = 'B';
    b[1] = 'M';
    const std::size_t ih = 14;
    Put32(b, ih, headerSize);
    if (headerSize == 12) {
      Put16(b, ih + 4, static_cast<std::uint16_t>(width));
      Put16(b, ih + 6, static_cast<std::uint16_t>(height));
      Put16(b, ih + 8, planes);
      Put16(b, ih + 10, bpp);
    } else {
      Put32(b, ih + 4, static_cast<std::uint32_t>(width));
      Put32(b, ih + 8, static_cast<std::uint32_t>(height));
      Put16(b, ih + 12, planes);
      Put16(b, ih + 14, bpp);
      const std::uint32_t fields[] = {compression, imageSize, xDensity, yDensity, coloursUsed};
      for (std::uint32_t i = 0; i < 5; ++i) {
        if (16 + 4 * i + 4 <= headerSize) Put32(b, ih + 16 + 4 * i, fields[i]);
      }
      for (std::size_t i = 0; i < masks.size(); ++i) {
        if (headerSize == 40 || 40 + 4 * i + 4 <= headerSize) Put32(b, ih + 40 + 4 * i, masks[i]);
      }
    }
    for (std::uint32_t c : palette) {
      b.push_back(static_cast<std::uint8_t>(c));
      b.push_back(static_cast<std::uint8_t>(c >> 8));
      b.push_back(static_cast<std::uint8_t>(c >> 16));
      if (headerSize != 12) b.push_back(0);
    }
    const std::uint32_t start = offset.value_or(static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, start);
    if (b.size() < start) b.resize(start, 0);
    b.insert(b.end(), pixels.begin(), pixels.end());
    Put32(b, 2, fileSize.value_or(static_cast<std::uint32_t>(b.size())));
    return b;
  }
};

// Rows of 24-bit pixels given as colour words, each row padded to 4 bytes.
Bytes Rows24(const std::vector<std::vector<std::uint32_t>>& rows) {
  Bytes out;
  for (const auto& row : rows) {
    for (std::uint32_t c : row) {
      out.push_back(static_cast<std::uint8_t>(c));
      out.push_back(static_cast<std::uint8_t>(c >> 8));
      out.push_back(static_cast<std::uint8_t>(c >> 16));
    }
    while (out.size() % 4) out.push_back(0);
  }
  return out;
}

std::string RefusalOf(const Bytes& bytes, const BmpLimits& limits = {}) {
  try {
    DecodeBmp(bytes, limits);
  } catch (const BmpError& e) {
    return e.what();
  }
  return "(decoded)";
}

std::vector<std::uint32_t> Words(const Bitmap& b) {
  return {b.Words().begin(), b.Words().end()};
}

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// A valid 2 x 2 picture: stored bottom row first, so the top row is red, green.
BmpBuilder Valid24() {
  BmpBuilder b;
  b.pixels = Rows24({{kBlue, kWhite}, {kRed, kGreen}});
  return b;
}

TEST(BmpReader, EmptyInputIsAnEmptyBitmap) {
  const Bitmap b = DecodeBmp({});
  EXPECT_EQ(b.Width(), 0);
  EXPECT_EQ(b.Height(), 0);
  EXPECT_TRUE(b.Empty());
}

TEST(BmpReader, BottomUpAndTopDownGiveTheSamePicture) {
  const Bitmap up = DecodeBmp(Valid24().Build());
  EXPECT_EQ(Words(up), (std::vector<std::uint32_t>{kRed, kGreen, kBlue, kWhite}));

  BmpBuilder down = Valid24();
  down.height = -2;
  down.pixels = Rows24({{kRed, kGreen}, {kBlue, kWhite}});
  EXPECT_EQ(DecodeBmp(down.Build()), up);
}

struct HeaderCase {
  const char* name;
  std::function<void(BmpBuilder&)> change;  // applied to Valid24()
  std::function<void(Bytes&)> patch;        // applied to the built bytes, if set
  std::string reason;                       // expected substring of the error
};

TEST(BmpReader, RefusesBrokenHeaders) {
  auto none = [](BmpBuilder&) {};
  const std::vector<HeaderCase> cases = {
      {"signature", none, [](Bytes& b) { b[0] = 'X'; }, "not a BMP file"},
      {"too short", none, [](Bytes& b) { b.resize(10); }, "too short for a BMP header"},
      {"header size 66",
       [](BmpBuilder& b) { b.headerSize = 66; },
       {},
       "info header size 66 is not that of any BMP version"},
      {"header size 41", [](BmpBuilder& b) { b.headerSize = 41; }, {}, "info header size 41"},
      {"header size 200", [](BmpBuilder& b) { b.headerSize = 200; }, {}, "info header size 200"},
      {"header past the end", none, [](Bytes& b) { b.resize(40); },
       "file of 40 bytes ends inside its 40-byte info header"},
      {"planes", [](BmpBuilder& b) { b.planes = 2; }, {}, "number of planes is 2, must be 1"},
      {"zero width", [](BmpBuilder& b) { b.width = 0; }, {}, "width 0 must be positive"},
      {"negative width", [](BmpBuilder& b) { b.width = -2; }, {}, "width -2 must be positive"},
      {"zero height", [](BmpBuilder& b) { b.height = 0; }, {}, "height is zero"},
      {"lowest height", [](BmpBuilder& b) { b.height = INT32_MIN; }, {}, "out of range"},
      {"3 bpp", [](BmpBuilder& b) { b.bpp = 3; }, {}, "3 bits per pixel is not a BMP pixel depth"},
      {"64 bpp", [](BmpBuilder& b) { b.bpp = 64; }, {}, "64 bits per pixel is not supported"},
      {"jpeg", [](BmpBuilder& b) { b.compression = 4; }, {}, "BI_JPEG"},
      {"png", [](BmpBuilder& b) { b.compression = 5; }, {}, "BI_PNG"},
      {"unknown compression",
       [](BmpBuilder& b) { b.compression = 11; },
       {},
       "unknown compression 11"},
      {"rle8 at 24 bpp",
       [](BmpBuilder& b) { b.compression = 1; },
       {},
       "RLE8 needs 8 bits per pixel, header says 24"},
      {"rle4 at 24 bpp", [](BmpBuilder& b) { b.compression = 2; }, {}, "RLE4 needs 4 bits"},
      {"bitfields at 24 bpp",
       [](BmpBuilder& b) { b.compression = 3; },
       {},
       "BI_BITFIELDS needs 16 or 32 bits per pixel"},
      {"top-down rle",
       [](BmpBuilder& b) {
         b.bpp = 8;
         b.compression = 1;
         b.height = -2;
         b.palette = {0};
       },
       {},
       "top-down bitmaps cannot be RLE-compressed"},
      {"os/2 huffman",
       [](BmpBuilder& b) {
         b.headerSize = 64;
         b.bpp = 1;
         b.compression = 3;
       },
       {},
       "Huffman"},
      {"os/2 rle24",
       [](BmpBuilder& b) {
         b.headerSize = 64;
         b.compression = 4;
       },
       {},
       "RLE24"},
      {"os/2 header with masks",
       [](BmpBuilder& b) {
         b.headerSize = 46;
         b.bpp = 32;
         b.compression = 6;
       },
       {},
       "unknown compression 6 for an OS/2 2.x header"},
      {"offset past the end", [](BmpBuilder& b) { b.offset = 9999; },
       [](Bytes& b) { b.resize(70); }, "pixel data offset 9999 is past the end of the file"},
      {"offset inside the headers",
       [](BmpBuilder& b) { b.offset = 20; },
       {},
       "pixel data offset 20 lies inside the headers, which end at byte 54"},
      {"image size beyond the file",
       [](BmpBuilder& b) { b.imageSize = 1000; },
       {},
       "image size field gives 1000 bytes of pixel data from byte 54"},
      {"file size beyond the file",
       [](BmpBuilder& b) { b.fileSize = 5000; },
       {},
       "header gives the file size as 5000 bytes, file has 70"},
      {"densities far apart",
       [](BmpBuilder& b) { b.xDensity = 30000000; },
       {},
       "pixel densities 30000000 and 2835"},
      {"absurd palette",
       [](BmpBuilder& b) {
         b.bpp = 8;
         b.coloursUsed = 305402420;
       },
       {},
       "palette of 305402420 entries does not fit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BmpBuilder b = Valid24();
    c.change(b);
    Bytes bytes = b.Build();
    if (c.patch) c.patch(bytes);
    const std::string reason = RefusalOf(bytes);
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
  }
}

TEST(BmpReader, RefusesBadMasks) {
  struct Case {
    std::uint16_t bpp;
    std::vector<std::uint32_t> masks;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {16, {0xF800, 0x07E0, 0}, "the blue mask is zero"},
      {16, {0, 0x07E0, 0x1F}, "the red mask is zero"},
      {16, {0xF800, 0x0500, 0x1F}, "the green mask 0x00000500 is not contiguous"},
      {16, {0x1F0000, 0x07E0, 0x1F}, "the red mask 0x001F0000 has bits outside 16-bit pixels"},
      {32, {0xFF0000, 0xF0F0, 0xFF}, "the green mask 0x0000F0F0 is not contiguous"},
  };
  for (const auto& c : cases) {
    BmpBuilder b;
    b.width = 1;
    b.height = 1;
    b.bpp = c.bpp;
    b.compression = 3;
    b.masks = c.masks;
    b.pixels = Bytes(4, 0);
    EXPECT_EQ(RefusalOf(b.Build()), c.reason);
  }
}

TEST(BmpReader, TruncatedPixelDataNamesWhereItShouldEnd) {
  BmpBuilder b = Valid24();  // 2 rows of 8 bytes from byte 54
  Bytes bytes = b.Build();
  bytes.resize(bytes.size() - 3);
  Put32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
  // The second row needs its 6 pixel bytes; only its 2 padding bytes may be missing.
  EXPECT_EQ(RefusalOf(bytes), "pixel data ends at byte 68, file has 67");
  bytes.resize(bytes.size() + 1);
  Put32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
  EXPECT_EQ(DecodeBmp(bytes), DecodeBmp(b.Build()));
}

TEST(BmpReader, RefusesPicturesOverTheLimitBeforeReadingPixels) {
  const BmpLimits limits{2 * 2 * 4};
  EXPECT_EQ(DecodeBmp(Valid24().Build(), limits).Width(), 2);  // exactly at the limit

  BmpBuilder wide = Valid24();
  wide.width = 3;
  EXPECT_EQ(RefusalOf(wide.Build(), limits),
            "picture of 3 x 2 pixels needs 24 bytes, more than the limit of 16");

  // A header claiming 2^31-1 squared pixels in a 70-byte file: the product needs 64 bits
  // and is refused on its size, not on the missing data.
  BmpBuilder huge = Valid24();
  huge.width = INT32_MAX;
  huge.height = -INT32_MAX;
  const std::string reason = RefusalOf(huge.Build());
  EXPECT_NE(reason.find("2147483647 x 2147483647 pixels needs 18446744056529682436 bytes"),
            std::string::npos)
      << reason;
}

TEST(BmpReader, RefusesPicturesWithMoreRowsThanTheLimit) {
  BmpLimits limits;
  limits.maxRows = 2;
  EXPECT_EQ(DecodeBmp(Valid24().Build(), limits).Height(), 2);  // exactly at the limit

  // Bottom-up, top-down and OS/2 1.x headers all give their row count; the header alone
  // decides, so the pixel data need not be there.
  BmpBuilder tall = Valid24();
  tall.height = 3;
  EXPECT_EQ(RefusalOf(tall.Build(), limits), "picture has 3 rows, more than the limit of 2");
  tall.height = -70000;
  limits.maxRows = 65536;
  EXPECT_EQ(RefusalOf(tall.Build(), limits),
            "picture has 70000 rows, more than the limit of 65536");
  BmpBuilder core = Valid24();
  core.headerSize = 12;
  core.height = 65535;  // the most its 16-bit field holds
  limits.maxRows = 65534;
  EXPECT_EQ(RefusalOf(core.Build(), limits),
            "picture has 65535 rows, more than the limit of 65534");
}

TEST(BmpReader, ThirtyTwoBitClearsByteThree) {
  // Six pixels: the reader clears four at a time, then the rest one by one.
  BmpBuilder b;
  b.width = 6;
  b.height = 1;
  b.bpp = 32;
  std::vector<std::uint32_t> want;
  for (std::uint32_t i = 0; i < 6; ++i) {
    const std::uint32_t word = 0x00102030u * (i + 1);
    Put32(b.pixels, 4 * i, word | ((0x80u + i) << 24));
    want.push_back(word);
  }
  EXPECT_EQ(Words(DecodeBmp(b.Build())), want);
}

TEST(BmpReader, DecodesEveryPalettedDepth) {
  // Five pixels per row, so packed rows end in a partly used byte; two rows.
  const std::vector<std::uint32_t> pal = {
      0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x101010, 0x202020, 0x303030,
      0x404040, 0x505050, 0x606060, 0x707070, 0x808080, 0x909090, 0xA0A0A0, 0xB0B0B0};
  struct Case {
    std::uint16_t bpp;
    Bytes pixels;  // bottom row first
    std::vector<int> top, bottom;
  };
  const std::vector<Case> cases = {
      {1, {0b10110000, 0, 0, 0, 0b01001000, 0, 0, 0}, {0, 1, 0, 0, 1}, {1, 0, 1, 1, 0}},
      {2,
       {0b00011011, 0b11000000, 0, 0, 0b11100100, 0b00000000, 0, 0},
       {3, 2, 1, 0, 0},
       {0, 1, 2, 3, 3}},
      {4, {0x12, 0x34, 0xF0, 0, 0xFE, 0xDC, 0xB0, 0}, {15, 14, 13, 12, 11}, {1, 2, 3, 4, 15}},
      {8, {1, 2, 3, 4, 15, 0, 0, 0, 15, 4, 3, 2, 1, 0, 0, 0}, {15, 4, 3, 2, 1}, {1, 2, 3, 4, 15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bpp);
    BmpBuilder b;
    b.width = 5;
    b.height = 2;
    b.bpp = c.bpp;
    b.palette.assign(pal.begin(), pal.begin() + (1 << std::min<int>(c.bpp, 4)));
    b.coloursUsed = static_cast<std::uint32_t>(b.palette.size());
    b.pixels = c.pixels;
    const Bitmap got = DecodeBmp(b.Build());
    std::vector<std::uint32_t> want;
    for (int i : c.top) want.push_back(pal[i]);
    for (int i : c.bottom) want.push_back(pal[i]);
    EXPECT_EQ(Words(got), want);
  }
}

TEST(BmpReader, PaletteIndexPastTheEndNamesThePixel) {
  BmpBuilder b;
  b.width = 4;
  b.height = 2;
  b.bpp = 8;
  b.palette = {kRed, kGreen, kBlue};
  b.coloursUsed = 3;
  b.pixels = {0, 1, 2, 0, 2, 1, 200, 0};  // bottom row, then top row
  EXPECT_EQ(RefusalOf(b.Build()), "pixel at (2, 0) uses palette index 200, palette has 3 entries");

  // Wide enough for the reader's four-at-a-time loop, with the bad index inside it.
  b.width = 11;
  b.height = 1;
  b.pixels = {0, 1, 2, 0, 1, 7, 2, 0, 1, 2, 0, 0};
  EXPECT_EQ(RefusalOf(b.Build()), "pixel at (5, 0) uses palette index 7, palette has 3 entries");

  b.width = 4;
  b.height = 2;
  b.bpp = 4;
  b.pixels = {0x01, 0x20, 0, 0, 0x00, 0x05, 0, 0};
  EXPECT_EQ(RefusalOf(b.Build()), "pixel at (3, 0) uses palette index 5, palette has 3 entries");
}

TEST(BmpReader, ImpliedPaletteIsCutToTheRoomBeforeThePixels) {
  // OS/2 1.x headers have no entry count: 2 three-byte entries fit before the pixels.
  BmpBuilder b;
  b.headerSize = 12;
  b.width = 2;
  b.height = 1;
  b.bpp = 8;
  b.palette = {kRed, kBlue};
  b.pixels = {1, 0, 0, 0};
  EXPECT_EQ(Words(DecodeBmp(b.Build())), (std::vector<std::uint32_t>{kBlue, kRed}));
  b.pixels = {2, 0, 0, 0};
  EXPECT_EQ(RefusalOf(b.Build()), "pixel at (0, 0) uses palette index 2, palette has 2 entries");
}

TEST(BmpReader, OffsetSkipsBytesAfterThePalette) {
  BmpBuilder b;
  b.width = 1;
  b.height = 1;
  b.bpp = 8;
  b.palette = {kRed, kGreen};
  b.coloursUsed = 2;
  b.offset = 14 + 40 + 8 + 100;
  b.pixels = {1, 0, 0, 0};
  EXPECT_EQ(Words(DecodeBmp(b.Build())), std::vector<std::uint32_t>{kGreen});
}

TEST(BmpReader, ScalesMaskFieldsToEightBitsWithRounding) {
  struct Case {
    std::uint16_t bpp;
    std::uint32_t compression;
    std::vector<std::uint32_t> masks;
    std::uint32_t pixel;
    std::uint32_t want;
  };
  const std::vector<Case> cases = {
      // Default 5-5-5: the largest field value is full intensity, 1/31 rounds to 8.
      {16, 0, {}, 0x7FFF, 0xFFFFFF},
      {16, 0, {}, 0x8000 | (1 << 10) | (16 << 5) | 1, 0x088408},
      // 2-3-1: 1/3 -> 85, 3/7 -> 109.28 -> 109, 1/1 -> 255.
      {16, 3, {0x30, 0x0E, 0x01}, (1 << 4) | (3 << 1) | 1, 0x556DFF},
      // 5-6-5 white.
      {16, 3, {0xF800, 0x07E0, 0x001F}, 0xFFFF, 0xFFFFFF},
      // 10-bit fields: 512/1023 -> 127.6 -> 128, 1 -> 0.25 -> 0, 1023 -> 255.
      {32, 3, {0x3FF00000, 0x000FFC00, 0x000003FF}, (512u << 20) | (1u << 10) | 1023u, 0x8000FF},
      // 18-bit green: 131072/262143 -> 127.5002 -> 128.
      {32, 3, {0xFE000000, 0x01FFFF80, 0x0000007F}, 131072u << 7, 0x008000},
      // Byte lanes in an unusual order.
      {32, 3, {0xFF000000, 0x00000FF0, 0x00FF0000}, 0x12345670, 0x126734},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.pixel);
    BmpBuilder b;
    b.width = 1;
    b.height = 1;
    b.bpp = c.bpp;
    b.compression = c.compression;
    b.masks = c.masks;
    Put32(b.pixels, 0, c.pixel);
    EXPECT_EQ(Words(DecodeBmp(b.Build())), std::vector<std::uint32_t>{c.want});
  }
}

TEST(BmpReader, FindsMasksWhereEachHeaderKeepsThem) {
  // Red and blue swapped relative to the usual lanes, to show the masks are used.
  const std::vector<std::uint32_t> masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
  for (std::uint32_t headerSize : {40u, 52u, 56u, 108u, 124u}) {
    for (std::uint32_t compression : {3u, 6u}) {
      SCOPED_TRACE(testing::Message() << headerSize << " " << compression);
      BmpBuilder b;
      b.headerSize = headerSize;
      b.width = 1;
      b.height = 1;
      b.bpp = 32;
      b.compression = compression;
      b.masks = masks;
      if (headerSize == 40 && compression == 3) b.masks.resize(3);
      b.pixels = {0x11, 0x22, 0x33, 0x44};
      EXPECT_EQ(Words(DecodeBmp(b.Build())), std::vector<std::uint32_t>{0x112233});
    }
  }
}

// --- RLE ---------------------------------------------------------------------------------

BmpBuilder Rle8(int width, int height, Bytes stream) {
  BmpBuilder b;
  b.width = width;
  b.height = height;
  b.bpp = 8;
  b.compression = 1;
  b.palette = {0x000000, kRed, kGreen, kBlue, kWhite};
  b.coloursUsed = 5;
  b.pixels = std::move(stream);
  return b;
}

TEST(BmpReader, Rle8RunsDeltasAndLineEnds) {
  // 4 x 3, stored bottom row first; pixels the stream skips stay black.
  const Bytes stream = {
      2, 1,              // bottom row: two red
      0, 0,              // end of line
      0, 3, 2, 3, 4, 0,  // absolute run: green, blue, white, then a pad byte
      0, 2, 0, 1,        // delta: same column, one row up
      1, 2,              // green in the last column of the top row
      0, 1,              // end of bitmap
  };
  const Bitmap got = DecodeBmp(Rle8(4, 3, stream).Build());
  EXPECT_EQ(Words(got), (std::vector<std::uint32_t>{
                            0, 0, 0, kGreen,           // top
                            kGreen, kBlue, kWhite, 0,  //
                            kRed, kRed, 0, 0,          // bottom
                        }));
}

TEST(BmpReader, Rle4AlternatesNibbles) {
  BmpBuilder b = Rle8(6, 1, {3, 0x12, 0, 3, 0x34, 0x10, 0, 1});
  b.bpp = 4;
  b.compression = 2;
  EXPECT_EQ(Words(DecodeBmp(b.Build())),
            (std::vector<std::uint32_t>{kRed, kGreen, kRed, kBlue, kWhite, kRed}));
}

TEST(BmpReader, RleStreamMayEndAfterTheLastRowWithoutAnEndMarker) {
  const Bitmap got = DecodeBmp(Rle8(2, 2, {2, 1, 0, 0, 2, 3, 0, 0}).Build());
  EXPECT_EQ(Words(got), (std::vector<std::uint32_t>{kBlue, kBlue, kRed, kRed}));
}

// Some writers pad each row's runs to a multiple of four pixels when the width is not one:
// a 9-pixel row comes as runs of 3 + 3 + 3 and one more run of 3. The part past the row end
// is cut off, whatever indices it holds.
TEST(BmpReader, Rle8RunsArePaddedToFourPixelsPastTheRowEnd) {
  const Bytes stream = {
      // bottom row: encoded runs, the last one wholly padding (index 9 has no entry)
      3,
      1,
      3,
      2,
      3,
      3,
      3,
      9,
      0,
      0,
      // top row: one absolute run of 12 indices, 3 of them padding
      0,
      12,
      4,
      4,
      4,
      3,
      3,
      3,
      2,
      2,
      2,
      9,
      9,
      9,  //
      0,
      1,
  };
  const Bitmap got = DecodeBmp(Rle8(9, 2, stream).Build());
  EXPECT_EQ(Words(got), (std::vector<std::uint32_t>{
                            kWhite,
                            kWhite,
                            kWhite,
                            kBlue,
                            kBlue,
                            kBlue,
                            kGreen,
                            kGreen,
                            kGreen,
                            kRed,
                            kRed,
                            kRed,
                            kGreen,
                            kGreen,
                            kGreen,
                            kBlue,
                            kBlue,
                            kBlue,
                        }));
}

TEST(BmpReader, Rle4RunsArePaddedPastTheRowEnd) {
  BmpBuilder b = Rle8(5, 2,
                      {
                          4, 0x12, 4, 0x39, 0, 0,                    // bottom: runs of 4 + 4
                          0, 8, 0x43, 0x21, 0x09, 0x99, 0, 0, 0, 1,  // top: absolute run of 8
                      });
  b.bpp = 4;
  b.compression = 2;
  EXPECT_EQ(Words(DecodeBmp(b.Build())), (std::vector<std::uint32_t>{
                                             kWhite,
                                             kBlue,
                                             kGreen,
                                             kRed,
                                             0,  // top
                                             kRed,
                                             kGreen,
                                             kRed,
                                             kGreen,
                                             kBlue,
                                         }));
}

TEST(BmpReader, RefusesRleStreamsThatLeaveThePicture) {
  struct Case {
    const char* name;
    Bytes stream;  // on a 4 x 2 picture; data starts at byte 74
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"run below the last row",
       {0, 0, 0, 0, 1, 1, 0, 1},
       "RLE data at byte 78 writes past the last row"},
      {"delta to the right", {0, 2, 5, 0, 0, 1}, "RLE delta at byte 74 moves outside the picture"},
      {"delta upwards", {1, 1, 0, 2, 0, 3}, "RLE delta at byte 76 moves outside the picture"},
      {"no end marker", {2, 1}, "RLE data ends at byte 76 before its end-of-bitmap marker"},
      {"cut absolute run", {0, 4, 1, 1}, "RLE data ends at byte 78 inside an absolute run"},
      {"cut delta", {0, 2, 1}, "RLE data ends at byte 76 inside a delta"},
      {"missing palette entry",
       {1, 1, 1, 9, 0, 1},
       "pixel at (1, 1) uses palette index 9, palette has 5 entries"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RefusalOf(Rle8(4, 2, c.stream).Build()), c.reason);
  }
}

TEST(BmpReader, ImageSizeBoundsTheRleStream) {
  BmpBuilder b = Rle8(2, 1, {2, 1, 0, 1});
  EXPECT_EQ(DecodeBmp(b.Build()).Width(), 2);
  b.imageSize = 2;  // the end marker lies past the declared data
  EXPECT_EQ(RefusalOf(b.Build()), "RLE data ends at byte 76 before its end-of-bitmap marker");
}

// --- files -------------------------------------------------------------------------------

class BmpFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/bmp-reader-test-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path Write(const std::string& name, const Bytes& bytes) {
    const auto p = dir_ / name;
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return p;
  }
  std::filesystem::path dir_;
};

TEST_F(BmpFileTest, ReadsAFile) {
  EXPECT_EQ(ReadBmpFile(Write("a.bmp", Valid24().Build())), DecodeBmp(Valid24().Build()));
  EXPECT_TRUE(ReadBmpFile(Write("empty.bmp", {})).Empty());
}

TEST_F(BmpFileTest, ErrorsNameTheFile) {
  const auto missing = dir_ / "missing.bmp";
  try {
    ReadBmpFile(missing);
    FAIL() << "read a missing file";
  } catch (const BmpError& e) {
    EXPECT_EQ(std::string(e.what()), missing.string() + ": cannot open: No such file or directory");
  }

  Bytes bad = Valid24().Build();
  bad[0] = 'X';
  const auto badPath = Write("bad.bmp", bad);
  try {
    ReadBmpFile(badPath);
    FAIL() << "decoded a bad file";
  } catch (const BmpError& e) {
    EXPECT_EQ(std::string(e.what()), badPath.string() + ": " + RefusalOf(bad));
  }

  try {
    ReadBmpFile(dir_);
    FAIL() << "read a directory";
  } catch (const BmpError& e) {
    EXPECT_EQ(std::string(e.what()), dir_.string() + ": is a directory");
  }
}

TEST_F(BmpFileTest, RefusesFilesFarLargerThanTheLimitAllows) {
  // No picture within a 16-byte limit can need a file of 16 MiB and more.
  const auto big = dir_ / "big.bmp";
  std::filesystem::resize_file(Write("big.bmp", Valid24().Build()), (16u << 20) + 100);
  try {
    ReadBmpFile(big, BmpLimits{16});
    FAIL() << "read an oversized file";
  } catch (const BmpError& e) {
    EXPECT_NE(std::string(e.what()).find("is larger than any picture within the limit"),
              std::string::npos)
        << e.what();
  }
}

TEST_F(BmpFileTest, RefusesTooManyRowsBeforeReadingTheFile) {
  // A 2-row header over 8 MiB of data: the refusal comes from the header, and names the file.
  BmpBuilder b = Valid24();
  b.height = 100000;
  const auto path = Write("tall.bmp", b.Build());
  std::filesystem::resize_file(path, 8u << 20);
  BmpLimits limits;
  limits.maxRows = 65536;
  try {
    ReadBmpFile(path, limits);
    FAIL() << "read a picture with too many rows";
  } catch (const BmpError& e) {
    EXPECT_EQ(std::string(e.what()),
              path.string() + ": picture has 100000 rows, more than the limit of 65536");
  }
}

TEST_F(BmpFileTest, NamedPipeIsRefusedWithoutWaitingForAWriter) {
  // Opening a FIFO for reading blocks until someone opens it for writing; nobody will.
  const auto fifo = dir_ / "pipe.bmp";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  try {
    ReadBmpFile(fifo);
    FAIL() << "read a named pipe";
  } catch (const BmpError& e) {
    EXPECT_EQ(std::string(e.what()), fifo.string() + ": is a named pipe, not a regular file");
  }
}

TEST_F(BmpFileTest, DeviceIsRefused) {
  try {
    ReadBmpFile("/dev/null");
    FAIL() << "read a device";
  } catch (const BmpError& e) {
    EXPECT_EQ(std::string(e.what()), "/dev/null: is a device, not a regular file");
  }
}

TEST_F(BmpFileTest, FactsTellTheFileReadAndWhetherItIsTheFolderEncoding) {
  Bitmap b(3, 2);
  for (std::size_t i = 0; i < b.WordCount(); ++i) b.Data()[i] = 0x010203u * std::uint32_t(i);
  const Bytes encoded = EncodeFolderBmp(b);
  struct Case {
    const char* name;
    Bytes bytes;
    bool isFolderEncoding;
  };
  Bytes topByte = encoded;
  topByte[54 + 7] = 0x80;  // byte 3 of the second word
  Bytes density = encoded;
  density[38] = 1;  // horizontal resolution
  Bytes longer = encoded;
  longer.push_back(0);
  std::vector<Case> cases = {
      {"the writer's bytes", encoded, true},     {"zero bytes", {}, true},
      {"a set top byte", topByte, false},        {"a resolution", density, false},
      {"a byte past the pixels", longer, false}, {"another depth", Valid24().Build(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = Write("f.bmp", c.bytes);
    BmpFileFacts facts;
    const Bitmap got = ReadBmpFile(path, {}, facts);
    EXPECT_EQ(facts.isFolderEncoding, c.isFolderEncoding);
    EXPECT_EQ(facts.isFolderEncoding, EncodeFolderBmp(got) == c.bytes);
    EXPECT_EQ(std::optional<FileStamp>(facts.stamp), StampOfFile(path));
  }
}

TEST_F(BmpFileTest, FolderFilesReadInBlocksGiveWhatDecodingTheirBytesGives) {
  // The writer's form is read a block of rows at a time; the shapes cover rows that fill many
  // blocks, one row per block, and a last block that is short.
  struct Shape {
    int width, height;
  };
  for (const Shape shape : {Shape{1024, 300}, Shape{65535, 3}, Shape{7, 10000}}) {
    SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
    Bitmap b(shape.width, shape.height);
    for (std::size_t i = 0; i < b.WordCount(); ++i)
      b.Data()[i] = std::uint32_t(i * 2654435761u) & 0xFFFFFFu;
    Bytes bytes = EncodeFolderBmp(b);
    BmpFileFacts facts;
    EXPECT_EQ(ReadBmpFile(Write("f.bmp", bytes), {}, facts), b);
    EXPECT_TRUE(facts.isFolderEncoding);
    // A top byte in the file's first row, the picture's last, is cleared and noticed.
    bytes[54 + 3] = 0x7F;
    EXPECT_EQ(ReadBmpFile(Write("f.bmp", bytes), {}, facts), DecodeBmp(bytes));
    EXPECT_FALSE(facts.isFolderEncoding);
  }
}

TEST_F(BmpFileTest, LargeFilesOfOtherFormsReadInBlocksGiveWhatDecodingTheirBytesGives) {
  // Files of 4 MiB and more are decoded a block of rows at a time; the result, or the refusal,
  // is that of decoding the whole file.
  std::mt19937 random(5);
  const auto noise = [&](std::size_t n) {
    Bytes b(n);
    for (auto& v : b) v = static_cast<std::uint8_t>(random());
    return b;
  };
  struct Case {
    const char* name;
    BmpBuilder b;
  };
  std::vector<Case> cases;
  {
    BmpBuilder b;  // 24-bit rows with padding, bottom-up
    b.width = 1501;
    b.height = 1000;
    b.pixels = noise(std::size_t(4504) * 1000);
    cases.push_back({"24-bit", b});
  }
  {
    BmpBuilder b;  // 32-bit, top-down, 10-bit colour masks
    b.bpp = 32;
    b.compression = 3;
    b.width = 1024;
    b.height = -1100;
    b.masks = {0x3FF00000u, 0x000FFC00u, 0x000003FFu};
    b.pixels = noise(std::size_t(4096) * 1100);
    cases.push_back({"32-bit masks, top-down", b});
  }
  {
    BmpBuilder b;  // 8-bit with 200 palette entries: noise names entries that are missing
    b.bpp = 8;
    b.width = 4000;
    b.height = 1100;
    for (std::uint32_t i = 0; i < 200; ++i) b.palette.push_back(i * 0x010101u);
    b.coloursUsed = 200;
    b.pixels = noise(std::size_t(4000) * 1100);
    cases.push_back({"8-bit, missing entries", b});
    for (auto& v : b.pixels) v = static_cast<std::uint8_t>(v % 200);
    cases.push_back({"8-bit", b});
  }
  {
    BmpBuilder b = cases[0].b;  // pixel data said to be longer than the file
    b.imageSize = std::uint32_t(b.pixels.size() + 4);
    cases.push_back({"image size past the end", b});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = c.b.Build();
    ASSERT_GE(bytes.size(), 4u << 20);
    const auto path = Write("big.bmp", bytes);
    std::string want;
    Bitmap decoded;
    try {
      decoded = DecodeBmp(bytes);
    } catch (const BmpError& e) {
      want = path.string() + ": " + e.what();
    }
    BmpFileFacts facts;
    try {
      EXPECT_EQ(ReadBmpFile(path, {}, facts), decoded);
      EXPECT_EQ(want, "");
      EXPECT_FALSE(facts.isFolderEncoding);
    } catch (const BmpError& e) {
      EXPECT_EQ(e.what(), want);
    }
  }
}

TEST_F(BmpFileTest, FolderHeaderOverTooFewBytesIsRefusedAsDecodingRefusesIt) {
  Bitmap b(4, 5);
  Bytes bytes = EncodeFolderBmp(b);
  bytes.pop_back();
  const auto path = Write("short.bmp", bytes);
  std::string decoding;
  try {
    DecodeBmp(bytes);
  } catch (const BmpError& e) {
    decoding = e.what();
  }
  ASSERT_FALSE(decoding.empty());
  try {
    ReadBmpFile(path);
    FAIL() << "read a short file";
  } catch (const BmpError& e) {
    EXPECT_EQ(std::string(e.what()), path.string() + ": " + decoding);
  }
}

}  // namespace
}  // namespace tesmo
