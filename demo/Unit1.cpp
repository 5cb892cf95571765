// SPDX-License-Identifier: MIT
#include "demo/Unit1.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "component/PaletteColours.h"
#include "component/TesmoDialog.h"
#include "dialog/form/PictureBox.h"
#include "dialog/palettes/NoFlickerListView.h"
#include "dialog/palettes/PaletteListModel.h"
#include "palette/ColourWord.h"
#include "palette/PaletteBuffers.h"

using tesmo::SwapRedBlue;

namespace {
// The scroll box's distance to the form's right edge at design (330 - 8 - 314).
constexpr int kScrollBoxRightMargin = 8;
}  // namespace

TCaptionPanel::TCaptionPanel(const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption) {}

void TCaptionPanel::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void TCaptionPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Button));
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.setPen(palette().color(QPalette::ButtonText));
  p.drawText(rect(), Qt::AlignCenter, caption_);
}

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form1"));
  resize(330, 175);
  QFont small = font();
  small.setPointSize(8);
  setFont(small);

  Button1 = new QPushButton(this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(8, 8, 75, 25);
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  Button2 = new QPushButton(this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(8, 40, 75, 25);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);

  Panel1 = new TCaptionPanel(QString(), this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(96, 8, 185, 57);
  Panel1->hide();

  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setOrientation(Qt::Vertical);
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
  ToolBar1->setMovable(false);
  // The bar moves into the dialog; it keeps the host's small font there.
  ToolBar1->setFont(small);
  auto addButton = [this](const char* name) {
    auto* b = new QToolButton(ToolBar1);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    // 66 x 21 at design; wider where this platform's font needs it.
    b->setMinimumSize(66, 21);
    b->setMaximumHeight(21);
    ToolBar1->addWidget(b);
    return b;
  };
  ToolButton1 = addButton("ToolButton1");
  ToolButton2 = addButton("ToolButton2");
  ToolButton3 = addButton("ToolButton3");
  ToolBar1->setGeometry(96, 8, 70, 3 * 21 + 6);
  connect(ToolButton1, &QToolButton::clicked, this, &TForm1::ToolButton1Click);
  connect(ToolButton2, &QToolButton::clicked, this, &TForm1::ToolButton2Click);
  connect(ToolButton3, &QToolButton::clicked, this, &TForm1::ToolButton3Click);

  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setGeometry(8, 88, 314, 79);
  ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Image1 = new tesmo::TPictureBox();
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->resize(100, 58);
  ScrollBox1->setWidget(Image1);

  // The component sits on the form with these settings; the form's loading then runs
  // Loaded, which creates the palette dialog.
  TesmoDialog1 = new tesmo::TTesmoDialog(this);
  TesmoDialog1->setObjectName(QStringLiteral("TesmoDialog1"));
  TesmoDialog1->SetPalettePath(QStringLiteral("Palettes\\"));
  TesmoDialog1->SetbShowToolz(false);
  TesmoDialog1->SetbLargeFoldersIcons(false);
  TesmoDialog1->SetDefaultUserToolz(ToolBar1);
  Retranslate();
  connect(TesmoDialog1, &tesmo::TTesmoDialog::currentPaletteChanged, this,
          &TForm1::TesmoDialog1CurrentPaletteChanged);
  FormCreate();
  TesmoDialog1->Loaded();
}

// The dialog form goes first, while the host's tool bar inside it is still valid.
TForm1::~TForm1() {
  delete TesmoDialog1;
}

void TForm1::FormCreate() {
  Image1->resize(TesmoDialog1->PaletteSize(), Image1->height());
  Image1->FitPicture();
  // A new picture is white until something is drawn on it.
  std::fill(Image1->Picture.Words().begin(), Image1->Picture.Words().end(), 0x00FFFFFFu);
}

bool TForm1::ExecuteWithPreview() {
  const bool confirmed = TesmoDialog1->Execute();
  if (pictureBeforePreview_) {
    Image1->Picture = std::move(*pictureBeforePreview_);
    pictureBeforePreview_.reset();
    Image1->update();
  }
  return confirmed;
}

void TForm1::TesmoDialog1CurrentPaletteChanged(const QList<QRgb>& colours) {
  tesmo::Bitmap& b = Image1->Picture;
  if (colours.isEmpty()) {
    if (pictureBeforePreview_) b = *pictureBeforePreview_;
  } else if (!b.Empty()) {
    if (!pictureBeforePreview_) pictureBeforePreview_ = b;
    const std::vector<std::uint32_t> words = tesmo::RgbListToWords(colours);
    tesmo::DrawPaletteStrip(b, b.Width(), words, 0, b.Height());
  }
  Image1->update();
}

void TForm1::Button1Click() {
  if (ExecuteWithPreview()) {
    // A null result (no Recent row) leaves the held palette as it was.
    TesmoDialog1->ReadChoice(FChosenPalette, TesmoDialog1->PaletteSize(), true);
  }
  update();
}

void TForm1::Button2Click() {
  ExecuteWithPreview();
  if (!TesmoDialog1->HasChoice()) return;
  const std::uint32_t* p = TesmoDialog1->ChoiceRow();
  if (p == nullptr) return;
  tesmo::Bitmap& b = Image1->Picture;
  const int n = std::min(TesmoDialog1->PaletteSize(), b.Width());
  for (int i = 0; i < n; ++i) {
    // The pen takes a platform colour; SwapRedBlue of a colour word is one, so the picture
    // shows the palette's true colours.
    const std::uint32_t rgb = SwapRedBlue(SwapRedBlue(p[i]));
    for (int y = 0; y < b.Height(); ++y) b.Row(y)[i] = rgb;
  }
  Image1->update();
}

void TForm1::Retranslate() {
  setWindowTitle(tr("Form1"));
  Button1->setText(tr("Execute"));
  Button2->setText(tr("Execute 2"));
  Panel1->SetCaption(tr(panelCaption_));
  ToolButton1->setText(tr("UserButton1"));
  ToolButton2->setText(tr("UserButton2"));
  ToolButton3->setText(tr("UserButton3"));
  TesmoDialog1->SetCaption(tr("Select a palette..."));
}

void TForm1::changeEvent(QEvent* event) {
  // The dialog's translator comes with the dialog, after this form was made.
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(event);
}

void TForm1::ToolButton1Click() {
  TesmoDialog1->AddUserTool(Panel1, tr("Sample options"));
  panelCaption_ = QT_TR_NOOP("user tool 1 options");
  Panel1->SetCaption(tr(panelCaption_));
  tesmo::TNoFlickerListView* view = TesmoDialog1->GetPalList();
  if (view != nullptr && view->Items()->Count() > 0) view->Items()->SetChecked(0, true);
}

void TForm1::ToolButton2Click() {
  TesmoDialog1->AddUserTool(Panel1, tr("Sample options"));
  panelCaption_ = QT_TR_NOOP("RED MASK");
  Panel1->SetCaption(tr(panelCaption_));
  tesmo::TNoFlickerListView* view = TesmoDialog1->GetPalList();
  if (view == nullptr) return;
  tesmo::TPaletteListModel* list = view->Items();
  for (int row : view->SelectedRows()) {
    for (auto& w : list->Item(row)->Data) w &= 0xFF0000u;
    list->SetChecked(row, true);
  }
}

void TForm1::paintEvent(QPaintEvent*) {
  if (!TesmoDialog1->HasChoice() || FChosenPalette.empty()) return;
  std::vector<std::uint32_t> tmp;
  const int w = frameGeometry().width();
  const int h = frameGeometry().height();
  if (TesmoDialog1->ReadPalette(FChosenPalette.data(), tmp, w, false) == nullptr) return;
  QPainter p(this);
  for (int i = 0; i < w; ++i) {
    // tmp holds platform colours (red in the low byte).
    const std::uint32_t rgb = SwapRedBlue(tmp[static_cast<std::size_t>(i)]);
    p.setPen(QColor::fromRgb(rgb));
    p.drawLine(i, 0, i, h - 1);
  }
}

void TForm1::resizeEvent(QResizeEvent*) {
  // The scroll box is anchored left, top and right: it keeps its distance to the right edge.
  if (ScrollBox1 != nullptr) {
    ScrollBox1->resize(std::max(0, width() - kScrollBoxRightMargin - ScrollBox1->x()),
                       ScrollBox1->height());
  }
  update();
}
