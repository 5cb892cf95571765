// SPDX-License-Identifier: MIT
// Runs the built tesmo-palette binary as a script would and checks what it leaves behind:
// output files, standard output bytes, the one-line error and the exit status.

#ifdef _WIN32
#define NOMINMAX
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "formats/PaletteFormats.h"
#include "palette/BmpCodec.h"
#include "palette/FolderFile.h"
#include "palette/NamesFile.h"
#include "support/TestPlatform.h"
#include "tools/ColourMaps.h"
#include "tools/Colourimetry.h"
#include "tools/DeficiencySimulation.h"
#include "tools/StopPalette.h"

#ifndef _WIN32
extern char** environ;
#endif

namespace tesmo {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
const fs::path kBinary = fs::path(TESMO_BIN_DIR) / "tesmo-palette.exe";
#else
const fs::path kBinary = fs::path(TESMO_BIN_DIR) / "tesmo-palette";
#endif
const fs::path kSuite = fs::path(TESMO_TESTDATA_DIR) / "bmpsuite";
#ifdef TESMO_HAVE_PNG
constexpr bool kHavePng = true;
#else
constexpr bool kHavePng = false;  // refused: CliTest.PngExportIsRefusedWithoutLibpng
#endif

// An exit status lies in 0..255, so the initial -1 cannot be mistaken for a result: a child that
// was killed by a signal, or could not be started, fails a check for 0, 1 or 2. The strings hold
// the raw bytes, with "\r\n" and binary output such as PNG left as written.
struct RunResult {
  int status = -1;  // exit status; -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Binary mode keeps line endings and zero bytes intact. A file that cannot be opened gives an
// empty string, just like an empty file, so a test that must tell the two apart asks fs::exists
// first.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a little-endian number whatever the byte order of the host. The caller must know that
// offset + 3 lies inside the string, as nothing is checked here.
std::uint32_t U32At(const std::string& bytes, std::size_t offset) {
  std::uint32_t v = 0;
  // Starts at the highest byte and shifts it up: 36 00 00 00 gives 0, 0, 0 and then 0x36, which is
  // 54. The cast to an unsigned byte matters because char may be signed, and 0xFF would otherwise
  // widen to -1 and set all the upper bits.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
  return v;
}

std::uint16_t U16At(const std::string& bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[offset]) |
                                    (static_cast<std::uint8_t>(bytes[offset + 1]) << 8));
}

#ifdef _WIN32
std::wstring Wide(const std::string& utf8) {
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  std::wstring wide(std::size_t(n > 0 ? n : 0), L'\0');
  if (n > 0) ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), n);
  return wide;
}

// One argument of a command line as the C runtime splits it again: in quotes when it has
// blanks or quotes, backslashes doubled only before a quote.
std::wstring Quoted(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
  std::wstring out = L"\"";
  for (std::size_t i = 0;; ++i) {
    std::size_t backslashes = 0;
    for (; i < arg.size() && arg[i] == L'\\'; ++i) ++backslashes;
    if (i == arg.size()) {
      out.append(2 * backslashes, L'\\');
      break;
    }
    out.append(arg[i] == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    out += arg[i];
  }
  return out + L"\"";
}

// A file the started program inherits as one of its standard handles.
HANDLE InheritedFile(const std::wstring& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}
#endif

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::MakeTemporaryDirectory("tesmo-cli-");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Runs the binary in the temporary directory with stdout and stderr captured in files, so
  // large outputs cannot block on a full pipe.
  // wrapper, when given, is a program (with its arguments) that runs the binary, such as a
  // shell that first lowers a limit.
  RunResult Run(const std::vector<std::string>& args,
                const std::vector<std::string>& wrapper = {}) {
    const std::string outPath = (dir_ / "stdout.txt").string();
    const std::string errPath = (dir_ / "stderr.txt").string();
#ifdef _WIN32
    // No POSIX shell to run the program through there.
    EXPECT_TRUE(wrapper.empty());
    RunResult result;
    std::wstring line = Quoted(Wide(kBinary.string()));
    for (const std::string& a : args) line += L" " + Quoted(Wide(a));
    const HANDLE in = InheritedFile(L"NUL", GENERIC_READ, OPEN_EXISTING);
    const HANDLE out = InheritedFile(Wide(outPath), GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE err = InheritedFile(Wide(errPath), GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    const bool started = ::CreateProcessW(Wide(kBinary.string()).c_str(), line.data(), nullptr,
                                          nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    ::CloseHandle(in);
    ::CloseHandle(out);
    ::CloseHandle(err);
    EXPECT_TRUE(started) << "cannot start " << kBinary.string();
    if (!started) return result;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    if (::GetExitCodeProcess(process.hProcess, &code)) result.status = int(code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    result.out = ReadAll(outPath);
    result.err = ReadAll(errPath);
    return result;
#else
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<std::string> argStrings = wrapper;
    argStrings.push_back(kBinary.string());
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);

    RunResult result;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0) << "cannot start " << argv[0];
    if (spawned != 0) return result;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    result.out = ReadAll(outPath);
    result.err = ReadAll(errPath);
    return result;
#endif
  }

  std::string Path(const std::string& name) const {
    return (dir_ / name).string();
  }

  // A small folder: rows {1,2,3} and {0xABCDEF, 0x1000, 0xFF}.
  std::string WriteSmallFolder(const std::string& name) {
    // Three words wide and two rows high. Data() is filled row after row with the top row first,
    // so words 0..2 become row 0. The short values 1, 0x1000 and 0xFF show whether an export
    // format pads its numbers with zeros.
    Bitmap folder(3, 2);
    const std::uint32_t words[] = {1, 2, 3, 0xABCDEF, 0x1000, 0xFF};
    std::copy(std::begin(words), std::end(words), folder.Data());
    WriteFolderFile(Path(name), folder);
    return Path(name);
  }

  fs::path dir_;
};

// For a failed run: nothing on standard output and exactly one complete line on standard error. It
// does not look at the status, which callers check themselves where it matters. A fatal failure in
// here ends this helper but not the calling test.
void ExpectOneErrorLine(const RunResult& r, const std::string& mentions) {
  EXPECT_TRUE(r.out.empty()) << r.out;
  // Must come before back(), which is undefined on an empty string.
  ASSERT_FALSE(r.err.empty());
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  // Together with the count of one, this shows that the single newline is the last character, so
  // there is no unfinished second line.
  EXPECT_EQ(r.err.back(), '\n');
  EXPECT_NE(r.err.find(mentions), std::string::npos) << r.err;
}

TEST_F(CliTest, ConvertWritesTheFolderForm) {
  const std::string in = (kSuite / "g" / "rgb24.bmp").string();
  // Without --size the width must be 1024. The height stays 64 in both cases, because resizing
  // changes the number of words in a row and not the number of rows.
  const struct {
    std::vector<std::string> sizeArgs;
    int width;
  } cases[] = {{{"--size", "256"}, 256}, {{}, 1024}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    const std::string out = Path("out.bmp");
    std::vector<std::string> args{"convert"};
    args.insert(args.end(), c.sizeArgs.begin(), c.sizeArgs.end());
    args.insert(args.end(), {in, out});
    const RunResult r = Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");

    const std::string bytes = ReadAll(out);
    // Four bytes a pixel: 4 * 256 * 64 = 65536 bytes at width 256, which with the 54 header bytes
    // makes a file of 65590.
    const std::size_t pixelBytes = 4u * static_cast<std::size_t>(c.width) * 64u;
    // Fatal on purpose: the reads below index up to the end of this size without checking.
    ASSERT_EQ(bytes.size(), 54u + pixelBytes);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(U32At(bytes, 2), bytes.size());
    EXPECT_EQ(U32At(bytes, 6), 0u);
    EXPECT_EQ(U32At(bytes, 10), 54u);
    EXPECT_EQ(U32At(bytes, 14), 40u);
    // Width and height are signed fields in the format, and a negative height would mean rows
    // stored top first, so both are compared as signed numbers.
    EXPECT_EQ(static_cast<std::int32_t>(U32At(bytes, 18)), c.width);
    EXPECT_EQ(static_cast<std::int32_t>(U32At(bytes, 22)), 64);  // positive: bottom-up
    EXPECT_EQ(U16At(bytes, 26), 1u);
    EXPECT_EQ(U16At(bytes, 28), 32u);
    EXPECT_EQ(U32At(bytes, 30), 0u);  // uncompressed
    EXPECT_EQ(U32At(bytes, 34), pixelBytes);
    EXPECT_EQ(bytes.substr(38, 16), std::string(16, '\0'));  // resolution, colour counts

    // The library reads and resizes the same source in this process, so the comparison covers what
    // the command adds: passing on the size and writing the result.
    const Bitmap expected = ReadFolderFile(in, c.width);
    ASSERT_EQ(expected.Height(), 64);
    for (int r = 0; r < 64; ++r) {
      // Rows lie bottom first, so row r is stored as number 63 - r. At width 256, row 0 starts at
      // 54 + 63 * 1024 = 64566. Four-byte pixels need no padding at the end of a row.
      const std::size_t rowStart = 54u + static_cast<std::size_t>(63 - r) * 4u * c.width;
      for (int x = 0; x < c.width; ++x) {
        ASSERT_EQ(U32At(bytes, rowStart + 4u * x), expected.Row(r)[x]) << "row " << r << " x " << x;
      }
    }
    // Both cases write to the same name. Removing the file makes sure that the second case cannot
    // pass on the output of the first.
    fs::remove(out);
  }
}

TEST_F(CliTest, ConvertOfAnEmptyPictureGivesAnEmptyFile) {
  const std::string in = Path("empty.bmp");
  // Opening and closing the stream leaves a file of zero bytes, which the program treats as a
  // folder without palettes and not as a damaged file.
  std::ofstream(in, std::ios::binary).close();
  const RunResult r = Run({"convert", "--size", "8", in, Path("out.bmp")});
  EXPECT_EQ(r.status, 0) << r.err;
  // Checked first because fs::file_size throws when the file does not exist.
  ASSERT_TRUE(fs::exists(Path("out.bmp")));
  EXPECT_EQ(fs::file_size(Path("out.bmp")), 0u);
}

TEST_F(CliTest, BadFilesFailWithOneLineNamingThem) {
  const std::string good = WriteSmallFolder("good.bmp");
  const std::string bad = (kSuite / "b" / "badrle.bmp").string();
  const std::string missing = Path("missing.bmp");
  // Each case pairs a command line with the part of the path its error must mention. With two
  // inputs, or a path below a file, this shows that the message blames the right one.
  const struct {
    std::vector<std::string> args;
    std::string names;
  } cases[] = {
      {{"convert", bad, Path("out.bmp")}, "badrle.bmp"},
      {{"convert", missing, Path("out.bmp")}, "missing.bmp"},
      {{"export", "--format", "plain", missing}, "missing.bmp"},
      // The good file comes first, yet nothing of it is printed.
      {{"export", "--format", "text", good, bad}, "badrle.bmp"},
      // A file where the directory should be: it can be neither used nor created.
      {{"samples", good}, "good.bmp"},
      {{"samples", Path("good.bmp/sub")}, "good.bmp/sub"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.status, 1);
    ExpectOneErrorLine(r, c.names);
    // The convert cases must not leave a partial or empty target behind. For the other commands
    // the check holds trivially.
    EXPECT_FALSE(fs::exists(Path("out.bmp")));
  }
}

TEST_F(CliTest, PicturesWithMoreRowsThanAFolderHoldsAreRefused) {
  // One row over the limit, and one word wide to keep the file small. The test relies on
  // WriteFolderFile accepting a picture that the commands must then refuse.
  WriteFolderFile(Path("tall.bmp"), Bitmap(1, kMaxFolderRows + 1));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"convert", Path("tall.bmp"), Path("out.bmp")},
        std::vector<std::string>{"export", "--format", "plain", Path("tall.bmp")}}) {
    SCOPED_TRACE(args.front());
    const RunResult r = Run(args);
    EXPECT_EQ(r.status, 1);
    // The numbers are written out, so changing kMaxFolderRows means changing this text as well.
    ExpectOneErrorLine(r,
                       Path("tall.bmp") + ": picture has 65537 rows, more than the limit of 65536");
    EXPECT_FALSE(fs::exists(Path("out.bmp")));
  }
  // A folder's worth of rows converts.
  WriteFolderFile(Path("full.bmp"), Bitmap(1, kMaxFolderRows));
  // The limit itself is allowed: 65536 rows pass where 65537 failed.
  const RunResult r = Run({"convert", "--size", "1", Path("full.bmp"), Path("out.bmp")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBmpFile(Path("out.bmp")).Height(), kMaxFolderRows);
}

TEST_F(CliTest, ConvertKeepsTheTargetWhenItCannotBeWritten) {
  // A read-only target stays as it was, whoever runs the command.
  const std::string in = WriteSmallFolder("in.bmp");
  const std::string out = Path("out.bmp");
  std::ofstream(out, std::ios::binary) << "keep";
  // A process with root rights could open the file for writing in spite of this mode, so the
  // refusal cannot be left to the open call alone. That is why the message must contain
  // "read-only".
  fs::permissions(out, fs::perms::owner_read);
  const RunResult r = Run({"convert", "--size", "3", in, out});
  EXPECT_EQ(r.status, 1);
  ExpectOneErrorLine(r, out);
  EXPECT_NE(r.err.find("read-only"), std::string::npos) << r.err;
  EXPECT_EQ(ReadAll(out), "keep");
}

TEST_F(CliTest, ExportPrintsEveryFolderInOrder) {
  const std::string small = WriteSmallFolder("small.bmp");
  const std::string other = WriteSmallFolder("other.v2.bmp");
  const std::string empty = Path("empty.bmp");
  std::ofstream(empty, std::ios::binary).close();
  // Expected outputs are complete, with "\r\n" line ends. The plain format writes hexadecimal
  // without leading zeros and shows no trace of --date, while cpp pads to six digits. In
  // "other.v2\0" only the last extension has been dropped from the file name, and the digit after
  // the backslash is the row number. Giving the same file twice prints it twice.
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"export", "--format", "plain", "--size", "3", "--date", "X", small},
       "1 2 3\r\nABCDEF 1000 FF\r\n"},
      // Resampled to the requested size, every word repeated.
      {{"export", "--format=plain", "--size=6", small},
       "1 1 2 2 3 3\r\nABCDEF ABCDEF 1000 1000 FF FF\r\n"},
      {{"export", "--format", "cpp", "--size", "3", "--date", "2024-01-02", other},
       "//This header is generated by TesmoPalette at 2024-01-02. Thanx to Zanfor.\r\n\r\n"
       "static int arPalette[2][3] = {\r\n"
       "{ // Palette \"other.v2\\0\"\r\n0x000001, 0x000002, 0x000003 }, \r\n"
       "{ // Palette \"other.v2\\1\"\r\n0xABCDEF, 0x001000, 0x0000FF }\r\n};\r\n"},
      // A folder without palettes prints nothing; the others still print, in order.
      {{"export", "--size", "3", "--format", "plain", empty, small, empty, small},
       "1 2 3\r\nABCDEF 1000 FF\r\n1 2 3\r\nABCDEF 1000 FF\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[2]);
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, c.out);
  }
}

// File names outside ASCII, given in UTF-8, name the files themselves: on Windows the
// program is handed its arguments in UTF-16 and hands the system UTF-16 paths.
TEST_F(CliTest, FileNamesOutsideAsciiNameTheFilesThemselves) {
  // As the system names them (a path made of a narrow string is not UTF-8 on Windows).
  const auto onDisk = [&](std::u8string_view name) { return dir_ / fs::path(std::u8string(name)); };
  const auto utf8 = [](std::u8string_view name) { return std::string(name.begin(), name.end()); };
  // The argument that names it.
  const auto arg = [&](std::u8string_view name) { return utf8(onDisk(name).u8string()); };
  fs::copy_file(WriteSmallFolder("small.bmp"), onDisk(u8"Pal\u00e9ttes \u20ac.bmp"));
  const std::string folder = arg(u8"Pal\u00e9ttes \u20ac.bmp");

  RunResult r = Run({"export", "--format", "gpl", "--row", "1", folder});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("171 205 239\tIndex 0\n"), std::string::npos) << r.out;
  r = Run({"export", "--format", "json", "-o", arg(u8"\u00dcbersicht \u00e9\u20ac.json"), folder});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(fs::is_regular_file(onDisk(u8"\u00dcbersicht \u00e9\u20ac.json")));
  r = Run({"import", "--into", arg(u8"N\u00e9\u00e9 \u0416.bmp"),
           arg(u8"\u00dcbersicht \u00e9\u20ac.json")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBmpFile(onDisk(u8"N\u00e9\u00e9 \u0416.bmp")).Height(), 2);
  // Nothing under another name beside them.
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(dir_))
    if (e.path().extension() != ".txt") names.push_back(utf8(e.path().filename().u8string()));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{utf8(u8"N\u00e9\u00e9 \u0416.bmp"),
                                             utf8(u8"N\u00e9\u00e9 \u0416.names"),
                                             utf8(u8"Pal\u00e9ttes \u20ac.bmp"), "small.bmp",
                                             utf8(u8"\u00dcbersicht \u00e9\u20ac.json")}));

  // The folder's name in what is written about it, and a file's name on the palettes it
  // holds unnamed.
  r = Run({"analyze", folder});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(utf8(u8"Pal\u00e9ttes \u20ac row 1")), std::string::npos) << r.out;
  r = Run({"export", "--format", "text", "--size", "3", "--date", "today", folder});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Palette \"" + utf8(u8"Pal\u00e9ttes \u20ac") + "\\1\""), std::string::npos)
      << r.out;
  std::ofstream(onDisk(u8"Gr\u00fcn \u20ac.txt"), std::ios::binary) << "#ff0000\n#00ff00\n";
  r = Run({"import", "--into", Path("green.bmp"), arg(u8"Gr\u00fcn \u20ac.txt")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadAll(dir_ / "green.names"), utf8(u8"Gr\u00fcn \u20ac\n"));
  // A name whose characters, taken as bytes, spell another name in UTF-8 (U+00C3 U+00A9 and
  // U+00E9) names its own file, and the other name another file.
  fs::copy_file(WriteSmallFolder("small.bmp"), onDisk(u8"\u00c3\u00a9.bmp"));
  r = Run({"export", "--format", "gpl", "--row", "1", arg(u8"\u00c3\u00a9.bmp")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("171 205 239\tIndex 0\n"), std::string::npos) << r.out;
  r = Run({"convert", "--size", "2", arg(u8"\u00c3\u00a9.bmp"), arg(u8"\u00e9.bmp")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBmpFile(onDisk(u8"\u00e9.bmp")).Width(), 2);
  EXPECT_EQ(ReadBmpFile(onDisk(u8"\u00c3\u00a9.bmp")).Width(), 3);

  // Samples into a new directory of such a name, which it reports file by file.
  const fs::path samples = onDisk(u8"S\u00e4mples \u0416");
  r = Run({"samples", "--size", "8", arg(u8"S\u00e4mples \u0416")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_regular_file(samples / "Sequential.bmp"));
  EXPECT_TRUE(fs::is_regular_file(samples / "Sequential.names"));
  EXPECT_NE(r.out.find("wrote " + utf8((samples / "Sequential.bmp").u8string()) + "\n"),
            std::string::npos)
      << r.out;
  // Again: each file is seen to be there, by its own name.
  r = Run({"samples", "--size", "8", arg(u8"S\u00e4mples \u0416")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(
      r.out.find("skipped " + utf8((samples / "Sequential.bmp").u8string()) + ": already exists\n"),
      std::string::npos)
      << r.out;

  // A name that does not exist is reported as it was given, whichever reader looked for it.
  const std::string missing = arg(u8"n\u00f6ne \u20ac.bmp");
  const std::vector<std::string> readers[] = {{"export", "--format", "gpl", missing},
                                              {"export", "--format", "text", missing},
                                              {"convert", missing, Path("out.bmp")},
                                              {"analyze", missing},
                                              {"stops", missing},
                                              {"import", "--into", Path("into.bmp"), missing}};
  for (const std::vector<std::string>& args : readers) {
    std::string command;
    for (const std::string& a : args) command += a + " ";
    SCOPED_TRACE(command);
    r = Run(args);
    EXPECT_EQ(r.status, 1);
    ExpectOneErrorLine(r, missing);
  }
  EXPECT_FALSE(fs::exists(Path("out.bmp")));
  EXPECT_FALSE(fs::exists(Path("into.bmp")));
}

// A build without libpng (the Windows one) refuses PNG strips with one line that says so,
// and leaves no file.
TEST_F(CliTest, PngExportIsRefusedWithoutLibpng) {
#ifdef TESMO_HAVE_PNG
  GTEST_SKIP() << "built with libpng";
#else
  const std::string folder = WriteSmallFolder("small.bmp");
  const RunResult out = Run({"export", "--format", "png", folder});
  EXPECT_EQ(out.status, 1);
  ExpectOneErrorLine(out, "PNG export is not available in this build");
  const RunResult file = Run({"export", "--format", "png", "-o", Path("out.png"), folder});
  EXPECT_EQ(file.status, 1);
  ExpectOneErrorLine(file, "PNG export is not available in this build");
  EXPECT_FALSE(fs::exists(Path("out.png")));
#endif
}

TEST_F(CliTest, ExportDatesTodayByDefault) {
  const RunResult r = Run({"export", "--format", "text", "--size", "3", WriteSmallFolder("a.bmp")});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string start = "This text is generated by TesmoPalette at ";
  ASSERT_EQ(r.out.substr(0, start.size()), start);
  // An empty date would put ". " straight after the opening words. The date itself is not
  // compared, so a run across midnight cannot fail.
  EXPECT_NE(r.out.substr(start.size(), 2), ". ") << "no date written";
}

// The sample folders, in the order samples writes them, and how many maps (rows) each holds.
const struct {
  // The name without extension; ".bmp" and ".names" are added to it for the two files of the
  // category.
  const char* folder;
  // Adding or removing a map means changing the count here. Two of the counts are repeated as
  // literals further down: the 20 of Classic, and the 6 of Rainbow as a list of names.
  int rows;
} kSampleFolders[] = {{"Sequential", 76},  {"Diverging", 39},  {"Cyclic", 17},
                      {"Rainbow", 6},      {"Isoluminant", 5}, {"Multi-sequential", 4},
                      {"Qualitative", 36}, {"Classic", 20}};

// Directory iteration has no defined order, so the names are sorted, and the lists they are
// compared with must be sorted too. Subdirectories are listed but not entered.
std::vector<std::string> FileNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The lines of a names file; each line ends in "\n".
std::vector<std::string> NameLines(const fs::path& path) {
  const std::string text = ReadAll(path);
  std::vector<std::string> lines;
  std::size_t from = 0;
  // Takes the text between one newline and the next, keeping blank lines, since a blank line means
  // that its row has no name: "first\n\nGray\n" gives "first", "" and "Gray".
  for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
    lines.push_back(text.substr(from, end - from));
  }
  // After a final newline, from has moved to the end of the text. Anything less means characters
  // were left over that the loop did not return. An empty file passes with no lines.
  EXPECT_EQ(from, text.size()) << path << " has an unterminated last line";
  return lines;
}

// Every sample palette that samples wrote into dir, by the name on its row.
std::map<std::string, std::vector<std::uint32_t>> SamplesByName(const fs::path& dir) {
  // Line r of the names file belongs to row r of the bitmap. Names must be unique across the whole
  // set of folders, not just within one, because they become the keys here.
  std::map<std::string, std::vector<std::uint32_t>> byName;
  for (const auto& f : kSampleFolders) {
    const Bitmap bitmap = ReadBmpFile(dir / (std::string(f.folder) + ".bmp"));
    const std::vector<std::string> names = NameLines(dir / (std::string(f.folder) + ".names"));
    EXPECT_EQ(static_cast<int>(names.size()), bitmap.Height()) << f.folder;
    // The mismatch check above does not stop the function, so the loop is bounded by the shorter
    // of the two counts and cannot read past either.
    for (int r = 0; r < bitmap.Height() && r < static_cast<int>(names.size()); ++r) {
      const auto row = bitmap.Row(r);
      // emplace keeps the first entry and returns false in second when the name is already there,
      // which is how a duplicate is reported.
      EXPECT_TRUE(
          byName.emplace(names[r], std::vector<std::uint32_t>(row.begin(), row.end())).second)
          << "twice: " << names[r];
    }
  }
  return byName;
}

TEST_F(CliTest, SamplesWritesAFolderAndANamesFilePerCategory) {
  // The width 1 is the smallest size the program accepts, and it is given here as --size=1 to
  // cover the second spelling of an option.
  const struct {
    std::vector<std::string> sizeArgs;
    int width;
  } cases[] = {{{"--size", "64"}, 64}, {{"--size=1"}, 1}, {{}, 1024}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    // Two levels that do not exist yet.
    const fs::path out = dir_ / ("maps" + std::to_string(c.width)) / "sub";
    std::vector<std::string> args{"samples"};
    args.insert(args.end(), c.sizeArgs.begin(), c.sizeArgs.end());
    args.push_back(out.string());
    const RunResult r = Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    // Built in the order of kSampleFolders, so comparing it with the output also checks the order
    // of writing and that a folder file is reported before its names file.
    std::string expectedOut;
    std::vector<std::string> expectedFiles;
    for (const auto& f : kSampleFolders) {
      SCOPED_TRACE(f.folder);
      const fs::path bmp = out / (std::string(f.folder) + ".bmp");
      const fs::path names = out / (std::string(f.folder) + ".names");
      expectedOut += "wrote " + bmp.string() + "\nwrote " + names.string() + "\n";
      expectedFiles.push_back(bmp.filename().string());
      expectedFiles.push_back(names.filename().string());
      const Bitmap bitmap = ReadBmpFile(bmp);
      EXPECT_EQ(bitmap.Width(), c.width);
      EXPECT_EQ(bitmap.Height(), f.rows);
      // One name per row, none empty.
      const std::vector<std::string> lines = NameLines(names);
      EXPECT_EQ(static_cast<int>(lines.size()), f.rows);
      EXPECT_EQ(std::count(lines.begin(), lines.end(), ""), 0);
    }
    EXPECT_EQ(r.out, expectedOut);
    std::sort(expectedFiles.begin(), expectedFiles.end());
    EXPECT_EQ(FileNames(out), expectedFiles);

    // The first row of Classic is the grey ramp: black first, white last when there is room.
    const Bitmap classic = ReadBmpFile(out / "Classic.bmp");
    ASSERT_FALSE(classic.Empty());
    EXPECT_EQ(NameLines(out / "Classic.names").front(), "gray");
    EXPECT_EQ(classic.Row(0).front(), 0u);
    // With a single word the first and last are the same, so black is all that can be expected.
    if (c.width > 1) {
      EXPECT_EQ(classic.Row(0).back(), 0xFFFFFFu);
    }
  }
}

// At the length of a map's table the palette is that table, word for word.
TEST_F(CliTest, SamplesOfTheTablesLengthAreThePublishedTables) {
  const fs::path out = dir_ / "maps256";
  RunResult r = Run({"samples", "--size", "256", out.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto byName = SamplesByName(out);
  for (const ColourMap& map : ColourMaps()) {
    SCOPED_TRACE(map.name);
    const auto found = byName.find(std::string(map.name));
    ASSERT_NE(found, byName.end());
    // Tables of another length are resampled at this size and cannot match word for word; for
    // those the test only requires that the name is present.
    if (map.words.size() == 256) {
      EXPECT_TRUE(std::ranges::equal(found->second, map.words));
    }
  }
  // Published end colours: matplotlib's viridis (0.267004, 0.004874, 0.329415) ..
  // (0.993248, 0.906157, 0.143936), Mikhailov's turbo, ColorBrewer's RdBu classes.
  const struct {
    const char* name;
    std::uint32_t first, last;
  } ends[] = {{"viridis", 0x440154, 0xFDE725},
              {"turbo", 0x30123B, 0x7A0403},
              {"RdBu", 0x67001F, 0x053061},
              {"fire", 0x000000, 0xFFFFFF}};
  for (const auto& e : ends) {
    // at() throws for an unknown key, so presence is asserted first to get a readable failure.
    ASSERT_EQ(byName.count(e.name), 1u) << e.name;
    EXPECT_EQ(byName.at(e.name).front(), e.first) << e.name;
    EXPECT_EQ(byName.at(e.name).back(), e.last) << e.name;
  }

  // twilight's table is longer: it comes out whole at its own length.
  const fs::path out510 = dir_ / "maps510";
  // At 256 words this table would have been resampled, so exact equality can be tested only in a
  // second run at its full length of 510.
  r = Run({"samples", "--size", "510", out510.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto byName510 = SamplesByName(out510);
  for (const char* name : {"twilight", "twilight_shifted"}) {
    ASSERT_EQ(byName510.count(name), 1u) << name;
    EXPECT_TRUE(std::ranges::equal(byName510.at(name), FindColourMap(name)->words)) << name;
  }
}

TEST_F(CliTest, SamplesKeepsExistingFilesUnlessForced) {
  const fs::path out = dir_ / "maps";
  fs::create_directory(out);
  // Same names as Classic.bmp and Rainbow.names but for case: they count as those files,
  // and either file keeps its folder out.
  const fs::path mine = out / "classic.bmp";
  // WriteSmallFolder creates its file in dir_, and the rename moves it into the target directory
  // under the lower-case name.
  fs::rename(WriteSmallFolder("mine.bmp"), mine);
  const std::string mineBytes = ReadAll(mine);
  const fs::path myNames = out / "rainbow.names";
  std::ofstream(myNames, std::ios::binary) << "mine\n";

  RunResult r = Run({"samples", "--size", "8", out.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::string expectedOut;
  // Both existing files stay in the list, but nothing is added for their categories: a lone
  // classic.bmp must also prevent Classic.names from being written, and a lone names file its
  // folder.
  std::vector<std::string> expectedFiles{"classic.bmp", "rainbow.names"};
  for (const auto& f : kSampleFolders) {
    const std::string folder = f.folder;
    if (folder == "Classic") {
      // The message gives the spelling found on disk and not the one samples would have used.
      // There is one line per existing file, so these two categories give one line each.
      expectedOut += "skipped " + mine.string() + ": already exists\n";
    } else if (folder == "Rainbow") {
      expectedOut += "skipped " + myNames.string() + ": already exists\n";
    } else {
      expectedOut += "wrote " + (out / (folder + ".bmp")).string() + "\nwrote " +
                     (out / (folder + ".names")).string() + "\n";
      expectedFiles.push_back(folder + ".bmp");
      expectedFiles.push_back(folder + ".names");
    }
  }
  std::sort(expectedFiles.begin(), expectedFiles.end());
  EXPECT_EQ(r.out, expectedOut);
  EXPECT_EQ(ReadAll(mine), mineBytes);
  EXPECT_EQ(ReadAll(myNames), "mine\n");
  EXPECT_EQ(FileNames(out), expectedFiles);

  // Again: everything is there now, nothing changes; one line per file there.
  const std::string sequentialBytes = ReadAll(out / "Sequential.bmp");
  const std::string sequentialNames = ReadAll(out / "Sequential.names");
  // The size differs from the first run, so files that were overwritten by mistake would change
  // and be noticed below. Six categories have two files and two have one, which makes 2 * 8 - 2 =
  // 14 lines.
  r = Run({"samples", "--size", "16", out.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'),
            2 * static_cast<std::ptrdiff_t>(std::size(kSampleFolders)) - 2)
      << r.out;
  EXPECT_EQ(r.out.find("wrote"), std::string::npos) << r.out;
  EXPECT_EQ(ReadAll(mine), mineBytes);
  EXPECT_EQ(ReadAll(out / "Sequential.bmp"), sequentialBytes);
  EXPECT_EQ(ReadAll(out / "Sequential.names"), sequentialNames);

  // --force replaces the files under the names they already have; each names file takes
  // its folder file's spelling.
  r = Run({"samples", "--force", "--size", "8", out.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("skipped"), std::string::npos) << r.out;
  // A missing partner is created in the spelling of the file already present. It works in both
  // directions: classic.bmp leads to classic.names, and rainbow.names leads to rainbow.bmp.
  EXPECT_NE(r.out.find("wrote " + mine.string() + "\nwrote " + (out / "classic.names").string()),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("wrote " + (out / "rainbow.bmp").string() + "\nwrote " + myNames.string()),
            std::string::npos)
      << r.out;
  // The old file was three words wide with two rows, so a width of 8 and 20 rows show that its
  // contents were replaced.
  const Bitmap replaced = ReadBmpFile(mine);
  EXPECT_EQ(replaced.Width(), 8);
  EXPECT_EQ(replaced.Height(), 20);
  EXPECT_EQ(NameLines(out / "classic.names").size(), 20u);
  EXPECT_EQ(NameLines(myNames), (std::vector<std::string>{"turbo", "CET_R1", "CET_R2", "CET_R3",
                                                          "rainbow", "nipy_spectral"}));
  expectedFiles.push_back("classic.names");
  expectedFiles.push_back("rainbow.bmp");
  std::sort(expectedFiles.begin(), expectedFiles.end());
  // An exact listing, so a second file such as Classic.bmp beside classic.bmp would fail here.
  EXPECT_EQ(FileNames(out), expectedFiles);
}

// Formats an expected colour difference with the four decimals used in the JSON report, so the two
// can be compared as text. The buffer is ample for such values, and snprintf would cut a longer
// one instead of overrunning it.
std::string Fixed4(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  return buf;
}

TEST_F(CliTest, AnalyzePrintsAReportPerPalette) {
  // Row 0 black, white, red: L* 0, 100, 53.23 (the reference values), so lightness goes back
  // at word 2. Row 1 three greys rising.
  Bitmap folder(3, 2);
  const std::uint32_t words[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x202020, 0x808080, 0xE0E0E0};
  std::copy(std::begin(words), std::end(words), folder.Data());
  WriteFolderFile(Path("small.bmp"), folder);
  // The quotation marks test the escaping in JSON. The blank second line leaves row 1 without a
  // name, so its entry must have no "name" field.
  std::ofstream(Path("small.names"), std::ios::binary) << "first \"one\"\n\n";
  std::ofstream(Path("empty.bmp"), std::ios::binary).close();

  // The empty folder contributes no entry, so the array holds just the two palettes of small.bmp.
  const RunResult r = Run({"analyze", "--format", "json", Path("small.bmp"), Path("empty.bmp")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Resampled to 256 words the row repeats each word, so the smallest step is 0 and the
  // largest the bigger of the two real ones.
  const Lab black = WordToLab(0x000000), white = WordToLab(0xFFFFFF), red = WordToLab(0xFF0000);
  // Repeating words adds steps of zero but no new differences, so the largest step is either black
  // to white or white to red.
  const double largest = std::max(DeltaE2000(black, white), DeltaE2000(white, red));
  // Fragments are searched for instead of comparing the whole report, which leaves the figures not
  // worked out here, such as the mean, unchecked. Lightness rises from 0 to 100 and falls to 53.23
  // at word 2, which explains "no" and the reversal index.
  for (const std::string& part : {
           std::string(
               "[\n  {\"folder\": \"small\", \"row\": 0, \"name\": \"first \\\"one\\\"\",\n"),
           std::string("\"lightness\": [0.00, 100.00, 53.23],"),
           std::string("\"lightness_range\": [0.00, 100.00], \"monotonic\": \"no\", "
                       "\"first_reversal\": 2,"),
           std::string("\"delta_e\": {\"min\": 0.0000, \"mean\": "),
           "\"max\": " + Fixed4(largest) + ", \"ratio\": ",
           std::string("{\"folder\": \"small\", \"row\": 1,\n"),
           std::string("\"monotonic\": \"increasing\", \"first_reversal\": null,"),
           std::string("\"cvd\": {\"protanopia\": {\"min_delta_e\": "),
           std::string("\"deuteranopia\": {\"min_delta_e\": "),
           std::string("\"tritanopia\": {\"min_delta_e\": "),
       }) {
    EXPECT_NE(r.out.find(part), std::string::npos) << "lacks " << part << " in\n" << r.out;
  }
  // The ends of the grey row look the same to everyone.
  const std::string greyEnds =
      "\"ends_delta_e\": " + Fixed4(DeltaE2000(WordToLab(0x202020), WordToLab(0xE0E0E0)));
  // Each palette opens six braces: its own object, delta_e, cvd and one for each of the three
  // deficiencies inside cvd.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '{'), 2 * 6) << r.out;
  // The text that follows the value tells whose it is: the entry before "deuteranopia" is
  // protanopia, and the one before "tritanopia" is deuteranopia. Tritanopia comes last, so the
  // count of three below covers it.
  EXPECT_NE(r.out.find(greyEnds + "}, \"deuteranopia\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(greyEnds + "}, \"tritanopia\""), std::string::npos) << r.out;
  std::size_t seen = 0;
  for (auto at = r.out.find(greyEnds); at != std::string::npos; at = r.out.find(greyEnds, at + 1))
    ++seen;
  EXPECT_EQ(seen, 3u) << r.out;
  EXPECT_EQ(r.out.substr(r.out.size() - 4), "}\n]\n");

  const RunResult text = Run({"analyze", Path("small.bmp")});
  EXPECT_EQ(text.status, 0) << text.err;
  // rfind with position 0 can match only at the start, so a result of 0 means "begins with". Word
  // 2 is the last of three, hence the reversal at 100%.
  EXPECT_EQ(text.out.rfind("small row 0 (first \"one\"): lightness reverses at 100%", 0), 0u)
      << text.out;
  EXPECT_NE(text.out.find("\nsmall row 1: lightness rises steadily"), std::string::npos)
      << text.out;

  EXPECT_EQ(Run({"analyze", "--format=json", Path("empty.bmp")}).out, "[]\n");
  // A bad file anywhere leaves the output empty.
  std::ofstream(Path("bad.bmp"), std::ios::binary) << "BMxx";
  // The file has the right two first letters but is far too short for a header. The helper also
  // shows that the report on the good file before it was held back.
  ExpectOneErrorLine(Run({"analyze", "--format", "json", Path("small.bmp"), Path("bad.bmp")}),
                     "bad.bmp");
}

// A qualitative map of the catalogue is judged as a set of colours: its distinct colours and
// how far apart the closest two are, for everyone; a smooth map beside it is not.
TEST_F(CliTest, AnalyzeJudgesAQualitativeSetByItsColours) {
  const ColourMap* set1 = FindColourMap("Set1");
  const ColourMap* viridis = FindColourMap("viridis");
  ASSERT_NE(set1, nullptr);
  ASSERT_NE(viridis, nullptr);
  Bitmap folder(64, 2);
  const std::vector<std::uint32_t> sets = SampleColourMap(*set1, 64);
  const std::vector<std::uint32_t> smooth = SampleColourMap(*viridis, 64);
  std::copy(sets.begin(), sets.end(), folder.Row(0).begin());
  std::copy(smooth.begin(), smooth.end(), folder.Row(1).begin());
  WriteFolderFile(Path("Q.bmp"), folder);
  double closest = 1e9;
  for (std::size_t j = 0; j < set1->words.size(); ++j)
    for (std::size_t k = 0; k < j; ++k)
      closest = std::min(closest, DeltaE2000(WordToLab(set1->words[j]), WordToLab(set1->words[k])));

  const RunResult json = Run({"analyze", "--format", "json", Path("Q.bmp")});
  ASSERT_EQ(json.status, 0) << json.err;
  const std::string figures =
      "\"set\": {\"colours\": 9, \"min_delta_e\": " + Fixed4(closest) + ", \"protanopia\": ";
  EXPECT_NE(json.out.find(figures), std::string::npos) << json.out;
  EXPECT_EQ(json.out.find(figures), json.out.rfind("\"set\"")) << "only the set has set figures";

  const RunResult text = Run({"analyze", Path("Q.bmp")});
  ASSERT_EQ(text.status, 0) << text.err;
  char head[80];
  std::snprintf(head, sizeof head, "Q row 0: set of 9 colours, closest pair %.1f apart", closest);
  EXPECT_EQ(text.out.rfind(head, 0), 0u) << text.out;
  EXPECT_NE(text.out.find("\nQ row 1: lightness rises steadily"), std::string::npos) << text.out;
}

TEST_F(CliTest, SimulateWritesThePalettesAsSeen) {
  Bitmap folder(5, 2);
  // Ten words for two rows of five: the first row starts with the pure primaries, and the second
  // with black, white and grey, which have no hue to lose.
  const std::uint32_t words[] = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xC0FFEE,
                                 0x000000, 0xFFFFFF, 0x808080, 0xE41A1C, 0x4DAF4A};
  std::copy(std::begin(words), std::end(words), folder.Data());
  WriteFolderFile(Path("in.bmp"), folder);
  const struct {
    std::vector<std::string> options;
    // Changes the words in place into what the command should have written. A plain function
    // pointer is enough because these lambdas capture nothing. The first case gives no severity on
    // the command line and expects 1.0, and severity 0 must leave the words alone.
    void (*expect)(std::span<std::uint32_t>);
  } cases[] = {
      {{"--kind", "deutan"},
       [](std::span<std::uint32_t> w) { SimulateDeficiency(w, w, Deficiency::Deutan, 1.0); }},
      {{"--kind=protan", "--severity=0.45"},
       [](std::span<std::uint32_t> w) { SimulateDeficiency(w, w, Deficiency::Protan, 0.45); }},
      {{"--kind", "tritan", "--severity", "0"}, [](std::span<std::uint32_t>) {}},
      {{"--kind", "grey"}, [](std::span<std::uint32_t> w) { GreyByLightness(w, w); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options[0] + " " + c.options.back());
    std::vector<std::string> args{"simulate"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(Path("in.bmp"));
    args.push_back(Path("out.bmp"));
    const RunResult r = Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out + r.err, "");
    // The file's own width is kept.
    const Bitmap out = ReadBmpFile(Path("out.bmp"));
    // Five words, not the 1024 that convert and samples use when no size is given.
    ASSERT_EQ(out.Width(), 5);
    ASSERT_EQ(out.Height(), 2);
    for (int row = 0; row < 2; ++row) {
      // Row r occupies words r * 5 up to r * 5 + 5 of the array, so row 1 takes words 5..9.
      std::vector<std::uint32_t> want(words + row * 5, words + row * 5 + 5);
      c.expect(want);
      EXPECT_EQ(std::vector<std::uint32_t>(out.Row(row).begin(), out.Row(row).end()), want);
    }
  }
}

// Palettes of other programs' files, appended to a folder file with their names.
TEST_F(CliTest, ImportAppendsPalettesWithTheirNames) {
  // The folder has two rows, but the names file written next has one line. Import must add a blank
  // line for row 1, or the new names would slide up onto the wrong rows.
  const std::string folder = WriteSmallFolder("F.bmp");  // two rows of three words
  std::ofstream(Path("F.names"), std::ios::binary) << "first\n";
  std::ofstream(Path("a.gpl"), std::ios::binary)
      << "GIMP Palette\nName: Primaries\nColumns: 3\n#\n255   0   0\tRed\n  0 255   0\tGreen\n"
         "  0   0 255\tBlue\n";
  std::ofstream(Path("b.ggr"), std::ios::binary)
      << "GIMP Gradient\nName: Gray\n1\n0.000000 0.500000 1.000000 0.000000 0.000000 0.000000 "
         "1.000000 1.000000 1.000000 1.000000 1.000000 0 0\n";
  // An Adobe colour table of this length has 256 colours of three bytes, 768 in total, followed by
  // a two-byte count with the high byte first and two more bytes. Setting byte 769, the low half
  // of the count, to 2 limits the table to two colours.
  std::string act(772, '\0');
  act[0] = 1, act[1] = 2, act[2] = 3, act[3] = 4, act[4] = 5, act[5] = 6, act[769] = 2;
  std::ofstream(Path("c.act"), std::ios::binary) << act;

  // Without --size the folder keeps its length of three words.
  const RunResult r =
      Run({"import", Path("a.gpl"), Path("b.ggr"), Path("c.act"), "--into", folder});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const Bitmap b = ReadBmpFile(folder);
  ASSERT_EQ(b.Width(), 3);
  ASSERT_EQ(b.Height(), 5);
  // In the gradient row, the middle value 0.5 * 255 = 127.5 rounds up to 128, which is 0x80.
  const std::vector<std::vector<std::uint32_t>> rows = {
      {1, 2, 3},
      {0xABCDEF, 0x1000, 0xFF},         // kept as they were
      {0xFF0000, 0x00FF00, 0x0000FF},   // the GIMP palette's colours
      {0x000000, 0x808080, 0xFFFFFF},   // the gradient at 0, 0.5 and 1
      {0x010203, 0x010203, 0x040506}};  // two colours resampled to three
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(std::vector<std::uint32_t>(b.Row(r).begin(), b.Row(r).end()), rows[r]) << r;
  }
  // The Adobe table has no name: it is named after its file.
  EXPECT_EQ(ReadAll(Path("F.names")), "first\n\nPrimaries\nGray\nc\n");
}

// A folder file of ours is a file of palettes too: its rows, named from its names file, and
// an unnamed row after the folder; without a names file every row is named so.
TEST_F(CliTest, ImportReadsAFolderFileWithItsNames) {
  const std::string source = WriteSmallFolder("Source.bmp");  // two rows of three words
  const struct {
    const char* names;  // nullptr: no names file
    const char* expected;
  } cases[] = {{"first\n", "first\nSource 2\n"}, {nullptr, "Source 1\nSource 2\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names ? c.names : "no names file");
    fs::remove(Path("Source.names"));
    if (c.names) std::ofstream(Path("Source.names"), std::ios::binary) << c.names;
    const std::string folder = Path("Into.bmp");
    fs::remove(folder);
    fs::remove(Path("Into.names"));
    const RunResult r = Run({"import", "--size", "6", source, "--into", folder});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const Bitmap b = ReadBmpFile(folder);
    ASSERT_EQ(b.Width(), 6);
    ASSERT_EQ(b.Height(), 2);
    EXPECT_EQ(std::vector<std::uint32_t>(b.Row(1).begin(), b.Row(1).end()),
              (std::vector<std::uint32_t>{0xABCDEF, 0xABCDEF, 0x1000, 0x1000, 0xFF, 0xFF}));
    EXPECT_EQ(ReadAll(Path("Into.names")), c.expected);
  }
}

TEST_F(CliTest, ImportCreatesAFolderAndExportWritesItBack) {
  std::ofstream(Path("p.json"), std::ios::binary)
      << R"([{"Name": "ramp", "ColorSpace": "RGB", "RGBPoints": [-1, 0, 0, 0, 1, 1, 0.5, 0]},
             {"Name": "flat", "RGBPoints": [0, 0, 0, 1]}])";
  const std::string folder = Path("New.bmp");
  RunResult r = Run({"import", "--size", "3", Path("p.json"), "--into", folder});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadAll(Path("New.names")), "ramp\nflat\n");

  // One row to a GIMP palette, exactly as GIMP lays it out.
  r = Run({"export", "--format", "gpl", "--row", "0", "-o", Path("ramp.gpl"), folder});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ReadAll(Path("ramp.gpl")),
            "GIMP Palette\nName: ramp\nColumns: 3\n#\n  0   0   0\tIndex 0\n128  64   0\tIndex 1\n"
            "255 128   0\tIndex 2\n");
  // All rows, to standard output, and back through every format that holds several.
  for (const char* format : {"json", "xml", "css", "svg", "png"}) {
    if (!kHavePng && std::string_view(format) == "png") continue;
    SCOPED_TRACE(format);
    r = Run({"export", "--format", format, folder});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto back = formats::ReadPalettes(r.out, 3);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].words, (std::vector<std::uint32_t>{0x000000, 0x804000, 0xFF8000}));
    EXPECT_EQ(back[1].words, (std::vector<std::uint32_t>{0x0000FF, 0x0000FF, 0x0000FF}));
  }
}

// K colours imported at 256 words and listed at K come back as the same K colours: each is
// taken from the middle of its band, not from the start of the next one.
TEST_F(CliTest, ListedColoursSurviveAnImportAndAnExportAtTheirCount) {
  std::ofstream(Path("five.gpl"), std::ios::binary)
      << "GIMP Palette\nName: five\n#\n255 0 0\n255 255 0\n0 255 0\n0 0 255\n255 165 0\n";
  const std::string folder = Path("Five.bmp");
  // Five does not divide 256: each band is 51.2 words wide, so its edges fall inside a word. The
  // middles, near words 25, 76, 128, 179 and 230, lie well within their bands and give the colours
  // unchanged.
  RunResult r = Run({"import", "--size", "256", Path("five.gpl"), "--into", folder});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::uint32_t> five = {0xFF0000, 0xFFFF00, 0x00FF00, 0x0000FF, 0xFFA500};
  for (const char* format : {"gpl", "act", "csv", "lut"}) {
    SCOPED_TRACE(format);
    r = Run({"export", "--format", format, "--size", "5", "-o", Path("out"), folder});
    ASSERT_EQ(r.status, 0) << r.err;
    // The format is named here and not detected, so the test does not depend on these files being
    // recognisable from their contents. The same output file is replaced on each pass.
    const auto back =
        formats::ReadPalettes(*formats::FormatFromName(format), ReadAll(Path("out")), 5);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].words, five);
  }
}

// What export writes as text, import reads back: at the folder's own length word for word,
// at another length resampled.
TEST_F(CliTest, ImportReadsBackEveryExportText) {
  const std::string small = WriteSmallFolder("small.bmp");
  const std::vector<std::vector<std::uint32_t>> asWritten = {{1, 2, 3}, {0xABCDEF, 0x1000, 0xFF}};
  for (const char* format : {"text", "cpp", "pas", "plain"}) {
    const RunResult exported = Run({"export", "--format", format, "--size", "3", small});
    ASSERT_EQ(exported.status, 0) << exported.err;
    // The name has no extension, so import has to recognise the format by what the file contains.
    const std::string file = Path(std::string("exported-") + format);
    std::ofstream(file, std::ios::binary) << exported.out;
    for (int size : {3, 6}) {
      SCOPED_TRACE(std::string(format) + " at " + std::to_string(size));
      // A separate folder for each format and size: import appends to an existing folder, and a
      // shared one would hold more than the two rows checked below.
      const std::string folder = Path(std::string(format) + std::to_string(size) + ".bmp");
      const RunResult r = Run({"import", "--size", std::to_string(size), file, "--into", folder});
      ASSERT_EQ(r.status, 0) << r.err;
      const Bitmap b = ReadBmpFile(folder);
      ASSERT_EQ(b.Height(), 2);
      for (int row = 0; row < 2; ++row) {
        std::vector<std::uint32_t> expected;
        // At size 3 each word is expected once (3 / 3 = 1), at size 6 twice in a row (6 / 3 = 2).
        for (std::uint32_t word : asWritten[std::size_t(row)])
          expected.insert(expected.end(), std::size_t(size / 3), word);
        EXPECT_EQ(std::vector<std::uint32_t>(b.Row(row).begin(), b.Row(row).end()), expected)
            << row;
      }
    }
  }
}

TEST_F(CliTest, BadImportsAndExportsNameTheFileAndLine) {
  const std::string folder = WriteSmallFolder("F.bmp");
  const std::string before = ReadAll(folder);
  std::ofstream(Path("bad.gpl"), std::ios::binary) << "GIMP Palette\nName: x\n1 2 3\n4 five 6\n";
  std::ofstream(Path("bad.json"), std::ios::binary)
      << "[\n{\"Name\": \"x\",\n\"RGBPoints\": [0, 1]}\n]";
  std::ofstream(Path("good.gpl"), std::ios::binary) << "GIMP Palette\n1 2 3\n";
  std::ofstream(Path("noise.dat"), std::ios::binary) << std::string("\x01\x02\x03\x04", 4);
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      // The good file comes first, yet the folder is not touched.
      {{"import", Path("good.gpl"), Path("bad.gpl"), "--into", folder},
       Path("bad.gpl") + ": line 4: expected 3 whole numbers"},
      {{"import", Path("bad.json"), "--into", folder},
       Path("bad.json") + ": line 3: RGBPoints needs groups of four numbers"},
      {{"import", Path("noise.dat"), "--into", folder},
       Path("noise.dat") + ": not a palette format we know"},
      {{"import", Path("none.gpl"), "--into", folder}, Path("none.gpl") + ": No such file"},
      {{"export", "--format", "gpl", folder}, "choose it with --row R"},
      {{"export", "--format", "act", "--row", "2", folder}, "there is no row 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.status, 1);
    ExpectOneErrorLine(r, c.message);
    // Import must have read and checked its inputs before it writes, or the good file listed first
    // would already have been appended.
    EXPECT_EQ(ReadAll(folder), before);
    // The folder started without a names file, and a failed import must not create one.
    EXPECT_FALSE(fs::exists(Path("F.names")));
  }
}

// Appending never resamples the rows already there: --size may only repeat the folder's
// own length.
TEST_F(CliTest, ImportRefusesALengthOtherThanTheFolders) {
  const std::string folder = WriteSmallFolder("F.bmp");  // two rows of three words
  const std::string before = ReadAll(folder);
  std::ofstream(Path("a.gpl"), std::ios::binary) << "GIMP Palette\n1 2 3\n";
  RunResult r = Run({"import", "--size", "4", Path("a.gpl"), "--into", folder});
  EXPECT_EQ(r.status, 1);
  ExpectOneErrorLine(r, folder + ": its palettes have 3 colours, the new ones 4");
  EXPECT_EQ(ReadAll(folder), before);
  EXPECT_FALSE(fs::exists(Path("F.names")));

  r = Run({"import", "--size", "3", Path("a.gpl"), "--into", folder});
  EXPECT_EQ(r.status, 0) << r.err;
  const Bitmap b = ReadBmpFile(folder);
  ASSERT_EQ(b.Height(), 3);
  EXPECT_EQ(std::vector<std::uint32_t>(b.Row(0).begin(), b.Row(0).end()),
            (std::vector<std::uint32_t>{1, 2, 3}));
}

// At 65535 colours a palette a folder holds 4096 of them (1 GiB, the most the folder reader
// takes); one more is refused before any palette is made at that length.
TEST_F(CliTest, ImportRefusesMorePalettesThanTheFolderHoldsAtItsLength) {
  std::string json = "[";
  for (int i = 0; i < 4097; ++i) json += R"({"RGBPoints": [0, 0, 0, 0, 1, 1, 1, 1]},)";
  json.back() = ']';
  std::ofstream(Path("many.json"), std::ios::binary) << json;
  const RunResult r =
      Run({"import", "--size", "65535", Path("many.json"), "--into", Path("New.bmp")});
  EXPECT_EQ(r.status, 1);
  ExpectOneErrorLine(r, Path("New.bmp") +
                            ": the folder would hold 4097 palettes, more than the 4096 a folder "
                            "holds at 65535 colours a palette");
  EXPECT_FALSE(fs::exists(Path("New.bmp")));
  EXPECT_FALSE(fs::exists(Path("New.names")));
}

// A names file is read through the dialog's reader and written as every save writes: a link,
// a pipe or a directory under its name is refused, never read or written through, and when
// the names cannot be written the folder stays as it was, so trying again appends once.
TEST_F(CliTest, NamesFilesThatCannotBeReadOrWrittenLeaveEveryFileAsItWas) {
  const std::string folder = WriteSmallFolder("A.bmp");
  const std::string other = WriteSmallFolder("B.bmp");
  const std::string before = ReadAll(folder);
  const std::string otherBefore = ReadAll(other);
  const std::string names = Path("A.names");
  std::ofstream(Path("a.gpl"), std::ios::binary) << "GIMP Palette\nName: new\n1 2 3\n";
  const struct {
    const char* what;
    std::function<void()> make;
    std::string message;  // of the import
    bool exportReadsNames;
  } cases[] = {
// Windows has no FIFOs, and symbolic links need privileges there.
#ifndef _WIN32
      {"a link to another folder", [&] { fs::create_symlink("B.bmp", names); },
       names + ": a symbolic link", false},
      {"a link to a system file", [&] { fs::create_symlink("/etc/passwd", names); },
       names + ": a symbolic link", false},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(names.c_str(), 0644), 0); }, "not a regular file", false},
#endif
      {"a directory", [&] { fs::create_directory(names); }, "not a regular file", false},
      {"a read-only file",
       [&] {
         std::ofstream(names, std::ios::binary) << "first\n";
         fs::permissions(names, fs::perms::owner_read | fs::perms::group_read);
       },
       names + " (the file is read-only)", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    const RunResult r = Run({"import", Path("a.gpl"), "--into", folder});
    EXPECT_EQ(r.status, 1);
    ExpectOneErrorLine(r, c.message);
    EXPECT_EQ(ReadAll(folder), before);
    EXPECT_EQ(ReadAll(other), otherBefore);
    const RunResult e = Run({"export", "--format", "gpl", "--row", "0", folder});
    EXPECT_EQ(e.status, c.exportReadsNames ? 0 : 1) << e.err;
    EXPECT_EQ(e.out.find("BM"), std::string::npos);
    EXPECT_EQ(e.out.find("root"), std::string::npos);
#ifdef _WIN32
    // A read-only file cannot be deleted there.
    std::error_code ec;
    fs::permissions(names, fs::perms::owner_write, fs::perm_options::add, ec);
#endif
    fs::remove_all(names);
  }
  EXPECT_EQ(std::count_if(fs::directory_iterator(dir_), fs::directory_iterator(),
                          [](const fs::directory_entry& f) {
                            return f.path().filename().string().starts_with(".tesmo-save-");
                          }),
            0);

  // A byte order mark before the first name is no part of it.
  std::ofstream(names, std::ios::binary) << "\xEF\xBB\xBF"
                                            "first\n";
  const RunResult e = Run({"export", "--format", "gpl", "--row", "0", folder});
  EXPECT_EQ(e.status, 0) << e.err;
  EXPECT_NE(e.out.find("Name: first\n"), std::string::npos) << e.out;

#ifdef _WIN32
  GTEST_SKIP() << "no file size limit nor symbolic links on Windows for the rest";
#else
  // A names file that does not fit the space left: the folder, which would, is not changed.
  std::ofstream(names, std::ios::binary) << std::string(3000, 'n') << "\n";
  const std::string namesBefore = ReadAll(names);
  const RunResult full = Run({"import", Path("a.gpl"), "--into", folder},
                             {"/bin/sh", "-c", "ulimit -f 2 && exec \"$0\" \"$@\""});
  EXPECT_EQ(full.status, 1);
  ExpectOneErrorLine(full, names);
  EXPECT_EQ(ReadAll(folder), before);
  EXPECT_EQ(ReadAll(names), namesBefore);

  // samples --force does not write its names through a link either.
  const fs::path samples = dir_ / "samples";
  fs::create_directory(samples);
  WriteSmallFolder("samples/Sequential.bmp");
  const std::string sequential = ReadAll(samples / "Sequential.bmp");
  fs::create_symlink("Sequential.bmp", samples / "Sequential.names");
  const RunResult s = Run({"samples", "--force", samples.string()});
  EXPECT_EQ(s.status, 1);
  EXPECT_NE(s.err.find("Sequential.names"), std::string::npos) << s.err;
  EXPECT_EQ(ReadAll(samples / "Sequential.bmp"), sequential);
  EXPECT_TRUE(fs::is_symlink(samples / "Sequential.names"));
#endif
}

TEST_F(CliTest, BadCommandLinesExitTwo) {
  const std::string f = WriteSmallFolder("f.bmp");
  // The input file exists and is valid, so the arguments alone are at fault. The sizes 0 and 65536
  // lie just outside the accepted range of 1..65535. An option that belongs to another command is
  // refused and not ignored, and a value such as -3 is reported as the value of --size.
  const struct {
    std::vector<std::string> args;
    std::string names;
  } cases[] = {
      {{}, "command"},
      {{"frobnicate"}, "frobnicate"},
      {{"convert", "--bogus", f, Path("o.bmp")}, "--bogus"},
      {{"convert", f}, "convert"},
      {{"convert", "--size", "0", f, Path("o.bmp")}, "--size"},
      {{"convert", "--size", "65536", f, Path("o.bmp")}, "65536"},
      {{"convert", "--size", "-3", f, Path("o.bmp")}, "-3"},
      {{"convert", "--size", "12x", f, Path("o.bmp")}, "12x"},
      {{"convert", f, Path("o.bmp"), "--size"}, "--size"},
      {{"export", f}, "--format"},
      {{"export", "--format", "html", f}, "html"},
      {{"export", "--format", "text"}, "export"},
      {{"export", "--format", "text", f, "--date"}, "--date"},
      {{"samples"}, "samples"},
      {{"samples", Path("a"), Path("b")}, "samples"},
      {{"samples", "--force=yes", Path("a")}, "--force"},
      {{"convert", "--force", f, Path("o.bmp")}, "--force"},
      {{"analyze"}, "analyze"},
      {{"analyze", "--format", "cpp", f}, "cpp"},
      {{"analyze", "--kind", "protan", f}, "--kind"},
      {{"simulate", f, Path("o.bmp")}, "--kind"},
      {{"simulate", "--kind", "red", f, Path("o.bmp")}, "red"},
      {{"simulate", "--kind", "protan", f}, "simulate"},
      {{"simulate", "--kind", "protan", "--severity", "1.5", f, Path("o.bmp")}, "1.5"},
      {{"simulate", "--kind", "protan", "--severity", "nan", f, Path("o.bmp")}, "nan"},
      {{"simulate", "--kind", "protan", "--severity", "0.5x", f, Path("o.bmp")}, "0.5x"},
      {{"simulate", "--kind", "grey", "--severity", "0.5", f, Path("o.bmp")}, "grey"},
      {{"export", "--format", "text", "--kind", "grey", f}, "--kind"},
      {{"import", f}, "--into"},
      {{"import", "--into", Path("o.bmp")}, "import"},
      {{"export", "--format", "gpl", f, f}, "one folder file"},
      {{"export", "--format", "text", "--row", "1", f}, "--row"},
      {{"export", "--format", "gpl", "--row", "x", f}, "--row"},
      {{"import", "--row", "1", f, "--into", Path("o.bmp")}, "--row"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names);
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.status, 2);
    ExpectOneErrorLine(r, c.names);
    // A wrong command line must be noticed before the output is opened.
    EXPECT_FALSE(fs::exists(Path("o.bmp")));
  }
}

TEST_F(CliTest, HelpDocumentsCommandsAndOptions) {
  for (const char* how : {"--help", "-h", "help"}) {
    const RunResult r = Run({how});
    EXPECT_EQ(r.status, 0) << how;
    EXPECT_EQ(r.err, "");
    for (const char* word : {"convert",
                             "export",
                             "samples",
                             "--size",
                             "--format",
                             "--date",
                             "--force",
                             "text",
                             "cpp",
                             "pas",
                             "plain",
                             "65535",
                             "1024",
                             "Classic.bmp",
                             "Sequential.bmp",
                             ".names",
                             "viridis",
                             "CET_CBL1",
                             "THIRD-PARTY-NOTICES.md",
                             "analyze",
                             "simulate",
                             "make",
                             "--stops",
                             "--space",
                             "oklch",
                             "diverging",
                             "--uniform",
                             "--classes",
                             "--tolerance",
                             "--kind",
                             "--severity",
                             "json",
                             "protan",
                             "deutan",
                             "tritan",
                             "grey",
                             "lightness_range",
                             "first_reversal",
                             "ends_delta_e",
                             "import",
                             "--into",
                             "--row",
                             "-o",
                             ".gpl",
                             ".ggr",
                             ".lut",
                             ".act",
                             ".cpt",
                             "json",
                             "xml",
                             "css",
                             "svg",
                             "png",
                             "Messages are in English"}) {
      EXPECT_NE(r.out.find(word), std::string::npos) << how << " lacks " << word;
    }
  }
}

}  // namespace
}  // namespace tesmo

namespace tesmo {
namespace {

// Copies the row into a vector, which can be compared with == and printed by GoogleTest, and which
// stays valid after the bitmap is gone.
std::vector<std::uint32_t> RowOf(const Bitmap& b, int r) {
  return {b.Row(r).begin(), b.Row(r).end()};
}

TEST_F(CliTest, MakeAppendsAPaletteMadeFromStops) {
  const std::string folder = Path("Made.bmp");
  // The first run creates the folder and fixes its length at 256; the two runs after it give no
  // size and depend on that.
  RunResult r = Run(
      {"make", "--stops", "#000000,#ffffff", "--size", "256", "--name", "grey", "--into", folder});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out + r.err, "");
  // Without --size the folder's own length; --option=VALUE as everywhere.
  r = Run({"make", "--stops=#ff0000@0,#ff0000@0.5,#0000ff@0.5,#0000ff@1", "--space", "hsv",
           "--into", folder});
  ASSERT_EQ(r.status, 0) << r.err;
  r = Run({"make", "--stops", "#440154,#21918c,#fde725", "--space", "oklab", "--uniform",
           "--classes", "5", "--name", "five", "--into", folder});
  ASSERT_EQ(r.status, 0) << r.err;

  const Bitmap b = ReadBmpFile(folder);
  ASSERT_EQ(b.Width(), 256);
  ASSERT_EQ(b.Height(), 3);
  // From 0 to 255 in 256 words, each step raises the three channels by exactly one, so word k is k
  // * 0x010101; word 128, for example, is 0x808080.
  for (std::uint32_t k = 0; k < 256; ++k) ASSERT_EQ(b.Row(0)[k], k * 0x010101u) << k;
  // A hard edge: word 127 lies below t = 0.5, word 128 above it.
  EXPECT_EQ(b.Row(1)[127], 0xFF0000u);
  EXPECT_EQ(b.Row(1)[128], 0x0000FFu);
  PaletteRecipe five;
  five.stops = ParseStops("#440154,#21918c,#fde725");
  five.space = ColourSpace::Oklab;
  five.uniform = true;
  five.classes = 5;
  // Built through the library with the same settings as the third command, to show that each
  // option reaches the recipe.
  EXPECT_EQ(RowOf(b, 2), MakePalette(five, 256));
  // The second palette was made without --name, so its line is blank and keeps the third name on
  // its own row.
  EXPECT_EQ(ReadAll(Path("Made.names")), "grey\n\nfive\n");
}

// Every regular file under dir with its bytes, but the runner's own output.
std::map<std::string, std::string> FilesUnder(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file() || name == "stdout.txt" || name == "stderr.txt") continue;
    files[fs::relative(e.path(), dir).string()] = ReadAll(e.path());
  }
  return files;
}

// make and import add palettes to a folder as it is on disk: palettes of another length than
// its rows (which are never resampled), a folder wider than a folder's palettes may be (never
// cut), names a names file reader would refuse, and a folder named as its own names file are
// refused, and every file stays as it was.
TEST_F(CliTest, MakeAndImportRefuseWhatTheFolderCannotTake) {
  ASSERT_EQ(Run({"samples", "--size", "256", Path("D")}).status, 0);
  const std::string sequential = Path("D/Sequential.bmp");
  // Written by another program.
  WriteFolderFile(Path("Wide.bmp"), Bitmap(70000, 2));
  // One palette whose names file is a little under what every reader takes.
  WriteFolderFile(Path("Long.bmp"), Bitmap(3, 1));
  std::ofstream(Path("Long.names"), std::ios::binary)
      << std::string(kMaxNamesFileBytes - 8, 'n') << '\n';
  std::ofstream(Path("a.gpl"), std::ios::binary) << "GIMP Palette\nName: a long name\n1 2 3\n";
  const std::string stops = "#000000,#ffffff";
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"make", "--stops", stops, "--size", "4", "--into", sequential},
       sequential + ": its palettes have 256 colours, the new ones 4"},
      {{"import", "--size", "4", Path("a.gpl"), "--into", sequential},
       sequential + ": its palettes have 256 colours, the new ones 4"},
      {{"make", "--stops", stops, "--into", Path("Wide.bmp")},
       Path("Wide.bmp") + ": its palettes have 70000 colours, more than the 65535"},
      {{"import", Path("a.gpl"), "--into", Path("Wide.bmp")},
       Path("Wide.bmp") + ": its palettes have 70000 colours, more than the 65535"},
      {{"make", "--stops", stops, "--name", "a long name", "--into", Path("Long.bmp")},
       Path("Long.names") + ": the names take 67108869 bytes, more than the 67108864"},
      {{"import", Path("a.gpl"), "--into", Path("Long.bmp")},
       Path("Long.names") + ": the names take 67108869 bytes, more than the 67108864"},
      {{"make", "--stops", stops, "--into", Path("x.names")},
       Path("x.names") + ": a folder file cannot be its own names file"},
      {{"import", Path("a.gpl"), "--into", Path("x.NAMES")},
       Path("x.NAMES") + ": a folder file cannot be its own names file"},
  };
  const auto before = FilesUnder(Path(""));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.status, 1);
    ExpectOneErrorLine(r, c.message);
    EXPECT_TRUE(FilesUnder(Path("")) == before);
  }
}

TEST_F(CliTest, StopsThenMakeRebuildsEveryPalette) {
  ASSERT_EQ(Run({"samples", "--size", "1024", Path("maps")}).status, 0);
  const std::string classic = Path("maps/Classic.bmp");
  const Bitmap maps = ReadBmpFile(classic);
  for (const char* space : {"srgb", "oklab"}) {
    SCOPED_TRACE(space);
    const RunResult r = Run({"stops", "--space", space, classic});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1) {
      lines.push_back(r.out.substr(at, end - at));
    }
    // One line per row, in row order. Later steps use the same index for a line and for its row.
    ASSERT_EQ(lines.size(), std::size_t(maps.Height()));
    // A straight ramp in sRGB is its two ends.
    if (std::string(space) == "srgb") {
      // A tab separates the name from the stops.
      EXPECT_EQ(lines[0], "gray\t#000000@0,#ffffff@1");
    }
    // One file for each space. make appends to an existing folder, so a shared file would mix the
    // rows of both passes.
    const std::string rebuilt = Path(std::string("re-") + space + ".bmp");
    for (const std::string& line : lines) {
      // The whole line, name and all, is what --stops takes.
      const RunResult m = Run({"make", "--space", space, "--stops", line, "--into", rebuilt});
      ASSERT_EQ(m.status, 0) << line << ": " << m.err;
    }
    const Bitmap back = ReadBmpFile(rebuilt);
    ASSERT_EQ(back.Height(), maps.Height());
    for (int row = 0; row < maps.Height(); ++row) {
      // The stops are an approximation of the palette, so the words need not be equal; the largest
      // colour difference in a row must stay within 1.
      EXPECT_LE(LargestDeltaE(maps.Row(row), back.Row(row)), 1.0) << lines[row];
    }
  }
  const RunResult one = Run({"stops", "--row", "1", "--tolerance", "3", classic});
  ASSERT_EQ(one.status, 0) << one.err;
  // Row 1 is the second palette, "hot". With the looser tolerance only the beginning is fixed
  // here, since the number and position of the later stops depend on the fit.
  EXPECT_EQ(one.out.rfind("hot\t#0b0000@0,", 0), 0u) << one.out;
  EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), 1);
}

TEST_F(CliTest, BadMakeAndStopsLeaveTheFolderAlone) {
  const std::string folder = WriteSmallFolder("F.bmp");
  std::ofstream(Path("F.names"), std::ios::binary) << "one\ntwo\n";
  const std::string before = ReadAll(folder);
  std::string tooMany = "#000000";
  for (std::size_t i = 0; i < kMaxStops; ++i) tooMany += ",#ffffff";
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"make", "--stops", "#000000,#fffff", "--into", folder},
       2,
       "--stops: stop 2: '#fffff' is not a colour #rrggbb"},
      {{"make", "--stops", "#000000@0.6,#ffffff@0.5", "--into", folder},
       2,
       "--stops: stop 2: position 0.5 is before the previous stop's 0.6"},
      {{"make", "--stops", "#000000@1.5,#ffffff", "--into", folder},
       2,
       "--stops: stop 1: position 1.5 is outside 0..1"},
      {{"make", "--stops", "#000000", "--into", folder},
       2,
       "--stops: a palette needs at least two stops, got 1"},
      {{"make", "--stops", tooMany, "--uniform", "--into", folder},
       2,
       "--stops: too many stops: " + std::to_string(kMaxStops + 1) + " (at most " +
           std::to_string(kMaxStops) + ")"},
      // A line of stops, name first: a second tab would cut the stops, not end the name.
      {{"make", "--stops", "grey\t#000000,#ffffff\t#ff0000,#00ff00", "--into", folder},
       2,
       "--stops: a second tab: a line is a name, a tab and the stops"},
      {{"make", "--stops", "#000000,#ffffff", "--classes", "1", "--into", folder},
       2,
       "--classes: '1' is not a number of classes"},
      {{"make", "--stops", "#000000,#ffffff", "--space", "cmyk", "--into", folder},
       2,
       "--space: unknown space 'cmyk'"},
      {{"make", "--stops", "#000000,#ffffff"}, 2, "make: --into FOLDER.bmp is required"},
      {{"make", "--into", folder}, 2, "make: --stops is required"},
      {{"make", "--uniform=yes", "--stops", "#000000,#ffffff", "--into", folder}, 2, "--uniform"},
      {{"stops", "--tolerance", "-1", folder}, 2, "--tolerance: '-1'"},
      {{"stops", "--row", "2", folder}, 1, "there is no row 2"},
      {{"stops", Path("none.bmp")}, 1, Path("none.bmp")},
  };
  for (const auto& c : cases) {
#ifdef _WIN32
    // Windows hands a program at most 32767 characters of command line.
    std::size_t length = kBinary.string().size();
    for (const std::string& a : c.args) length += a.size() + 3;
    if (length > 32767) continue;
#endif
    SCOPED_TRACE(c.message);
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.status, c.status);
    ExpectOneErrorLine(r, c.message);
    EXPECT_EQ(ReadAll(folder), before);
    EXPECT_EQ(ReadAll(Path("F.names")), "one\ntwo\n");
  }
}

}  // namespace
}  // namespace tesmo

namespace tesmo {
namespace {

// An export into a file that cannot be finished, because the disk is full or the user
// pressed Ctrl+C halfway, leaves the file it would have replaced as it was and no part of
// itself beside it; an interrupted one still ends by its signal.
TEST_F(CliTest, AnExportToAFileStoppedHalfwayLeavesNoPartOfIt) {
#ifdef _WIN32
  GTEST_SKIP() << "no file size limit nor POSIX signals on Windows";
#else
  // Long enough that it is still writing when the signal comes: megabytes of text.
  Bitmap big(1024, 1500);
  std::uint32_t seed = 5;
  for (std::size_t i = 0; i < std::size_t(big.Width()) * std::size_t(big.Height()); ++i)
    big.Data()[i] = (seed = seed * 1664525u + 1013904223u) >> 8;
  WriteFolderFile(Path("Big.bmp"), big);
  const std::string target = Path("out.xml");
  std::ofstream(target, std::ios::binary) << "before";
  const auto temporaries = [&] {
    return std::count_if(fs::directory_iterator(dir_), fs::directory_iterator(),
                         [](const fs::directory_entry& f) {
                           return f.path().filename().string().starts_with(".tesmo-save-");
                         });
  };

  // A file size limit below the export: its write fails, and says where.
  const RunResult full = Run({"export", "--format", "xml", "-o", target, Path("Big.bmp")},
                             {"/bin/sh", "-c", "ulimit -f 200 && exec \"$0\" \"$@\""});
  EXPECT_EQ(full.status, 1);
  ExpectOneErrorLine(full, target);
  EXPECT_EQ(ReadAll(target), "before");
  EXPECT_EQ(temporaries(), 0);

  // Ctrl+C once the export has started writing.
  std::string binary = kBinary.string();
  std::vector<std::string> args = {binary, "export", "--format",     "xml",
                                   "-o",   target,   Path("Big.bmp")};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
  bool writing = false;
  for (int i = 0; i < 20000 && !writing; ++i) {
    writing = temporaries() > 0;
    if (!writing) usleep(500);
  }
  EXPECT_TRUE(writing) << "the export never started writing";
  kill(pid, SIGINT);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
  EXPECT_EQ(ReadAll(target), "before");
  EXPECT_EQ(temporaries(), 0);

  // Left alone, the same export replaces the file.
  const RunResult whole = Run({"export", "--format", "xml", "-o", target, Path("Big.bmp")});
  EXPECT_EQ(whole.status, 0) << whole.err;
  EXPECT_TRUE(ReadAll(target).starts_with("<ColorMaps>\n"));
  EXPECT_EQ(temporaries(), 0);
#endif
}

}  // namespace
}  // namespace tesmo
