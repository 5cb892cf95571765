// SPDX-License-Identifier: MIT
// The component's face for Qt hosts: properties with change signals, the confirmation and
// live palette signals, and the getPalette call.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>

#include "component/PaletteColours.h"
#include "component/TesmoDialog.h"
#include "dialog/ChoiceOptions.h"
#include "dialog/ErrorReport.h"
#include "dialog/PalForm.h"
#include "dialog/PalForm_p.h"
#include "support/PaletteDir.h"

namespace tesmo::testing {
namespace {

using Words = std::vector<std::uint32_t>;

// Word i of row r: distinct red, green and blue, and a set reserved byte, which a QRgb must
// not take as alpha.
std::uint32_t FileWord(int row, int i) {
  // The row lands in the red byte and i runs up from the low byte. FileWord(2, 3) is 0x7F143459,
  // and even i = 1023 only reaches 0x3855 in the low two bytes, so a column never spills into red.
  return 0x7F000000u | std::uint32_t(0x123456 + (row << 16) + i);
}

Bitmap FolderRows(int width, int rows) {
  Bitmap b(width, rows);
  for (int r = 0; r < rows; ++r)
    for (int i = 0; i < width; ++i) b.Row(r)[i] = FileWord(r, i);
  return b;
}

// Each case writes a value that differs from the default, then one that clamps or normalises to
// what is already stored. For paletteSize, 70000 is stored as 65535 with one signal. 65536 also
// clamps to 65535, so the count stays at one.
TEST(TesmoDialogQtProperties, WritesSignalOnlyWhenTheStoredValueChanges) {
  struct Case {
    const char* name;
    QVariant first, stored, sameAfterClamping;
  } cases[] = {
      {"caption", QStringLiteral("Pick"), QStringLiteral("Pick"), QStringLiteral("Pick")},
      {"palettePath", QStringLiteral("C:\\Pal"), QStringLiteral("C:\\Pal\\"),
       QStringLiteral("C:\\Pal\\")},
      {"paletteSize", 70000, 65535, 65536},
      {"maxRecentCount", 0, 1, -3},
      {"showToolz", false, false, false},
      {"largeFoldersIcons", false, false, false},
  };
  for (const auto& c : cases) {
    // A new component per case keeps the first write a real change from the defaults, which are
    // true for the two boolean properties.
    TTesmoDialog d;
    const QMetaObject& meta = *d.metaObject();
    // An unknown name gives index -1 and an invalid QMetaProperty, so the assertion below catches
    // a renamed property before the spy is built on its signal.
    const QMetaProperty property = meta.property(meta.indexOfProperty(c.name));
    ASSERT_TRUE(property.isValid() && property.hasNotifySignal()) << c.name;
    QSignalSpy spy(&d, property.notifySignal());
    ASSERT_TRUE(d.setProperty(c.name, c.first)) << c.name;
    ASSERT_EQ(spy.count(), 1) << c.name;
    // The signal carries the stored value, not the written one: "C:\Pal" is announced as
    // "C:\Pal\".
    EXPECT_EQ(spy.at(0).at(0), c.stored) << c.name;
    EXPECT_EQ(d.property(c.name), c.stored) << c.name;
    d.setProperty(c.name, c.sameAfterClamping);
    EXPECT_EQ(spy.count(), 1) << c.name;
  }
}

TEST(TesmoDialogQtProperties, AccessorsAndPropertiesAreOneValue) {
  TTesmoDialog d;
  QSignalSpy sizes(&d, &TTesmoDialog::paletteSizeChanged);
  QSignalSpy tools(&d, &TTesmoDialog::defaultUserToolzChanged);
  d.SetPaletteSize(64);
  EXPECT_EQ(d.property("paletteSize").toInt(), 64);
  EXPECT_EQ(sizes.count(), 1);
  QWidget bar;
  d.setProperty("defaultUserToolz", QVariant::fromValue(&bar));
  EXPECT_EQ(d.DefaultUserToolz(), &bar);
  // The property write above already stored this widget, so the accessor must see an equal value
  // and stay silent. That leaves one signal for the two writes.
  d.SetDefaultUserToolz(&bar);
  EXPECT_EQ(tools.count(), 1);
  EXPECT_FALSE(d.property("hasChoice").toBool());
}

// The top byte is replaced on the way to a QRgb and dropped on the way back: 0x7F123456 becomes
// 0xFF123456, and 0x80ABCDEF becomes 0x00ABCDEF.
TEST(PaletteColours, WordsBecomeOpaqueQRgbWithTheSameChannels) {
  EXPECT_EQ(WordToRgb(0x7F123456u), 0xFF123456u);
  EXPECT_EQ(qRed(WordToRgb(0x00123456u)), 0x12);
  EXPECT_EQ(qBlue(WordToRgb(0x00123456u)), 0x56);
  EXPECT_EQ(RgbListToWords({0x80ABCDEFu}), (Words{0x00ABCDEFu}));
}

// Runs a real modal dialog over a folder file of four 16-word rows. Tests act through Run, which
// queues the user's part and then blocks in Execute. Errors the dialog reports are collected in
// `errors`.
class TesmoDialogSignals : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler captures this fixture, so TearDown has to put the previous one back before the
    // fixture is destroyed.
    previous_ = SetErrorHandler([this](const std::string& m) { errors.push_back(m); });
    WriteFolderFile(dir.File("a.bmp"), FolderRows(kSize, 4));
    dialog.SetPalettePath(QString::fromStdString(dir.Path().string()));
    dialog.SetPaletteSize(kSize);
    dialog.Loaded();
  }
  void TearDown() override { SetErrorHandler(previous_); }

  bool Run(std::function<void(TPaletteForm&)> during) {
    // Execute does not return while the dialog is open, so the actions are queued first and run
    // from the dialog's own event loop. Form() must be non-null by then.
    QTimer::singleShot(0, [this, during] {
      TPaletteForm& f = *dialog.Form();
      during(f);
      QCoreApplication::sendPostedEvents();
      // A test that neither confirms nor cancels would leave Execute waiting for ever, so a dialog
      // still open is cancelled here.
      if (f.isVisible()) f.SetModalResult(mrCancel);
    });
    return dialog.Execute();
  }
  static void Choose(TPaletteForm& f, int row) {
    f.SelectPalette(row, true);
    // Work that the selection posted is delivered at once, so the next line of a test sees the new
    // choice.
    QCoreApplication::sendPostedEvents();
  }
  static QList<QRgb> RowColours(int row) {
    QList<QRgb> colours;
    // This builds the expected QRgb by hand instead of calling WordToRgb, so a mistake in the
    // conversion cannot hide in the expectation.
    for (int i = 0; i < kSize; ++i) colours.push_back(0xFF000000u | (FileWord(row, i) & 0xFFFFFF));
    return colours;
  }

  static constexpr int kSize = 16;
  PaletteDir dir;
  TTesmoDialog dialog;
  std::vector<std::string> errors;

 private:
  ErrorHandler previous_;
};

TEST_F(TesmoDialogSignals, ChoiceConfirmedComesBeforeExecuteReturnsAndOnlyWhenConfirmed) {
  QSignalSpy confirmed(&dialog, &TTesmoDialog::choiceConfirmed);
  QSignalSpy hasChoice(&dialog, &TTesmoDialog::hasChoiceChanged);
  std::uint32_t seen = 0;
  QObject::connect(&dialog, &TTesmoDialog::choiceConfirmed, &dialog,
                   [this, &seen] { seen = dialog.ChoiceRow() ? dialog.ChoiceRow()[0] : 0; });
  EXPECT_TRUE(Run([](TPaletteForm& f) {
    f.SelectFolder(f.FindFolder("a"));
    Choose(f, 2);
    Private(f).ui.SelDone->Execute(Private(f).ui.Ok1);
  }));
  EXPECT_EQ(confirmed.count(), 1);
  EXPECT_EQ(seen, FileWord(2, 0) & 0xFFFFFFu);  // the Recent folder keeps no reserved byte
  ASSERT_EQ(hasChoice.count(), 1);
  EXPECT_TRUE(hasChoice.at(0).at(0).toBool());

  EXPECT_FALSE(Run([](TPaletteForm&) {}));
  EXPECT_EQ(confirmed.count(), 1);
  ASSERT_EQ(hasChoice.count(), 2);
  EXPECT_FALSE(hasChoice.at(1).at(0).toBool());
}

TEST_F(TesmoDialogSignals, CurrentPaletteFollowsTheActivePaletteOncePerBurst) {
  QSignalSpy live(&dialog, &TTesmoDialog::currentPaletteChanged);
  Run([&](TPaletteForm& f) {
    f.SelectFolder(f.FindFolder("a"));
    Choose(f, 1);
    // Opening may have sent the empty choice first.
    while (live.isEmpty() || live.last().at(0).value<QList<QRgb>>() != RowColours(1))
      ASSERT_TRUE(live.wait(2000));
    live.clear();

    // Two changes in a row: the host hears of the second only.
    Choose(f, 2);
    Choose(f, 3);
    ASSERT_TRUE(live.wait(2000));
    QCoreApplication::processEvents();
    ASSERT_EQ(live.count(), 1);
    EXPECT_EQ(live.takeFirst().at(0).value<QList<QRgb>>(), RowColours(3));

    // A rotation drag previews words that are in no list item yet.
    f.RotateSelected(5, false);
    ASSERT_TRUE(live.wait(2000));
    const auto rotated = live.takeFirst().at(0).value<QList<QRgb>>();
    const auto original = RowColours(3);
    ASSERT_EQ(rotated.size(), kSize);
    EXPECT_NE(rotated, original);
    int shift = 0;
    while (shift < kSize && rotated[0] != original[shift]) ++shift;
    for (int i = 0; i < kSize; ++i) ASSERT_EQ(rotated[i], original[(i + shift) % kSize]) << i;

    // No active palette: an empty list.
    Private(f).PalListSelection->clearSelection();
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(live.wait(2000));
    EXPECT_TRUE(live.takeFirst().at(0).value<QList<QRgb>>().isEmpty());
  });
  // A closed dialog is no preview: the form's redraws no longer reach the host.
  dialog.Form()->ShowChoice(dialog.Form()->FScratchPalette);
  dialog.Form()->ValidateSel();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(live.count(), 0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(TesmoDialogSignals, OpeningTheDialogSendsTheRememberedPalette) {
  Run([](TPaletteForm& f) {
    f.SelectFolder(f.FindFolder("a"));
    Choose(f, 2);
    Private(f).ui.SelDone->Execute(Private(f).ui.Ok1);
  });
  QSignalSpy live(&dialog, &TTesmoDialog::currentPaletteChanged);
  Run([&](TPaletteForm&) { ASSERT_TRUE(live.count() > 0 || live.wait(2000)); });
  ASSERT_GE(live.count(), 1);
  EXPECT_EQ(live.last().at(0).value<QList<QRgb>>(), RowColours(2));
}

// getPalette works on "Palettes" under the working directory, as a default component does.
class GetPalette : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.Path() / "Palettes");
    WriteFolderFile(dir.Path() / "Palettes" / "a.bmp", FolderRows(kWidth, 3));
    // The working directory belongs to the whole process, so it is saved before the change and
    // restored in TearDown, while `dir` still exists.
    previousDir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
  }
  void TearDown() override { std::filesystem::current_path(previousDir_); }

  // While the picker is open, `during` acts on it; a picker left open is cancelled.
  void WhileOpen(std::function<void(TPaletteForm&)> during) {
    QTimer::singleShot(0, [during] {
      // getPalette makes its form inside the call and hands out no pointer, so the picker is found
      // as the active modal widget.
      auto* f = qobject_cast<TPaletteForm*>(QApplication::activeModalWidget());
      ASSERT_NE(f, nullptr);
      during(*f);
      QCoreApplication::sendPostedEvents();
      if (f->isVisible()) f->SetModalResult(mrCancel);
    });
  }

  static constexpr int kWidth = 1024;  // the component's default palette length
  PaletteDir dir;

 private:
  std::filesystem::path previousDir_;
};

TEST_F(GetPalette, ReturnsTheConfirmedPaletteAtTheAskedLength) {
  QWidget host;
  WhileOpen([&host](TPaletteForm& f) {
    EXPECT_EQ(f.windowTitle(), "Pick a map");
    EXPECT_EQ(f.parentWidget(), &host);
    EXPECT_TRUE(f.isWindow());
    f.SelectFolder(f.FindFolder("a"));
    f.SelectPalette(2, true);
    QCoreApplication::sendPostedEvents();
    Private(f).ui.SelDone->Execute(Private(f).ui.Ok1);
  });
  const auto words = TTesmoDialog::getPalette(&host, 5, QStringLiteral("Pick a map"));
  ASSERT_TRUE(words.has_value());
  ASSERT_EQ(words->size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ((*words)[i], FileWord(2, i * kWidth / 5) & 0xFFFFFF) << i;
  EXPECT_TRUE(host.findChildren<TPaletteForm*>().isEmpty());  // gone with the call
}

TEST_F(GetPalette, TheResultIsReversedWhenTheUserAskedForIt) {
  WhileOpen([](TPaletteForm& f) {
    f.ChoiceOptions()->ReverseCheck()->click();
    f.SelectFolder(f.FindFolder("a"));
    f.SelectPalette(2, true);
    QCoreApplication::sendPostedEvents();
    Private(f).ui.SelDone->Execute(Private(f).ui.Ok1);
  });
  const auto words = TTesmoDialog::getPalette(nullptr, 5);
  ASSERT_TRUE(words.has_value());
  ASSERT_EQ(words->size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ((*words)[4 - i], FileWord(2, i * kWidth / 5) & 0xFFFFFF) << i;
}

TEST_F(GetPalette, CancelGivesNothingAndTheTitleDefaults) {
  WhileOpen([](TPaletteForm& f) {
    EXPECT_EQ(f.windowTitle(), "Select palette...");
    f.SelectFolder(f.FindFolder("a"));
    f.SelectPalette(1, true);
    QCoreApplication::sendPostedEvents();
  });
  EXPECT_FALSE(TTesmoDialog::getPalette(nullptr, 256).has_value());
}

// The three lengths lie just outside 1 to 65535, on both sides. The call must give nothing without
// showing a picker.
TEST_F(GetPalette, ALengthOutOfRangeOpensNoDialog) {
  for (int size : {0, -1, 65536}) {
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
      if (auto* f = qobject_cast<TPaletteForm*>(QApplication::activeModalWidget())) {
        opened = true;
        f->SetModalResult(mrCancel);
      }
    });
    EXPECT_FALSE(TTesmoDialog::getPalette(nullptr, size).has_value()) << size;
    // With no dialog the timer has had no event loop to fire in, so it fires here. It also must
    // not outlive `opened`, which it captures by reference.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened) << size;
  }
}

}  // namespace
}  // namespace tesmo::testing
