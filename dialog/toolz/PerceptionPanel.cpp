// SPDX-License-Identifier: MIT
#include "dialog/toolz/PerceptionPanel.h"

#include <QGroupBox>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionGroupBox>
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
// Design lengths, made larger with the font.
constexpr int kGap = 6;
constexpr int kTextGap = 2;
// Room under the tool options box's caption.
constexpr int kTopMargin = 2;
// The panel's design size.
constexpr int kDesignWidth = 337;
constexpr int kDesignHeight = 75;

const char* const kStripLabels[TPerceptionPanel::kStripCount] = {"", "L*", "P", "D", "T"};

QString Number(double v, int decimals) {
  return QString::number(v, 'f', decimals);
}

// `text` in lines of at most `width` pixels, broken between words; a word too long for a line
// of its own is broken where it must be.
QStringList Wrap(const QString& text, const QFontMetrics& m, int width) {
  QStringList lines;
  QString line;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    if (m.horizontalAdvance(longer) <= width) {
      line = longer;
      continue;
    }
    if (!line.isEmpty()) lines.push_back(line);
    line = word;
    while (line.size() > 1 && m.horizontalAdvance(line) > width) {
      qsizetype fits = 1;
      while (fits < line.size() && m.horizontalAdvance(line.left(fits + 1)) <= width) ++fits;
      lines.push_back(line.left(fits));
      line.remove(0, fits);
    }
  }
  if (!line.isEmpty()) lines.push_back(line);
  return lines;
}

}  // namespace

TPerceptionPanel::TPerceptionPanel(QWidget* parent, TDesignScale d) : QWidget(parent), d_(d) {
  setObjectName(QStringLiteral("PerceptionPanel"));
  // The same small font as the other tool panels, following the application's.
  UseSmallFont(this);
  resize(d_(kDesignWidth), d_(kDesignHeight));
  frameTimer_ = new QTimer(this);
  frameTimer_->setSingleShot(true);
  connect(frameTimer_, &QTimer::timeout, this, [this] { update(); });
  Retranslate();
}

TPerceptionPanel::~TPerceptionPanel() = default;

void TPerceptionPanel::Retranslate() {
  setAccessibleName(tr("Perception"));
  setAccessibleDescription(
      tr("Shows how the active palette reads to the eye: in grey, as seen with three kinds of "
         "colour blindness, its lightness curve, and its figures."));
  if (analysed_) ComposeTexts();
  update();
}

void TPerceptionPanel::changeEvent(QEvent* e) {
  if (e->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(e);
}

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

void TPerceptionPanel::FitParent() {
  QWidget* box = parentWidget();
  if (box == nullptr || isHidden() || isWindow()) return;
  // The room below the panel is the box's too, down to as far from its bottom as the panel
  // stands from its sides: the text under the drawings takes as many lines as the font needs.
  const QSize fit(std::max(1, box->width() - 2 * x()),
                  std::max(givenHeight_, box->height() - x() - y()));
  if (fit != size()) resize(fit);
}

bool TPerceptionPanel::eventFilter(QObject* watched, QEvent* e) {
  if (watched == watchedParent_ && e->type() == QEvent::Resize) FitParent();
  return QWidget::eventFilter(watched, e);
}

QFont TPerceptionPanel::LabelFont(const QRect& strips) const {
  // The strips may be only a few pixels high; their letters are no taller than a strip and
  // its gap allow, and never taller than the text.
  QFont f = font();
  const int pitch = (strips.height() + 1) / kStripCount;
  const int fontPixels = QFontMetrics(f).height();
  f.setPixelSize(std::max(6, std::min(fontPixels, pitch + 3)));
  return f;
}

int TPerceptionPanel::TopMargin() const {
  int top = d_(kTopMargin);
  // In a box the drawings begin below its caption, whose height the font decides.
  const auto* box = qobject_cast<const QGroupBox*>(parentWidget());
  if (box == nullptr || box->title().isEmpty()) return top;
  QStyleOptionGroupBox option;
  option.initFrom(box);
  option.text = box->title();
  option.lineWidth = 1;
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const QRect title =
      box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
  return std::max(top, title.bottom() + 1 - y());
}

TPerceptionPanel::Areas TPerceptionPanel::Layout() const {
  Analyse();
  const int w = width();
  const int h = height();
  const QFontMetrics m = fontMetrics();
  Areas a;
  // The text first, as many lines as it takes at this width; the drawings take what is left.
  const int pitch = std::max(m.height(), m.lineSpacing());
  const int top = TopMargin();
  // The drawings keep strips at least two pixels high. The verdict has a line of its own
  // where there is room for it, else it follows the figures; text that does not fit even so
  // ends its last line in an ellipsis, and the tooltip over it says it all.
  constexpr int kLeastGraphics = kStripCount * 3 - 1;
  const qsizetype room = std::max(1, (h - top - d_(kTextGap) - kLeastGraphics) / pitch);
  QStringList lines = Wrap(figures_, m, w);
  lines += Wrap(verdict_, m, w);
  if (lines.size() > room && !verdict_.isEmpty())
    lines = Wrap(figures_ + QStringLiteral(" \u2014 ") + verdict_, m, w);
  if (lines.size() > room) {
    const QString rest = lines.mid(room - 1).join(QLatin1Char(' '));
    lines.resize(room);
    lines.back() = m.elidedText(rest, Qt::ElideRight, w);
  }
  const int textTop = std::max(0, h - static_cast<int>(lines.size()) * pitch);
  for (qsizetype i = 0; i < lines.size(); ++i)
    a.lines.push_back({QRect(0, textTop + static_cast<int>(i) * pitch, w, m.height()), lines[i]});
  const int graphicsHeight = std::max(kLeastGraphics, textTop - d_(kTextGap) - top);
  const int gap = d_(kGap);
  QFontMetrics labels(font());
  const int labelWidth = labels.horizontalAdvance(QStringLiteral("L*")) + d_(3);
  a.labels = QRect(0, top, labelWidth, graphicsHeight);
  const int stripsWidth = std::max(1, (w - labelWidth - gap) * 3 / 5);
  a.strips = QRect(labelWidth, top, stripsWidth, graphicsHeight);
  a.curve = QRect(a.strips.right() + 1 + gap, top, std::max(1, w - a.strips.right() - 1 - gap),
                  graphicsHeight);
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

QRect TPerceptionPanel::CurveRect() const {
  return Layout().curve;
}

QString TPerceptionPanel::StripToolTip(int strip) {
  switch (strip) {
    case kPaletteStrip:
      return tr("The palette as it is");
    case kGreyStrip:
      return tr("In grey: each colour's CIELAB lightness L*, as a grey print shows it");
    case kProtanStrip:
      return tr(
          "As seen with protanopia: no red-sensitive cones (Machado et al. 2009, severity 1)");
    case kDeutanStrip:
      return tr(
          "As seen with deuteranopia: no green-sensitive cones (Machado et al. 2009, severity 1)");
    case kTritanStrip:
      return tr(
          "As seen with tritanopia: no blue-sensitive cones (Machado et al. 2009, severity 1)");
    default:
      return {};
  }
}

void TPerceptionPanel::Analyse() const {
  if (analysed_) return;
  analysed_ = true;
  if (words_.empty())
    report_.reset();
  else
    report_ = AnalysePalette(words_);
  ComposeTexts();
}

namespace {

// What the deficiencies are called in the panel's texts.
const char* const kDeficiencyNames[] = {
    QT_TRANSLATE_NOOP("tesmo::TPerceptionPanel", "protanopia"),
    QT_TRANSLATE_NOOP("tesmo::TPerceptionPanel", "deuteranopia"),
    QT_TRANSLATE_NOOP("tesmo::TPerceptionPanel", "tritanopia")};

// The confusions of the verdict, of a map's parts and of a set's colours; red and green by
// who confuses them, as RedGreenReaders has them.
const char* const kRedGreenConfusions[2][3] = {
    {QT_TRANSLATE_NOOP("tesmo::TPerceptionPanel",
                       "red-green confusion: parts indistinguishable with protanopia"),
     QT_TRANSLATE_NOOP("tesmo::TPerceptionPanel",
                       "red-green confusion: parts indistinguishable with deuteranopia"),
     QT_TRANSLATE_NOOP(
         "tesmo::TPerceptionPanel",
         "red-green confusion: parts indistinguishable with protanopia and deuteranopia")},
    {QT_TRANSLATE_NOOP("tesmo::TPerceptionPanel",
                       "red-green confusion: colours indistinguishable with protanopia"),
     QT_TRANSLATE_NOOP("tesmo::TPerceptionPanel",
                       "red-green confusion: colours indistinguishable with deuteranopia"),
     QT_TRANSLATE_NOOP(
         "tesmo::TPerceptionPanel",
         "red-green confusion: colours indistinguishable with protanopia and deuteranopia")}};
const char* const kBlueYellowConfusions[2] = {
    QT_TRANSLATE_NOOP("tesmo::TPerceptionPanel",
                      "blue-yellow confusion: parts indistinguishable with tritanopia"),
    QT_TRANSLATE_NOOP("tesmo::TPerceptionPanel",
                      "blue-yellow confusion: colours indistinguishable with tritanopia")};

}  // namespace

QString TPerceptionPanel::Verdict(const PerceptionReport& r) {
  QString text;
  for (const VerdictPhrase& p : PerceptionVerdictPhrases(r)) {
    QString phrase;
    switch (p.kind) {
      case VerdictPhraseKind::EmptyPalette:
        phrase = tr("empty palette");
        break;
      case VerdictPhraseKind::SetOfColours:
        phrase = tr("set of %n colours, closest pair %1 apart", nullptr, p.colours)
                     .arg(Number(p.figure, 1));
        break;
      case VerdictPhraseKind::ColoursHardToTellApart:
        phrase = tr("some colours hard to tell apart");
        break;
      case VerdictPhraseKind::LightnessConstant:
        phrase = tr("lightness constant");
        break;
      case VerdictPhraseKind::LightnessRises:
        phrase = tr("lightness rises steadily");
        break;
      case VerdictPhraseKind::LightnessFalls:
        phrase = tr("lightness falls steadily");
        break;
      case VerdictPhraseKind::LightnessReverses:
        phrase = tr("lightness reverses at %1%").arg(Number(p.figure, 0));
        break;
      case VerdictPhraseKind::UnevenSteps:
        phrase = tr("uneven steps: largest %1x mean").arg(Number(p.figure, 1));
        break;
      case VerdictPhraseKind::RedGreenConfusion:
        phrase = tr(kRedGreenConfusions[p.ofColours][static_cast<std::size_t>(p.readers)]);
        break;
      case VerdictPhraseKind::BlueYellowConfusion:
        phrase = tr(kBlueYellowConfusions[p.ofColours]);
        break;
    }
    text = text.isEmpty()
               ? phrase
               : tr("%1; %2", "a phrase of the verdict, then the next").arg(text, phrase);
  }
  return text;
}

void TPerceptionPanel::ComposeTexts() const {
  if (!report_) {
    figures_ = tr("No active palette");
    verdict_.clear();
    details_.clear();
    return;
  }
  const PerceptionReport& r = *report_;
  const auto deficiency = [](Deficiency kind) {
    return tr(kDeficiencyNames[static_cast<std::size_t>(kind)]);
  };
  verdict_ = Verdict(r);
  if (r.IsSet()) {
    // A set's colours are told apart pair by pair; its steps and its order say nothing.
    const auto& seen = r.set.deficiencies;
    // Each deficiency by the letter of its strip; the tooltip names them.
    figures_ = tr("L* %1–%2 · %3 colours, closest pair (ΔE00) %4 · P %5 "
                  "D %6 T %7")
                   .arg(Number(r.lightnessMin, 1), Number(r.lightnessMax, 1),
                        QString::number(r.set.colours), Number(r.set.minDeltaE, 2),
                        Number(seen[0], 2), Number(seen[1], 2), Number(seen[2], 2));
    details_ = verdict_ + QStringLiteral("\n\n") +
               tr("Smallest difference between two of its colours (ΔE00):");
    for (const Deficiency kind : kDeficiencies)
      details_ +=
          QLatin1Char('\n') +
          tr("%1: %2").arg(deficiency(kind), Number(seen[static_cast<std::size_t>(kind)], 2));
    details_ += QLatin1Char('\n') + tr("normal vision: %1").arg(Number(r.set.minDeltaE, 2));
    return;
  }
  figures_ = tr("L* %1–%2 · steps (ΔE00) min %3 mean %4 max %5 (%6×)")
                 .arg(Number(r.lightnessMin, 1), Number(r.lightnessMax, 1), Number(r.steps.min, 2),
                      Number(r.steps.mean, 2), Number(r.steps.max, 2), Number(r.steps.ratio, 1));
  details_ =
      verdict_ + QStringLiteral("\n\n") + tr("Smallest step and first-to-last difference (ΔE00):");
  for (const Deficiency kind : kDeficiencies) {
    const DeficiencyFigures& f = r.deficiencies[static_cast<std::size_t>(kind)];
    details_ +=
        QLatin1Char('\n') +
        tr("%1: %2, %3").arg(deficiency(kind), Number(f.minDeltaE, 2), Number(f.endsDeltaE, 1));
  }
  details_ += QLatin1Char('\n') +
              tr("normal vision: %1, %2").arg(Number(r.steps.min, 2), Number(r.endsDeltaE, 1));
}

QString TPerceptionPanel::FiguresText() const {
  Analyse();
  return figures_;
}

QString TPerceptionPanel::VerdictText() const {
  Analyse();
  return verdict_;
}

std::vector<TPerceptionPanel::TextLine> TPerceptionPanel::TextLines() const {
  return Layout().lines;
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
  const Areas a = Layout();
  QPainter p(this);
  const QColor text = palette().color(QPalette::WindowText);
  p.setPen(text);
  for (const TextLine& line : a.lines)
    p.drawText(line.rect, Qt::AlignLeft | Qt::AlignVCenter, line.text);
  if (!report_) return;

  BuildStrips(a.strips, devicePixelRatioF());
  p.setFont(LabelFont(a.strips));
  for (int s = 0; s < kStripCount; ++s) {
    const QRect r = RowRect(a.strips, s);
    p.drawImage(r.topLeft(), images_[static_cast<std::size_t>(s)]);
    p.drawText(QRect(a.labels.left(), r.top() - 2, a.labels.width() - d_(3), r.height() + 4),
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
  // The colours of a set have no order for their lightness to keep.
  if (!report_->IsSet() && report_->firstReversal >= 0 && l.size() > 1) {
    const double x =
        box.left() + box.width() * report_->firstReversal / static_cast<double>(l.size() - 1);
    p.setPen(QPen(QColor(0xD0, 0x20, 0x20), 1.2));
    p.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
  }
}

QString TPerceptionPanel::ToolTipAt(QPoint at) const {
  const Areas a = Layout();
  for (int s = 0; s < kStripCount; ++s) {
    const QRect r = RowRect(a.strips, s);
    if (QRect(0, r.top(), r.right() + 1, r.height()).contains(at)) return StripToolTip(s);
  }
  if (a.curve.contains(at)) {
    return report_ && report_->IsSet()
               ? tr("Lightness L* (0 to 100) of each colour of the set")
               : tr("Lightness L* (0 to 100) along the palette; a red line marks where it "
                    "first goes back by more than 1");
  }
  for (const TextLine& line : a.lines)
    if (line.rect.contains(at)) return details_.isEmpty() ? figures_ : details_;
  return {};
}

bool TPerceptionPanel::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::ToolTip: {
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
    case QEvent::ParentChange:
      // Shown in a box, the panel widens and narrows with it.
      if (watchedParent_ != nullptr) watchedParent_->removeEventFilter(this);
      watchedParent_ = parentWidget();
      if (watchedParent_ != nullptr) watchedParent_->installEventFilter(this);
      break;
    case QEvent::Show:
      // As high as the box's owner made it, at least.
      givenHeight_ = height();
      FitParent();
      break;
    default:
      break;
  }
  return QWidget::event(e);
}

}  // namespace tesmo
