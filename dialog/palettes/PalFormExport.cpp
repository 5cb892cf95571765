// SPDX-License-Identifier: MIT
// Copying the selected palettes to the clipboard as source text, and the About box.
#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>

#include "dialog/form/PalForm.h"
#include "dialog/form/PalForm_p.h"
#include "tools/ExportText.h"

namespace tesmo {

// One format for the whole program, kept between exports.
int TPaletteForm::CopyAsFormat = 0;

void TPaletteFormPrivate::ConnectExport() {
  ui.DoCopyAsData->OnExecute = [this](TAction&, QObject*) { q.DoCopyAsDataExecute(); };
  ui.AboutTD->OnExecute = [this](TAction&, QObject*) { q.AboutTDExecute(); };
}

void TPaletteFormPrivate::ConnectExportMenus() {
  for (QAction* item : ui.PopupMenu5->actions())
    QObject::connect(item, &QAction::triggered, &q, [this, item] { q.mnuDoCopyAsCppClick(item); });
  QObject::connect(ui.AboutTD1, &QAction::triggered, &q,
                   [this] { ui.AboutTD->Execute(ui.AboutTD1); });
}

void TPaletteForm::mnuDoCopyAsCppClick(QObject* sender) {
  const QString name = sender != nullptr ? sender->objectName() : QString();
  const QStringList items = {QStringLiteral("mnuDoCopyAsText"), QStringLiteral("mnuDoCopyAsCpp"),
                             QStringLiteral("mnuDoCopyAsPas"),
                             QStringLiteral("mnuDoCopyAsPlainText")};
  const auto format = items.indexOf(name);
  if (format < 0) return;
  CopyAsFormat = static_cast<int>(format);
  d->ui.DoCopyAsData->Execute(sender);
}

std::string TPaletteForm::ExportSelection(int format) const {
  if (FOpenFolder == nullptr || format < 0 || format > 3) return {};
  std::vector<std::span<const std::uint32_t>> palettes;
  for (int row : SelectedPalettes()) palettes.emplace_back(PalList->Item(row)->Data);
  if (palettes.empty()) return {};
  const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
  return BuildExportText(static_cast<ExportFormat>(format), FOpenFolder->Caption.toStdString(),
                         palettes, FPaletteSize, date.toStdString());
}

void TPaletteForm::DoCopyAsDataExecute() {
  // Only while copying is possible: an open folder and a selection.
  if (FOpenFolder == nullptr || !d->PalListSelection->hasSelection()) return;
  const std::string text = ExportSelection(CopyAsFormat);
  if (text.empty()) return;
  if (QClipboard* clipboard = QGuiApplication::clipboard())
    clipboard->setText(QString::fromStdString(text));
}

void TPaletteForm::AboutTDExecute() {
  QMessageBox box(QMessageBox::Information, tr("About TesmoPalette/TesmoDialog"),
                  tr("TesmoDialog picks palettes for your program: browse the "
                     "folders, click a palette and confirm it, and the program gets "
                     "it back at any length it needs.\n\nDo you like it?"),
                  QMessageBox::Yes | QMessageBox::No, this);
  box.exec();
}

}  // namespace tesmo
