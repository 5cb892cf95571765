// SPDX-License-Identifier: MIT
// On a screen with two device pixels to a widget pixel, the form's pictures are drawn at the
// screen's density rather than enlarged from widget-sized ones.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QToolButton>

#include "dialog/ButtonIcons.h"
#include "dialog/FolderIcons.h"
#include "dialog/PalForm_p.h"
#include "dialog/PictureBox.h"
#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

// Before the application exists, so that it starts on a dense screen even when the test
// program is run by hand.
const bool kDense = qputenv("QT_SCALE_FACTOR", "2");

class DenseScreen : public FormFixture {};

// The device pixels of a widget as they are put on screen.
QImage Rendered(QWidget* w) {
  QImage image(w->size() * 2, QImage::Format_RGB32);
  image.setDevicePixelRatio(2);
  image.fill(Qt::black);
  w->render(&image);
  return image;
}

TEST_F(DenseScreen, TheGraphsLinesAreOneDevicePixelThin) {
  ASSERT_TRUE(kDense);
  ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
  // A flat palette draws three horizontal lines, one per channel.
  dir.WriteFolder("a.bmp", {0x00406080u}, kWidth);
  Open(32, true);
  FinishAnimation();
  Choose("a", 0);
  EXPECT_EQ(Private(form).ui.Image1->Picture.Width(), 2 * Private(form).ui.Image1->width());
  EXPECT_EQ(Private(form).ui.Image2->Picture.Height(), 2 * Private(form).ui.Image2->height());

  const QImage image = Rendered(Private(form).ui.Image2);
  for (int x : {0, image.width() / 3, image.width() - 1}) {
    SCOPED_TRACE(x);
    int red = 0, green = 0, blue = 0;
    for (int y = 0; y < image.height(); ++y) {
      const QRgb p = image.pixel(x, y);
      red += p == qRgb(0xFF, 0, 0);
      green += p == qRgb(0, 0xFF, 0);
      blue += p == qRgb(0, 0, 0xFF);
    }
    EXPECT_EQ(std::vector({red, green, blue}), std::vector({1, 1, 1}));
  }
  // The strip beside it has the palette's colour in every device pixel.
  const QImage strip = Rendered(Private(form).ui.Image1);
  EXPECT_EQ(strip.pixel(strip.width() - 1, strip.height() - 1), qRgb(0x40, 0x60, 0x80));
}

TEST_F(DenseScreen, FolderAndButtonPicturesHaveAPixelForEveryDevicePixel) {
  const QPixmap folder = FolderIcon(0, kLargeFolderIcon, qApp->devicePixelRatio());
  EXPECT_EQ(folder.size(), QSize(2 * kLargeFolderIcon, 2 * kLargeFolderIcon));
  EXPECT_EQ(folder.deviceIndependentSize(), QSizeF(kLargeFolderIcon, kLargeFolderIcon));

  const struct {
    const char* what;
    QIcon icon;
    int size;
  } icons[] = {
      {"glyph", GlyphIcon(QStringLiteral("R"), Qt::red), 24},
      {"glyph in a menu", GlyphIcon(QStringLiteral("R"), Qt::red), 16},
      {"copy data", CopyDataIcon(), 24},
      {"exit", ButtonIcon(ButtonPicture::Exit), 32},
      {"confirm", ButtonIcon(ButtonPicture::Confirm), 40},
  };
  for (const auto& i : icons) {
    SCOPED_TRACE(i.what);
    // Drawn at that size, not scaled from a smaller picture.
    EXPECT_TRUE(i.icon.availableSizes().contains(QSize(2 * i.size, 2 * i.size)));
    EXPECT_EQ(i.icon.pixmap(QSize(i.size, i.size), 2.0).size(), QSize(2 * i.size, 2 * i.size));
  }
}

}  // namespace
}  // namespace tesmo::testing
