// SPDX-License-Identifier: MIT
// "Reverse" and "Classes" under the preview, and palettes found by "Folder/name".
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "dialog/ChoiceNames.h"
#include "dialog/ChoiceOptions.h"
#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm_p.h"
#include "dialog/PaletteSearch.h"
#include "dialog/PerceptionPanel.h"
#include "dialog/PictureBox.h"
#include "palette/PaletteBuffers.h"
#include "support/FormFixture.h"
#include "tools/ColourMaps.h"
#include "tools/PaletteClasses.h"

namespace tesmo::testing {
namespace {

using Words = std::vector<std::uint32_t>;

// Word i of row r: the order of the words shows in every byte.
std::uint32_t RampWord(int row, int i) {
  // Row 2, word 3 gives 0x020000 | 0x000333 = 0x020333, so a word taken from the wrong row or the
  // wrong place compares unequal.
  return std::uint32_t(row) << 16 | std::uint32_t(i) * 0x0111u;
}

// A file that can't be opened gives an empty string rather than an error, and binary mode keeps
// the comparison exact to the byte.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ChoiceOptionsTest : public FormFixture {
 protected:
  // Folder `name` of `rows` ramps, and its names file when names are given.
  void WriteRamps(const std::string& name, int rows, const std::string& names = {}) {
    // Built at kWidth, the folder already has the width of the palettes in the form.
    Bitmap b(kWidth, rows);
    for (int r = 0; r < rows; ++r)
      for (int i = 0; i < kWidth; ++i) b.Row(r)[i] = RampWord(r, i);
    WriteFolderFile(dir.File(name + ".bmp"), b);
    // Line n of the names names row n, and a blank line leaves its row unnamed. The temporary
    // stream closes at the end of the statement, so the file is complete before Open() reads the
    // directory.
    if (!names.empty()) std::ofstream(dir.File(name + ".names"), std::ios::binary) << names;
  }
  static Words Row(int row) {
    Words w(kWidth);
    for (int i = 0; i < kWidth; ++i) w[i] = RampWord(row, i);
    return w;
  }
  // Goes through the form, so a test calls Open() before it uses this.
  TChoiceOptions& Options() const { return *form->ChoiceOptions(); }
};

TEST_F(ChoiceOptionsTest, TheyChangeWhatIsShownNeverTheStoredPalette) {
  WriteRamps("a", 4);
  const std::string bytes = FileBytes(dir.File("a.bmp"));
  Open();
  Words shown;
  form->OnChoiceShown = [&shown](std::span<const std::uint32_t> w) {
    shown.assign(w.begin(), w.end());
  };
  Choose("a", 2);
  const struct {
    bool reversed;
    int classes;
  } cases[] = {{true, 0}, {false, 4}, {true, 3}, {false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.reversed) + " " + std::to_string(c.classes));
    Options().ReverseCheck()->setChecked(c.reversed);
    Options().ClassesSpin()->setValue(c.classes);
    Deliver();
    Words expected = Row(2);
    ApplyChoiceOptions(expected, c.reversed, c.classes);
    EXPECT_EQ(shown, expected);
    const auto perceived = Private(form).ui.PerceptionPanel->Palette();
    EXPECT_EQ(Words(perceived.begin(), perceived.end()), expected);
    const auto strip = Private(form).ui.Image1->Picture.Row(0);
    Words stretched(strip.size());
    ResamplePalette(expected, stretched);
    EXPECT_EQ(Words(strip.begin(), strip.end()), stretched);
    const auto stored = form->ChoicePalette();
    EXPECT_EQ(Words(stored.begin(), stored.end()), Row(2));
  }
  EXPECT_FALSE(form->HasUnsavedChanges());
  form->SaveAll();
  EXPECT_EQ(FileBytes(dir.File("a.bmp")), bytes);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ChoiceOptionsTest, ClassesAreContinuousOrTwoAndUp) {
  Open();
  QSpinBox& spin = *Options().ClassesSpin();
  EXPECT_EQ(spin.text(), "Continuous");
  // 1 is skipped in both directions: up from 0 goes to 2, down from 2 goes to 0. Both ends hold, 0
  // below and 256 above.
  const struct {
    int from, steps, to;
  } steps[] = {{0, 1, 2}, {2, -1, 0}, {0, -1, 0}, {3, -1, 2}, {5, 1, 6}, {256, 1, 256}};
  for (const auto& s : steps) {
    spin.setValue(s.from);
    spin.stepBy(s.steps);
    EXPECT_EQ(spin.value(), s.to) << s.from << " by " << s.steps;
  }
  // Typed, 1 becomes 2; set by a program as well.
  spin.setValue(7);
  // Selecting the text makes the typed 1 replace the 7 instead of joining it, and Return commits
  // the entry.
  spin.selectAll();
  QTest::keyClicks(&spin, "1");
  QTest::keyClick(&spin, Qt::Key_Return);
  EXPECT_EQ(spin.value(), 2);
  Options().SetClasses(1);
  EXPECT_EQ(Options().Classes(), 2);
  // Anything negative ends at 0, the value shown as "Continuous", while 1 is raised to 2.
  Options().SetClasses(-4);
  EXPECT_EQ(Options().Classes(), 0);
}

// Classes a set gave are that set's: the next palette that is no set gets back what was there
// before, unless the user or the host set Classes meanwhile.
TEST_F(ChoiceOptionsTest, AQualitativeCataloguePaletteSetsClassesOnlyWhileItIsChosen) {
  WriteRamps("a", 4, "Set1\n\nOther\nPastel1\n");
  Open();
  Options().SetClassesLookup([](std::string_view name, std::span<const std::uint32_t> words) {
    if (words.size() != std::size_t(kWidth)) return 0;
    return name == "Set1" ? 9 : name == "Pastel1" ? 8 : 0;
  });
  const struct {
    int row;
    std::optional<int> userSets, hostSets;
    int classes;
  } steps[] = {
      {1, {}, {}, 0}, {0, {}, {}, 9}, {2, {}, {}, 0},  // set, then back to continuous
      {1, 0, {}, 0},  {2, 5, {}, 5},                   // the user's own classes
      {0, {}, {}, 9}, {3, {}, {}, 8}, {1, {}, {}, 5},  // set after set: back to the user's
      {2, {}, {}, 5}, {0, 3, {}, 3},  {1, {}, {}, 3},  // changed on a set, the user's to keep
      {0, {}, {}, 9}, {3, {}, 4, 4},  {2, {}, {}, 4},  // and the host's as well
  };
  int at = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE("step " + std::to_string(at++) + ", row " + std::to_string(s.row));
    Choose("a", s.row);
    if (s.userSets) Options().ClassesSpin()->setValue(*s.userSets);
    if (s.hostSets) Options().SetClasses(*s.hostSets);
    Deliver();
    EXPECT_EQ(Options().Classes(), s.classes);
  }
}

// The sample catalogue's own maps, as `samples` writes them: a set in its number of colours,
// a continuous map after it handed over whole.
TEST_F(ChoiceOptionsTest, ChoosingACatalogueSetUsesItsNumberOfColours) {
  for (const char* folder : {"Qualitative", "Sequential"}) {
    WriteFolderFile(dir.File(std::string(folder) + ".bmp"), BuildColourMapFolder(folder, kWidth));
    std::ofstream(dir.File(std::string(folder) + ".names"), std::ios::binary)
        << ColourMapNamesFile(folder);
  }
  Open();
  Words shown;
  form->OnChoiceShown = [&shown](std::span<const std::uint32_t> w) {
    shown.assign(w.begin(), w.end());
  };
  const struct {
    const char* folder;
    const char* name;
    int classes;
  } cases[] = {{"Qualitative", "Set1", 9},
               {"Sequential", "viridis", 0},
               {"Qualitative", "tab20", 20},
               {"Qualitative", "Accent", 8},
               {"Sequential", "magma", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string lines = "\n" + ColourMapNamesFile(c.folder);
    const std::size_t at = lines.find("\n" + std::string(c.name) + "\n");
    ASSERT_NE(at, std::string::npos);
    Choose(c.folder, int(std::count(lines.begin(), lines.begin() + std::ptrdiff_t(at), '\n')));
    EXPECT_EQ(Options().Classes(), c.classes);
    const auto stored = form->ChoicePalette();
    if (c.classes == 0) {
      EXPECT_EQ(shown, Words(stored.begin(), stored.end()));
    }
  }
}

TEST_F(ChoiceOptionsTest, PalettesAreFoundByFolderAndNameIgnoringCase) {
  WriteRamps("a", 3, "Viridis\n\nSet1\n");
  WriteRamps("b", 2, "viridis\nOther\n");
  Open();
  const TChoiceNames& names = form->ChoiceNames();
  EXPECT_EQ(names.FullName(&Folder("a"), 0), "a/Viridis");
  // A row without a name goes by its number, counted from 0.
  EXPECT_EQ(names.FullName(&Folder("a"), 1), "a/№1");
  // A bare "viridis" is in both folders and the first one wins. "b/№1" finds a row by number even
  // though it has a name. "a/№3" is one past the last row, and "a/Other" must not reach into
  // folder b.
  const struct {
    const char* name;
    const char* folder;  // nullptr: none
    int row;
  } cases[] = {
      {"a/Viridis", "a", 0},   {"A/VIRIDIS", "a", 0},   {"b/viridis", "b", 0}, {"viridis", "a", 0},
      {"OTHER", "b", 1},       {"a/№1", "a", 1},        {"b/№1", "b", 1},      {"a/№3", nullptr, 0},
      {"nothing", nullptr, 0}, {"a/Other", nullptr, 0}, {"", nullptr, 0},
  };
  for (const auto& c : cases) {
    const auto found = names.Find(QString::fromUtf8(c.name));
    // Stops the test on a mismatch, so the lines below never use an empty result or a null folder
    // name.
    ASSERT_EQ(found.has_value(), c.folder != nullptr) << c.name;
    if (!found) continue;
    EXPECT_EQ(found->folder, &Folder(c.folder)) << c.name;
    EXPECT_EQ(found->row, c.row) << c.name;
  }
}

TEST_F(ChoiceOptionsTest, ChoosingByNameOpensTheFolderAndShowsThePalette) {
  WriteRamps("a", 2);
  WriteRamps("many", 80);
  Open();
  form->show();
  QApplication::processEvents();
  Choose("a", 1);
  ASSERT_TRUE(form->ChoiceNames().Choose(QStringLiteral("MANY/№75")));
  QApplication::processEvents();
  Deliver();
  EXPECT_EQ(form->FOpenFolder, &Folder("many"));
  EXPECT_EQ(form->FChoiceIndex, 75);
  EXPECT_EQ(form->SelectedPalettes(), (std::vector<int>{75}));
  const QRect at = Private(form).ui.PalListView->visualRect(form->PalList->index(75));
  EXPECT_TRUE(Private(form).ui.PalListView->viewport()->rect().contains(at.center()));
  EXPECT_FALSE(form->ChoiceNames().Choose(QStringLiteral("a/nothing")));
  EXPECT_EQ(form->FChoiceIndex, 75);
}

TEST_F(ChoiceOptionsTest, APaletteChosenByNameIsNotLeftHiddenByTheSearch) {
  WriteRamps("a", 2, "Viridis\nMagma\n");
  WriteRamps("b", 2, "Plasma\nCividis\n");
  Open();
  form->show();
  QLineEdit* search = Private(form).Search()->Edit();
  // A search that shows the palette stays.
  search->setText(QStringLiteral("dis"));
  ASSERT_TRUE(form->ChoiceNames().Choose(QStringLiteral("b/Cividis")));
  EXPECT_EQ(search->text(), "dis");
  // One that would hide it is cleared, and the palette is selected and shown.
  ASSERT_TRUE(form->ChoiceNames().Choose(QStringLiteral("a/Magma")));
  QApplication::processEvents();
  EXPECT_EQ(search->text(), "");
  EXPECT_EQ(form->FOpenFolder, &Folder("a"));
  EXPECT_EQ(form->SelectedPalettes(), (std::vector<int>{1}));
  EXPECT_TRUE(Private(form).Search()->Shown(1));
  EXPECT_TRUE(Private(form).Search()->Shown(0));
}

// A new user (nothing confirmed, no folder opened yet) first sees the recommended map, not
// the first palette of the first folder; one who confirmed a palette gets that one back.
TEST_F(ChoiceOptionsTest, TheFirstRunOpensOnTheRecommendedMapUnlessAChoiceIsRemembered) {
  for (const char* folder : {"Classic", "Sequential"}) {
    WriteFolderFile(dir.File(std::string(folder) + ".bmp"), BuildColourMapFolder(folder, kWidth));
    std::ofstream(dir.File(std::string(folder) + ".names"), std::ios::binary)
        << ColourMapNamesFile(folder);
  }
  const struct {
    const char* confirmed;  // the palette confirmed in an earlier program, or none
    const char* folder;
    const char* name;
  } cases[] = {{nullptr, "Sequential", "viridis"}, {"Classic/hot", "Classic", "hot"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.confirmed != nullptr ? c.confirmed : "nothing confirmed");
    if (c.confirmed != nullptr) {
      Open();
      ASSERT_TRUE(form->ChoiceNames().Choose(QString::fromLatin1(c.confirmed)));
      Deliver();
      form->RecordChoice();
      form->SaveAll();
    }
    Open();
    ASSERT_EQ(form->FLastFolder, nullptr);
    form->FormActivate();
    Deliver();
    EXPECT_EQ(form->FOpenFolder, &Folder(c.folder));
    EXPECT_EQ(form->FChoiceFolder, &Folder(c.folder));
    EXPECT_EQ(form->ChoiceName(), QString::fromLatin1(c.name));
    EXPECT_EQ(form->SelectedPalettes(), std::vector<int>{form->FChoiceIndex});
    const auto* map = FindColourMap(c.name);
    ASSERT_NE(map, nullptr);
    const auto stored = form->ChoicePalette();
    EXPECT_EQ(Words(stored.begin(), stored.end()), SampleColourMap(*map, kWidth));
    form->FormDeactivate(mrCancel);
  }
}

// The list's thumbnails show palettes as Confirm hands them over: reversed while Reverse is
// on. The stored palettes and their thumbnails in the store stay as they are.
TEST_F(ChoiceOptionsTest, ThumbnailsFollowReverse) {
  WriteRamps("a", 3);
  Open();
  form->show();
  Choose("a", 1);
  QApplication::processEvents();
  TNoFlickerListView* view = Private(form).ui.PalListView;
  // The colours painted along the middle of row `row`'s thumbnail.
  const auto painted = [&](int row) {
    // Rendered at full depth: the screen may have fewer bits per channel.
    QImage shot(view->viewport()->size(), QImage::Format_RGB32);
    view->viewport()->render(&shot);
    const QRect cell = view->visualRect(form->PalList->index(row));
    Words line(kThumbWidth);
    for (int x = 0; x < kThumbWidth; ++x)
      line[std::size_t(x)] = shot.pixel(cell.left() + 2 + x, cell.center().y()) & 0xFFFFFFu;
    return line;
  };
  for (const bool reversed : {false, true, false}) {
    SCOPED_TRACE(reversed ? "reversed" : "as stored");
    Options().ReverseCheck()->setChecked(reversed);
    Deliver();
    QApplication::processEvents();
    for (int row = 0; row < 3; ++row) {
      Words handed = Row(row);
      if (reversed) std::reverse(handed.begin(), handed.end());
      Words expected(kThumbWidth);
      ResamplePalette(handed, expected);
      // Each colour's run, less the pixel where it meets the next, which scaling may blend.
      const Words shown = painted(row);
      for (int x = 1; x + 1 < kThumbWidth; ++x) {
        if (expected[std::size_t(x - 1)] != expected[std::size_t(x)]) continue;
        ASSERT_EQ(shown[std::size_t(x)], expected[std::size_t(x)]) << "row " << row << " x " << x;
      }
      const auto stored = form->PalList->Item(row)->Data;
      EXPECT_EQ(Words(stored.begin(), stored.end()), Row(row));
      Words thumb(kThumbWidth);
      ResamplePalette(Row(row), thumb);
      const auto kept = form->PalImages.Row(form->PalList->Item(row)->ImageIndex);
      EXPECT_EQ(Words(kept.begin(), kept.end()), thumb);
    }
  }
  EXPECT_FALSE(form->HasUnsavedChanges());
}

// A translator that marks every text of the program it is asked for.
class MarkingTranslator : public QTranslator {
 public:
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char*, int) const override {
    if (!std::string_view(context).starts_with("tesmo::")) return {};
    return QStringLiteral("<") + QString::fromUtf8(source) + QStringLiteral(">");
  }
};

// A translator loaded while the dialog is open changes the texts it shows at once: the
// options, the search and its matches, the palette list's menu.
TEST_F(ChoiceOptionsTest, TheirTextsFollowALanguageChange) {
  WriteRamps("a", 2);
  Open();
  const auto texts = [&] {
    std::vector<QString> all = {
        Options().ReverseCheck()->text(),
        Options().ClassesSpin()->specialValueText(),
        form->findChild<QLabel*>(QStringLiteral("ChoiceClassesLabel"))->text(),
        Private(form).Search()->Edit()->placeholderText(),
        form->findChild<QLabel*>(QStringLiteral("PaletteSearchNoMatch"))->text(),
        form->findChild<QWidget*>(QStringLiteral("PaletteSearchResults"))->accessibleName(),
    };
    for (const char* name : {"DoRenamePalette", "PaletteMenuCopy", "PaletteMenuFavourites"})
      all.push_back(form->findChild<QAction*>(QString::fromLatin1(name))->text());
    return all;
  };
  const std::vector<QString> before = texts();
  EXPECT_EQ(before, (std::vector<QString>{"Reverse", "Continuous", "Classes:", "Search palettes",
                                          "No palette matches", "Matching palettes of every folder",
                                          "Rename palette", "Copy", "Copy to Favourites"}));
  MarkingTranslator translator;
  {
    QCoreApplication::installTranslator(&translator);
    const auto removed = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
    std::vector<QString> marked;
    for (const QString& text : before) marked.push_back(QLatin1Char('<') + text + QLatin1Char('>'));
    EXPECT_EQ(texts(), marked);
  }
  QCoreApplication::sendPostedEvents();
  QApplication::processEvents();
  EXPECT_EQ(texts(), before);
}

}  // namespace
}  // namespace tesmo::testing
