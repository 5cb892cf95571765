// SPDX-License-Identifier: MIT
#pragma once
// The demo host's main form: opens the palette dialog two ways, paints the confirmed
// palette across itself and into an image, and adds three buttons and a tool panel of its
// own to the dialog's tool area. While the dialog is open the image previews the active
// palette.

#include <QList>
#include <QRgb>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "palette/Bitmap.h"

class QPushButton;
class QScrollArea;
class QToolBar;
class QToolButton;

namespace tesmo {
class TTesmoDialog;
class TPictureBox;
}  // namespace tesmo

// A panel that shows its caption in the middle, like a classic panel control.
class TCaptionPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TCaptionPanel(const QString& caption, QWidget* parent = nullptr);
  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
};

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  TCaptionPanel* Panel1 = nullptr;
  QToolBar* ToolBar1 = nullptr;
  QToolButton* ToolButton1 = nullptr;
  QToolButton* ToolButton2 = nullptr;
  QToolButton* ToolButton3 = nullptr;
  QScrollArea* ScrollBox1 = nullptr;
  tesmo::TPictureBox* Image1 = nullptr;
  tesmo::TTesmoDialog* TesmoDialog1 = nullptr;

  // The palette confirmed through "Execute", red and blue exchanged; empty until then.
  std::vector<std::uint32_t> FChosenPalette;

  void FormCreate();
  void Button1Click();
  void Button2Click();
  void ToolButton1Click();
  void ToolButton2Click();
  void ToolButton3Click() {}
  // Paints the dialog's active palette into the image, one column per word; an empty
  // palette puts back what the image showed before the dialog opened.
  void TesmoDialog1CurrentPaletteChanged(const QList<QRgb>& colours);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // LanguageChange: the form's texts anew, in the language installed now.
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Retranslate();
  // The source text of the caption of the sample tool panel.
  const char* panelCaption_ = QT_TR_NOOP("User defined options");
  // Runs the dialog; the image shows the live preview only while it is open.
  bool ExecuteWithPreview();
  std::optional<tesmo::Bitmap> pictureBeforePreview_;
};
