// SPDX-License-Identifier: MIT
#include "dialog/palettes/PaletteFileExchange.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <string>
#include <vector>

#include "dialog/folders/FolderListView.h"
#include "dialog/folders/FolderPaths.h"
#include "dialog/form/Action.h"
#include "dialog/form/ErrorReport.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/palettes/NoFlickerListView.h"
#include "dialog/undo/UndoCommands.h"
#include "dialog/undo/UndoHistory.h"
#include "formats/PaletteFormats.h"
#include "palette/FolderFile.h"
#include "palette/NamesFile.h"
#include "palette/PaletteBuffers.h"

namespace tesmo {

namespace {

// "GIMP palette (*.gpl)" and so on, one per format, in the formats' order.
QStringList FormatFilters() {
  QStringList filters;
  for (const formats::PaletteFormat f : formats::AllFormats())
    filters << QString::fromStdString(std::string(formats::FormatDescription(f))) +
                   QStringLiteral(" (*") +
                   QString::fromStdString(std::string(formats::FormatExtension(f))) +
                   QLatin1Char(')');
  return filters;
}

const QString kDropText = QStringLiteral("Drop files");

std::vector<formats::NamedPalette> ReadNamed(const QString& path, int size) {
  std::vector<formats::NamedPalette> palettes = formats::ReadPaletteFile(ToPath(path), size);
  formats::NameUnnamed(palettes, QFileInfo(path).completeBaseName().toStdString());
  return palettes;
}

}  // namespace

TPaletteFileExchange::TPaletteFileExchange(TPaletteFormPrivate& form)
    : QObject(&form.q), form_(form) {
  import_ =
      form_.ui.ActionList1->Add(QStringLiteral("DoImport"), QStringLiteral("Import..."),
                                QStringLiteral("Import palettes from files of other programs"));
  import_->OnExecute = [this](TAction&, QObject*) { ImportWithDialog(); };
  export_ =
      form_.ui.ActionList1->Add(QStringLiteral("DoExport"), QStringLiteral("Export..."),
                                QStringLiteral("Export palettes to a file of another program"));
  export_->OnUpdate = [this](TAction& a, QObject*) {
    a.SetEnabled(form_.q.FOpenFolder != nullptr && form_.q.PalList->Count() > 0);
  };
  export_->OnExecute = [this](TAction&, QObject*) { ExportWithDialog(); };
  if (form_.ui.FoldersMenu != nullptr) {
    QAction* before = form_.ui.mnuLargeIcons;
    form_.ui.FoldersMenu->insertAction(before, import_->Q());
    form_.ui.FoldersMenu->insertAction(before, export_->Q());
    form_.ui.FoldersMenu->insertSeparator(before);
  }
  for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(form_.ui.BmpListView),
                                  static_cast<QAbstractItemView*>(form_.ui.PalListView)}) {
    view->setAcceptDrops(true);
    view->viewport()->setAcceptDrops(true);
    view->viewport()->installEventFilter(this);
  }
}

std::vector<formats::NamedPalette> TPaletteFileExchange::ReadFiles(const QStringList& paths,
                                                                   int* read) const {
  std::vector<formats::NamedPalette> palettes;
  for (const QString& path : paths) {
    try {
      std::vector<formats::NamedPalette> file = ReadNamed(path, form_.q.FPaletteSize);
      palettes.insert(palettes.end(), std::make_move_iterator(file.begin()),
                      std::make_move_iterator(file.end()));
      if (read != nullptr) ++*read;
    } catch (const std::exception& e) {
      ReportError(e.what());
    }
  }
  return palettes;
}

int TPaletteFileExchange::ImportFiles(const QStringList& paths, const QString& text) {
  TUndoHistory& history = form_.History();
  // The folders made and the palettes put into them are one step.
  const TUndoGroup step(history, text);
  int read = 0;
  for (const QString& path : paths) {
    int readNow = 0;
    const std::vector<formats::NamedPalette> palettes = ReadFiles({path}, &readNow);
    if (readNow == 0) continue;
    const int folders = form_.q.BmpList->Count();
    TViewState before = TViewState::Capture(form_, history);
    const int folder = form_.q.AddFolder(QFileInfo(path).completeBaseName());
    if (folder < 0) {
      ReportError(path.toStdString() + ": its name cannot be a folder's name");
      continue;
    }
    TFolderItem* item = form_.q.BmpList->Item(folder);
    if (form_.q.BmpList->Count() > folders) {
      auto made =
          std::make_unique<TNewFolderStep>(QStringLiteral("New folder"), history.Handle(item));
      made->before = before;
      history.Push(std::move(made));
      before = TViewState::Capture(form_, history);
    }
    // Into a folder of that name that was there already, the file's palettes come first.
    const int added = form_.q.InsertPalettes(folder, 0, palettes);
    history.PushAdded(text, item, 0, added, std::move(before));
    ++read;
  }
  return read;
}

int TPaletteFileExchange::ImportInto(const QString& folderName, const QStringList& paths,
                                     const QString& text) {
  const int folder = form_.q.FolderIndexByName(folderName);
  TFolderItem* item = form_.q.BmpList->Item(folder);
  if (item == nullptr || form_.q.RefuseUnbound(item)) return 0;
  int read = 0;
  const std::vector<formats::NamedPalette> palettes = ReadFiles(paths, &read);
  TViewState before = TViewState::Capture(form_, form_.History());
  const int rows = form_.History().RowCount(item);
  const int added = form_.q.InsertPalettes(folder, rows, palettes);
  form_.History().PushAdded(text, item, rows, added, std::move(before));
  return read;
}

int TPaletteFileExchange::InsertFiles(const QStringList& paths, int at, const QString& text) {
  TFolderItem* item = form_.q.FOpenFolder;
  if (item == nullptr || form_.q.RefuseUnbound(item)) return 0;
  int read = 0;
  const std::vector<formats::NamedPalette> palettes = ReadFiles(paths, &read);
  at = std::clamp(at, 0, form_.q.PalList->Count());
  TViewState before = TViewState::Capture(form_, form_.History());
  const int added = form_.q.InsertPalettes(form_.q.BmpList->IndexOf(item), at, palettes);
  form_.History().PushAdded(text, item, at, added, std::move(before));
  return read;
}

QString TPaletteFileExchange::WithExtension(const QString& path, std::optional<int> formatIndex) {
  const auto all = formats::AllFormats();
  if (!formatIndex || *formatIndex < 0 || std::size_t(*formatIndex) >= all.size()) return path;
  // A name typed without an extension gets the chosen format's, so other programs know it.
  if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty() || path.endsWith(QLatin1Char('/')))
    return path;
  return path + QString::fromStdString(
                    std::string(formats::FormatExtension(all[std::size_t(*formatIndex)])));
}

bool TPaletteFileExchange::ExportTo(const QString& typed, std::optional<int> formatIndex) {
  const auto all = formats::AllFormats();
  std::optional<formats::PaletteFormat> format;
  if (formatIndex && *formatIndex >= 0 && std::size_t(*formatIndex) < all.size())
    format = all[std::size_t(*formatIndex)];
  const QString path = WithExtension(typed, formatIndex);
  if (!format) format = formats::FormatFromName(QFileInfo(path).suffix().toLower().toStdString());
  if (!format) {
    ReportError(path.toStdString() + ": unknown palette format; use one of the listed extensions");
    return false;
  }
  std::vector<int> rows = form_.q.SelectedPalettes();
  if (rows.empty())
    for (int i = 0; i < form_.q.PalList->Count(); ++i) rows.push_back(i);
  if (rows.empty()) return false;
  // Formats of one palette take the first selected one.
  if (!formats::HoldsSeveralPalettes(*format)) rows.resize(1);
  std::vector<formats::NamedPalette> palettes;
  for (int row : rows) {
    const TPaletteItem* item = form_.q.PalList->Item(row);
    palettes.push_back({item->Name.toStdString(),
                        std::vector<std::uint32_t>(item->Data.begin(), item->Data.end())});
  }
  try {
    formats::WritePaletteFile(ToPath(path), *format, palettes);
    return true;
  } catch (const std::exception& e) {
    ReportError(e.what());
    return false;
  }
}

void TPaletteFileExchange::ImportWithDialog() {
  // The folder the menu was opened on; the dialog's own events may open the menu no more.
  const QString menuFolder = form_.q.FMenuFolderName;
  QStringList filters = FormatFilters();
  filters.prepend(QStringLiteral("All files (*)"));
  QFileDialog dialog(&form_.q, QStringLiteral("Import palettes"));
  dialog.setObjectName(QStringLiteral("ImportDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilters(filters);
  if (dialog.exec() != QDialog::Accepted) return;
  const QStringList paths = dialog.selectedFiles();
  if (paths.isEmpty()) return;
  // From a folder's menu the palettes join that folder; from the empty space each file
  // becomes a folder of its own.
  if (!menuFolder.isEmpty() && form_.q.FindFolder(menuFolder) != nullptr)
    ImportInto(menuFolder, paths);
  else
    ImportFiles(paths);
}

void TPaletteFileExchange::ExportWithDialog() {
  const QStringList filters = FormatFilters();
  QFileDialog dialog(&form_.q, QStringLiteral("Export palettes"));
  dialog.setObjectName(QStringLiteral("ExportDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  if (form_.q.FOpenFolder != nullptr) dialog.selectFile(form_.q.FOpenFolder->Caption);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString typed = dialog.selectedFiles().first();
  const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
  const std::optional<int> format = index >= 0 ? std::optional<int>(int(index)) : std::nullopt;
  const QString path = WithExtension(typed, format);
  // The dialog asked about replacing the name as typed; the name with its extension is
  // another file.
  if (path != typed && QFileInfo::exists(path) &&
      QMessageBox::question(&form_.q, QStringLiteral("Export palettes"),
                            QFileInfo(path).fileName() +
                                QStringLiteral(" already exists. Do you want to replace it?")) !=
          QMessageBox::Yes)
    return;
  ExportTo(path, format);
}

QStringList TPaletteFileExchange::DroppedFiles(const QDropEvent& event) const {
  QStringList paths;
  if (event.mimeData() == nullptr) return paths;
  for (const QUrl& url : event.mimeData()->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  return paths;
}

bool TPaletteFileExchange::eventFilter(QObject* watched, QEvent* event) {
  const bool onPalettes = watched == form_.ui.PalListView->viewport();
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      if (DroppedFiles(*drag).isEmpty()) return false;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QStringList paths = DroppedFiles(*drop);
      if (paths.isEmpty()) return false;
      drop->acceptProposedAction();
      if (onPalettes) {
        const QModelIndex index = form_.ui.PalListView->indexAt(drop->position().toPoint());
        InsertFiles(paths, index.isValid() ? index.row() : form_.q.PalList->Count(), kDropText);
      } else {
        ImportFiles(paths, kDropText);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace tesmo
