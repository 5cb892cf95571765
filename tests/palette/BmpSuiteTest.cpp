// SPDX-License-Identifier: MIT
// The reader against the public BMP suite (Jason Summers' "BMP Suite"): every good file
// must decode to the pixels of one of its reference pictures, every bad one must be
// refused, and each questionable one is either decoded or refused as listed below.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "palette/BmpCodec.h"

namespace tesmo {
namespace {

namespace fs = std::filesystem;

// The test data folder comes in as a macro from the build. Bitmaps lie below this path in one
// folder per group, and their reference pictures in the html folder.
const fs::path kSuiteDir = fs::path(TESMO_TESTDATA_DIR) / "bmpsuite";

// One manifest row. The file path is relative to kSuiteDir and always uses a forward slash,
// because it is also the lookup key into kBadReasons and kQuestionable.
struct SuiteFile {
  std::string file;   // e.g. "g/pal8.bmp"
  std::string group;  // g, q, b or x
  // Picture names relative to the html folder. They are alternatives, so matching one of them is
  // enough; the list is empty when the manifest has "-".
  std::vector<std::string> references;
};

// GoogleTest finds this through the namespace of SuiteFile and prints the path as the parameter
// value in its messages, so it has to stay in the same namespace as the type.
void PrintTo(const SuiteFile& f, std::ostream* os) {
  *os << f.file;
}

// Keeps empty fields, so that column numbers stay right: "a,,b" gives three parts. An empty string
// gives no parts at all.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, sep)) parts.push_back(part);
  // getline reports nothing after a final separator, so the last empty field is added by hand:
  // "a," would otherwise give one part instead of two.
  if (!s.empty() && s.back() == sep) parts.emplace_back();
  return parts;
}

// manifest.tsv: file, group, bytes, md5, header, bpp, compression, width, height,
// rows_stored, row_pad_bytes, reference_images (comma-separated or "-"), description.
std::vector<SuiteFile> LoadManifest() {
  std::vector<SuiteFile> rows;
  // If the file cannot be opened, the loop below never runs and the list stays empty.
  // ManifestListsEveryFileInTheSuite is the test that reports this.
  std::ifstream in(kSuiteDir / "manifest.tsv");
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (header) {
      header = false;
      continue;
    }
    if (line.empty()) continue;
    const auto cols = Split(line, '\t');
    // Column index 11, the references, is the last one used, so a row without a description still
    // counts. A shorter row is dropped here and shows up as a difference between the manifest and
    // the folders in ManifestListsEveryFileInTheSuite.
    if (cols.size() < 12) continue;
    SuiteFile f{cols[0], cols[1], {}};
    if (cols[11] != "-") f.references = Split(cols[11], ',');
    rows.push_back(f);
  }
  return rows;
}

// Loads the manifest on the first call and keeps it for the whole run, so the returned reference
// stays valid. Tests and parameter lists all see the same rows.
const std::vector<SuiteFile>& Manifest() {
  static const std::vector<SuiteFile> rows = LoadManifest();
  return rows;
}

// Copies the rows of one group in manifest order. The result feeds ValuesIn, so each row becomes
// one test, and a group without rows would give none.
std::vector<SuiteFile> Group(const std::string& group) {
  std::vector<SuiteFile> out;
  for (const auto& f : Manifest()) {
    if (f.group == group) out.push_back(f);
  }
  return out;
}

// GoogleTest accepts only letters, digits and underscores in parameter names, so "g/pal8.bmp"
// becomes "g_pal8_bmp". The names must also be unique within a suite: two files that differ only
// in punctuation would collide.
std::string TestName(const ::testing::TestParamInfo<SuiteFile>& info) {
  std::string name = info.param.file;
  for (char& c : name) {
    // isalnum is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// A reference picture as non-premultiplied 0xAARRGGBB words, top row first. Qt reduces the
// 16-bit-per-channel references to 8 bits and expands tRNS colour keys into alpha.
struct Reference {
  int width = 0;
  int height = 0;
  // Holds width * height words without row padding; pixel (x, y) is at y * width + x.
  std::vector<std::uint32_t> argb;
};

// Returns nothing when Qt cannot load the picture, which leaves it to the caller to fail the test
// with the name.
std::optional<Reference> LoadReference(const std::string& name) {
  const fs::path p = kSuiteDir / "html" / name;
  QImage image(QString::fromStdString(p.string()));
  if (image.isNull()) return std::nullopt;
  // Whatever the PNG stores, palette, grey or 16-bit channels, is turned into one 32-bit word per
  // pixel. The cast of the scan lines to QRgb below depends on this.
  image = image.convertToFormat(QImage::Format_ARGB32);
  Reference ref{image.width(), image.height(), {}};
  // The cast comes before the multiplication, so that the product is computed in size_t rather
  // than int.
  ref.argb.reserve(static_cast<std::size_t>(ref.width) * ref.height);
  for (int y = 0; y < ref.height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    ref.argb.insert(ref.argb.end(), line, line + ref.width);
  }
  return ref;
}

enum class AlphaRule {
  kOpaque,           // every reference pixel counts
  kSkipTransparent,  // the picture has alpha: compare colour only where the reference is opaque
};

// The outcome for one reference. Both sizeMatches and maxDifference have to be checked, since a
// size mismatch returns early with maxDifference still 0.
struct Comparison {
  bool sizeMatches = false;
  // Ranges from 0 to 255 for colour, and is 256 when a decoded pixel has anything in byte 3.
  int maxDifference = 0;  // largest channel difference over the compared pixels
  // Text for the failure report: the two sizes, or the first differing pixel in reading order,
  // which need not be the worst one. Empty if everything compared is equal.
  std::string firstMismatch;
};

// Compares pixel by pixel and reports the differences without judging them; the tolerance is
// applied by ExpectMatchesOneOf. The alpha rule and the swap act on the reference only, never on
// the decoded picture.
Comparison Compare(const Bitmap& got, const Reference& ref, AlphaRule alpha, bool swapRedGreen) {
  Comparison c;
  if (got.Width() != ref.width || got.Height() != ref.height) {
    c.firstMismatch = "size " + std::to_string(got.Width()) + "x" + std::to_string(got.Height()) +
                      ", reference " + std::to_string(ref.width) + "x" + std::to_string(ref.height);
    return c;
  }
  c.sizeMatches = true;
  for (int y = 0; y < ref.height; ++y) {
    const auto row = got.Row(y);
    for (int x = 0; x < ref.width; ++x) {
      std::uint32_t want = ref.argb[static_cast<std::size_t>(y) * ref.width + x];
      // Only pixels with alpha 0 are left out. One with alpha 0x80 is still compared, by its plain
      // colour, as the reference is not premultiplied. A skipped pixel also escapes the check of
      // byte 3 below.
      if (alpha == AlphaRule::kSkipTransparent && (want >> 24) == 0) continue;
      if (swapRedGreen) {
        // Alpha and blue stay, red moves down to the green byte and green up to the red byte:
        // 0xFF112233 becomes 0xFF221133.
        want = (want & 0xFF0000FFu) | ((want >> 8) & 0xFF00u) | ((want << 8) & 0xFF0000u);
      }
      const std::uint32_t have = row[x];
      int diff = 0;
      // Blue, green and red in turn; the reference's alpha is not compared. The bytes are
      // converted to int before subtracting, because an unsigned difference would wrap around
      // instead of going negative.
      for (int shift : {0, 8, 16}) {
        diff = std::max(diff, std::abs(int((have >> shift) & 0xFF) - int((want >> shift) & 0xFF)));
      }
      // 256 is more than any colour difference can be, so a stray byte 3 outweighs the colour
      // result and exceeds the tolerances of 0 and 1 used here.
      if (have >> 24) diff = 256;  // byte 3 must always be clear
      // The maximum is still 0 until the first difference, so this records exactly that pixel. It
      // is recorded even if the difference is within the tolerance.
      if (diff > c.maxDifference && c.firstMismatch.empty()) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "(%d, %d): decoded %08X, reference %08X", x, y, have, want);
        c.firstMismatch = buf;
      }
      c.maxDifference = std::max(c.maxDifference, diff);
    }
  }
  return c;
}

// A file that is missing or cannot be opened gives an empty vector and no error, so callers that
// expect a refusal must check for that themselves. Binary mode keeps the bytes free of newline
// translation.
std::vector<std::uint8_t> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Expects the file to decode to one of the given references within the tolerance.
void ExpectMatchesOneOf(const std::string& file, const std::vector<std::string>& references,
                        AlphaRule alpha = AlphaRule::kOpaque, int tolerance = 0,
                        bool swapRedGreen = false) {
  // The fatal assertions in this helper leave only the helper, not the calling test. The tests
  // call it as their last step, so nothing runs on after a failure.
  ASSERT_FALSE(references.empty()) << file << " has no reference picture";
  Bitmap got;
  try {
    got = DecodeBmp(ReadAll(kSuiteDir / file));
  } catch (const BmpError& e) {
    FAIL() << file << " refused: " << e.what();
  }
  std::string report;
  for (const auto& name : references) {
    const auto ref = LoadReference(name);
    // A picture that cannot be loaded fails the test at once, even if a later reference would have
    // matched.
    ASSERT_TRUE(ref) << "cannot load reference " << name;
    const Comparison c = Compare(got, *ref, alpha, swapRedGreen);
    // The first match ends the search and discards the report. Otherwise the report grows by one
    // line per reference, so a failure shows how far off each one was.
    if (c.sizeMatches && c.maxDifference <= tolerance) return;
    report += "\n  " + name + ": max difference " + std::to_string(c.maxDifference) + ", " +
              c.firstMismatch;
  }
  ADD_FAILURE() << file << " matches none of its references:" << report;
}

// Expects the file to be refused with a one-line reason, and returns the reason.
std::string ExpectRefused(const std::string& file) {
  const auto bytes = ReadAll(kSuiteDir / file);
  // Without this check a missing file could pass as a refused one. It is not a fatal assertion
  // because those need a function returning void, so the decoder still runs on the empty data.
  EXPECT_FALSE(bytes.empty()) << file;
  try {
    const Bitmap b = DecodeBmp(bytes);
    ADD_FAILURE() << file << " decoded to " << b.Width() << "x" << b.Height()
                  << " instead of being refused";
  } catch (const BmpError& e) {
    const std::string reason = e.what();
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(reason.find('\n'), std::string::npos) << "reason must be one line: " << reason;
    return reason;
  }
  // Reached only after the failure above has been recorded. The empty string contains none of the
  // expected phrases, so BadFile's comparison fails as well.
  return {};
}

// Guards the parameterised tests: they run only on what the manifest lists, so a file that is on
// disk but not in the list would silently go untested, and a listed file that is gone is caught
// here too.
TEST(BmpSuite, ManifestListsEveryFileInTheSuite) {
  ASSERT_TRUE(fs::exists(kSuiteDir / "manifest.tsv")) << kSuiteDir;
  std::set<std::string> listed;
  for (const auto& f : Manifest()) {
    listed.insert(f.file);
    // The group column decides which suite a file runs in, so it has to agree with the folder:
    // "g/pal8.bmp" must be in group g.
    EXPECT_EQ(f.file.substr(0, 2), f.group + "/") << f.file;
  }
  std::set<std::string> onDisk;
  for (const char* group : {"g", "q", "b", "x"}) {
    for (const auto& e : fs::directory_iterator(kSuiteDir / group)) {
      // The comparison is case-sensitive, and subfolders are not searched.
      if (e.path().extension() == ".bmp") {
        // Joined with a plain slash rather than as a path, so that the string equals the
        // manifest's spelling on every platform.
        onDisk.insert(std::string(group) + "/" + e.path().filename().string());
      }
    }
  }
  EXPECT_EQ(listed, onDisk);
}

// --- g/: must decode and match -----------------------------------------------------------

class GoodFile : public ::testing::TestWithParam<SuiteFile> {};

// Uses the strict defaults of ExpectMatchesOneOf: every pixel counts, and no channel may differ at
// all.
TEST_P(GoodFile, DecodesToItsReference) {
  const SuiteFile& f = GetParam();
  std::vector<std::string> refs = f.references;
  // We keep the stored pixel grid, so a non-square-pixel picture matches the unstretched
  // reference only.
  if (f.file == "g/pal8nonsquare.bmp") refs = {"pal8nonsquare-e.png"};
  ExpectMatchesOneOf(f.file, refs);
}

// The prefix and TestName together form names such as
// Suite/GoodFile.DecodesToItsReference/g_pal8_bmp, which can be used to filter for a single file.
INSTANTIATE_TEST_SUITE_P(Suite, GoodFile, ::testing::ValuesIn(Group("g")), TestName);

// --- b/: must be refused -----------------------------------------------------------------

// What each bad file must be refused for, so that a file refused by accident for some
// other fault does not hide a missing check.
const std::map<std::string, std::string> kBadReasons = {
    {"b/badbitcount.bmp", "30000 bits per pixel"},
    {"b/badbitssize.bmp", "image size field gives 2129587950 bytes"},
    {"b/baddens1.bmp", "pixel densities 30000000 and 3"},
    {"b/baddens2.bmp", "pixel densities 3 and 30000000"},
    {"b/badfilesize.bmp", "file size as 2111692253 bytes"},
    {"b/badheadersize.bmp", "info header size 66"},
    {"b/badpalettesize.bmp", "palette of 305402420 entries"},
    {"b/badplanes.bmp", "number of planes is 30000"},
    // Their runs past the row end are cut there, as row padding is; a delta out of the
    // picture still gives them away.
    {"b/badrle.bmp", "RLE delta at byte 4218 moves outside the picture"},
    {"b/badrle4.bmp", "RLE delta at byte 1622 moves outside the picture"},
    {"b/badrle4bis.bmp", "moves outside the picture"},
    {"b/badrle4ter.bmp", "moves outside the picture"},
    {"b/badrlebis.bmp", "moves outside the picture"},
    {"b/badrleter.bmp", "moves outside the picture"},
    {"b/badwidth.bmp", "width -127 must be positive"},
    {"b/pal8badindex.bmp", "palette has 101 entries"},
    {"b/reallybig.bmp", "3000000 x 2000000 pixels needs"},
    {"b/rgb16-880.bmp", "the blue mask is zero"},
    {"b/rletopdown.bmp", "top-down bitmaps cannot be RLE-compressed"},
    {"b/shortfile.bmp", "pixel data ends at byte 1086, file has 273"},
};

class BadFile : public ::testing::TestWithParam<SuiteFile> {};

// The expected phrase has to occur somewhere in the reason, so the wording around it may change
// freely. A new file in group b needs an entry in kBadReasons before this can pass.
TEST_P(BadFile, IsRefusedForItsFault) {
  const std::string& file = GetParam().file;
  const auto want = kBadReasons.find(file);
  ASSERT_NE(want, kBadReasons.end()) << file << " has no expected reason";
  const std::string reason = ExpectRefused(file);
  EXPECT_NE(reason.find(want->second), std::string::npos) << file << ": " << reason;
}

INSTANTIATE_TEST_SUITE_P(Suite, BadFile, ::testing::ValuesIn(Group("b")), TestName);

// BadFile checks only the palette part of this message; this test also requires it to say where
// the offending pixel is.
TEST(BmpSuite, BadIndexNamesThePixelAndThePalette) {
  try {
    DecodeBmp(ReadAll(kSuiteDir / "b/pal8badindex.bmp"));
    FAIL() << "decoded";
  } catch (const BmpError& e) {
    const std::string reason = e.what();
    EXPECT_NE(reason.find("pixel at ("), std::string::npos) << reason;
    EXPECT_NE(reason.find("palette has 101 entries"), std::string::npos) << reason;
  }
}

// Group x has no parameterised suite, so its file is named here directly. The returned reason is
// ignored: any BmpError with a one-line text will do.
TEST(BmpSuite, BitmapArrayContainerIsRefused) {
  ExpectRefused("x/ba-bm.bmp");
}

// --- q/: decoded or refused, each for a reason ---------------------------------------------

enum class Verdict { kDecode, kRefuse };

// The table below fills this by position, so a new field belongs at the end with a default. Put in
// the middle, it would shift the values of the existing entries.
struct QuestionableCase {
  Verdict verdict;
  // Reference to compare with; empty means the manifest's own list.
  std::vector<std::string> references;
  // Entries that write {} here do not use this default but zero-initialise the enum, which gives
  // kOpaque only because it is the first enumerator of AlphaRule.
  AlphaRule alpha = AlphaRule::kOpaque;
  // Swaps red and green in the reference before comparing. Only q/rgb24prof2.bmp sets it.
  bool swapRedGreen = false;
  // Shown with a failure through SCOPED_TRACE; it is not compared with the decoder's message.
  const char* why = "";
  // Largest channel difference allowed; see the entries that set it.
  int tolerance = 0;
};

// Keyed by the manifest's file path. For a refused file only the verdict and the explanation
// matter. For a decoded one, a reference given here replaces the manifest's list, which pins the
// choice where the suite offers several renderings, such as the "-b" pictures with black for
// skipped pixels.
const std::map<std::string, QuestionableCase> kQuestionable = {
    {"q/pal1huffmsb.bmp", {Verdict::kRefuse, {}, {}, false, "OS/2 Huffman 1D fax coding"}},
    {"q/pal1p1.bmp",
     {Verdict::kDecode, {}, {}, false, "one palette entry is enough if used alone"}},
    {"q/pal2.bmp", {Verdict::kDecode, {}, {}, false, "2 bpp is a plain paletted depth"}},
    {"q/pal2color.bmp", {Verdict::kDecode, {}, {}, false, "2 bpp is a plain paletted depth"}},
    {"q/pal4rlecut.bmp",
     {Verdict::kDecode, {"pal4rlecut-b.png"}, {}, false, "skipped pixels stay black"}},
    {"q/pal4rletrns.bmp",
     {Verdict::kDecode, {"pal4rletrns-b.png"}, {}, false, "skipped pixels stay black"}},
    {"q/pal8offs.bmp", {Verdict::kDecode, {}, {}, false, "the pixel data offset is honoured"}},
    {"q/pal8os2-hs.bmp", {Verdict::kDecode, {}, {}, false, "hotspot fields are not read"}},
    {"q/pal8os2-sz.bmp",
     {Verdict::kDecode, {}, {}, false, "a file size field below the real size is harmless"}},
    {"q/pal8os2sp.bmp",
     {Verdict::kDecode, {}, {}, false, "an implied palette is cut to the room before the pixels"}},
    {"q/pal8os2v2-16.bmp", {Verdict::kDecode, {}, {}, false, "short OS/2 2.x headers are read"}},
    {"q/pal8os2v2-40sz.bmp", {Verdict::kDecode, {}, {}, false, "reads as a Windows header"}},
    {"q/pal8os2v2-sz.bmp",
     {Verdict::kDecode, {}, {}, false, "a file size field below the real size is harmless"}},
    {"q/pal8os2v2.bmp", {Verdict::kDecode, {}, {}, false, "64-byte OS/2 2.x header"}},
    {"q/pal8oversizepal.bmp",
     {Verdict::kDecode, {}, {}, false, "entries past 256 can never be used"}},
    {"q/pal8rlecut.bmp",
     {Verdict::kDecode, {"pal8rlecut-b.png"}, {}, false, "skipped pixels stay black"}},
    {"q/pal8rletrns.bmp",
     {Verdict::kDecode, {"pal8rletrns-b.png"}, {}, false, "skipped pixels stay black"}},
    {"q/rgb16-231.bmp", {Verdict::kDecode, {}, {}, false, "narrow masks are scaled to 8 bits"}},
    {"q/rgb16-3103.bmp", {Verdict::kDecode, {}, {}, false, "wide masks are scaled to 8 bits"}},
    {"q/rgb16faketrns.bmp",
     {Verdict::kDecode, {"rgb16.png"}, {}, false, "the unused top bit is ignored, no alpha"}},
    {"q/rgb24jpeg.bmp", {Verdict::kRefuse, {}, {}, false, "embedded JPEG is not decoded"}},
    {"q/rgb24largepal.bmp", {Verdict::kDecode, {}, {}, false, "a 24-bit palette is ignored"}},
    {"q/rgb24lprof.bmp",
     {Verdict::kDecode, {}, {}, false, "a linked colour profile is never opened"}},
    {"q/rgb24png.bmp", {Verdict::kRefuse, {}, {}, false, "embedded PNG is not decoded"}},
    {"q/rgb24prof.bmp", {Verdict::kDecode, {}, {}, false, "embedded colour profiles are ignored"}},
    {"q/rgb24prof2.bmp",
     {Verdict::kDecode,
      {"rgb24.png"},
      {},
      true,
      "the profile that swaps red and green back is ignored, so they stay swapped"}},
    {"q/rgb24rle24.bmp", {Verdict::kRefuse, {}, {}, false, "OS/2 RLE24 is not supported"}},
    {"q/rgb32-111110.bmp",
     {Verdict::kDecode,
      {},
      {},
      false,
      // The file stores 11-bit values that are not exact images of the reference's 8-bit
      // ones (red 1690 is 210.53 on the 8-bit scale): exact rounding gives 211 where the
      // reference, the picture the file was made from, has 210.
      "masks using all 32 bits",
      1}},
    {"q/rgb32-7187.bmp", {Verdict::kDecode, {}, {}, false, "an 18-bit green mask"}},
    {"q/rgb32-xbgr.bmp", {Verdict::kDecode, {}, {}, false, "masks in the V5 header"}},
    {"q/rgb32fakealpha.bmp",
     {Verdict::kDecode, {"rgb24.png"}, {}, false, "byte 3 is cleared, never taken as alpha"}},
    {"q/rgb32h52.bmp", {Verdict::kDecode, {}, {}, false, "masks in a 52-byte header"}},
    {"q/rgba16-1924.bmp",
     {Verdict::kDecode, {}, AlphaRule::kSkipTransparent, false, "alpha is dropped"}},
    {"q/rgba16-4444.bmp",
     {Verdict::kDecode, {}, AlphaRule::kSkipTransparent, false, "alpha is dropped"}},
    {"q/rgba16-5551.bmp",
     {Verdict::kDecode, {}, AlphaRule::kSkipTransparent, false, "alpha is dropped"}},
    {"q/rgba32-1.bmp",
     {Verdict::kDecode, {}, AlphaRule::kSkipTransparent, false, "alpha is dropped"}},
    {"q/rgba32-1010102.bmp",
     {Verdict::kDecode, {}, AlphaRule::kSkipTransparent, false, "alpha is dropped"}},
    {"q/rgba32-2.bmp",
     {Verdict::kDecode, {}, AlphaRule::kSkipTransparent, false, "alpha is dropped"}},
    {"q/rgba32-61754.bmp",
     {Verdict::kDecode, {}, AlphaRule::kSkipTransparent, false, "alpha is dropped"}},
    {"q/rgba32-81284.bmp",
     {Verdict::kDecode, {}, AlphaRule::kSkipTransparent, false, "alpha is dropped"}},
    {"q/rgba32abf.bmp",
     {Verdict::kDecode, {}, AlphaRule::kSkipTransparent, false, "BI_ALPHABITFIELDS masks"}},
    {"q/rgba32h56.bmp",
     {Verdict::kDecode, {}, AlphaRule::kSkipTransparent, false, "masks in a 56-byte header"}},
    {"q/rgba64.bmp", {Verdict::kRefuse, {}, {}, false, "64 bits per pixel is not supported"}},
};

// Compares in both directions. The parameterised test below would notice a file without an entry,
// but not an entry whose file has left the manifest.
TEST(BmpSuite, EveryQuestionableFileHasAVerdict) {
  std::set<std::string> inManifest;
  for (const auto& f : Group("q")) inManifest.insert(f.file);
  std::set<std::string> inTable;
  for (const auto& [file, c] : kQuestionable) inTable.insert(file);
  EXPECT_EQ(inManifest, inTable);
}

class QuestionableFile : public ::testing::TestWithParam<SuiteFile> {};

TEST_P(QuestionableFile, IsDecodedOrRefusedAsListed) {
  const SuiteFile& f = GetParam();
  const auto it = kQuestionable.find(f.file);
  ASSERT_NE(it, kQuestionable.end()) << f.file << " has no verdict";
  const QuestionableCase& c = it->second;
  // The checks fail inside the helpers, so the trace adds this case's explanation to their
  // messages. It lasts until the end of the test body.
  SCOPED_TRACE(c.why);
  if (c.verdict == Verdict::kRefuse) {
    // The reason is not compared with anything, unlike for group b, so a refusal on other grounds
    // passes too.
    ExpectRefused(f.file);
  } else {
    // Tolerance comes before the swap flag here, the reverse of their order in QuestionableCase.
    // An int and a bool convert to each other silently, so exchanging them would still compile.
    ExpectMatchesOneOf(f.file, c.references.empty() ? f.references : c.references, c.alpha,
                       c.tolerance, c.swapRedGreen);
  }
}

INSTANTIATE_TEST_SUITE_P(Suite, QuestionableFile, ::testing::ValuesIn(Group("q")), TestName);

}  // namespace
}  // namespace tesmo
