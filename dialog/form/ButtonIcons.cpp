// SPDX-License-Identifier: MIT
#include "dialog/form/ButtonIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace tesmo {

namespace {

// Every size a button or menu shows a picture at, in device pixels: the glyphs at 16 and 24
// widget pixels, the large buttons' pictures up to 48, each also at twice that for dense
// screens, so no picture is ever enlarged from a smaller one.
constexpr int kGlyphSizes[] = {16, 24, 32, 48};
constexpr int kPictureSizes[] = {16, 24, 32, 40, 48, 64, 80, 96};

QPixmap Draw(ButtonPicture picture, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size;
  switch (picture) {
    case ButtonPicture::Confirm: {
      QPainterPath tick;
      tick.moveTo(0.15 * s, 0.55 * s);
      tick.lineTo(0.4 * s, 0.8 * s);
      tick.lineTo(0.85 * s, 0.22 * s);
      p.setPen(
          QPen(QColor(0x1E, 0x8C, 0x2E), 0.16 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPath(tick);
      break;
    }
    case ButtonPicture::Exit: {
      p.setPen(QPen(QColor(0xC8, 0x28, 0x28), 0.15 * s, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(0.22 * s, 0.22 * s), QPointF(0.78 * s, 0.78 * s));
      p.drawLine(QPointF(0.78 * s, 0.22 * s), QPointF(0.22 * s, 0.78 * s));
      break;
    }
    case ButtonPicture::Save: {
      p.setPen(QPen(QColor(0x20, 0x30, 0x60), s / 16));
      p.setBrush(QColor(0x3A, 0x5F, 0xB0));
      p.drawRoundedRect(QRectF(0.1 * s, 0.1 * s, 0.8 * s, 0.8 * s), s / 12, s / 12);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(0.25 * s, 0.12 * s, 0.5 * s, 0.3 * s));
      p.setBrush(QColor(0xD0, 0xD0, 0xD0));
      p.drawRect(QRectF(0.3 * s, 0.58 * s, 0.4 * s, 0.3 * s));
      break;
    }
  }
  return pixmap;
}

// The rounded, tinted square every button picture stands on.
void PaintTile(QPainter& p, const QColor& tint, int size) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(tint.darker(160));
  p.setBrush(tint.lighter(170));
  p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 6.0, size / 6.0);
}

}  // namespace

QIcon GlyphIcon(const QString& glyph, const QColor& tint) {
  QIcon icon;
  for (int size : kGlyphSizes) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    PaintTile(p, tint, size);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(glyph.size() > 1 ? size * 9 / 20 : size * 3 / 4);
    p.setFont(font);
    p.setPen(tint.darker(200));
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

QIcon CopyDataIcon() {
  // The copy button's tint, so the submenu reads as a kind of copy.
  const QColor tint(0x60, 0x80, 0xC0);
  QIcon icon;
  for (int size : kGlyphSizes) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    PaintTile(p, tint, size);
    const double s = size;
    QPen ink(tint.darker(200), std::max(1.0, s / 14), Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    p.setPen(ink);
    p.setBrush(Qt::NoBrush);
    // Braces at both sides, as the exported source wraps each palette: their ends turn
    // inwards, their middles point outwards.
    for (int side : {-1, 1}) {
      const double x = side < 0 ? 0.26 * s : 0.74 * s;
      const double reach = 0.07 * s;
      QPainterPath brace;
      brace.moveTo(x - side * reach, 0.2 * s);
      brace.quadTo(x, 0.2 * s, x, 0.3 * s);
      brace.lineTo(x, 0.42 * s);
      brace.quadTo(x, 0.5 * s, x + side * reach, 0.5 * s);
      brace.quadTo(x, 0.5 * s, x, 0.58 * s);
      brace.lineTo(x, 0.7 * s);
      brace.quadTo(x, 0.8 * s, x - side * reach, 0.8 * s);
      p.drawPath(brace);
    }
    // Three lines of values inside.
    const double lineEnds[] = {0.64, 0.56, 0.64};
    for (int i = 0; i < 3; ++i) {
      const double y = std::round((0.32 + 0.18 * i) * s) + 0.5;
      p.drawLine(QPointF(0.38 * s, y), QPointF(lineEnds[i] * s, y));
    }
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

QIcon ButtonIcon(ButtonPicture picture) {
  QIcon icon;
  for (int size : kPictureSizes) icon.addPixmap(Draw(picture, size));
  return icon;
}

}  // namespace tesmo
