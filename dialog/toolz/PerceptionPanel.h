// SPDX-License-Identifier: MIT
#pragma once
// The perception tool: how the active palette reads to the eye. Shows the palette strip and
// beneath it the same strip in grey and as seen with protanopia, deuteranopia and tritanopia,
// a lightness curve, and the report's figures with a verdict in plain words: the steps of a
// continuous map, or how far apart the colours of a set are.

#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "dialog/toolz/ToolPanels.h"
#include "tools/PerceptionReport.h"

class QTimer;

namespace tesmo {

class TPerceptionPanel : public QWidget {
  Q_OBJECT

 public:
  // The strips, top to bottom.
  enum Strip { kPaletteStrip, kGreyStrip, kProtanStrip, kDeutanStrip, kTritanStrip };
  static constexpr int kStripCount = 5;

  // Made `d` times the design size; the panel takes the small font of the application's and
  // the width of the box it is shown in.
  explicit TPerceptionPanel(QWidget* parent = nullptr, TDesignScale d = TDesignScale());
  ~TPerceptionPanel() override;

  // The palette to show (copied); empty when there is no active palette. Called as often as
  // the palette changes (every move of a drag); the panel repaints at most once a frame.
  void SetPalette(std::span<const std::uint32_t> words);
  std::span<const std::uint32_t> Palette() const { return words_; }

  // The figures and the verdict, brought up to date with the palette first.
  QString FiguresText() const;
  QString VerdictText() const;
  // A line of text as it is drawn: where, and what it says.
  struct TextLine {
    QRect rect;
    QString text;
  };
  // The lines of the figures and the verdict as they are drawn, top to bottom: broken between
  // words to the panel's width.
  std::vector<TextLine> TextLines() const;

  // Where a strip is drawn, and what its tooltip says it simulates.
  QRect StripRect(int strip) const;
  static QString StripToolTip(int strip);
  // Where the lightness curve is drawn.
  QRect CurveRect() const;
  // The tooltip at a point of the panel; empty where there is none.
  QString ToolTipAt(QPoint at) const;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Areas {
    QRect labels, strips, curve;
    std::vector<TextLine> lines;
  };
  Areas Layout() const;
  // Where the drawings begin: below the caption of the box the panel is shown in.
  int TopMargin() const;
  // Brings the report and the texts up to date with the words.
  void Analyse() const;
  // The texts of the report in the language in use.
  void ComposeTexts() const;
  // The verdict in the language in use: the command line's analyze says the same in English.
  static QString Verdict(const PerceptionReport& report);
  void Retranslate();
  // As wide as the box it is shown in allows, as far from its right edge as from its left,
  // and down to the bottom of its contents.
  void FitParent();
  // Brings the strip images up to date with the words, the size and the pixel ratio.
  void BuildStrips(const QRect& strips, qreal ratio);
  void ScheduleRepaint();
  QRect RowRect(const QRect& strips, int strip) const;
  QFont LabelFont(const QRect& strips) const;

  TDesignScale d_;
  std::vector<std::uint32_t> words_;
  // The report and its texts follow the words when they are asked for.
  mutable bool analysed_ = false;
  mutable std::optional<PerceptionReport> report_;
  mutable QString figures_;
  mutable QString verdict_;
  mutable QString details_;
  QWidget* watchedParent_ = nullptr;
  int givenHeight_ = 0;
  // The strips at device pixels, with what they were built for.
  std::array<QImage, kStripCount> images_;
  bool stripsBuilt_ = false;
  QSize stripsSize_;
  qreal stripsRatio_ = 0;
  QTimer* frameTimer_ = nullptr;
  QElapsedTimer lastPaint_;
};

}  // namespace tesmo
