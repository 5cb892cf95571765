// SPDX-License-Identifier: MIT
#include "dialog/palettes/PaletteFileExchange.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QUrl>
#include <algorithm>
#include <span>
#include <stdexcept>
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
#include "formats/PaletteStream.h"
#include "palette/FolderFile.h"
#include "palette/NamesFile.h"
#include "palette/PaletteBuffers.h"

namespace tesmo {

namespace {

constexpr const char* kContext = "tesmo::TPaletteFileExchange";

// The formats' descriptions, as the formats library gives them, marked here for translation.
[[maybe_unused]] constexpr const char* kDescriptions[] = {
    QT_TRANSLATE_NOOP("tesmo::TPaletteFileExchange", "GIMP palette"),
    QT_TRANSLATE_NOOP("tesmo::TPaletteFileExchange", "GIMP gradient"),
    QT_TRANSLATE_NOOP("tesmo::TPaletteFileExchange", "ImageJ colour table"),
    QT_TRANSLATE_NOOP("tesmo::TPaletteFileExchange", "Adobe colour table"),
    QT_TRANSLATE_NOOP("tesmo::TPaletteFileExchange", "GMT colour table"),
    QT_TRANSLATE_NOOP("tesmo::TPaletteFileExchange", "CSV colour list"),
    QT_TRANSLATE_NOOP("tesmo::TPaletteFileExchange", "ParaView JSON presets"),
    QT_TRANSLATE_NOOP("tesmo::TPaletteFileExchange", "ParaView XML presets"),
    QT_TRANSLATE_NOOP("tesmo::TPaletteFileExchange", "CSS gradients"),
    QT_TRANSLATE_NOOP("tesmo::TPaletteFileExchange", "SVG gradients"),
    QT_TRANSLATE_NOOP("tesmo::TPaletteFileExchange", "PNG strips"),
};

// "GIMP palette (*.gpl)" and so on, one per format, in the formats' order.
QStringList FormatFilters() {
  QStringList filters;
  for (const formats::PaletteFormat f : formats::AllFormats())
    filters << QCoreApplication::translate(kContext,
                                           std::string(formats::FormatDescription(f)).c_str()) +
                   QStringLiteral(" (*") +
                   QString::fromStdString(std::string(formats::FormatExtension(f))) +
                   QLatin1Char(')');
  return filters;
}

const char* const kDropText = QT_TRANSLATE_NOOP("tesmo::TPaletteFileExchange", "Drop files");

// How often a long export lets its progress dialog answer the user.
constexpr qint64 kProgressStepMs = 50;

// Thrown out of an export the user cancelled.
struct ExportCancelled {};

// The palettes of the open folder at `rows`, each read from the list when the writer comes to
// it, so that an export of any size copies none of them. `step` hears how many are done and
// may stop the export by throwing. The progress dialog lets events run, so a list that
// changed meanwhile (the folder's file changed on disk, say) stops it too.
class ListedPalettes : public formats::PaletteSource {
 public:
  ListedPalettes(TPaletteForm& form, std::vector<int> rows,
                 std::function<void(std::size_t done)> step)
      : form_(form), folder_(form.FOpenFolder), rows_(std::move(rows)), step_(std::move(step)) {}
  std::size_t Count() const override { return rows_.size(); }
  std::size_t Length(std::size_t i) const override { return Item(i).Data.size(); }
  formats::PaletteView At(std::size_t i) override {
    if (step_) step_(i);
    const TPaletteItem& item = Item(i);
    name_ = item.Name.toStdString();
    return {name_, std::span<const std::uint32_t>(item.Data.data(), item.Data.size())};
  }

 private:
  const TPaletteItem& Item(std::size_t i) const {
    const int row = rows_[i];
    if (form_.FOpenFolder != folder_ || row >= form_.PalList->Count())
      throw std::runtime_error(
          TPaletteFileExchange::tr("the palettes changed while they were exported").toStdString());
    return *form_.PalList->Item(row);
  }

  TPaletteForm& form_;
  const TFolderItem* folder_;
  std::vector<int> rows_;
  std::function<void(std::size_t)> step_;
  std::string name_;
};

std::vector<formats::NamedPalette> ReadNamed(const QString& path, int size) {
  std::vector<formats::NamedPalette> palettes = formats::ReadPaletteFile(ToPath(path), size);
  formats::NameUnnamed(palettes, QFileInfo(path).completeBaseName().toStdString());
  return palettes;
}

}  // namespace

TPaletteFileExchange::TPaletteFileExchange(TPaletteFormPrivate& form)
    : QObject(&form.q), form_(form) {
  import_ = form_.ui.ActionList1->Add(QStringLiteral("DoImport"));
  export_ = form_.ui.ActionList1->Add(QStringLiteral("DoExport"));
  Retranslate();
  import_->OnExecute = [this](TAction&, QObject*) { ImportWithDialog(); };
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
  // The form's language changes reach the commands' texts too, ahead of the form's own
  // retranslation, which puts the keys back into the hints.
  form_.q.installEventFilter(this);
}

void TPaletteFileExchange::Retranslate() {
  const auto set = [](TAction* action, const QString& caption, const QString& hint) {
    action->Q()->setText(caption);
    action->Q()->setToolTip(hint);
    action->Q()->setStatusTip(hint);
  };
  set(import_, tr("Import..."), tr("Import palettes from files of other programs"));
  set(export_, tr("Export..."), tr("Export palettes to a file of another program"));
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
      ReportError(tr("%1: its name cannot be a folder's name").arg(path).toStdString());
      continue;
    }
    TFolderItem* item = form_.q.BmpList->Item(folder);
    if (form_.q.BmpList->Count() > folders) {
      auto made = std::make_unique<TNewFolderStep>(tr("New folder"), history.Handle(item));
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
    ReportError(
        tr("%1: unknown palette format; use one of the listed extensions").arg(path).toStdString());
    return false;
  }
  std::vector<int> rows = form_.q.SelectedPalettes();
  if (rows.empty())
    for (int i = 0; i < form_.q.PalList->Count(); ++i) rows.push_back(i);
  if (rows.empty()) return false;
  // Formats of one palette take the first selected one.
  if (!formats::HoldsSeveralPalettes(*format)) rows.resize(1);
  // Shown once the export has taken a moment, over the form, which it blocks meanwhile.
  // Made without a button text, its Cancel button keeps Qt's own (translated) one.
  QProgressDialog progress(&form_.q);
  progress.setLabelText(tr("Exporting palettes…"));
  progress.setRange(0, int(std::min<std::size_t>(rows.size(), 1 << 30)));
  progress.setObjectName(QStringLiteral("ExportProgress"));
  progress.setWindowTitle(tr("Export palettes"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  progress.setMinimumDuration(momentMs_);
  QElapsedTimer clock;
  clock.start();
  qint64 steppedAt = -kProgressStepMs;
  ListedPalettes palettes(form_.q, std::move(rows), [&](std::size_t done) {
    const qint64 now = clock.elapsed();
    if (now - steppedAt < kProgressStepMs) return;
    steppedAt = now;
    progress.setValue(int(std::min<std::size_t>(done, std::size_t(progress.maximum()))));
    QCoreApplication::processEvents();
    if (progress.wasCanceled()) throw ExportCancelled{};
  });
  try {
    formats::WritePaletteFile(ToPath(path), *format, palettes);
    return true;
  } catch (const ExportCancelled&) {
    // The temporary file is gone and the target as it was: nothing to say.
    return false;
  } catch (const formats::FormatError& e) {
    ReportError(e.what());
    return false;
  } catch (const std::system_error& e) {
    ReportError(e.what());
    return false;
  } catch (const std::exception& e) {
    ReportError(path.toStdString() + ": " + e.what());
    return false;
  }
}

void TPaletteFileExchange::ImportWithDialog() {
  // The folder the menu was opened on; the dialog's own events may open the menu no more.
  const QString menuFolder = form_.q.FMenuFolderName;
  QStringList filters = FormatFilters();
  filters.prepend(tr("All files (*)"));
  QFileDialog dialog(&form_.q, tr("Import palettes"));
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
  QFileDialog dialog(&form_.q, tr("Export palettes"));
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
      QMessageBox::question(
          &form_.q, tr("Export palettes"),
          tr("%1 already exists. Do you want to replace it?").arg(QFileInfo(path).fileName())) !=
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
  if (watched == &form_.q) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    return false;
  }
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
        InsertFiles(paths, index.isValid() ? index.row() : form_.q.PalList->Count(), tr(kDropText));
      } else {
        ImportFiles(paths, tr(kDropText));
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace tesmo
