// SPDX-License-Identifier: MIT
// The README's C++ fragments, word for word, in the hosts they are written for, run against the
// sample colour maps with a user who confirms what the dialog opens on. readme_samples.py
// checks that every fragment of the README is here; keep them as the README shows them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <vector>

#include "component/TesmoDialog.h"
#include "support/PaletteDir.h"
#include "tools/SampleFolders.h"

namespace tesmo::testing {
namespace {

// Confirms the dialog as soon as it is shown.
void ConfirmWhenOpen() {
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
  });
}

// A host form, as the README's `this` and `tr`: it asks for a palette and keeps what it gets.
class HostForm : public QWidget {
 public:
  void PickColours() {
    // Palettes/ under the working directory; std::nullopt when the user cancels.
    if (auto lut = tesmo::TTesmoDialog::getPalette(this, 256, tr("Pick a colour map")))
      useColours(*lut);  // 256 words 0x00RRGGBB
  }
  std::vector<std::uint32_t> colours;

 private:
  void useColours(const std::vector<std::uint32_t>& lut) { colours = lut; }
};

class ReadmeFragments : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteSampleFolders(dir.Path() / "Palettes", 256, false);
    previousDir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
  }
  void TearDown() override { std::filesystem::current_path(previousDir_); }

  PaletteDir dir;

 private:
  std::filesystem::path previousDir_;
};

TEST_F(ReadmeFragments, GetPaletteHandsTheConfirmedPaletteToTheHost) {
  HostForm host;
  ConfirmWhenOpen();
  host.PickColours();
  ASSERT_EQ(host.colours.size(), 256u);
  EXPECT_TRUE(std::all_of(host.colours.begin(), host.colours.end(),
                          [](std::uint32_t w) { return w <= 0xFFFFFFu; }));
}

TEST_F(ReadmeFragments, ReversedClassesAndTheChoiceByName) {
  tesmo::TTesmoDialog picker;
  picker.SetPalettePath(QString::fromStdString(dir.PalettePath()) + "Palettes");
  QSettings settings(QString::fromStdString((dir.Path() / "host.ini").string()),
                     QSettings::IniFormat);
  ConfirmWhenOpen();

  picker.SetReversed(true);                        // property "reversed"
  picker.SetClasses(7);                            // property "classes"; 0 = continuous
  picker.SetCurrentPalette("Sequential/viridis");  // or "viridis", any case; "Recent/№0"
  if (picker.Execute()) {
    std::vector<std::uint32_t> lut;
    picker.ReadChoice(lut, 1000, false);             // reversed, 7 bands of the 1000 words
    settings.setValue("map", picker.ChoiceName());   // "Sequential/viridis" or "Folder/№n"
    settings.setValue("classes", picker.Classes());  // what the user left

    ASSERT_EQ(lut.size(), 1000u);
    EXPECT_EQ(std::set<std::uint32_t>(lut.begin(), lut.end()).size(), 7u);
    // viridis runs from dark violet to yellow: reversed, the host's table starts yellow.
    EXPECT_GT(lut.front() >> 16, 0xC0u);
    EXPECT_LT(lut.back() >> 16, 0x60u);
  } else {
    ADD_FAILURE() << "the confirmed dialog gave no palette";
  }
  EXPECT_EQ(settings.value("map").toString(), "Sequential/viridis");
  EXPECT_EQ(settings.value("classes").toInt(), 7);
}

}  // namespace
}  // namespace tesmo::testing
