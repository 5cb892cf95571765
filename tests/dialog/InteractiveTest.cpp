// SPDX-License-Identifier: MIT
// Held arrow buttons and the rotation and highlight drags, driven by mouse events.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include "dialog/PalForm_p.h"
#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

using Words = std::vector<std::uint32_t>;

class Interactive : public FormFixture {
 protected:
  void OpenFolderA(const std::vector<Words>& palettes, const std::vector<int>& selected) {
    Bitmap b(kWidth, int(palettes.size()));
    for (int r = 0; r < b.Height(); ++r)
      std::copy(palettes[r].begin(), palettes[r].end(), b.Row(r).begin());
    WriteFolderFile(dir.File("a.bmp"), b);
    Open();
    form->SelectFolder(&Folder("a"));
    for (int row : selected) form->SelectPalette(row, true);
    Deliver();
    Private(form).ui.ActionList1->UpdateAll();  // the buttons follow the shared rule when idle
  }
  QToolButton* Button(const char* name) { return form->findChild<QToolButton*>(name); }
  // Sends a mouse event at a point in the button's coordinates.
  static void Mouse(QToolButton* b, QEvent::Type type, QPoint at,
                    Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(type, at, b->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, mods);
    QCoreApplication::sendEvent(b, &e);
  }
  Words Buffer(int row) const { return form->PalList->Item(row)->Data; }
  static Words Ramp() { return {0, 1, 2, 3, 4, 5, 6, 7}; }
};

TEST_F(Interactive, AHeldArrowActsAtOnceThenAcceleratesAndStopsOnRelease) {
  OpenFolderA({{10}, {11}, {12}, {13}}, {3});
  QToolButton* up = Button("ArrowUpToolButton");
  Mouse(up, QEvent::MouseButtonPress, {5, 5});
  EXPECT_EQ(form->SelectedPalettes(), (std::vector<int>{2}));  // moved once at the press
  EXPECT_TRUE(Private(form).ui.ArrowTimer->isActive());
  EXPECT_EQ(Private(form).ui.ArrowTimer->interval(), 500);
  std::vector<int> intervals;
  for (int i = 0; i < 12; ++i) {
    form->ArrowTimerTimer();
    intervals.push_back(Private(form).ui.ArrowTimer->interval());
  }
  EXPECT_EQ(intervals, (std::vector<int>{100, 95, 90, 85, 80, 75, 70, 65, 60, 55, 50, 50}));
  EXPECT_EQ(form->SelectedPalettes(), (std::vector<int>{0}));
  Mouse(up, QEvent::MouseButtonRelease, {500, 500});  // released far outside: still stops
  EXPECT_FALSE(Private(form).ui.ArrowTimer->isActive());
}

TEST_F(Interactive, RotationArrowsTurnTheSelectedPalettesAtOnce) {
  OpenFolderA({Ramp(), Ramp()}, {1});
  Mouse(Button("ShiftLeftToolButton"), QEvent::MouseButtonPress, {5, 5});
  Mouse(Button("ShiftLeftToolButton"), QEvent::MouseButtonRelease, {5, 5});
  EXPECT_EQ(Buffer(1), (Words{2, 3, 4, 5, 6, 7, 0, 1}));  // step N div 32 * 0 + 2
  EXPECT_EQ(Buffer(0), Ramp());
  EXPECT_TRUE(form->PalList->Item(1)->Checked);
}

TEST_F(Interactive, ADragReleasedOnTheButtonDiscardsAndOutsideApplies) {
  OpenFolderA({Ramp()}, {0});
  QToolButton* rotate = Button("SpeedButton1");
  for (bool outside : {false, true}) {
    Mouse(rotate, QEvent::MouseButtonPress, {10, 5});
    EXPECT_EQ(form->FHintWindow->text(), "Release button here to discard changes");
    Mouse(rotate, QEvent::MouseMove, {9, 5});  // one pixel left: amount 3
    // The preview shows the rotation; the palette itself is unchanged.
    EXPECT_EQ(form->PalImages.Row(form->PalList->Item(0)->ImageIndex)[0], 3u);
    EXPECT_EQ(Buffer(0), Ramp());
    // x = width is still on the button; one more pixel is outside.
    const int x = outside ? rotate->width() + 1 : rotate->width();
    Mouse(rotate, QEvent::MouseButtonRelease, {x, 5});
    Deliver();
    if (!outside) {
      EXPECT_EQ(Buffer(0), Ramp());
      // The refresh drew the thumbnail from the unchanged palette again.
      EXPECT_EQ(form->PalImages.Row(form->PalList->Item(0)->ImageIndex)[0], 0u);
    }
  }
  // Applied with the distance at the release: 3 x (10 - x), a rotation to the right.
  const int amount = 3 * (10 - (rotate->width() + 1));
  const int k = ((amount % kWidth) + kWidth) % kWidth;
  Words expected(kWidth);
  for (int j = 0; j < kWidth; ++j) expected[j] = Ramp()[(j + k) % kWidth];
  EXPECT_EQ(Buffer(0), expected);
}

TEST_F(Interactive, HighlightWithoutMovementRaisesChosenChannelsByOne) {
  OpenFolderA({{0x00FF10u, 0x202020u, 0, 0, 0, 0, 0, 0}}, {0});
  QToolButton* highlight = Button("SpeedButton2");
  Mouse(highlight, QEvent::MouseButtonPress, {10, 5});
  Mouse(highlight, QEvent::MouseButtonRelease, {10, -50});  // above the button, same x
  EXPECT_EQ(Buffer(0)[0], 0x01FF11u);
  EXPECT_EQ(Buffer(0)[1], 0x212121u);
  // With Shift at the release: 4c + 1, at most 255.
  Mouse(highlight, QEvent::MouseButtonPress, {10, 5});
  Mouse(highlight, QEvent::MouseButtonRelease, {10, -50}, Qt::ShiftModifier);
  EXPECT_EQ(Buffer(0)[1], 0x858585u);
}

TEST_F(Interactive, ButtonsFollowTheSharedRule) {
  OpenFolderA({Ramp()}, {});
  EXPECT_FALSE(Button("SpeedButton1")->isEnabled());
  form->SelectPalette(0, true);
  Private(form).ui.ActionList1->UpdateAll();
  EXPECT_TRUE(Button("SpeedButton1")->isEnabled());
  EXPECT_TRUE(Button("ArrowDownToolButton")->isEnabled());
}

}  // namespace
}  // namespace tesmo::testing
