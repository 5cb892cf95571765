// SPDX-License-Identifier: MIT
// The animated change between the compact and the enhanced window, on the real form.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QTimer>
#include <QToolButton>

#include "dialog/PalForm_p.h"
#include "dialog/PictureBox.h"
#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

class EnhancedWindow : public FormFixture {
 protected:
  TPaletteForm& OpenWith(bool showToolz) { return Open(32, showToolz); }
  // Steps the animation as its timer would; returns the levels the ticks started at.
  std::vector<int> RunTicks() {
    std::vector<int> levels;
    while (Private(form).ui.TransformerTimer->isActive() && levels.size() < 20) {
      levels.push_back(form->FLayoutLevel);
      form->TransformerTimerTimer();
    }
    return levels;
  }
};

TEST_F(EnhancedWindow, InitAnimatesIntoTheWindowTheSettingsAskFor) {
  OpenWith(true);
  EXPECT_TRUE(Private(form).ui.SwapEdit->Checked());
  EXPECT_EQ(RunTicks(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(form->size(), QSize(619, 455));
  EXPECT_EQ(Private(form).ui.GroupBox1->geometry(), QRect(136, 236, 345, 120));
  EXPECT_FALSE(Private(form).ui.Image2->isHidden());
  EXPECT_EQ(Private(form).ui.Image2->geometry(), QRect(7, 65, 331, 50));

  OpenWith(false);
  EXPECT_FALSE(Private(form).ui.SwapEdit->Checked());
  EXPECT_EQ(RunTicks(), (std::vector<int>{0, -1}));
  EXPECT_EQ(form->size(), QSize(486, 375));
  EXPECT_TRUE(Private(form).ui.Image2->isHidden());
}

TEST_F(EnhancedWindow, ToggleAtRestTakesSevenTicksAndCanBeReversedHalfway) {
  OpenWith(false);
  RunTicks();
  Private(form).ui.SwapEdit->Q()->trigger();  // the "Enchance window" button
  EXPECT_TRUE(Private(form).ui.SwapEdit->Checked());
  EXPECT_EQ(RunTicks(), (std::vector<int>{-1, 0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(form->size(), QSize(619, 455));

  Private(form).ui.SwapEdit->Q()->trigger();
  for (int i = 0; i < 3; ++i) form->TransformerTimerTimer();
  Private(form).ui.SwapEdit->Q()->trigger();  // back towards the enhanced window from where it
                                              // stands
  EXPECT_EQ(RunTicks(), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(form->size(), QSize(619, 455));
}

TEST_F(EnhancedWindow, TheGraphIsDrawnWhileTheEnhancedWindowShowsIt) {
  dir.WriteFolder("a.bmp", {0x808080u}, kWidth);
  OpenWith(true);
  RunTicks();
  Choose("a", 0);
  const Bitmap& graph = Private(form).ui.Image2->Picture;
  // Grey 0x80 lies near the middle row: some pixel of the middle column is not white.
  bool drawn = false;
  for (int y = 0; y < graph.Height(); ++y) drawn |= graph.Row(y)[graph.Width() / 2] != 0xFFFFFFu;
  EXPECT_TRUE(drawn);
}

TEST_F(EnhancedWindow, ToolSwitchesPlaceTheirPanels) {
  dir.WriteFolder("a.bmp", {1}, kWidth);
  OpenWith(true);
  RunTicks();
  Choose("a", 0);
  Private(form).ui.ActivateEdit->Execute();
  EXPECT_EQ(Private(form).ui.ToolzOptBar->title(), "Palette edit tool");
  EXPECT_EQ(Private(form).ui.Panel2->geometry(), QRect(6, 12, 331, 70));
  Private(form).ui.ActivateBands->Execute();
  EXPECT_EQ(Private(form).ui.ToolzOptBar->title(), "Bands tool");
  EXPECT_TRUE(Private(form).ui.Panel2->isHidden());
  EXPECT_EQ(Private(form).ui.Panel3->geometry(), QRect(6, 12, 331, 70));
  // Without a selected palette the switches do nothing.
  Private(form).PalListSelection->clearSelection();
  Private(form).ui.ActivateEdit->Execute();
  EXPECT_EQ(Private(form).ui.ToolzOptBar->title(), "Bands tool");
}

}  // namespace
}  // namespace tesmo::testing
