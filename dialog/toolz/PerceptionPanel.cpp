// SPDX-License-Identifier: MIT
#include "dialog/toolz/PerceptionPanel.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "palette/PaletteBuffers.h"
#include "tools/DeficiencySimulation.h"

namespace tesmo {

namespace {

// A screen refresh; palettes arriving faster than this are drawn once per frame.
constexpr int kFrameMilliseconds = 16;
constexpr int kLabelWidth = 18;
constexpr int kGap = 6;
constexpr int kTextLineHeight = 12;
// Room under the tool options box's caption.
constexpr int kTopMargin = 2;

const char* const kStripLabels[TPerceptionPanel::kStripCount] = {"", "L*", "P", "D", "T"};

QString Number(double v, int decimals) {
  return QString::number(v, 'f', decimals);
}

}  // namespace

TPerceptionPanel::TPerceptionPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PerceptionPanel"));
  QFont small = font();
  small.setPixelSize(10);
  setFont(small);
  resize(337, 75);
  frameTimer_ = new QTimer(this);
  frameTimer_->setSingleShot(true);
  connect(frameTimer_, &QTimer::timeout, this, [this] { update(); });
}

TPerceptionPanel::~TPerceptionPanel() = default;

void TPerceptionPanel::SetPalette(std::span<const std::uint32_t> words) {
  words_.assign(words.begin(), words.end());
  analysed_ = false;
  stripsBuilt_ = false;
  ScheduleRepaint();
}

void TPerceptionPanel::ScheduleRepaint() {
  if (frameTimer_->isActive()) return;
  const qint64 since = lastPaint_.isValid() ? lastPaint_.elapsed() : kFrameMilliseconds;
  if (since >= kFrameMilliseconds) {
    update();
  } else {
    frameTimer_->start(static_cast<int>(kFrameMilliseconds - since));
  }
}

TPerceptionPanel::Areas TPerceptionPanel::Layout() const {
  const int w = width();
  const int h = height();
  const int textTop = std::max(0, h - 2 * kTextLineHeight);
  const int stripsWidth = std::max(1, (w - kLabelWidth - kGap) * 3 / 5);
  const int graphicsHeight = std::max(kStripCount, textTop - 2 - kTopMargin);
  Areas a;
  a.labels = QRect(0, kTopMargin, kLabelWidth, graphicsHeight);
  a.strips = QRect(kLabelWidth, kTopMargin, stripsWidth, graphicsHeight);
  a.curve = QRect(a.strips.right() + 1 + kGap, kTopMargin,
                  std::max(1, w - a.strips.right() - 1 - kGap), graphicsHeight);
  a.figures = QRect(0, textTop, w, kTextLineHeight);
  a.verdict = QRect(0, textTop + kTextLineHeight, w, kTextLineHeight);
  return a;
}

QRect TPerceptionPanel::RowRect(const QRect& strips, int strip) const {
  // Strips one pixel apart, the height divided as evenly as whole pixels allow.
  const int span = strips.height() + 1;
  const int top = strips.top() + strip * span / kStripCount;
  const int next = strips.top() + (strip + 1) * span / kStripCount;
  return QRect(strips.left(), top, strips.width(), std::max(1, next - top - 1));
}

QRect TPerceptionPanel::StripRect(int strip) const {
  return RowRect(Layout().strips, strip);
}

QString TPerceptionPanel::StripToolTip(int strip) {
  switch (strip) {
    case kPaletteStrip:
      return QStringLiteral("The palette as it is");
    case kGreyStrip:
      return QStringLiteral("In grey: each colour's CIELAB lightness L*, as a grey print shows it");
    case kProtanStrip:
      return QStringLiteral(
          "As seen with protanopia: no red-sensitive cones (Machado et al. 2009, severity 1)");
    case kDeutanStrip:
      return QStringLiteral(
          "As seen with deuteranopia: no green-sensitive cones (Machado et al. 2009, severity 1)");
    case kTritanStrip:
      return QStringLiteral(
          "As seen with tritanopia: no blue-sensitive cones (Machado et al. 2009, severity 1)");
    default:
      return {};
  }
}

void TPerceptionPanel::Analyse() {
  if (analysed_) return;
  analysed_ = true;
  if (words_.empty()) {
    report_.reset();
    figures_ = QStringLiteral("No active palette");
    verdict_.clear();
    details_.clear();
    return;
  }
  report_ = AnalysePalette(words_);
  const PerceptionReport& r = *report_;
  figures_ =
      QStringLiteral("L* %1\u2013%2 \u00B7 steps (\u0394E00) min %3 mean %4 max %5 (%6\u00D7)")
          .arg(Number(r.lightnessMin, 1), Number(r.lightnessMax, 1), Number(r.steps.min, 2),
               Number(r.steps.mean, 2), Number(r.steps.max, 2), Number(r.steps.ratio, 1));
  verdict_ = QString::fromStdString(PerceptionVerdict(r));
  details_ =
      verdict_ + QStringLiteral("\n\nSmallest step and first-to-last difference (\u0394E00):");
  for (const Deficiency kind : kDeficiencies) {
    const DeficiencyFigures& f = r.deficiencies[static_cast<std::size_t>(kind)];
    details_ += QStringLiteral("\n%1: %2, %3")
                    .arg(QString::fromUtf8(DeficiencyName(kind).data(),
                                           static_cast<qsizetype>(DeficiencyName(kind).size())),
                         Number(f.minDeltaE, 2), Number(f.endsDeltaE, 1));
  }
  details_ += QStringLiteral("\nnormal vision: %1, %2")
                  .arg(Number(r.steps.min, 2), Number(r.endsDeltaE, 1));
}

QString TPerceptionPanel::FiguresText() {
  Analyse();
  return figures_;
}

QString TPerceptionPanel::VerdictText() {
  Analyse();
  return verdict_;
}

void TPerceptionPanel::BuildStrips(const QRect& strips, qreal ratio) {
  if (stripsBuilt_ && stripsSize_ == strips.size() && stripsRatio_ == ratio) return;
  stripsBuilt_ = true;
  stripsSize_ = strips.size();
  stripsRatio_ = ratio;
  // One word per device pixel, so the strips are as sharp as the screen.
  const int pixels = std::max(1, static_cast<int>(std::lround(strips.width() * ratio)));
  std::vector<std::uint32_t> row(static_cast<std::size_t>(pixels));
  std::vector<std::uint32_t> seen(row.size());
  ResamplePalette(words_, row);
  for (int s = 0; s < kStripCount; ++s) {
    switch (s) {
      case kPaletteStrip:
        seen = row;
        break;
      case kGreyStrip:
        GreyByLightness(row, seen);
        break;
      default:
        SimulateDeficiency(row, seen, kDeficiencies[s - kProtanStrip], 1.0);
        break;
    }
    const QRect r = RowRect(strips, s);
    const int height = std::max(1, static_cast<int>(std::lround(r.height() * ratio)));
    QImage image(pixels, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
      std::memcpy(image.scanLine(y), seen.data(), seen.size() * sizeof(std::uint32_t));
    }
    image.setDevicePixelRatio(ratio);
    images_[static_cast<std::size_t>(s)] = std::move(image);
  }
}

void TPerceptionPanel::paintEvent(QPaintEvent*) {
  lastPaint_.start();
  Analyse();
  const Areas a = Layout();
  QPainter p(this);
  const QColor text = palette().color(QPalette::WindowText);
  p.setPen(text);
  p.drawText(a.figures, Qt::AlignLeft | Qt::AlignVCenter,
             fontMetrics().elidedText(figures_, Qt::ElideRight, a.figures.width()));
  p.drawText(a.verdict, Qt::AlignLeft | Qt::AlignVCenter,
             fontMetrics().elidedText(verdict_, Qt::ElideRight, a.verdict.width()));
  if (!report_) return;

  BuildStrips(a.strips, devicePixelRatioF());
  // The strips are only a few pixels high; their letters are smaller than the text.
  QFont labelFont = font();
  labelFont.setPixelSize(8);
  p.setFont(labelFont);
  for (int s = 0; s < kStripCount; ++s) {
    const QRect r = RowRect(a.strips, s);
    p.drawImage(r.topLeft(), images_[static_cast<std::size_t>(s)]);
    p.drawText(QRect(a.labels.left(), r.top() - 2, a.labels.width() - 3, r.height() + 4),
               Qt::AlignRight | Qt::AlignVCenter, QString::fromLatin1(kStripLabels[s]));
  }
  p.setFont(font());

  // The lightness curve: L* 0 at the bottom, 100 at the top, the palette left to right.
  const QRectF box = QRectF(a.curve).adjusted(0.5, 0.5, -0.5, -0.5);
  p.fillRect(box, palette().color(QPalette::Base));
  p.setPen(QPen(palette().color(QPalette::Mid), 0, Qt::DotLine));
  p.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
  p.setPen(QPen(palette().color(QPalette::Mid), 0));
  p.drawRect(box);
  const std::vector<double>& l = report_->lightness;
  const int samples = std::max(2, static_cast<int>(std::lround(box.width() * devicePixelRatioF())));
  auto pointAt = [&](int k) {
    const std::size_t i = l.size() == 1 ? 0
                                        : static_cast<std::size_t>(k) * (l.size() - 1) /
                                              static_cast<std::size_t>(samples - 1);
    const double y = box.bottom() - std::clamp(l[i], 0.0, 100.0) / 100.0 * box.height();
    return QPointF(box.left() + box.width() * k / (samples - 1), y);
  };
  QPainterPath path(pointAt(0));
  for (int k = 1; k < samples; ++k) path.lineTo(pointAt(k));
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(text, 1.2));
  p.drawPath(path);
  if (report_->firstReversal >= 0 && l.size() > 1) {
    const double x =
        box.left() + box.width() * report_->firstReversal / static_cast<double>(l.size() - 1);
    p.setPen(QPen(QColor(0xD0, 0x20, 0x20), 1.2));
    p.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
  }
}

QString TPerceptionPanel::ToolTipAt(QPoint at) {
  const Areas a = Layout();
  for (int s = 0; s < kStripCount; ++s) {
    const QRect r = RowRect(a.strips, s);
    if (QRect(0, r.top(), r.right() + 1, r.height()).contains(at)) return StripToolTip(s);
  }
  if (a.curve.contains(at)) {
    return QStringLiteral(
        "Lightness L* (0 to 100) along the palette; a red line marks where it "
        "first goes back by more than 1");
  }
  if (a.figures.united(a.verdict).contains(at)) {
    Analyse();
    return details_.isEmpty() ? figures_ : details_;
  }
  return {};
}

bool TPerceptionPanel::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    const QString tip = ToolTipAt(help->pos());
    if (tip.isEmpty()) {
      QToolTip::hideText();
      e->ignore();
    } else {
      QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
  }
  return QWidget::event(e);
}

}  // namespace tesmo
