// SPDX-License-Identifier: MIT
#include "component/TesmoDialog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <functional>

#include "dialog/ErrorReport.h"
#include "dialog/PalForm.h"
#include "palette/ColourWord.h"
#include "support/PaletteDir.h"

namespace tesmo::testing {
namespace {

using Words = std::vector<std::uint32_t>;

TEST(TesmoDialogProperties, DefaultsAndClamping) {
  TTesmoDialog d;
  EXPECT_EQ(d.Caption(), "Select palette...");
  EXPECT_EQ(d.PalettePath(), "Palettes\\");
  EXPECT_EQ(d.PaletteSize(), 1024);
  EXPECT_EQ(d.MaxRecentCount(), 32);
  EXPECT_TRUE(d.bShowToolz());
  EXPECT_TRUE(d.bLargeFoldersIcons());
  EXPECT_EQ(d.DefaultUserToolz(), nullptr);
  EXPECT_FALSE(d.HasChoice());

  // Both numbers share the range 1 to 65535. The pairs sit on and just past each end, and 1 << 30
  // stands for a far too large value.
  struct Case {
    int written, stored;
  } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {65535, 65535}, {65536, 65535}, {1 << 30, 65535}};
  for (const auto& c : cases) {
    d.SetPaletteSize(c.written);
    d.SetMaxRecentCount(c.written);
    EXPECT_EQ(d.PaletteSize(), c.stored) << c.written;
    EXPECT_EQ(d.MaxRecentCount(), c.stored) << c.written;
  }
  d.SetPalettePath("C:\\Pal");
  EXPECT_EQ(d.PalettePath(), "C:\\Pal\\");
  // A path that already ends in a backslash must not gain a second one.
  d.SetPalettePath("C:\\Pal\\");
  EXPECT_EQ(d.PalettePath(), "C:\\Pal\\");
}

TEST(TesmoDialogProperties, WithoutAFormThereIsNothingToRead) {
  TTesmoDialog d;
  Words buffer{1, 2};
  EXPECT_EQ(d.ChoiceRow(), nullptr);
  // With no form the read returns null and leaves the buffer as it was, unlike a read of length 0
  // with a choice present, which empties it.
  EXPECT_EQ(d.ReadChoice(buffer, 4, false), nullptr);
  EXPECT_EQ(buffer, (Words{1, 2}));
  EXPECT_EQ(d.GetPalList(), nullptr);
}

// Only a copy of equal length without a swap keeps the top byte. Doubling the length repeats each
// word, and swapping turns 0xFF010203 into 0x030201; both clear the top byte.
TEST(TesmoDialogCopy, CopyPaletteResamplesAndSwaps) {
  const Words src{0xFF010203u, 0x00040506u};
  Words same(2), twice(4), swapped(2);
  TTesmoDialog::CopyPalette(src.data(), same.data(), 2, 2, false);
  EXPECT_EQ(same, src);  // equal lengths keep all four bytes
  TTesmoDialog::CopyPalette(src.data(), twice.data(), 2, 4, false);
  EXPECT_EQ(twice, (Words{0x010203u, 0x010203u, 0x040506u, 0x040506u}));
  TTesmoDialog::CopyPalette(src.data(), swapped.data(), 2, 2, true);
  EXPECT_EQ(swapped, (Words{0x030201u, 0x060504u}));
}

class TesmoDialogRun : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetErrorHandler([this](const std::string& m) { errors.push_back(m); });
    Words rows;
    // Row r starts from (r + 1) * 0x010203 with 0xAB on top. The mask below removes that byte
    // again, so word 15 of row 2 in the file is 0x030609 + 15.
    for (std::uint32_t r = 0; r < 4; ++r) rows.push_back(0xAB000000u | (r + 1) * 0x010203u);
    // Row r of a.bmp holds words w(r, i) = base(r) + i, so resampling is visible.
    Bitmap b(kSize, 4);
    for (int r = 0; r < 4; ++r)
      for (int i = 0; i < kSize; ++i) b.Row(r)[i] = (rows[r] & 0xFFFFFF) + std::uint32_t(i);
    WriteFolderFile(dir.File("a.bmp"), b);
    dialog.SetPalettePath(QString::fromStdString(dir.Path().string()));
    dialog.SetPaletteSize(kSize);
    dialog.Loaded();
  }
  void TearDown() override { SetErrorHandler(previous_); }

  // Runs Execute; while the dialog is open, `during` acts as the user.
  bool Run(std::function<void(TPaletteForm&)> during) {
    // Unlike a run that cancels by itself, this one leaves the closing to `during`. An action that
    // sets no modal result would keep Execute from returning.
    QTimer::singleShot(0, [this, during] {
      TPaletteForm& f = *dialog.Form();
      during(f);
      QCoreApplication::sendPostedEvents();
    });
    return dialog.Execute();
  }
  static void ChooseAndConfirm(TPaletteForm& f, int row) {
    f.SelectFolder(f.FindFolder("a"));
    f.SelectPalette(row, true);
    // The posted selection work has to be delivered before mrOk, so that the dialog closes with
    // the new row as its choice.
    QCoreApplication::sendPostedEvents();
    f.SetModalResult(mrOk);
  }

  static constexpr int kSize = 16;
  PaletteDir dir;
  TTesmoDialog dialog;
  std::vector<std::string> errors;

 private:
  ErrorHandler previous_;
};

TEST_F(TesmoDialogRun, ConfirmedChoiceIsReadInPlaceAndResampled) {
  EXPECT_TRUE(Run([](TPaletteForm& f) { ChooseAndConfirm(f, 2); }));
  EXPECT_TRUE(dialog.HasChoice());
  const std::uint32_t* row = dialog.ChoiceRow();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row[0], 3 * 0x010203u);
  EXPECT_EQ(row[15], 3 * 0x010203u + 15);
  // One palette has been confirmed, so index 0 is the last valid one; indexes past either end give
  // null.
  EXPECT_EQ(dialog.RecentRow(1), nullptr);
  EXPECT_EQ(dialog.RecentRow(-1), nullptr);

  Words buffer;
  const std::uint32_t* read = dialog.ReadChoice(buffer, kSize, false);
  ASSERT_EQ(read, buffer.data());
  EXPECT_EQ(buffer, Words(row, row + kSize));
  // ReadChoice resizes the buffer to the length asked for. At 32 words each source word appears
  // twice, and at 8 every second one is taken, so buffer[3] is row[6].
  dialog.ReadChoice(buffer, 2 * kSize, false);
  for (int i = 0; i < 2 * kSize; ++i) ASSERT_EQ(buffer[i], row[i / 2]);
  dialog.ReadChoice(buffer, kSize / 2, false);
  for (int i = 0; i < kSize / 2; ++i) ASSERT_EQ(buffer[i], row[2 * i]);
  dialog.ReadChoice(buffer, kSize, true);
  for (int i = 0; i < kSize; ++i) ASSERT_EQ(buffer[i], SwapRedBlue(row[i]));
  EXPECT_EQ(dialog.ReadChoice(buffer, 0, false), nullptr);
  EXPECT_TRUE(buffer.empty());
  // The confirmed palette reached the disk because "Save on exit" is on.
  EXPECT_EQ(dir.RowHeads("Recent.bmp"), (Words{3 * 0x010203u}));
  EXPECT_TRUE(errors.empty());
}

// HasChoice speaks of the latest run, while ChoiceRow still gives the last confirmed palette: row
// 0, not the row 3 selected before the cancel.
TEST_F(TesmoDialogRun, CancelledRunKeepsTheEarlierChoice) {
  ASSERT_TRUE(Run([](TPaletteForm& f) { ChooseAndConfirm(f, 0); }));
  EXPECT_FALSE(Run([](TPaletteForm& f) {
    f.SelectFolder(f.FindFolder("a"));
    f.SelectPalette(3, true);
    f.SetModalResult(mrCancel);
  }));
  EXPECT_FALSE(dialog.HasChoice());
  ASSERT_NE(dialog.ChoiceRow(), nullptr);
  EXPECT_EQ(dialog.ChoiceRow()[0], 0x010203u);
  EXPECT_EQ(dialog.Form()->windowTitle(), "Select palette...");
}

// A first run that is cancelled leaves no recorded row at all, since there is no earlier one to
// keep.
TEST_F(TesmoDialogRun, ConfirmWithoutAValidChoiceRecordsNothing) {
  EXPECT_FALSE(Run([](TPaletteForm& f) { f.SetModalResult(mrCancel); }));
  EXPECT_EQ(dialog.ChoiceRow(), nullptr);
}

TEST_F(TesmoDialogRun, ReadsBeforeSetupFormKeepToTheRowsThatExist) {
  ASSERT_TRUE(Run([](TPaletteForm& f) { ChooseAndConfirm(f, 1); }));
  dialog.SetPaletteSize(4 * kSize);  // not applied until SetupForm
  Words buffer;
  // The form still holds 16-word rows, so a 64-word read must stretch those and not run past their
  // end: word 63 comes from row[15].
  dialog.ReadChoice(buffer, 4 * kSize, false);
  const std::uint32_t* row = dialog.ChoiceRow();
  for (int i = 0; i < 4 * kSize; ++i) ASSERT_EQ(buffer[i], row[i / 4]) << i;
}

TEST_F(TesmoDialogRun, SetupFormRereadsAtTheNewLength) {
  ASSERT_TRUE(Run([](TPaletteForm& f) { ChooseAndConfirm(f, 1); }));
  dialog.SetPaletteSize(4);
  dialog.SetupForm();
  // The row is fetched after SetupForm, because the palettes have been read again at four words
  // and the layout for 16 no longer applies.
  const std::uint32_t* row = dialog.ChoiceRow();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row[1], 2 * 0x010203u + 4);  // word 1 of 4 is word 4 of 16
}

}  // namespace
}  // namespace tesmo::testing
