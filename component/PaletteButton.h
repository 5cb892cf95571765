// SPDX-License-Identifier: MIT
#pragma once
// PaletteButton: a push button that shows a palette as a colour strip and lets the user
// pick another one in the palette dialog. The host gives it its object name, a palette
// directory and a palette length; a confirmed choice replaces the palette and sends
// paletteChanged(). A cancelled dialog leaves it as it was.

#include <QImage>
#include <QList>
#include <QPushButton>
#include <QRgb>
#include <QString>
#include <cstdint>
#include <vector>

#include "component/ComponentExport.h"

namespace tesmo {

class TTesmoDialog;

class TESMO_COMPONENT_EXPORT PaletteButton : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(int paletteSize READ PaletteSize WRITE SetPaletteSize NOTIFY paletteSizeChanged)
  Q_PROPERTY(QString palettePath READ PalettePath WRITE SetPalettePath NOTIFY palettePathChanged)
  Q_PROPERTY(QString caption READ Caption WRITE SetCaption)
  Q_PROPERTY(
      QList<QRgb> colours READ Colours WRITE SetColours NOTIFY paletteChanged DESIGNABLE false)

 public:
  explicit PaletteButton(QWidget* parent = nullptr);
  ~PaletteButton() override;

  // Words per palette, 1..65535 (clamped): the dialog's palette length and that of the
  // palette the button holds. Default 256.
  int PaletteSize() const;
  void SetPaletteSize(int size);
  // The dialog's palette directory, stored as the dialog stores it (ending in a backslash).
  QString PalettePath() const;
  void SetPalettePath(const QString& path);
  QString Caption() const;
  void SetCaption(const QString& caption);

  // The palette as colour words 0x00RRGGBB; empty until one is chosen or set.
  const std::vector<std::uint32_t>& Words() const { return words_; }
  void SetWords(std::vector<std::uint32_t> words);
  // The same palette as opaque Qt colours.
  QList<QRgb> Colours() const;
  void SetColours(const QList<QRgb>& colours);

  // The dialog the button opens, created with the button, for settings beyond these.
  TTesmoDialog* Dialog() const { return dialog_; }

  QSize sizeHint() const override;

  // The strip drawn for words across `pixels` device pixels: one row, word i * n / pixels
  // at pixel i, opaque.
  static QImage StripImage(const std::vector<std::uint32_t>& words, int pixels);

 signals:
  void paletteChanged(const QList<QRgb>& colours);
  void paletteSizeChanged(int size);
  void palettePathChanged(const QString& path);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Choose();

  TTesmoDialog* dialog_ = nullptr;
  std::vector<std::uint32_t> words_;
  // The dialog reads its folders again before the next run when path or length changed.
  bool setupNeeded_ = true;
};

}  // namespace tesmo
