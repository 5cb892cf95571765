// SPDX-License-Identifier: MIT
#include "component/PaletteButton.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "component/PaletteColours.h"
#include "component/TesmoDialog.h"
#include "palette/ColourWord.h"
#include "palette/PaletteBuffers.h"

namespace tesmo {

namespace {
// Room between the button's bevel and the strip, in logical pixels.
constexpr int kStripMargin = 2;
}  // namespace

PaletteButton::PaletteButton(QWidget* parent)
    : QPushButton(parent), dialog_(new TTesmoDialog(this)) {
  // Set before the connections below, so this first size does not pass through their handlers.
  dialog_->SetPaletteSize(256);
  connect(this, &QPushButton::clicked, this, &PaletteButton::Choose);
  connect(dialog_, &TTesmoDialog::paletteSizeChanged, this, [this](int size) {
    setupNeeded_ = true;
    emit paletteSizeChanged(size);
  });
  connect(dialog_, &TTesmoDialog::palettePathChanged, this, [this](const QString& path) {
    setupNeeded_ = true;
    emit palettePathChanged(path);
  });
}

// The dialog's form is a window of its own; deleting the dialog first stores its folders
// while this widget still exists.
PaletteButton::~PaletteButton() {
  delete dialog_;
}

int PaletteButton::PaletteSize() const {
  return dialog_->PaletteSize();
}
void PaletteButton::SetPaletteSize(int size) {
  dialog_->SetPaletteSize(size);
}
QString PaletteButton::PalettePath() const {
  return dialog_->PalettePath();
}
void PaletteButton::SetPalettePath(const QString& path) {
  dialog_->SetPalettePath(path);
}
QString PaletteButton::Caption() const {
  return dialog_->Caption();
}
void PaletteButton::SetCaption(const QString& caption) {
  dialog_->SetCaption(caption);
}

void PaletteButton::SetWords(std::vector<std::uint32_t> words) {
  if (words.size() > std::size_t(kMaxPaletteSize)) words.resize(std::size_t(kMaxPaletteSize));
  for (auto& w : words) w &= kRgbMask;
  // Compared after the cut and the mask, so words that differ only in masked bits count as
  // unchanged. The early return also ends the loop when a slot of paletteChanged sets the same
  // colours back.
  if (words == words_) return;
  words_ = std::move(words);
  update();
  emit paletteChanged(Colours());
}

QList<QRgb> PaletteButton::Colours() const {
  return WordsToRgbList(words_);
}

void PaletteButton::SetColours(const QList<QRgb>& colours) {
  SetWords(RgbListToWords(colours));
}

void PaletteButton::Choose() {
  if (setupNeeded_) {
    dialog_->SetupForm();
    setupNeeded_ = false;
  }
  // A dialog that is not accepted, or a null choice, returns before SetWords, so the old palette
  // stays.
  if (!dialog_->Execute()) return;
  std::vector<std::uint32_t> chosen;
  if (dialog_->ReadChoice(chosen, dialog_->PaletteSize(), false) == nullptr) return;
  SetWords(std::move(chosen));
}

QSize PaletteButton::sizeHint() const {
  const QSize base = QPushButton::sizeHint();
  // At least eight times as wide as high: a base hint of 80 by 24 becomes 192 by 24.
  return {std::max(base.width(), 8 * base.height()), base.height()};
}

QImage PaletteButton::StripImage(const std::vector<std::uint32_t>& words, int pixels) {
  if (words.empty() || pixels <= 0) return {};
  QImage image(pixels, 1, QImage::Format_RGB32);
  auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(0));
  const std::span<std::uint32_t> out(line, std::size_t(pixels));
  ResamplePalette(words, out);
  // Format_RGB32 wants byte 3 set; ResamplePalette cleared it.
  for (auto& w : out) w = WordToRgb(w);
  return image;
}

void PaletteButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  // Without words the plain button is all that shows.
  if (words_.empty()) return;
  QStyleOptionButton option;
  initStyleOption(&option);
  const QRect inside = style()
                           ->subElementRect(QStyle::SE_PushButtonContents, &option, this)
                           .adjusted(kStripMargin, kStripMargin, -kStripMargin, -kStripMargin);
  if (inside.isEmpty()) return;
  // One strip pixel per device pixel, so a high-density screen shows every word it can.
  const qreal ratio = devicePixelRatioF();
  // Adding 0.5 before the cut to int rounds to the nearest pixel: 101 logical pixels at a ratio of
  // 1.5 are 151.5, which gives 152.
  QImage strip = StripImage(words_, int(inside.width() * ratio + 0.5));
  strip.setDevicePixelRatio(ratio);
  QPainter p(this);
  p.drawImage(QRectF(inside), strip);
}

}  // namespace tesmo
