#pragma once
// Palettes from and to the files of other programs (GIMP, ImageJ, ParaView, GMT, Adobe, CSS,
// SVG, CSV, PNG): "Import..." and "Export..." in the folder menu, and files dropped on the
// folder list (a new folder per file, named after it) or on the palette list (inserted at
// the drop position).

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class QDropEvent;

namespace tesmo {

class TAction;
class TPaletteForm;

class TPaletteFileExchange : public QObject {
  Q_OBJECT

 public:
  explicit TPaletteFileExchange(TPaletteForm& form);

  TAction* ImportAction() const { return import_; }
  TAction* ExportAction() const { return export_; }

  // Reads each file into a folder named after it (made when there is none); a file that
  // cannot be read is reported and the others still come. Returns how many were read.
  int ImportFiles(const QStringList& paths);
  // Inserts the palettes of the files into the open folder at row `at`, in file order.
  int InsertFiles(const QStringList& paths, int at);
  // Writes the selected palettes of the open folder (all of them when none is selected) to
  // path in the format of its extension, or the given one. False (and reported) on failure.
  bool ExportTo(const QString& path, std::optional<int> formatIndex = std::nullopt);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ImportWithDialog();
  void ExportWithDialog();
  QStringList DroppedFiles(const QDropEvent& event) const;

  TPaletteForm& form_;
  TAction* import_;
  TAction* export_;
};

}  // namespace tesmo
