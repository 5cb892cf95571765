// Palettes to and from the clipboard as pictures.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QProgressBar>

#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

using Words = std::vector<std::uint32_t>;
using Rows = std::vector<int>;

class Clipboard : public FormFixture {
 protected:
  static QClipboard* Board() { return QGuiApplication::clipboard(); }
  static void PutPicture(int w, int h, std::function<QRgb(int, int)> pixel) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) image.setPixel(x, y, pixel(x, y));
    Board()->setImage(image);
  }
};

TEST_F(Clipboard, CopyPutsTheSelectedPalettesAsRows) {
  OpenFolderA({0xAB000001u, 2, 3, 4}, {0, 2, 3});
  form->DoCopy->Execute();
  const QImage image = Board()->image().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(image.size(), QSize(kWidth, 3));
  EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFFu, 1u);
  EXPECT_EQ(image.pixel(kWidth - 1, 1) & 0xFFFFFFu, 3u);
  EXPECT_EQ(image.pixel(3, 2) & 0xFFFFFFu, 4u);
}

TEST_F(Clipboard, CopyThumbnailsMakesASheetOfFramedStrips) {
  OpenFolderA({0x112233u, 0x445566u}, {0, 1});
  form->DoCopyFine->Execute();
  const QImage sheet = Board()->image().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(sheet.size(), QSize(262, 76));
  EXPECT_EQ(sheet.pixel(0, 0) & 0xFFFFFFu, 0x555555u);
  EXPECT_EQ(sheet.pixel(0, 38) & 0xFFFFFFu, 0x555555u);
  EXPECT_EQ(sheet.pixel(2, 2) & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_EQ(sheet.pixel(100, 50) & 0xFFFFFFu, 0x445566u);
}

TEST_F(Clipboard, CopyThenPasteAllLinesInsertsEqualPalettesOnTop) {
  OpenFolderA({0xAB000001u, 2, 3}, {0, 1});
  form->DoCopy->Execute();
  form->DoFullPaste->Execute();
  Deliver();
  EXPECT_EQ(ListHeads(), (Words{1, 2, 1, 2, 3}));  // top bytes cleared
  EXPECT_EQ(form->SelectedPalettes(), (Rows{0}));
  EXPECT_EQ(form->FChoiceIndex, 0);
  EXPECT_TRUE(form->ProgressBar1->isHidden());
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(form->PalList->data(form->PalList->index(i), Qt::DisplayRole).toString(),
              QString("№%1").arg(i));
}

TEST_F(Clipboard, PasteFirstLineResamplesTheTopRowOfAnyPicture) {
  OpenFolderA({7}, {});
  PutPicture(640, 480, [](int x, int y) { return qRgb(x % 256, x / 256, y % 256); });
  form->DoPaste->Execute();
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
    form->DoFullPaste->Execute();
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
  form->DoPasteOver->Execute();
  EXPECT_EQ(ListHeads(), (Words{100, 2, 101, 4}));
  EXPECT_EQ(form->SelectedPalettes(), (Rows{0, 2, 3}));
}

TEST_F(Clipboard, TextOnTheClipboardDisablesThePastes) {
  OpenFolderA({1}, {0});
  Board()->setText("not a picture");
  form->DoPaste->Update();
  form->DoPasteOver->Update();
  EXPECT_FALSE(form->DoPaste->Enabled());
  EXPECT_FALSE(form->DoPasteOver->Enabled());
  form->DoFullPaste->Execute();
  EXPECT_EQ(ListHeads(), (Words{1}));
}

TEST_F(Clipboard, CutCopiesThenDeletes) {
  OpenFolderA({1, 2, 3}, {1});
  form->DoCut->Execute();
  EXPECT_EQ(ListHeads(), (Words{1, 3}));
  EXPECT_EQ(Board()->image().height(), 1);
  EXPECT_EQ(Board()->image().pixel(0, 0) & 0xFFFFFFu, 2u);
}

}  // namespace
}  // namespace tesmo::testing
