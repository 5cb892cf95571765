// SPDX-License-Identifier: MIT
// The demo host driven through its buttons while the palette dialog is open.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "component/TesmoDialog.h"
#include "demo/Unit1.h"
#include "dialog/ErrorReport.h"
#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm.h"
#include "dialog/PalForm_p.h"
#include "dialog/PictureBox.h"
#include "dialog/ToolArea.h"
#include "palette/ColourWord.h"
#include "palette/ThumbnailStore.h"
#include "support/PaletteDir.h"

namespace tesmo::testing {
namespace {

constexpr int kSize = 1024;  // the demo keeps the component's default palette length

// Drives the demo's main form with its working directory set to a temporary folder. A test queues
// the user's part with WhileOpen and then clicks a button, which blocks until the dialog closes.
class DemoHost : public ::testing::Test {
 protected:
  void SetUp() override {
    // Row r of a.bmp: word i = (r + 1) * 0x010203 + i, so every column differs.
    Bitmap b(kSize, 4);
    // Later columns carry from blue into green: word 1023 of row 1 is 0x020406 + 0x3FF = 0x020805.
    // Red stays constant along a row, which the red mask test relies on.
    for (int r = 0; r < 4; ++r)
      for (int i = 0; i < kSize; ++i) b.Row(r)[i] = std::uint32_t((r + 1) * 0x010203 + i);
    std::filesystem::create_directories(dir.Path() / "Palettes");
    WriteFolderFile(dir.Path() / "Palettes" / "a.bmp", b);
    previousDir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    // The component's default palette path is relative, so the form is created only after the
    // working directory holds its "Palettes" folder.
    form = std::make_unique<TForm1>();
    form->resize(330, 175);
    form->show();
  }
  void TearDown() override {
    // The form goes first, while the relative palette path still leads to the test's folder.
    form.reset();
    std::filesystem::current_path(previousDir_);
  }
  TPaletteForm& Dialog() { return *form->TesmoDialog1->Form(); }
  void WhileOpen(std::function<void(TPaletteForm&)> act) {
    // This must be queued before the click, since the click returns only after the dialog has
    // closed. A dialog left open is cancelled so the test cannot hang.
    QTimer::singleShot(0, [this, act] {
      act(Dialog());
      QCoreApplication::sendPostedEvents();
      if (Dialog().isVisible()) Dialog().SetModalResult(mrCancel);
    });
  }
  static void ChooseRow(TPaletteForm& f, int row) {
    f.SelectFolder(f.FindFolder("a"));
    f.SelectPalette(row, true);
    QCoreApplication::sendPostedEvents();
  }

  PaletteDir dir;
  std::unique_ptr<TForm1> form;

 private:
  std::filesystem::path previousDir_;
};

TEST_F(DemoHost, ExecuteKeepsTheChoiceInPlatformOrderAndPaintsItAcrossTheForm) {
  WhileOpen([](TPaletteForm& f) {
    ChooseRow(f, 1);
    Private(f).ui.SelDone->Execute(Private(f).ui.Ok1);
  });
  form->Button1->click();
  ASSERT_EQ(form->FChosenPalette.size(), std::size_t(kSize));
  for (int i = 0; i < kSize; ++i)
    ASSERT_EQ(form->FChosenPalette[i], SwapRedBlue(std::uint32_t(2 * 0x010203 + i))) << i;
  // The form shows the palette stretched or squeezed over its width, in true colours.
  const QImage shot = form->grab().toImage();
  const int w = form->frameGeometry().width();
  for (int x : {0, w / 3, 200}) {
    const std::uint32_t word = std::uint32_t(2 * 0x010203 + (std::uint64_t(x) * kSize) / w);
    EXPECT_EQ(shot.pixel(x, 80) & 0xFFFFFFu, word) << x;  // behind no control at y 80
  }
  // A cancelled run stops the painting but keeps the held palette.
  WhileOpen([](TPaletteForm&) {});
  form->Button1->click();
  EXPECT_FALSE(form->TesmoDialog1->HasChoice());
  EXPECT_EQ(form->FChosenPalette.size(), std::size_t(kSize));
}

TEST_F(DemoHost, TheScrollBoxFollowsTheRightEdge) {
  const QRect design = form->ScrollBox1->geometry();
  // This is the gap to the right edge, which must stay fixed. Against the start at 330, a form of
  // 530 makes the box 200 wider and one of 200 makes it 130 narrower, while its corner and height
  // do not move.
  const int margin = form->width() - design.x() - design.width();
  for (int width : {530, 330, 200}) {
    form->resize(width, 175);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->ScrollBox1->geometry(),
              QRect(design.x(), design.y(), width - margin - design.x(), design.height()))
        << width;
  }
}

TEST_F(DemoHost, Execute2DrawsOneColumnPerWordInTrueColours) {
  WhileOpen([](TPaletteForm& f) {
    ChooseRow(f, 0);
    Private(f).ui.SelDone->Execute(Private(f).ui.Ok1);
  });
  form->Button2->click();
  const Bitmap& image = form->Image1->Picture;
  ASSERT_EQ(image.Width(), kSize);
  for (int i : {0, 1, 511, 1023}) {
    EXPECT_EQ(image.Row(0)[i], std::uint32_t(0x010203 + i)) << i;
    EXPECT_EQ(image.Row(image.Height() - 1)[i], std::uint32_t(0x010203 + i)) << i;
  }
  EXPECT_TRUE(form->FChosenPalette.empty());  // "Execute 2" holds no palette
}

TEST_F(DemoHost, ThePicturePreviewsTheActivePaletteWhileTheDialogIsOpen) {
  // A copy is needed here because the preview draws into the same Picture; a reference would
  // compare the picture with itself at the end.
  const Bitmap before = form->Image1->Picture;
  QSignalSpy live(form->TesmoDialog1, &TTesmoDialog::currentPaletteChanged);
  WhileOpen([&](TPaletteForm& f) {
    ChooseRow(f, 3);
    // This one is a reference on purpose, so the loop sees the picture change as signals arrive.
    // It ends when column 0 shows 0x04080C, the start of row 3.
    const Bitmap& image = form->Image1->Picture;
    while (image.Row(0)[0] != std::uint32_t(4 * 0x010203)) ASSERT_TRUE(live.wait(2000));
    for (int i : {1, 1023}) {
      EXPECT_EQ(image.Row(0)[i], std::uint32_t(4 * 0x010203 + i)) << i;
      EXPECT_EQ(image.Row(image.Height() - 1)[i], std::uint32_t(4 * 0x010203 + i)) << i;
    }
  });
  form->Button1->click();
  EXPECT_EQ(form->Image1->Picture, before);  // cancelled: the host's own picture again
}

TEST_F(DemoHost, RedMaskKeepsOnlyTheRedChannelOfTheSelectedPalettes) {
  WhileOpen([this](TPaletteForm& f) {
    f.SelectFolder(f.FindFolder("a"));
    QCoreApplication::sendPostedEvents();
    for (int row : {0, 2, 3}) f.SelectPalette(row, true);
    form->ToolButton2->click();
    EXPECT_EQ(form->Panel1->Caption(), "RED MASK");
    EXPECT_EQ(Private(f).ui.ToolzOptBar->title(), "Sample options");
    EXPECT_EQ(form->Panel1->parentWidget(), Private(f).ui.ToolzOptBar);
    QCoreApplication::sendPostedEvents();
    for (int row : {0, 2, 3}) {
      const TPaletteItem& item = *f.PalList->Item(row);
      for (int i : {0, 100, 1023})
        EXPECT_EQ(item.Data[i], std::uint32_t((row + 1) * 0x010203 + i) & 0xFF0000u) << row;
      EXPECT_FALSE(item.Checked);
      EXPECT_EQ(f.PalImages.Row(item.ImageIndex)[0], item.Data[0]);  // thumbnail redrawn
    }
    EXPECT_EQ(f.PalList->Item(1)->Data[5], std::uint32_t(2 * 0x010203 + 5));  // untouched
    form->ToolButton1->click();
    EXPECT_EQ(form->Panel1->Caption(), "user tool 1 options");
  });
  form->Button1->click();
}

TEST_F(DemoHost, TheHostToolBarIsABandOfTheDialogsToolArea) {
  EXPECT_EQ(form->ToolBar1->parentWidget(), static_cast<QWidget*>(Private(Dialog()).ui.ToolzReBar));
  EXPECT_EQ(Dialog().windowTitle(), "Select palette...");  // titled at Execute
  WhileOpen([](TPaletteForm& f) { EXPECT_EQ(f.windowTitle(), "Select a palette..."); });
  form->Button1->click();
}

}  // namespace
}  // namespace tesmo::testing
