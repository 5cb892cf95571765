// SPDX-License-Identifier: MIT
#pragma once
// Palettes from and to the files of other programs (GIMP, ImageJ, ParaView, GMT, Adobe, CSS,
// SVG, CSV, PNG): "Import..." and "Export..." in the folder menu, and files dropped on the
// folder list (a new folder per file, named after it) or on the palette list (inserted at
// the drop position). An export is written as it is made, into a temporary file renamed over
// the target once complete; one that takes more than a moment shows its progress, and its
// Cancel leaves the target as it was.

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "formats/PaletteFormats.h"

class QDropEvent;

namespace tesmo {

class TAction;
class TPaletteFormPrivate;

class TPaletteFileExchange : public QObject {
  Q_OBJECT

 public:
  explicit TPaletteFileExchange(TPaletteFormPrivate& form);

  TAction* ImportAction() const { return import_; }
  TAction* ExportAction() const { return export_; }

  // Each call below is one undo step named `text`; a file that cannot be read is reported
  // and the others still come. They return how many files were read.
  //
  // Reads each file into a folder named after it (made when there is none), at its top.
  int ImportFiles(const QStringList& paths, const QString& text = tr("Import"));
  // Appends the palettes of the files, in file order, to the named folder.
  int ImportInto(const QString& folderName, const QStringList& paths,
                 const QString& text = tr("Import"));
  // Inserts the palettes of the files into the open folder at row `at`, in file order.
  int InsertFiles(const QStringList& paths, int at, const QString& text = tr("Import"));
  // Writes the selected palettes of the open folder (all of them when none is selected) to
  // path in the format of its extension, or the given one. False (and reported) on failure.
  // A name without an extension gets the given format's. An export the user cancels returns
  // false without a report.
  bool ExportTo(const QString& path, std::optional<int> formatIndex = std::nullopt);
  // The path with the extension of format `formatIndex` when it has none.
  static QString WithExtension(const QString& path, std::optional<int> formatIndex);

  // How long an export runs before its progress dialog shows, in milliseconds.
  void SetMomentMs(int ms) { momentMs_ = ms; }
  // The texts of the commands, again in the current language.
  void Retranslate();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ImportWithDialog();
  void ExportWithDialog();
  QStringList DroppedFiles(const QDropEvent& event) const;
  // The palettes of the files, in order; `read` counts the files that could be read.
  std::vector<formats::NamedPalette> ReadFiles(const QStringList& paths, int* read) const;

  TPaletteFormPrivate& form_;
  TAction* import_;
  TAction* export_;
  int momentMs_ = 400;
};

}  // namespace tesmo
