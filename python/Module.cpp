// SPDX-License-Identifier: MIT
// _tesmo_palette: the palette library, the formats and the dialog component for Python.
// Palettes cross as (name, words) pairs, words a NumPy uint32 array of 0x00RRGGBB; the
// package's Python layer turns them into Palette objects. Nothing here decides anything the
// libraries do not: it checks argument ranges, converts types and maps errors (OSError for
// files, ValueError for input the libraries refuse, TypeError for text that is not a str).
//
// The library work of the longer calls runs without the interpreter lock, so other Python
// threads go on meanwhile: arguments become C++ data first, under the lock, and results
// become Python objects after it is taken again.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <QApplication>
#include <QPointer>
#include <QStandardPaths>
#include <QString>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "component/TesmoDialog.h"
#include "dialog/ErrorReport.h"
#include "formats/Common.h"
#include "formats/PaletteFormats.h"
#include "palette/BmpCodec.h"
#include "palette/ColourWord.h"
#include "palette/FolderFile.h"
#include "palette/FolderWithNames.h"
#include "palette/NamesFile.h"
#include "tools/ChannelTransforms.h"
#include "tools/ColourMaps.h"
#include "tools/DeficiencySimulation.h"
#include "tools/ExportText.h"
#include "tools/PerceptionReport.h"
#include "tools/PerceptionReportText.h"
#include "tools/SampleFolders.h"
#include "tools/StopPalette.h"

namespace py = pybind11;
namespace fs = std::filesystem;

namespace tesmo::python {

namespace {

using WordArray = py::array_t<std::uint32_t, py::array::c_style | py::array::forcecast>;
using Words = std::vector<std::uint32_t>;
// A palette as it crosses: its name (none for an unnamed one) and its words.
using NamedWords = std::pair<std::optional<std::string>, WordArray>;

WordArray ToArray(const std::uint32_t* words, std::size_t n) {
  WordArray out(static_cast<py::ssize_t>(n));
  std::copy_n(words, n, out.mutable_data());
  return out;
}
WordArray ToArray(std::span<const std::uint32_t> words) {
  return ToArray(words.data(), words.size());
}

// The words of a one-dimensional array, at least one and at most a palette's length.
std::span<const std::uint32_t> WordsOf(const WordArray& words) {
  if (words.ndim() != 1) throw std::invalid_argument("words must be a one-dimensional array");
  const auto n = static_cast<std::size_t>(words.size());
  if (n < 1 || n > static_cast<std::size_t>(kMaxPaletteSize)) {
    throw std::invalid_argument("a palette has 1.." + std::to_string(kMaxPaletteSize) +
                                " colours, not " + std::to_string(n));
  }
  return {words.data(), n};
}

int CheckSize(int size, const char* what = "size") {
  if (size < 1 || size > kMaxPaletteSize) {
    throw std::invalid_argument(std::string(what) + " " + std::to_string(size) +
                                " is out of range 1.." + std::to_string(kMaxPaletteSize));
  }
  return size;
}

std::optional<std::string> NameOrNone(const std::string& name) {
  if (name.empty()) return std::nullopt;
  return name;
}

// Every text argument is a str. pybind11 would take bytes for a std::string as well, and
// bytes given for a name, a format or stops are the caller's mistake, not text.
std::string TextOf(const py::handle& value, const char* what) {
  if (!PyUnicode_Check(value.ptr())) {
    throw py::type_error(std::string(what) + " must be a str, not " +
                         Py_TYPE(value.ptr())->tp_name);
  }
  Py_ssize_t n = 0;
  const char* utf8 = PyUnicode_AsUTF8AndSize(value.ptr(), &n);
  if (utf8 == nullptr) throw py::error_already_set();  // lone surrogates
  return {utf8, static_cast<std::size_t>(n)};
}

// Text holding paths, as os.fsdecode gives it: a path in any bytes survives the trip.
py::str PathText(std::string_view text) {
  PyObject* decoded =
      PyUnicode_DecodeFSDefaultAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
  if (decoded == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(decoded);
}

[[noreturn]] void RaiseWith(const py::object& error) {
  PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
  throw py::error_already_set();
}

// An OSError as Python's own file functions raise them where the system gave the error:
// errno (so a missing file is FileNotFoundError), strerror and the path the call was given as
// filename. strerror is the library's whole message, which names the very file that failed
// (a names file beside a folder, say). A file the library refuses for its content has no
// errno; its error carries the message as strerror but no filename, with which Python would
// print "[Errno None]" before the message.
[[noreturn]] void RaiseOSError(const std::string& message, std::error_code code,
                               const std::optional<fs::path>& path) {
  const py::str text = PathText(message);
  const auto osError = py::reinterpret_borrow<py::object>(PyExc_OSError);
  if (code &&
      (code.category() == std::generic_category() || code.category() == std::system_category())) {
    const py::object filename = path ? py::object(PathText(path->native())) : py::none();
    RaiseWith(osError(code.value(), text, filename));
  }
  py::object error = osError(text);
  error.attr("strerror") = text;
  RaiseWith(error);
}

// Runs work() and hands its file errors to Python as OSError (see RaiseOSError). Input the
// libraries refuse (std::invalid_argument and its kin) stays a ValueError.
template <class Work>
decltype(auto) OnFiles(const std::optional<fs::path>& path, Work&& work) {
  try {
    return std::forward<Work>(work)();
  } catch (const std::system_error& e) {
    RaiseOSError(e.what(), e.code(), path);
  } catch (const BmpError& e) {
    RaiseOSError(e.what(), e.code(), path);
  } catch (const formats::FormatError& e) {
    RaiseOSError(e.what(), e.code(), path);
  } catch (const std::runtime_error& e) {
    RaiseOSError(e.what(), {}, path);
  }
}

std::vector<NamedWords> FromFolder(const FolderWithNames& folder) {
  std::vector<NamedWords> out;
  for (int r = 0; r < folder.bitmap.Height(); ++r) {
    out.emplace_back(NameOrNone(folder.names[static_cast<std::size_t>(r)]),
                     ToArray(folder.bitmap.Row(r)));
  }
  return out;
}

std::vector<NamedWords> FromNamedPalettes(const std::vector<formats::NamedPalette>& palettes) {
  std::vector<NamedWords> out;
  for (const formats::NamedPalette& p : palettes) {
    out.emplace_back(NameOrNone(p.name), ToArray(p.words));
  }
  return out;
}

std::vector<formats::NamedPalette> ToNamedPalettes(const std::vector<NamedWords>& palettes) {
  std::vector<formats::NamedPalette> out;
  for (const auto& [name, words] : palettes) {
    const auto span = WordsOf(words);
    out.push_back({name.value_or(""), Words(span.begin(), span.end())});
  }
  return out;
}

// Rows of one length, as a folder file and a source-text export hold them.
Bitmap ToBitmap(const std::vector<NamedWords>& palettes) {
  if (palettes.size() > static_cast<std::size_t>(kMaxFolderRows)) {
    throw std::invalid_argument("a folder holds at most " + std::to_string(kMaxFolderRows) +
                                " palettes, not " + std::to_string(palettes.size()));
  }
  if (palettes.empty()) return Bitmap(kDefaultFolderWidth, 0);
  const auto width = WordsOf(palettes.front().second).size();
  Bitmap bitmap(static_cast<int>(width), static_cast<int>(palettes.size()));
  for (std::size_t r = 0; r < palettes.size(); ++r) {
    const auto words = WordsOf(palettes[r].second);
    if (words.size() != width) {
      throw std::invalid_argument("every palette of a folder has the same length: palette " +
                                  std::to_string(r) + " has " + std::to_string(words.size()) +
                                  " colours, palette 0 has " + std::to_string(width));
    }
    std::copy(words.begin(), words.end(), bitmap.Row(static_cast<int>(r)).begin());
  }
  return bitmap;
}

formats::PaletteFormat FileFormat(const std::string& name) {
  // Exactly as the command line spells them.
  if (const auto format = formats::FormatFromName(name); format && name == FormatName(*format))
    return *format;
  throw std::invalid_argument("unknown format '" + name +
                              "' (expected text, cpp, pas, plain, gpl, ggr, lut, act, cpt, csv, "
                              "json, xml, css, svg or png)");
}

ColourSpace SpaceOf(const std::string& name) {
  if (const auto space = ColourSpaceFromName(name)) return *space;
  throw std::invalid_argument("unknown space '" + name +
                              "' (expected srgb, linear, hsv, lab, lch, oklab, oklch or "
                              "diverging)");
}

// --- Palettes ------------------------------------------------------------------------------

// The component's reading rule for another length.
WordArray Resample(const WordArray& words, int size) {
  const auto src = WordsOf(words);
  WordArray out(CheckSize(size));
  TTesmoDialog::CopyPalette(src.data(), out.mutable_data(), static_cast<int>(src.size()), size,
                            /*swapRB=*/false);
  return out;
}

WordArray Reverse(const WordArray& words) {
  WordArray out = ToArray(WordsOf(words));
  FlipPalette({out.mutable_data(), static_cast<std::size_t>(out.size())}, kRgbMask);
  return out;
}

std::uint32_t ParseColour(const py::object& colour) {
  const std::string text = TextOf(colour, "a colour");
  if (const auto word = formats::ParseCssColour(text)) return *word;
  throw std::invalid_argument("'" + text + "' is not a colour (#rrggbb, rgb(r, g, b) or a name)");
}

// --- Folders and files --------------------------------------------------------------------

// The folder's rows as one read-only (rows, width) array over the very words the reader
// filled, which the array keeps alive: no row is copied again. The names go beside it as the
// list form names its palettes, None for an unnamed row.
py::tuple AsArray(FolderWithNames folder) {
  const auto rows = static_cast<py::ssize_t>(folder.bitmap.Height());
  const auto width = static_cast<py::ssize_t>(folder.bitmap.Width());
  py::list names(static_cast<std::size_t>(rows));
  for (py::ssize_t r = 0; r < rows; ++r) {
    names[static_cast<std::size_t>(r)] =
        py::cast(NameOrNone(folder.names[static_cast<std::size_t>(r)]));
  }
  // A folder without rows has no words to point at; its array points at a word of ours, so
  // that it too belongs to no one NumPy would let write to it.
  static constexpr std::uint32_t kNoWords[1] = {};
  const std::uint32_t* words = kNoWords;
  py::capsule owner(kNoWords);
  if (rows > 0) {
    auto owned = std::make_unique<Bitmap>(std::move(folder.bitmap));
    words = owned->Data();
    owner = py::capsule(owned.get(), [](void* bitmap) { delete static_cast<Bitmap*>(bitmap); });
    owned.release();
  }
  constexpr auto kWordBytes = static_cast<py::ssize_t>(sizeof(std::uint32_t));
  py::array_t<std::uint32_t> array({rows, width}, {width * kWordBytes, kWordBytes}, words, owner);
  py::detail::array_proxy(array.ptr())->flags &= ~py::detail::npy_api::NPY_ARRAY_WRITEABLE_;
  return py::make_tuple(std::move(array), std::move(names));
}

py::object ReadFolder(const fs::path& path, std::optional<int> size, bool asArray) {
  if (size) CheckSize(*size);
  FolderWithNames folder = OnFiles(path, [&] {
    py::gil_scoped_release unlocked;
    return ReadFolderWithNames(path.string(), size, false);
  });
  if (asArray) return AsArray(std::move(folder));
  return py::cast(FromFolder(folder));
}

void WriteFolder(const fs::path& path, const std::vector<NamedWords>& palettes) {
  FolderWithNames folder;
  folder.bitmap = ToBitmap(palettes);
  for (const auto& p : palettes) folder.names.push_back(CleanName(p.first.value_or("")));
  OnFiles(path, [&] {
    py::gil_scoped_release unlocked;
    // Names left beside a folder replaced whole would name the wrong rows: an old names
    // file is written again, empty when no palette has a name.
    std::error_code ec;
    folder.namesFileExists = fs::exists(fs::symlink_status(NamesFileFor(path), ec));
    WriteFolderWithNames(path.string(), folder);
  });
}

std::vector<NamedWords> ReadFile(const fs::path& path, std::optional<int> size) {
  const int n = CheckSize(size.value_or(kDefaultFolderWidth));
  const auto palettes = OnFiles(path, [&] {
    py::gil_scoped_release unlocked;
    return formats::ReadNamedPaletteFile(path, n);
  });
  return FromNamedPalettes(palettes);
}

void WriteFile(const fs::path& path, const std::vector<NamedWords>& palettes,
               const py::object& formatName, const py::object& dateText) {
  const std::string format = TextOf(formatName, "format");
  const std::string date = TextOf(dateText, "date");
  if (palettes.empty()) throw std::invalid_argument("no palettes to write");
  if (const auto source = ExportFormatFromName(format)) {
    // Source text names its palettes after the folder, here the file written.
    const Bitmap rows = ToBitmap(palettes);
    OnFiles(path, [&] {
      py::gil_scoped_release unlocked;
      const std::string text = BuildExportText(*source, path.stem().string(), rows, date);
      WriteWholeFile(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    });
    return;
  }
  const formats::PaletteFormat file = FileFormat(format);
  if (palettes.size() > 1 && !formats::HoldsSeveralPalettes(file)) {
    throw std::invalid_argument("a " + std::string(formats::FormatName(file)) +
                                " file holds one palette, not " + std::to_string(palettes.size()));
  }
  const auto named = ToNamedPalettes(palettes);
  OnFiles(path, [&] {
    py::gil_scoped_release unlocked;
    formats::WritePaletteFile(path, file, named);
  });
}

py::bytes WriteBytes(const std::vector<NamedWords>& palettes, const py::object& formatName) {
  const std::string format = TextOf(formatName, "format");
  if (palettes.empty()) throw std::invalid_argument("no palettes to write");
  const formats::PaletteFormat file = FileFormat(format);
  try {
    return py::bytes(formats::WritePalettes(file, ToNamedPalettes(palettes)));
  } catch (const formats::FormatError& e) {
    throw std::invalid_argument(e.what());
  }
}

std::vector<std::pair<std::string, std::vector<NamedWords>>> Samples(int size) {
  CheckSize(size);
  std::vector<std::pair<std::string, FolderWithNames>> built;
  {
    py::gil_scoped_release unlocked;
    for (const std::string_view folder : ColourMapFolders()) {
      FolderWithNames rows;
      rows.bitmap = BuildColourMapFolder(folder, size);
      rows.names =
          NamesForRows(ColourMapNamesFile(folder), static_cast<std::size_t>(rows.bitmap.Height()));
      built.emplace_back(std::string(folder), std::move(rows));
    }
  }
  std::vector<std::pair<std::string, std::vector<NamedWords>>> out;
  for (const auto& [folder, rows] : built) out.emplace_back(folder, FromFolder(rows));
  return out;
}

void WriteSamples(const fs::path& dir, int size, bool force) {
  CheckSize(size);
  OnFiles(dir, [&] {
    py::gil_scoped_release unlocked;
    WriteSampleFolders(dir, size, force);
  });
}

// --- Perception and making ----------------------------------------------------------------

std::string AnalyzeJson(const WordArray& words, const py::object& folder, int row,
                        const py::object& name) {
  const auto span = WordsOf(words);
  return PerceptionReportJson({TextOf(folder, "folder"), row, TextOf(name, "name")},
                              AnalysePalette(span));
}

WordArray Simulate(const WordArray& words, const py::object& kindName, double severity) {
  const std::string kind = TextOf(kindName, "kind");
  const auto vision = SimulatedVisionFromName(kind);
  if (!vision) {
    throw std::invalid_argument("unknown kind '" + kind +
                                "' (expected protan, deutan, tritan or grey)");
  }
  WordArray out = ToArray(WordsOf(words));
  const std::span<std::uint32_t> span(out.mutable_data(), static_cast<std::size_t>(out.size()));
  SimulateVision(span, span, *vision, severity);
  return out;
}

WordArray Make(const py::object& stops, const py::object& space, int size, bool uniform,
               int classes) {
  PaletteRecipe recipe;
  recipe.stops = ParseStopsLine(TextOf(stops, "stops"));
  recipe.space = SpaceOf(TextOf(space, "space"));
  recipe.uniform = uniform;
  recipe.classes = classes;
  CheckSize(size);
  // As many classes as the command line takes; CheckRecipe refuses fewer than two.
  if (classes > kMaxPaletteSize) CheckSize(classes, "classes");
  Words words;
  {
    py::gil_scoped_release unlocked;
    words = MakePalette(recipe, size);
  }
  return ToArray(words);
}

std::vector<std::pair<double, std::uint32_t>> FitStopsOf(const WordArray& words,
                                                         const py::object& space,
                                                         double tolerance) {
  // A copy: another thread may change the array while the fit runs without the lock.
  const auto span = WordsOf(words);
  const Words palette(span.begin(), span.end());
  const ColourSpace s = SpaceOf(TextOf(space, "space"));
  // The range the command line takes.
  if (!(tolerance >= 0 && tolerance < 1e6)) {
    throw std::invalid_argument("tolerance " + std::to_string(tolerance) +
                                " is not a colour difference 0..1e6");
  }
  std::vector<std::pair<double, std::uint32_t>> out;
  {
    py::gil_scoped_release unlocked;
    for (const ColourStop& stop : FitStops(palette, s, tolerance).stops)
      out.emplace_back(stop.position, stop.colour);
  }
  return out;
}

std::string FormatStopsOf(const std::vector<std::pair<double, std::uint32_t>>& stops) {
  std::vector<ColourStop> list;
  for (const auto& [position, colour] : stops) list.push_back({position, colour});
  return FormatStops(list);
}

// --- The dialog ---------------------------------------------------------------------------

// Widgets belong to the thread of the Qt application; a dialog made on any other corrupts
// Qt's state. Without an application yet, the one we would make belongs to the interpreter's
// main thread, where a script's own Qt code runs too.
void CheckGuiThread() {
  std::string thread;
  if (const QCoreApplication* application = QCoreApplication::instance()) {
    if (QThread::currentThread() == application->thread()) return;
    thread = "the thread of the running Qt application";
  } else {
    const py::module_ threading = py::module_::import("threading");
    if (threading.attr("current_thread")().is(threading.attr("main_thread")())) return;
    thread = "the main thread (no Qt application runs yet)";
  }
  PyErr_SetString(PyExc_RuntimeError, ("the palette dialog runs only on " + thread +
                                       "; pick was called from another thread")
                                          .c_str());
  throw py::error_already_set();
}

// A script without a Qt application gets one of ours, kept as long as nobody deletes it:
// Qt allows one at a time, and a later pick (or the script's own widgets) uses it again.
// PyQt code (or its shutdown) may delete it; the next pick then makes another.
bool EnsureApplication() {
  CheckGuiThread();
  if (QCoreApplication::instance() != nullptr) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
      throw std::invalid_argument(
          "the running Qt application is not a QApplication; the palette dialog needs widgets");
    }
    return false;
  }
  // Qt keeps argc and argv for the application's life.
  static int argc = 1;
  static char name[] = "tesmo_palette";
  static char* argv[] = {name, nullptr};
  static QPointer<QApplication> application;
  application = new QApplication(argc, argv);
  return true;
}

std::string DefaultPalettePath() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) throw std::runtime_error("no per-user data directory");
  return (base + QStringLiteral("/tesmo-palette/Palettes")).toStdString();
}

std::optional<NamedWords> Pick(int size, std::optional<fs::path> palettePath,
                               const py::object& titleText, std::uintptr_t parent) {
  CheckSize(size);
  std::optional<std::string> title;
  if (!titleText.is_none()) title = TextOf(titleText, "title");
  EnsureApplication();
  fs::path dir;
  if (palettePath) {
    dir = *palettePath;
  } else {
    dir = OnFiles(std::nullopt, [] { return fs::path(DefaultPalettePath()); });
    // Seeded with the catalogue once, when the directory is first made; folders the user
    // deletes later stay deleted.
    std::error_code ec;
    if (!fs::exists(dir, ec)) {
      WriteSamples(dir, kDefaultFolderWidth, false);
    }
  }
  // The dialog makes a missing directory itself; anything else in the way is the caller's.
  OnFiles(dir, [&] {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
      throw std::system_error(ec ? ec : std::make_error_code(std::errc::not_a_directory),
                              dir.string());
    }
  });
  auto* parentWidget = reinterpret_cast<QWidget*>(parent);
  std::optional<TTesmoDialog::PickedPalette> picked;
  std::vector<std::string> setupErrors;
  {
    // Errors of the folder files before the dialog shows have nobody to see them: they are
    // raised afterwards. Once it shows, the user sees them there, as in any other host.
    ErrorHandler previous;
    previous = SetErrorHandler([&](const std::string& message) {
      const QWidget* shown = QApplication::activeModalWidget();
      if (shown != nullptr && shown->inherits("tesmo::TPaletteForm")) {
        previous(message);
      } else {
        setupErrors.push_back(message);
      }
    });
    struct Restore {
      ErrorHandler& handler;
      ~Restore() { SetErrorHandler(handler); }
    } restore{previous};
    // The modal loop runs Python code of the host (PyQt timers and slots): they take the
    // interpreter lock themselves.
    py::gil_scoped_release unlocked;
    picked = TTesmoDialog::pickPalette(parentWidget, size,
                                       title ? QString::fromStdString(*title) : QString(),
                                       QString::fromStdString(dir.string()));
  }
  if (!setupErrors.empty()) {
    std::string text = setupErrors.front();
    for (std::size_t i = 1; i < setupErrors.size(); ++i) text += "; " + setupErrors[i];
    RaiseOSError(text, {}, dir);
  }
  if (!picked) return std::nullopt;
  return NamedWords(NameOrNone(picked->name.toStdString()), ToArray(picked->words));
}

}  // namespace

}  // namespace tesmo::python

PYBIND11_MODULE(_tesmo_palette, m) {
  using namespace tesmo::python;
  m.doc() = "The compiled part of tesmo_palette; use the tesmo_palette package.";
  m.attr("MAX_PALETTE_SIZE") = tesmo::kMaxPaletteSize;
  m.attr("MAX_FOLDER_ROWS") = tesmo::kMaxFolderRows;
  m.def("resample", &Resample, py::arg("words"), py::arg("size"));
  m.def("reverse", &Reverse, py::arg("words"));
  m.def("parse_colour", &ParseColour, py::arg("text"));
  m.def("read_folder", &ReadFolder, py::arg("path"), py::arg("size") = py::none(), py::kw_only(),
        py::arg("as_array") = false);
  m.def("write_folder", &WriteFolder, py::arg("path"), py::arg("palettes"));
  m.def("read_file", &ReadFile, py::arg("path"), py::arg("size") = py::none());
  m.def("write_file", &WriteFile, py::arg("path"), py::arg("palettes"), py::arg("format"),
        py::arg("date"));
  m.def("write_bytes", &WriteBytes, py::arg("palettes"), py::arg("format"));
  m.def("samples", &Samples, py::arg("size"));
  // The catalogue's maps as (name, number of colours) and one map's published table: enough
  // to name matplotlib colour maps at import and to read a table only when one is drawn.
  m.def("catalogue", [] {
    std::vector<std::pair<std::string, std::size_t>> maps;
    for (const tesmo::ColourMap& map : tesmo::ColourMaps())
      maps.emplace_back(std::string(map.name), map.words.size());
    return maps;
  });
  m.def(
      "catalogue_table",
      [](const std::string& name) {
        const tesmo::ColourMap* map = tesmo::FindColourMap(name);
        if (!map) throw py::value_error("no colour map " + name + " in the catalogue");
        return std::vector<std::uint32_t>(map->words.begin(), map->words.end());
      },
      py::arg("name"));
  m.def("write_samples", &WriteSamples, py::arg("path"), py::arg("size"), py::arg("force"));
  m.def("analyze_json", &AnalyzeJson, py::arg("words"), py::arg("folder"), py::arg("row"),
        py::arg("name"));
  m.def("simulate", &Simulate, py::arg("words"), py::arg("kind"), py::arg("severity"));
  m.def("make", &Make, py::arg("stops"), py::arg("space"), py::arg("size"), py::arg("uniform"),
        py::arg("classes"));
  m.def("fit_stops", &FitStopsOf, py::arg("words"), py::arg("space"), py::arg("tolerance"));
  m.def("format_stops", &FormatStopsOf, py::arg("stops"));
  m.def("ensure_application", &EnsureApplication);
  m.def("default_palette_path", [] { return OnFiles(std::nullopt, &DefaultPalettePath); });
  // The one rule for a palette's name, as the names files keep it.
  m.def(
      "clean_name",
      [](const py::object& name) { return tesmo::CleanName(TextOf(name, "a palette name")); },
      py::arg("name"));
  m.def("pick", &Pick, py::arg("size"), py::arg("palette_path"), py::arg("title"),
        py::arg("parent"));
}
