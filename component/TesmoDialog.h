// SPDX-License-Identifier: MIT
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
//
// For Qt hosts the settings are also properties with change signals (a setter signals only
// when the stored value changes, after clamping); choiceConfirmed() follows a confirmed
// Execute, and currentPaletteChanged() follows the active palette while the dialog is open.
// Palettes given as QRgb are opaque (alpha 0xFF); the component's own words are 0x00RRGGBB.
//
// reversed and classes are the options under the dialog's preview ("Reverse", "Classes"):
// the host may set them before Execute, the user may change them, and every palette the host
// is given of the choice (ReadChoice, getPalette, currentPaletteChanged) comes reversed
// and/or in classes, taken at the length the host asks for. The stored palette (ChoiceRow,
// RecentRow, the folder files) never changes for them.

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "component/ComponentExport.h"

class QTimer;

namespace tesmo {

class TPaletteForm;
class TNoFlickerListView;

class TESMO_COMPONENT_EXPORT TTesmoDialog : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString caption READ Caption WRITE SetCaption NOTIFY captionChanged)
  Q_PROPERTY(QString palettePath READ PalettePath WRITE SetPalettePath NOTIFY palettePathChanged)
  Q_PROPERTY(int paletteSize READ PaletteSize WRITE SetPaletteSize NOTIFY paletteSizeChanged)
  Q_PROPERTY(
      int maxRecentCount READ MaxRecentCount WRITE SetMaxRecentCount NOTIFY maxRecentCountChanged)
  Q_PROPERTY(bool showToolz READ bShowToolz WRITE SetbShowToolz NOTIFY showToolzChanged)
  Q_PROPERTY(bool largeFoldersIcons READ bLargeFoldersIcons WRITE SetbLargeFoldersIcons NOTIFY
                 largeFoldersIconsChanged)
  Q_PROPERTY(QWidget* defaultUserToolz READ DefaultUserToolz WRITE SetDefaultUserToolz NOTIFY
                 defaultUserToolzChanged)
  Q_PROPERTY(bool hasChoice READ HasChoice NOTIFY hasChoiceChanged)
  Q_PROPERTY(bool reversed READ Reversed WRITE SetReversed NOTIFY reversedChanged)
  Q_PROPERTY(int classes READ Classes WRITE SetClasses NOTIFY classesChanged)
  Q_PROPERTY(QString currentPaletteName READ CurrentPaletteName WRITE SetCurrentPalette NOTIFY
                 currentPaletteNameChanged)

 public:
  explicit TTesmoDialog(QObject* owner = nullptr);
  ~TTesmoDialog() override;

  // --- Properties ----------------------------------------------------------------------
  // Settings reach the form at the next SetupForm (Execute without a form runs it); the
  // caption at the next Execute.
  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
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
  void SetbShowToolz(bool show);
  bool bLargeFoldersIcons() const { return largeFoldersIcons_; }
  void SetbLargeFoldersIcons(bool large);
  QWidget* DefaultUserToolz() const { return defaultUserToolz_; }
  void SetDefaultUserToolz(QWidget* control);

  // True when the last Execute ended with a confirmed choice.
  bool HasChoice() const { return hasChoice_; }

  // The choice handed over reversed. Written before Execute, the dialog opens with it; read
  // after, it is what the user left.
  bool Reversed() const { return reversed_; }
  void SetReversed(bool reversed);
  // The choice handed over in K equal classes (every word of a class the colour at its
  // centre); 0 for continuous. Stored as 0 or 2..256: below 0 is 0, 1 is 2, above 256 is 256.
  // Choosing a qualitative palette of the catalogue sets it to its number of colours.
  int Classes() const { return classes_; }
  void SetClasses(int classes);

  // The dialog opens on the palette of that name: "Folder/name", "Folder/№n" or a bare name,
  // ignoring case, the first match in the folder list's order; chosen and scrolled into
  // view. A name no palette has leaves the usual opening. While the dialog is open, the
  // palette is chosen at once.
  void SetCurrentPalette(const QString& name);
  // While the dialog is open, the active palette's "Folder/name"; otherwise the confirmed
  // one's after a confirmed Execute, else the name last set (a cancelled run changes nothing).
  QString CurrentPaletteName() const;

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
  // The palette confirmed by the last Execute as "Folder/name", the folder it was chosen in;
  // "Folder/№n" when it has no name (n as the palette list numbers it). Empty when the last
  // Execute was not confirmed. SetCurrentPalette(ChoiceName()) opens on it again.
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
  // ReadPalette(ChoiceRow(), ...), then reversed and in classes as the options say, at
  // destCount words.
  std::uint32_t* ReadChoice(std::vector<std::uint32_t>& buffer, int destCount, bool swapRB) const;

  TPaletteForm* Form() const { return form_.get(); }

  // The dialog speaks the application's language (QLocale()) where the component has a
  // translation of it: the component installs its translator when it first creates a form.
  // A host that translates by itself turns that off before the first form, or installs its
  // own translator of the dialog's texts (":/i18n/tesmo_<language>.qm" or another), which the
  // component then leaves alone. Off, the dialog shows its English texts unless the host
  // translates them. An open dialog follows a translator installed later (LanguageChange).
  static void SetTranslationsEnabled(bool enabled);
  static bool TranslationsEnabled();

  // Opens a picker on the palette directory "Palettes" under the working directory, with
  // the component's defaults, modally over parent (which may be null), titled title (the
  // default caption when empty). Returns the confirmed palette as `size` colour words
  // 0x00RRGGBB, resampled like ReadChoice, reversed and in classes as the user left the
  // options; std::nullopt when the user cancels, no palette
  // was chosen, or size is outside 1..65535 (then no dialog opens). The folders are saved
  // as the dialog's "Save on exit" mark says, and the choice enters the Recent folder. The
  // folders are read at the default PaletteSize whatever `size` is, so asking for a short
  // palette never shortens the user's palettes on disk.
  static std::optional<std::vector<std::uint32_t>> getPalette(QWidget* parent, int size,
                                                              const QString& title = {});

  // What pickPalette returns: the confirmed palette's words and its name (empty for none).
  struct PickedPalette {
    std::vector<std::uint32_t> words;
    QString name;
  };
  // getPalette on the palette directory palettePath (written as SetPalettePath takes it).
  static std::optional<PickedPalette> pickPalette(QWidget* parent, int size, const QString& title,
                                                  const QString& palettePath);

 signals:
  void captionChanged(const QString& caption);
  void palettePathChanged(const QString& path);
  void paletteSizeChanged(int size);
  void maxRecentCountChanged(int count);
  void showToolzChanged(bool show);
  void largeFoldersIconsChanged(bool large);
  void defaultUserToolzChanged(QWidget* control);
  void hasChoiceChanged(bool hasChoice);
  void reversedChanged(bool reversed);
  void classesChanged(int classes);
  void currentPaletteNameChanged(const QString& name);
  // Execute ended with a confirmed palette; ChoiceRow() holds it. Sent before Execute
  // returns.
  void choiceConfirmed();
  // The active palette while the dialog is open: on opening, on every change of the choice
  // and on every step of an edit or drag that changes its words, at most once per frame
  // (the newest words win); the same words shown again send nothing, and a change still
  // waiting when the dialog closes is dropped. At most PaletteSize colours, reversed and in
  // classes as the options say; empty when no palette is active.
  void currentPaletteChanged(const QList<QRgb>& colours);

 private:
  void ChoiceShown(std::span<const std::uint32_t> words);
  void SendCurrentPalette();
  void SetHasChoice(bool hasChoice);
  // The form's options as the user set them become the properties.
  void TakeOptions();
  void TellCurrentName();

  std::unique_ptr<TPaletteForm> form_;
  bool hasChoice_ = false;
  // The live palette: the newest words shown, sent by a single-shot timer so a burst of
  // changes within one frame makes one signal.
  bool executing_ = false;
  std::vector<std::uint32_t> shownWords_;
  // What the host last heard in this run; std::nullopt before the first signal.
  std::optional<std::vector<std::uint32_t>> sentWords_;
  QTimer* frameTimer_ = nullptr;
  QElapsedTimer lastSent_;
  QString palettePath_ = QStringLiteral("Palettes\\");
  int paletteSize_ = 1024;
  int maxRecentCount_ = 32;
  bool showToolz_ = true;
  bool largeFoldersIcons_ = true;
  QPointer<QWidget> defaultUserToolz_;
  QString caption_ = QStringLiteral("Select palette...");
  bool reversed_ = false;
  int classes_ = 0;
  // The name set by the host or confirmed; the dialog opens on pendingName_ at the next run.
  QString currentName_;
  QString pendingName_;
  QString liveName_;
  QString toldName_;
  QString choiceName_;
};

}  // namespace tesmo
