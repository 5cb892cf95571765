#include "dialog/PaletteFileExchange.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <string>
#include <vector>

#include "dialog/Action.h"
#include "dialog/ErrorReport.h"
#include "dialog/FolderListView.h"
#include "dialog/FolderPaths.h"
#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm.h"
#include "dialog/UndoHistory.h"
#include "formats/PaletteFormats.h"
#include "palette/FolderFile.h"
#include "palette/NamesFile.h"
#include "palette/PaletteBuffers.h"

namespace tesmo {

namespace {

// "GIMP palette (*.gpl)" and so on, one per format, in the formats' order.
QStringList FormatFilters() {
  // ExportWithDialog uses a filter's position here as an index into AllFormats, so skipping or
  // sorting entries would export in the wrong format. The extension brings its own dot, which is
  // why only the star is added.
  QStringList filters;
  for (const formats::PaletteFormat f : formats::AllFormats())
    filters << QString::fromStdString(std::string(formats::FormatDescription(f))) +
                   QStringLiteral(" (*") +
                   QString::fromStdString(std::string(formats::FormatExtension(f))) +
                   QLatin1Char(')');
  return filters;
}

// Palettes without a name in the file are named from the file name less its last suffix, so
// "warm.v2.gpl" gives "warm.v2". Exceptions from reading pass through to ReadFiles, which handles
// them per file.
std::vector<formats::NamedPalette> ReadNamed(const QString& path, int size) {
  std::vector<formats::NamedPalette> palettes = formats::ReadPaletteFile(ToPath(path), size);
  formats::NameUnnamed(palettes, QFileInfo(path).completeBaseName().toStdString());
  return palettes;
}

}  // namespace

// The form is the QObject parent and so deletes this object, which keeps the form_ reference valid
// for the handlers below.
TPaletteFileExchange::TPaletteFileExchange(TPaletteForm& form) : QObject(&form), form_(form) {
  import_ = form_.ActionList1->Add(QStringLiteral("DoImport"), QStringLiteral("Import..."),
                                   QStringLiteral("Import palettes from files of other programs"));
  import_->OnExecute = [this](TAction&, QObject*) { ImportWithDialog(); };
  export_ = form_.ActionList1->Add(QStringLiteral("DoExport"), QStringLiteral("Export..."),
                                   QStringLiteral("Export palettes to a file of another program"));
  export_->OnUpdate = [this](TAction& a, QObject*) {
    a.SetEnabled(form_.FOpenFolder != nullptr && form_.PalList->Count() > 0);
  };
  export_->OnExecute = [this](TAction&, QObject*) { ExportWithDialog(); };
  if (form_.FoldersMenu != nullptr) {
    // Both actions and the separator go in before the same entry, so the menu reads Import,
    // Export, separator, large icons.
    QAction* before = form_.mnuLargeIcons;
    form_.FoldersMenu->insertAction(before, import_->Q());
    form_.FoldersMenu->insertAction(before, export_->Q());
    form_.FoldersMenu->insertSeparator(before);
  }
  for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(form_.BmpListView),
                                  static_cast<QAbstractItemView*>(form_.PalListView)}) {
    view->setAcceptDrops(true);
    view->viewport()->setAcceptDrops(true);
    // Drag and drop events of an item view arrive at its viewport, so the filter has to sit there
    // and not on the view itself.
    view->viewport()->installEventFilter(this);
  }
}

int TPaletteFileExchange::ImportFiles(const QStringList& paths) {
  int read = 0;
  for (const QString& path : paths) {
    try {
      const std::vector<formats::NamedPalette> palettes = ReadNamed(path, form_.FPaletteSize);
      const int folder = form_.AddFolder(QFileInfo(path).completeBaseName());
      if (folder < 0) {
        ReportError(path.toStdString() + ": its name cannot be a folder's name");
        continue;
      }
      // Inserted from the last, so the file's first palette ends up at the top.
      for (auto it = palettes.rbegin(); it != palettes.rend(); ++it)
        form_.InsertPalette(folder, it->words, QString::fromStdString(CleanName(it->name)));
      // Imports are no undo steps: steps that name this folder's rows by position would now
      // name the wrong ones.
      form_.History().RowsShifted(form_.BmpList->Item(folder));
      ++read;
    } catch (const std::exception& e) {
      ReportError(e.what());
    }
  }
  return read;
}

int TPaletteFileExchange::InsertFiles(const QStringList& paths, int at) {
  if (form_.FOpenFolder == nullptr || form_.RefuseUnbound(form_.FOpenFolder)) return 0;
  int read = 0;
  at = std::clamp(at, 0, form_.PalList->Count());
  for (const QString& path : paths) {
    try {
      const std::vector<formats::NamedPalette> palettes = ReadNamed(path, form_.FPaletteSize);
      for (const formats::NamedPalette& p : palettes) {
        if (form_.PalList->Count() >= kMaxFolderRows) {
          ReportError("The folder is full: not every palette of " + path.toStdString() +
                      " was inserted");
          return read;
        }
        TPaletteItem& item = form_.PalList->Insert(at);
        ResamplePalette(p.words, item.Data);
        form_.PalList->SetName(at, QString::fromStdString(CleanName(p.name)));
        ++at;
      }
      ++read;
    } catch (const std::exception& e) {
      ReportError(e.what());
    }
  }
  form_.NumberPalettes(0);
  form_.History().RowsShifted(form_.FOpenFolder);
  return read;
}

bool TPaletteFileExchange::ExportTo(const QString& path, std::optional<int> formatIndex) {
  const auto all = formats::AllFormats();
  std::optional<formats::PaletteFormat> format;
  if (formatIndex && *formatIndex >= 0 && std::size_t(*formatIndex) < all.size())
    format = all[std::size_t(*formatIndex)];
  if (!format) format = formats::FormatFromName(QFileInfo(path).suffix().toLower().toStdString());
  if (!format) {
    ReportError(path.toStdString() + ": unknown palette format; use one of the listed extensions");
    return false;
  }
  std::vector<int> rows = form_.SelectedPalettes();
  if (rows.empty())
    for (int i = 0; i < form_.PalList->Count(); ++i) rows.push_back(i);
  if (rows.empty()) return false;
  // Formats of one palette take the first selected one.
  if (!formats::HoldsSeveralPalettes(*format)) rows.resize(1);
  std::vector<formats::NamedPalette> palettes;
  for (int row : rows) {
    const TPaletteItem* item = form_.PalList->Item(row);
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
  QStringList filters = FormatFilters();
  filters.prepend(QStringLiteral("All files (*)"));
  const QStringList paths = QFileDialog::getOpenFileNames(
      &form_, QStringLiteral("Import palettes"), QString(), filters.join(QStringLiteral(";;")));
  if (!paths.isEmpty()) ImportFiles(paths);
}

void TPaletteFileExchange::ExportWithDialog() {
  const QStringList filters = FormatFilters();
  QString chosen;
  const QString path = QFileDialog::getSaveFileName(
      &form_, QStringLiteral("Export palettes"),
      form_.FOpenFolder != nullptr ? form_.FOpenFolder->Caption : QString(),
      filters.join(QStringLiteral(";;")), &chosen);
  if (path.isEmpty()) return;
  const qsizetype index = filters.indexOf(chosen);
  ExportTo(path, index >= 0 ? std::optional<int>(int(index)) : std::nullopt);
}

// Links that are not local files are left out. An empty result tells eventFilter that the drag is
// not one of files and belongs to the view.
QStringList TPaletteFileExchange::DroppedFiles(const QDropEvent& event) const {
  QStringList paths;
  if (event.mimeData() == nullptr) return paths;
  for (const QUrl& url : event.mimeData()->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  return paths;
}

bool TPaletteFileExchange::eventFilter(QObject* watched, QEvent* event) {
  const bool onPalettes = watched == form_.PalListView->viewport();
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
        const QModelIndex index = form_.PalListView->indexAt(drop->position().toPoint());
        InsertFiles(paths, index.isValid() ? index.row() : form_.PalList->Count());
      } else {
        ImportFiles(paths);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace tesmo
