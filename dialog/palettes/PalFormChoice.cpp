// SPDX-License-Identifier: MIT
// The active palette: which row of which folder it is, when it is valid, its preview, and the
// news that its words changed in place.
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "dialog/form/PalForm.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/form/PictureBox.h"
#include "dialog/maker/PaletteMakerPanel.h"
#include "dialog/palettes/ChoiceOptions.h"
#include "dialog/palettes/NoFlickerListView.h"
#include "dialog/toolz/PerceptionPanel.h"
#include "palette/PaletteBuffers.h"

namespace tesmo {

bool TPaletteForm::ChoiceIsValid() const {
  if (FChoiceFolder == nullptr || FChoiceFolder->Cut || FChoiceIndex < 0) return false;
  const int count =
      FChoiceFolder == FOpenFolder ? PalList->Count() : FChoiceFolder->Data->Bitmap.Height();
  return FChoiceIndex < count;
}

std::span<std::uint32_t> TPaletteForm::ChoicePalette() {
  // The active palette's words wherever they are; a folder marked deleted still has them.
  if (FChoiceFolder == nullptr || FChoiceIndex < 0) return {};
  if (FChoiceFolder == FOpenFolder) {
    TPaletteItem* item = PalList->Item(FChoiceIndex);
    return item != nullptr ? std::span<std::uint32_t>(item->Data) : std::span<std::uint32_t>();
  }
  Bitmap& b = FChoiceFolder->Data->Bitmap;
  if (FChoiceIndex >= b.Height()) return {};
  return b.Row(FChoiceIndex);
}

void TPaletteForm::ValidateSel() {
  if (++FValidateCount == 1) d->PostMessage(MSG_VALIDATECHOICE);
}

void TPaletteFormPrivate::HandleValidateChoice() {
  q.FValidateCount = 0;
  // Confirm's own state follows; whether a palette is chosen is the choice's alone (Confirm
  // may wait for a palette being made).
  ui.SelDone->Update(ui.SelDone);
  if (q.ChoiceIsValid()) {
    // A qualitative palette of the catalogue, newly chosen, is shown in its classes.
    ui.ChoiceOptionsBar->FollowChoice(q.FChoiceFolder, q.FChoiceIndex, q.ChoiceName(),
                                      q.ChoicePalette());
    q.ShowChoice(q.ChoicePalette());
  } else {
    q.ShowChoice({});
    q.FChoiceFolder = nullptr;
  }
}

QString TPaletteForm::PaletteName(const TFolderItem* folder, int row) const {
  if (folder == nullptr || row < 0) return {};
  if (folder == FOpenFolder) {
    const TPaletteItem* item = PalList->Item(row);
    return item != nullptr ? item->Name : QString();
  }
  if (folder->Data == nullptr) return {};
  return QString::fromStdString(folder->Data->Names.At(std::size_t(row)));
}

QString TPaletteFormPrivate::ChoiceTitle() const {
  QString title = TPaletteForm::tr("Choice: ") + q.FChoiceFolder->Caption + QStringLiteral("\\№") +
                  QString::number(q.FChoiceIndex);
  if (const QString name = q.ChoiceName(); !name.isEmpty()) title += QLatin1Char(' ') + name;
  return title;
}

void TPaletteFormPrivate::ShowChoiceTitle() {
  // Only the words under the caption stay as they were: the strip needs no redrawing.
  if (q.ChoiceIsValid()) ui.GroupBox1->setTitle(ChoiceTitle());
}

QString TPaletteForm::ChoiceName() const {
  return ChoiceIsValid() ? PaletteName(FChoiceFolder, FChoiceIndex) : QString();
}

void TPaletteForm::ShowChoice(std::span<const std::uint32_t> palette) {
  Bitmap& strip = d->ui.Image1->Picture;
  Bitmap& graph = d->ui.Image2->Picture;
  // While a palette is made from colours, it is what the preview, the graph, the perception
  // panel and the host see.
  const bool making = d->maker_ != nullptr && d->maker_->Previewing();
  if (making) palette = d->maker_->Palette();
  if (palette.empty() || (FChoiceFolder == nullptr && !making)) {
    const std::uint32_t face = QWidget::palette().color(QPalette::Button).rgb() & 0x00FFFFFFu;
    std::fill(strip.Words().begin(), strip.Words().end(), face);
    std::fill(graph.Words().begin(), graph.Words().end(), face);
    d->ui.GroupBox1->setTitle(TPaletteForm::tr("Choice: <null>"));
    if (d->ui.PerceptionPanel != nullptr) d->ui.PerceptionPanel->SetPalette({});
    d->ui.Image1->update();
    d->ui.Image2->update();
    if (OnChoiceShown) OnChoiceShown({});
    return;
  }
  // Every redraw of the preview passes here, drags and the bands preview included, so the
  // perception panel follows the palette live.
  auto shown = palette.first(std::min<std::size_t>(palette.size(), std::size_t(FPaletteSize)));
  // The palette as the host gets it on Confirm: reversed, in classes. A palette being made
  // too, since Confirm hands it over through the options; the maker's own stops stay as
  // they are edited.
  shown = d->ui.ChoiceOptionsBar->Apply(shown);
  if (d->ui.PerceptionPanel != nullptr) d->ui.PerceptionPanel->SetPalette(shown);
  std::uint32_t visible = 0;
  if (d->ui.ColorFilterList1->item(0)->isSelected()) visible |= 0x00FF0000u;
  if (d->ui.ColorFilterList1->item(1)->isSelected()) visible |= 0x0000FF00u;
  if (d->ui.ColorFilterList1->item(2)->isSelected()) visible |= 0x000000FFu;

  // The graph's ground is the colour scheme's, light or dark, like the lists'.
  const std::uint32_t ground = QWidget::palette().color(QPalette::Base).rgb() & 0x00FFFFFFu;
  std::fill(graph.Words().begin(), graph.Words().end(), ground);
  if (!strip.Empty()) {
    auto row0 = strip.Row(0);
    ResamplePalette(shown, row0);
    for (auto& w : row0) w &= visible;
    for (int y = 1; y < strip.Height(); ++y)
      std::copy(row0.begin(), row0.end(), strip.Row(y).begin());
  }
  if (!d->ui.Image2->isHidden() || d->ui.TransformerTimer->isActive())
    d->DrawGraph(strip.Empty() ? std::span<const std::uint32_t>() : strip.Row(0));

  d->ui.GroupBox1->setTitle(making ? TPaletteForm::tr("Making: ") + d->maker_->Name()
                                   : d->ChoiceTitle());
  d->ui.Image1->repaint();
  d->ui.Image2->repaint();
  if (OnChoiceShown) OnChoiceShown(shown);
}

void TPaletteFormPrivate::DrawGraph(std::span<const std::uint32_t> strip) {
  Bitmap& g = ui.Image2->Picture;
  if (g.Empty()) return;
  // Lines are one device pixel thin; "Solid" thickens them by a widget pixel, as many device
  // pixels as the screen has to one.
  const int px = std::max(1, int(std::lround(ui.Image2->PictureRatio())));
  const int s = ui.SolidCheckBox->isChecked() ? px : 0;
  const int scale = g.Height() - 1 - s;
  const int width = std::min<int>(g.Width(), int(strip.size()));
  auto plot = [&g](int x, int y, std::uint32_t colour) {
    if (x >= 0 && y >= 0 && x < g.Width() && y < g.Height()) g.Row(y)[x] = colour;
  };
  // Vertical runs between neighbouring points make the polyline; more pixels below each
  // point make "Solid" lines thicker, each channel a little lower than the one before.
  for (int c = 0; c < 3; ++c) {
    const int item = 2 - c;
    if (!ui.ColorFilterList2->item(item)->isSelected()) continue;
    const std::uint32_t colour = 0xFFu << (8 * c);
    const int d = s > 0 ? c * px : 0;
    int previous = 0;
    for (int x = 0; x < width; ++x) {
      const int v = int((strip[x] >> (8 * c)) & 0xFFu);
      const int y = ((256 - v) * scale) / 256 + d;
      const int from = x == 0 ? y : previous;
      for (int yy = std::min(from, y); yy <= std::max(from, y); ++yy) {
        for (int t = 0; t <= s; ++t) plot(x, yy + t, colour);
      }
      previous = y;
    }
  }
}

// Announces that the active palette's words changed in place.
void TPaletteForm::ChoiceChanged(bool markItem) {
  if (FChoiceFolder == nullptr) return;
  if (markItem && FChoiceFolder == FOpenFolder && PalList->Item(FChoiceIndex) != nullptr) {
    d->ui.PalListView->SkipEraseCount = 1;
    PalList->SetChecked(FChoiceIndex, true);
    return;
  }
  d->ui.ValidateSelAction->Execute(d->ui.SwapEdit);
}

}  // namespace tesmo
