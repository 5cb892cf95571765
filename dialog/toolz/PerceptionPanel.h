// SPDX-License-Identifier: MIT
#pragma once
// The perception tool: how the active palette reads to the eye. Shows the palette strip and
// beneath it the same strip in grey and as seen with protanopia, deuteranopia and tritanopia,
// a lightness curve, and the report's figures with a verdict in plain words.

#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tools/PerceptionReport.h"

class QTimer;

namespace tesmo {

class TPerceptionPanel : public QWidget {
  Q_OBJECT

 public:
  // The strips, top to bottom.
  enum Strip { kPaletteStrip, kGreyStrip, kProtanStrip, kDeutanStrip, kTritanStrip };
  static constexpr int kStripCount = 5;

  explicit TPerceptionPanel(QWidget* parent = nullptr);
  ~TPerceptionPanel() override;

  // The palette to show (copied); empty when there is no active palette. Called as often as
  // the palette changes (every move of a drag); the panel repaints at most once a frame.
  void SetPalette(std::span<const std::uint32_t> words);
  std::span<const std::uint32_t> Palette() const { return words_; }

  // The two text lines as they are drawn, brought up to date with the palette first.
  QString FiguresText();
  QString VerdictText();

  // Where a strip is drawn, and what its tooltip says it simulates.
  QRect StripRect(int strip) const;
  static QString StripToolTip(int strip);
  // The tooltip at a point of the panel; empty where there is none.
  QString ToolTipAt(QPoint at);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Areas {
    QRect labels, strips, curve, figures, verdict;
  };
  Areas Layout() const;
  // Brings the report and the texts up to date with the words.
  void Analyse();
  // Brings the strip images up to date with the words, the size and the pixel ratio.
  void BuildStrips(const QRect& strips, qreal ratio);
  void ScheduleRepaint();
  QRect RowRect(const QRect& strips, int strip) const;

  std::vector<std::uint32_t> words_;
  bool analysed_ = false;
  std::optional<PerceptionReport> report_;
  QString figures_;
  QString verdict_;
  QString details_;
  // The strips at device pixels, with what they were built for.
  std::array<QImage, kStripCount> images_;
  bool stripsBuilt_ = false;
  QSize stripsSize_;
  qreal stripsRatio_ = 0;
  QTimer* frameTimer_ = nullptr;
  QElapsedTimer lastPaint_;
};

}  // namespace tesmo
