// SPDX-License-Identifier: MIT
#include "component/PaletteButton.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTimer>
#include <functional>

#include "component/TesmoDialog.h"
#include "dialog/ErrorReport.h"
#include "dialog/PalForm.h"
#include "dialog/PalForm_p.h"
#include "support/PaletteDir.h"

namespace tesmo::testing {
namespace {

using Words = std::vector<std::uint32_t>;

TEST(PaletteButtonProperties, SizeAndPathReachTheDialogAndSignal) {
  PaletteButton b;
  EXPECT_EQ(b.PaletteSize(), 256);
  EXPECT_EQ(b.PalettePath(), "Palettes\\");
  EXPECT_TRUE(b.objectName().isEmpty());  // the host names it
  QSignalSpy sizes(&b, &PaletteButton::paletteSizeChanged);
  QSignalSpy paths(&b, &PaletteButton::palettePathChanged);
  // The two size writes produce one signal between them: 100000 is outside the range, and the
  // button ends at 65535.
  b.setProperty("paletteSize", 100000);
  b.setProperty("paletteSize", 65535);
  b.setProperty("palettePath", QStringLiteral("/tmp/p"));
  EXPECT_EQ(b.Dialog()->PaletteSize(), 65535);
  EXPECT_EQ(b.property("palettePath").toString(), "/tmp/p\\");
  EXPECT_EQ(sizes.count(), 1);
  EXPECT_EQ(paths.count(), 1);
}

TEST(PaletteButtonProperties, PaletteIsKeptAsWordsAndSignalledOnChange) {
  PaletteButton b;
  QSignalSpy changed(&b, &PaletteButton::paletteChanged);
  // The top byte is dropped from stored words, so 0x7F112233 is kept as 0x112233, while the signal
  // carries the same colour with alpha 0xFF.
  b.SetWords({0x7F112233u, 0x00445566u});
  EXPECT_EQ(b.Words(), (Words{0x112233u, 0x445566u}));
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).value<QList<QRgb>>(), (QList<QRgb>{0xFF112233u, 0xFF445566u}));
  b.SetColours({0x00112233u, 0x80445566u});  // the same colours
  EXPECT_EQ(changed.count(), 1);
  b.setProperty("colours", QVariant::fromValue(QList<QRgb>{0xFF000000u}));
  EXPECT_EQ(b.Words(), (Words{0}));
  EXPECT_EQ(changed.count(), 2);
}

TEST(PaletteButtonStrip, OneWordPerDevicePixel) {
  const Words words{0x0000FFu, 0x00FF00u, 0xFF0000u};
  // Pixel x shows word x * 3 / pixels, rounded down. At 6 pixels each word fills two; at 2 pixels
  // the indexes are 0 and 1, so the last word is not shown.
  struct Case {
    int pixels;
    std::vector<QRgb> expected;
  } cases[] = {
      {3, {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u}},
      {6, {0xFF0000FFu, 0xFF0000FFu, 0xFF00FF00u, 0xFF00FF00u, 0xFFFF0000u, 0xFFFF0000u}},
      {2, {0xFF0000FFu, 0xFF00FF00u}},
  };
  for (const auto& c : cases) {
    const QImage strip = PaletteButton::StripImage(words, c.pixels);
    ASSERT_EQ(strip.width(), c.pixels);
    for (int x = 0; x < c.pixels; ++x) EXPECT_EQ(strip.pixel(x, 0), c.expected[x]) << c.pixels;
  }
  EXPECT_TRUE(PaletteButton::StripImage({}, 5).isNull());
}

TEST(PaletteButtonStrip, TheButtonShowsItsPalette) {
  PaletteButton b;
  b.resize(200, 30);
  b.SetWords({0xFF0000u, 0x0000FFu});
  const QImage shot = b.grab().toImage();
  // Two words over a width of 200 meet near the middle, so x = 60 and x = 140 fall well inside
  // each half. The mask ignores alpha.
  EXPECT_EQ(shot.pixel(60, 15) & 0xFFFFFFu, 0xFF0000u);
  EXPECT_EQ(shot.pixel(140, 15) & 0xFFFFFFu, 0x0000FFu);
}

class PaletteButtonRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler captures this fixture, so TearDown must put the previous one back before the
    // fixture is destroyed.
    previous_ = SetErrorHandler([this](const std::string& m) { errors.push_back(m); });
    for (const char* folder : {"a", "b"}) {
      std::filesystem::create_directories(dir.Path() / folder);
      Bitmap rows(kSize, 3);
      // Each word encodes its origin: folder base, plus row * 0x100, plus index. Row 2, index 3 of
      // "a" is 0x100203.
      for (int r = 0; r < 3; ++r)
        for (int i = 0; i < kSize; ++i)
          rows.Row(r)[i] = std::uint32_t((folder[0] == 'a' ? 0x100000 : 0x200000) + r * 0x100 + i);
      WriteFolderFile(dir.Path() / folder / (std::string(folder) + ".bmp"), rows);
    }
    button.SetPaletteSize(kSize);
    button.SetPalettePath(QString::fromStdString((dir.Path() / "a").string()));
  }
  void TearDown() override { SetErrorHandler(previous_); }

  // Clicks the button; while the dialog is open, `during` acts as the user.
  void Click(std::function<void(TPaletteForm&)> during) {
    QTimer::singleShot(0, [this, during] {
      TPaletteForm& f = *button.Dialog()->Form();
      during(f);
      QCoreApplication::sendPostedEvents();
      if (f.isVisible()) f.SetModalResult(mrCancel);
    });
    button.click();
  }
  static std::function<void(TPaletteForm&)> Pick(const char* folder, int row) {
    return [folder, row](TPaletteForm& f) {
      ASSERT_NE(f.FindFolder(folder), nullptr) << folder;
      f.SelectFolder(f.FindFolder(folder));
      f.SelectPalette(row, true);
      QCoreApplication::sendPostedEvents();
      Private(f).ui.SelDone->Execute(Private(f).ui.Ok1);
    };
  }

  static constexpr int kSize = 8;
  PaletteDir dir;
  PaletteButton button;
  std::vector<std::string> errors;

 private:
  ErrorHandler previous_;
};

TEST_F(PaletteButtonRun, AConfirmedChoiceBecomesThePalette) {
  QSignalSpy changed(&button, &PaletteButton::paletteChanged);
  Click(Pick("a", 2));
  ASSERT_EQ(changed.count(), 1);
  ASSERT_EQ(button.Words().size(), std::size_t(kSize));
  EXPECT_EQ(button.Words()[3], 0x100203u);

  Click([](TPaletteForm& f) {
    f.SelectFolder(f.FindFolder("a"));
    f.SelectPalette(0, true);
  });
  EXPECT_EQ(changed.count(), 1);  // cancelled: nothing changes
  EXPECT_EQ(button.Words()[3], 0x100203u);
  EXPECT_TRUE(errors.empty());
}

TEST_F(PaletteButtonRun, ANewDirectoryIsReadBeforeTheNextRun) {
  Click(Pick("a", 0));
  button.SetPalettePath(QString::fromStdString((dir.Path() / "b").string()));
  // Pick finds "b" only if the dialog has read the new directory. Row 1, index 0 there is 0x200000
  // + 0x100.
  Click(Pick("b", 1));
  ASSERT_EQ(button.Words().size(), std::size_t(kSize));
  EXPECT_EQ(button.Words()[0], 0x200100u);
}

}  // namespace
}  // namespace tesmo::testing
