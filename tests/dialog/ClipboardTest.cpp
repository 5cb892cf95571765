// SPDX-License-Identifier: MIT
// Palettes to and from the clipboard as pictures, and from clipboard text.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTimer>
#include <QUndoStack>

#include "dialog/ClipboardText.h"
#include "dialog/UndoHistory.h"

#include "dialog/PalForm_p.h"
#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

using Words = std::vector<std::uint32_t>;
using Rows = std::vector<int>;

// The clipboard belongs to the application, not to the fixture, so its content outlives a test.
// Each test therefore puts its own content there before it relies on it.
class Clipboard : public FormFixture {
 protected:
  static QClipboard* Board() { return QGuiApplication::clipboard(); }
  static void PutPicture(int w, int h, std::function<QRgb(int, int)> pixel) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) image.setPixel(x, y, pixel(x, y));
    Board()->setImage(image);
  }
  // Bare hexadecimal lines, as "Copy data as..." writes them: one palette a line, all its
  // words `head`.
  static QString PaletteLines(const Words& heads) {
    QString text;
    for (std::uint32_t head : heads) {
      // Six digits hold the three colour bytes, so a head of 10 is written as "00000A" kWidth
      // times, with spaces between and a line break after the last.
      for (int i = 0; i < kWidth; ++i)
        text += QString::asprintf("%06X%s", head, i + 1 < kWidth ? " " : "\n");
    }
    return text;
  }
  // The program going idle, when the shown buttons follow their actions.
  static void Idle() { emit QAbstractEventDispatcher::instance()->aboutToBlock(); }
};

TEST_F(Clipboard, CopyPutsTheSelectedPalettesAsRows) {
  OpenFolderA({0xAB000001u, 2, 3, 4}, {0, 2, 3});
  Private(form).ui.DoCopy->Execute();
  const QImage image = Board()->image().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(image.size(), QSize(kWidth, 3));
  EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFFu, 1u);
  EXPECT_EQ(image.pixel(kWidth - 1, 1) & 0xFFFFFFu, 3u);
  EXPECT_EQ(image.pixel(3, 2) & 0xFFFFFFu, 4u);
}

TEST_F(Clipboard, CopyThumbnailsMakesASheetOfFramedStrips) {
  OpenFolderA({0x112233u, 0x445566u}, {0, 1});
  Private(form).ui.DoCopyFine->Execute();
  const QImage sheet = Board()->image().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(sheet.size(), QSize(262, 76));
  EXPECT_EQ(sheet.pixel(0, 0) & 0xFFFFFFu, 0x555555u);
  EXPECT_EQ(sheet.pixel(0, 38) & 0xFFFFFFu, 0x555555u);
  EXPECT_EQ(sheet.pixel(2, 2) & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_EQ(sheet.pixel(100, 50) & 0xFFFFFFu, 0x445566u);
}

TEST_F(Clipboard, CopyThenPasteAllLinesInsertsEqualPalettesOnTop) {
  OpenFolderA({0xAB000001u, 2, 3}, {0, 1});
  Private(form).ui.DoCopy->Execute();
  Private(form).ui.DoFullPaste->Execute();
  Deliver();
  EXPECT_EQ(ListHeads(), (Words{1, 2, 1, 2, 3}));  // top bytes cleared
  EXPECT_EQ(form->SelectedPalettes(), (Rows{0}));
  EXPECT_EQ(form->FChoiceIndex, 0);
  EXPECT_TRUE(Private(form).ui.ProgressBar1->isHidden());
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(form->PalList->data(form->PalList->index(i), Qt::DisplayRole).toString(),
              QString("№%1").arg(i));
}

TEST_F(Clipboard, PasteFirstLineResamplesTheTopRowOfAnyPicture) {
  OpenFolderA({7}, {});
  PutPicture(640, 480, [](int x, int y) { return qRgb(x % 256, x / 256, y % 256); });
  Private(form).ui.DoPaste->Execute();
  ASSERT_EQ(form->PalList->Count(), 2);
  const auto& pasted = form->PalList->Item(0)->Data;
  for (int i = 0; i < kWidth; ++i) {
    const int x = i * 640 / kWidth;
    EXPECT_EQ(pasted[i], std::uint32_t(((x % 256) << 16) | ((x / 256) << 8))) << i;
  }
}

TEST_F(Clipboard, PicturesOfOtherFormatsArePastedRowByRowAsTheirColours) {
  OpenFolderA({7}, {});
  constexpr int kRows = 600;  // more rows than one conversion step takes
  auto colour = [](int x, int y) { return qRgb((y * 7) % 256, (y / 3) % 256, x * 30); };
  QImage rgb(kWidth, kRows, QImage::Format_RGB32);
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < kWidth; ++x) rgb.setPixel(x, y, colour(x, y));
  QImage indexed(kWidth, kRows, QImage::Format_Indexed8);
  QList<QRgb> table;
  for (int i = 0; i < 256; ++i) table.push_back(qRgb(i, 255 - i, (i * 5) % 256));
  indexed.setColorTable(table);
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < kWidth; ++x) indexed.setPixel(x, y, uint((x * 31 + y) % 256));
  for (const QImage& picture : {rgb.convertToFormat(QImage::Format_RGB888),
                                rgb.convertToFormat(QImage::Format_RGB16), indexed}) {
    form->ClearFolder(form->FolderIndexByName("a"));
    Board()->setImage(picture);
    ASSERT_EQ(Board()->image().format(), picture.format());
    Private(form).ui.DoFullPaste->Execute();
    ASSERT_EQ(form->PalList->Count(), kRows) << picture.format();
    const QImage expected = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kWidth; ++x)
        ASSERT_EQ(form->PalList->Item(y)->Data[std::size_t(x)], expected.pixel(x, y) & 0xFFFFFFu)
            << picture.format() << " row " << y << " word " << x;
  }
}

TEST_F(Clipboard, PasteOverWritesTheSelectedPalettesInOrder) {
  OpenFolderA({1, 2, 3, 4}, {0, 2, 3});
  PutPicture(4, 2, [](int, int y) { return qRgb(0, 0, 100 + y); });
  Private(form).ui.DoPasteOver->Execute();
  EXPECT_EQ(ListHeads(), (Words{100, 2, 101, 4}));
  EXPECT_EQ(form->SelectedPalettes(), (Rows{0, 2, 3}));
}

TEST_F(Clipboard, TextOnTheClipboardDisablesThePastes) {
  OpenFolderA({1}, {0});
  Board()->setText("not a picture");
  Private(form).ui.DoPaste->Update();
  Private(form).ui.DoPasteOver->Update();
  EXPECT_FALSE(Private(form).ui.DoPaste->Enabled());
  EXPECT_FALSE(Private(form).ui.DoPasteOver->Enabled());
  Private(form).ui.DoFullPaste->Execute();
  EXPECT_EQ(ListHeads(), (Words{1}));
}

TEST_F(Clipboard, AHiddenFormLeavesTheClipboardAloneAndAShownOneOnlyLooks) {
  OpenFolderA({1}, {});
  TClipboardText& clipboard = *Private(form).ClipboardText();
  // Presets that begin well and break far past the start: only a full read finds out.
  QString presets = QStringLiteral("[");
  while (presets.size() <= qsizetype(formats::kQuickLookBytes))
    presets += QStringLiteral("{\"Name\": \"p\", \"RGBPoints\": [0, 0, 0, 0, 1, 1, 1, 1]},\n");
  presets += QStringLiteral("{\"Name\": ");
  const int looks = clipboard.Looks();
  Board()->setText(presets);
  Idle();
  EXPECT_EQ(clipboard.Looks(), looks);
  EXPECT_EQ(clipboard.Reads(), 0);

  form->show();
  Idle();
  EXPECT_EQ(clipboard.Looks(), looks + 1);
  EXPECT_TRUE(Private(form).ui.DoPaste->Enabled());
  Idle();
  EXPECT_EQ(clipboard.Looks(), looks + 1);  // once per change
  EXPECT_EQ(clipboard.Reads(), 0);

  Private(form).ui.DoFullPaste->Execute();
  EXPECT_EQ(clipboard.Reads(), 1);
  EXPECT_EQ(ListHeads(), (Words{1}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("does not read as palettes"), std::string::npos) << errors[0];
  form->hide();
}

TEST_F(Clipboard, TextPasteTakesOnlyWhatFitsTheOpenFolderBudgetAndSaysSo) {
  OpenFolderA({1, 2, 3}, {});
  // Room for five palettes of this size; three are there.
  form->FOpenFolderBudgetBytes = 5 * kWidth * 4;
  Board()->setText(PaletteLines({10, 11, 12, 13}));
  Private(form).ui.DoFullPaste->Execute();
  Deliver();
  EXPECT_EQ(ListHeads(), (Words{10, 11, 1, 2, 3}));
  EXPECT_EQ(form->PalList->Item(1)->Data, Palette(11));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Pasted 2 of 4 palettes"), std::string::npos) << errors[0];
  Private(form).History().UndoAction()->Execute();
  Deliver();
  EXPECT_EQ(ListHeads(), (Words{1, 2, 3}));
}

TEST_F(Clipboard, CancellingASlowTextPasteChangesNothing) {
  OpenFolderA({1, 2}, {1});
  const int steps = Private(form).History().Stack().count();
  for (const bool over : {false, true}) {
    SCOPED_TRACE(over ? "paste over" : "paste all lines");
    Board()->setText(PaletteLines({10, 11, 12}));
    Private(form).ClipboardText()->SetMomentMs(0);  // every read is slow
    bool cancelled = false;
    QTimer::singleShot(0, form.get(), [&] {
      if (auto* progress = form->findChild<QProgressDialog*>(QStringLiteral("PasteProgress"))) {
        progress->cancel();
        cancelled = true;
      }
    });
    (over ? Private(form).ui.DoPasteOver : Private(form).ui.DoFullPaste)->Execute();
    Deliver();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(ListHeads(), (Words{1, 2}));
    EXPECT_EQ(form->SelectedPalettes(), (Rows{1}));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Private(form).History().Stack().count(), steps);
  }
  EXPECT_EQ(form->findChild<QProgressDialog*>(QStringLiteral("PasteProgress")), nullptr);
}

TEST_F(Clipboard, CutCopiesThenDeletes) {
  OpenFolderA({1, 2, 3}, {1});
  Private(form).ui.DoCut->Execute();
  EXPECT_EQ(ListHeads(), (Words{1, 3}));
  EXPECT_EQ(Board()->image().height(), 1);
  EXPECT_EQ(Board()->image().pixel(0, 0) & 0xFFFFFFu, 2u);
}

}  // namespace
}  // namespace tesmo::testing
