#pragma once
// TTesmoDialog: the palette picker a host program embeds. It owns the palette dialog form,
// shows it on Execute and hands the host the palette confirmed there (row 0 of the Recent
// folder), in place or copied and resampled to any length.
//
// Without a form (the component was neither loaded nor set up): Execute sets the form up
// first and then runs it; GetPalList and GetToolzReBar return nullptr; AddUserTool does
// nothing; RecentRow, ChoiceRow and ReadChoice find no row and return nullptr.
//
// The form is a top-level window owned by the component: it lives until the component is
// destroyed, and its destruction stores the open folder and saves when "Save on exit" is
// checked. A host tool control set as DefaultUserToolz is moved into the form's tool area
// when the form is created and is destroyed with the form.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tesmo {

class TPaletteForm;
class TNoFlickerListView;

class TTesmoDialog : public QObject {
  Q_OBJECT

 public:
  explicit TTesmoDialog(QObject* owner = nullptr);
  ~TTesmoDialog() override;

  // --- Properties ----------------------------------------------------------------------
  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption) { caption_ = caption; }
  // Always ends in a backslash once written: "C:\Pal" is stored as "C:\Pal\". An empty
  // value stays empty and means the working directory.
  QString PalettePath() const { return palettePath_; }
  void SetPalettePath(const QString& path);
  // Clamped to 1..65535.
  int PaletteSize() const { return paletteSize_; }
  void SetPaletteSize(int size);
  int MaxRecentCount() const { return maxRecentCount_; }
  void SetMaxRecentCount(int count);
  bool bShowToolz() const { return showToolz_; }
  void SetbShowToolz(bool show) { showToolz_ = show; }
  bool bLargeFoldersIcons() const { return largeFoldersIcons_; }
  void SetbLargeFoldersIcons(bool large) { largeFoldersIcons_ = large; }
  QWidget* DefaultUserToolz() const { return defaultUserToolz_; }
  void SetDefaultUserToolz(QWidget* control) { defaultUserToolz_ = control; }

  // True when the last Execute ended with a confirmed choice.
  bool HasChoice() const { return hasChoice_; }

  // --- Operations ----------------------------------------------------------------------
  // The host form finished loading: sets the form up unless in design state.
  void Loaded(bool designing = false);
  // Creates or resets the form and initialises it with the current settings. Errors of
  // the folder files are reported, and stop the set-up.
  void SetupForm();
  // Shows the dialog modally; true when the user confirmed a palette.
  bool Execute();

  // The palette list view: its model (Items()) owns one buffer of PaletteSize words per
  // item; a host tool may change the words and then set the item's refresh mark.
  TNoFlickerListView* GetPalList() const;
  QWidget* GetToolzReBar() const;
  void AddUserTool(QWidget* panel, const QString& caption);

  // Row `row` of the Recent folder in place (PaletteSize words), or nullptr. Valid until
  // the Recent folder changes (next confirmed Execute, a reload, SetupForm, destruction).
  std::uint32_t* RecentRow(int row) const;
  std::uint32_t* ChoiceRow() const { return RecentRow(0); }
  // The confirmed palette's name; empty when it has none or nothing was confirmed.
  QString ChoiceName() const;

  // dest gets destCount words from src's srcCount: a plain copy for equal lengths, else
  // resampled by nearest lower index with byte 3 cleared; then red and blue exchanged when
  // swapRB.
  static void CopyPalette(const std::uint32_t* src, std::uint32_t* dest, int srcCount,
                          int destCount, bool swapRB);
  // Resizes buffer to destCount words and fills it from src (PaletteSize words). Returns
  // buffer.data(), or nullptr when src is null (buffer untouched) or destCount is 0 (buffer
  // released).
  std::uint32_t* ReadPalette(const std::uint32_t* src, std::vector<std::uint32_t>& buffer,
                             int destCount, bool swapRB) const;
  std::uint32_t* ReadChoice(std::vector<std::uint32_t>& buffer, int destCount, bool swapRB) const {
    return ReadPalette(ChoiceRow(), buffer, destCount, swapRB);
  }

  TPaletteForm* Form() const { return form_.get(); }

 private:
  std::unique_ptr<TPaletteForm> form_;
  bool hasChoice_ = false;
  QString palettePath_ = QStringLiteral("Palettes\\");
  int paletteSize_ = 1024;
  int maxRecentCount_ = 32;
  bool showToolz_ = true;
  bool largeFoldersIcons_ = true;
  QPointer<QWidget> defaultUserToolz_;
  QString caption_ = QStringLiteral("Select palette...");
};

}  // namespace tesmo
