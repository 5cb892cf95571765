// SPDX-License-Identifier: MIT
#include "dialog/folders/FolderIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace tesmo {

namespace {

const QColor kFolderColours[4] = {QColor(0xE8, 0xB8, 0x3A), QColor(0x5B, 0x9B, 0xD5),
                                  QColor(0x70, 0xAD, 0x47), QColor(0xC0, 0x5A, 0x8A)};

void DrawClosedFolder(QPainter& p, double s, const QColor& colour) {
  const QColor edge = colour.darker(150);
  p.setPen(QPen(edge, std::max(1.0, s / 20)));
  p.setBrush(colour.darker(115));
  QPainterPath tab;
  tab.moveTo(0.06 * s, 0.22 * s);
  tab.lineTo(0.38 * s, 0.22 * s);
  tab.lineTo(0.46 * s, 0.32 * s);
  tab.lineTo(0.94 * s, 0.32 * s);
  tab.lineTo(0.94 * s, 0.86 * s);
  tab.lineTo(0.06 * s, 0.86 * s);
  tab.closeSubpath();
  p.drawPath(tab);
  p.setBrush(colour);
  p.drawRoundedRect(QRectF(0.06 * s, 0.38 * s, 0.88 * s, 0.48 * s), s / 16, s / 16);
  // A strip of colours on the front: these folders hold palettes.
  const QColor strip[3] = {QColor(0xD0, 0x30, 0x30), QColor(0x30, 0xB0, 0x30),
                           QColor(0x30, 0x50, 0xD0)};
  const double w = 0.6 * s / 3;
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 3; ++i) {
    p.setBrush(strip[i]);
    p.drawRect(QRectF(0.2 * s + i * w, 0.56 * s, w, 0.12 * s));
  }
}

void DrawRecent(QPainter& p, double s) {
  DrawClosedFolder(p, s, QColor(0xB0, 0xB0, 0xB8));
  const QRectF face(0.42 * s, 0.02 * s, 0.56 * s, 0.56 * s);
  p.setPen(QPen(QColor(0x30, 0x30, 0x50), std::max(1.0, s / 20)));
  p.setBrush(Qt::white);
  p.drawEllipse(face);
  const QPointF c = face.center();
  p.drawLine(c, QPointF(c.x(), face.top() + 0.1 * s));
  p.drawLine(c, QPointF(face.right() - 0.12 * s, c.y()));
}

void DrawOpenFolder(QPainter& p, double s) {
  const QColor colour(0xF2, 0xC9, 0x4C);
  p.setPen(QPen(colour.darker(160), std::max(1.0, s / 20)));
  p.setBrush(colour.darker(120));
  p.drawRect(QRectF(0.06 * s, 0.22 * s, 0.8 * s, 0.64 * s));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(0.16 * s, 0.14 * s, 0.6 * s, 0.4 * s));
  QLinearGradient g(0.16 * s, 0, 0.76 * s, 0);
  g.setColorAt(0, Qt::blue);
  g.setColorAt(0.5, Qt::green);
  g.setColorAt(1, Qt::red);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRect(QRectF(0.2 * s, 0.22 * s, 0.52 * s, 0.14 * s));
  p.setPen(QPen(colour.darker(160), std::max(1.0, s / 20)));
  p.setBrush(colour);
  QPainterPath front;
  front.moveTo(0.06 * s, 0.86 * s);
  front.lineTo(0.2 * s, 0.44 * s);
  front.lineTo(0.98 * s, 0.44 * s);
  front.lineTo(0.86 * s, 0.86 * s);
  front.closeSubpath();
  p.drawPath(front);
}

}  // namespace

QPixmap FolderIcon(int index, int size, double ratio) {
  static QHash<QString, QPixmap> cache;
  ratio = std::max(1.0, ratio);
  const QString key = QStringLiteral("%1/%2/%3").arg(index).arg(size).arg(ratio);
  if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
  // Drawn in device pixels, so edges stay sharp on dense screens.
  const int pixels = int(std::ceil(size * ratio));
  QPixmap pixmap(pixels, pixels);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = pixels;
  if (index >= 0 && index < 4)
    DrawClosedFolder(p, s, kFolderColours[index]);
  else if (index == 4)
    DrawRecent(p, s);
  else
    DrawOpenFolder(p, s);
  p.end();
  pixmap.setDevicePixelRatio(ratio);
  cache.insert(key, pixmap);
  return pixmap;
}

}  // namespace tesmo
