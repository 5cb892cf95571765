// SPDX-License-Identifier: MIT
// What the host gets of the choice: reversed and in classes through every read, the palette
// the dialog opens on by name, the confirmed palette's name, and the last choice after a
// restart.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "component/PaletteColours.h"
#include "component/TesmoDialog.h"
#include "dialog/ChoiceOptions.h"
#include "dialog/ErrorReport.h"
#include "dialog/PalForm.h"
#include "dialog/PalForm_p.h"
#include "palette/ColourWord.h"
#include "palette/PaletteBuffers.h"
#include "support/PaletteDir.h"
#include "tools/PaletteClasses.h"

namespace tesmo::testing {
namespace {

using Words = std::vector<std::uint32_t>;

constexpr int kSize = 16;

std::uint32_t RampWord(int row, int i) {
  return std::uint32_t(0x10 + row) << 16 | std::uint32_t(i) * 0x0102u;
}

Words Row(int row) {
  Words w(kSize);
  for (int i = 0; i < kSize; ++i) w[i] = RampWord(row, i);
  return w;
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TesmoDialogChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetErrorHandler([this](const std::string& m) { errors.push_back(m); });
    Bitmap b(kSize, 4);
    for (int r = 0; r < 4; ++r)
      for (int i = 0; i < kSize; ++i) b.Row(r)[i] = RampWord(r, i);
    WriteFolderFile(dir.File("a.bmp"), b);
    std::ofstream(dir.File("a.names"), std::ios::binary) << "First\nSecond\n\nFourth\n";
    dialog = NewDialog();
  }
  void TearDown() override {
    dialog.reset();
    SetErrorHandler(previous_);
  }

  // A component on the directory, loaded: the host program started again.
  std::unique_ptr<TTesmoDialog> NewDialog() const {
    auto d = std::make_unique<TTesmoDialog>();
    d->SetPalettePath(QString::fromStdString(dir.Path().string()));
    d->SetPaletteSize(kSize);
    d->Loaded();
    return d;
  }
  // Runs Execute; while the dialog is open, `during` acts as the user. A dialog left open
  // is cancelled.
  static bool Run(TTesmoDialog& d, std::function<void(TPaletteForm&)> during) {
    QTimer::singleShot(0, [&d, during] {
      TPaletteForm& f = *d.Form();
      QCoreApplication::sendPostedEvents();
      during(f);
      QCoreApplication::sendPostedEvents();
      if (f.isVisible()) f.SetModalResult(mrCancel);
    });
    return d.Execute();
  }
  static void Choose(TPaletteForm& f, const char* folder, int row) {
    f.SelectFolder(f.FindFolder(QString::fromUtf8(folder)));
    Private(f).PalListSelection->clearSelection();
    f.SelectPalette(row, true);
    QCoreApplication::sendPostedEvents();
  }
  static void Confirm(TPaletteForm& f) { Private(f).ui.SelDone->Execute(Private(f).ui.Ok1); }
  // Where the dialog opened: "folder row".
  static std::string Opened(const TPaletteForm& f) {
    if (f.FChoiceFolder == nullptr) return "none";
    return f.FChoiceFolder->Caption.toStdString() + " " + std::to_string(f.FChoiceIndex);
  }
  static Words Applied(Words words, int length, bool reversed, int classes) {
    Words out(static_cast<std::size_t>(length));
    if (length == int(words.size()))
      out = words;
    else
      ResamplePalette(words, out);
    ApplyChoiceOptions(out, reversed, classes);
    return out;
  }

  PaletteDir dir;
  std::unique_ptr<TTesmoDialog> dialog;
  std::vector<std::string> errors;

 private:
  ErrorHandler previous_;
};

TEST_F(TesmoDialogChoice, OptionsSetBeforeExecuteReachEveryReadNeverTheStoredRow) {
  const std::string bytes = FileBytes(dir.File("a.bmp"));
  dialog->SetReversed(true);
  dialog->SetClasses(4);
  QSignalSpy live(dialog.get(), &TTesmoDialog::currentPaletteChanged);
  const QList<QRgb> expectedLive = WordsToRgbList(Applied(Row(1), kSize, true, 4));
  ASSERT_TRUE(Run(*dialog, [&](TPaletteForm& f) {
    EXPECT_TRUE(f.ChoiceOptions()->ReverseCheck()->isChecked());
    EXPECT_EQ(f.ChoiceOptions()->ClassesSpin()->value(), 4);
    Choose(f, "a", 1);
    while (live.isEmpty() || live.last().at(0).value<QList<QRgb>>() != expectedLive)
      ASSERT_TRUE(live.wait(2000));
    Confirm(f);
  }));
  ASSERT_NE(dialog->ChoiceRow(), nullptr);
  EXPECT_EQ(Words(dialog->ChoiceRow(), dialog->ChoiceRow() + kSize), Row(1));
  for (int length : {kSize, 2 * kSize, 5, 1}) {
    Words buffer;
    ASSERT_NE(dialog->ReadChoice(buffer, length, false), nullptr);
    EXPECT_EQ(buffer, Applied(Row(1), length, true, 4)) << length;
  }
  Words swapped;
  dialog->ReadChoice(swapped, kSize, true);
  Words expected = Applied(Row(1), kSize, true, 4);
  for (auto& w : expected) w = SwapRedBlue(w);
  EXPECT_EQ(swapped, expected);
  // "Save on exit" wrote Recent; the folder's file was never written.
  EXPECT_EQ(FileBytes(dir.File("a.bmp")), bytes);
  EXPECT_EQ(dir.RowHeads("Recent.bmp"), (Words{RampWord(1, 0)}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(TesmoDialogChoice, TheHostReadsTheOptionsTheUserLeft) {
  QSignalSpy reversed(dialog.get(), &TTesmoDialog::reversedChanged);
  QSignalSpy classes(dialog.get(), &TTesmoDialog::classesChanged);
  ASSERT_TRUE(Run(*dialog, [](TPaletteForm& f) {
    Choose(f, "a", 2);
    f.ChoiceOptions()->ReverseCheck()->click();
    f.ChoiceOptions()->ClassesSpin()->stepBy(1);
    Confirm(f);
  }));
  EXPECT_TRUE(dialog->Reversed());
  EXPECT_EQ(dialog->Classes(), 2);
  EXPECT_EQ(dialog->property("classes").toInt(), 2);
  EXPECT_EQ(reversed.count(), 1);
  EXPECT_EQ(classes.count(), 1);
  Words buffer;
  dialog->ReadChoice(buffer, kSize, false);
  EXPECT_EQ(buffer, Applied(Row(2), kSize, true, 2));

  // Properties written between runs are what the next run opens with.
  dialog->setProperty("reversed", false);
  dialog->setProperty("classes", 1);
  EXPECT_EQ(dialog->Classes(), 2);  // 1 is no number of classes; 2 the fewest
  dialog->SetClasses(300);
  EXPECT_EQ(dialog->Classes(), 256);
  Run(*dialog, [](TPaletteForm& f) {
    EXPECT_FALSE(f.ChoiceOptions()->Reversed());
    EXPECT_EQ(f.ChoiceOptions()->Classes(), 256);
  });
  EXPECT_EQ(reversed.count(), 2);
}

TEST_F(TesmoDialogChoice, SetCurrentPaletteOpensOnThePaletteOfThatName) {
  const struct {
    const char* name;
    std::string opened;
  } cases[] = {
      {"a/Second", "a 1"}, {"second", "a 1"}, {"A/SECOND", "a 1"},
      {"a/№2", "a 2"},     {"fourth", "a 3"}, {"unknown", "a 0"},  // the usual first opening
  };
  for (const auto& c : cases) {
    auto d = NewDialog();
    d->setProperty("currentPaletteName", QString::fromUtf8(c.name));
    std::string opened;
    Run(*d, [&opened](TPaletteForm& f) { opened = Opened(f); });
    EXPECT_EQ(opened, c.opened) << c.name;
    // A cancelled run leaves the name as the host set it.
    EXPECT_EQ(d->CurrentPaletteName(), QString::fromUtf8(c.name));
  }
  // While the dialog is open, the palette is chosen at once, and the name follows it.
  std::string opened;
  QString during;
  Run(*dialog, [this, &opened, &during](TPaletteForm& f) {
    dialog->SetCurrentPalette(QStringLiteral("FOURTH"));
    QCoreApplication::sendPostedEvents();
    opened = Opened(f);
    during = dialog->CurrentPaletteName();
  });
  EXPECT_EQ(opened, "a 3");
  EXPECT_EQ(during, "a/Fourth");
}

TEST_F(TesmoDialogChoice, ChoiceNameIsTheFolderAndTheNameOrTheNumber) {
  QSignalSpy names(dialog.get(), &TTesmoDialog::currentPaletteNameChanged);
  const struct {
    const char* folder;
    int row;
    const char* name;
  } cases[] = {{"a", 1, "a/Second"},
               {"a", 2, "a/№2"},
               {"Recent", 1, "Recent/Second"},
               {"Recent", 1, "Recent/№0"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(Run(*dialog, [&c](TPaletteForm& f) {
      Choose(f, c.folder, c.row);
      Confirm(f);
    }));
    EXPECT_EQ(dialog->ChoiceName(), QString::fromUtf8(c.name));
    EXPECT_EQ(dialog->property("currentPaletteName").toString(), QString::fromUtf8(c.name));
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.last().at(0).toString(), QString::fromUtf8(c.name));
  }
  // The name opens the dialog on the same palette again.
  auto d = NewDialog();
  d->SetCurrentPalette(QStringLiteral("a/№2"));
  std::string opened;
  Run(*d, [&opened](TPaletteForm& f) { opened = Opened(f); });
  EXPECT_EQ(opened, "a 2");
  EXPECT_FALSE(d->HasChoice());
  EXPECT_EQ(d->ChoiceName(), "");
}

TEST_F(TesmoDialogChoice, TheLastChoiceSurvivesARestart) {
  // Favourites comes first in the folder list and has a palette of the same name, but not the
  // same words.
  Bitmap other(kSize, 1);
  WriteFolderFile(dir.File("Favourites.bmp"), other);
  std::ofstream(dir.File("Favourites.names"), std::ios::binary) << "second\n";
  const struct {
    int row;
    std::string opened;
  } cases[] = {
      {1, "a 1"},       // named: found by its name in its folder
      {2, "Recent 0"},  // without a name: Recent's first row
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Run(*dialog, [&c](TPaletteForm& f) {
      Choose(f, "a", c.row);
      Confirm(f);
    }));
    dialog = NewDialog();
    std::string opened;
    Run(*dialog, [&opened](TPaletteForm& f) { opened = Opened(f); });
    EXPECT_EQ(opened, c.opened) << c.row;
  }
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace tesmo::testing
