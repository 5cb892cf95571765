// SPDX-License-Identifier: MIT
#pragma once
// The palette dialog form. It holds the folder list (one item per folder file) and the
// palette list of the open folder, keeps the active palette, and reads and writes the
// folder files in the palette directory.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dialog/DialogExport.h"
#include "palette/Bitmap.h"
#include "palette/ThumbnailStore.h"
#include "tools/Bands.h"

class QLabel;
class QMouseEvent;
class QResizeEvent;
class QToolButton;

namespace tesmo {

namespace formats {
struct NamedPalette;
}

class TAction;
class TChoiceNames;
class TChoiceOptions;
class TFolderListModel;
class TNoFlickerListView;
class TPaletteFormPrivate;
struct TPaletteItem;
class TPaletteListModel;
struct TFolderItem;

// The form's private messages, posted to itself and coalesced by counters.
inline constexpr int MSG_VALIDATECHOICE = 0x80EA;
inline constexpr int MSG_SORTPALETTES = 0x80EB;
inline constexpr int MSG_REFRESHTHUMBS = 0x80EC;

// Modal results.
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

// The controls, menus, timers and actions are the private part's (PalForm_p.h): its Ui, built
// by one setupUi (PalFormUi.h). Tests find them by object name, or through the private part.
class TESMO_DIALOG_EXPORT TPaletteForm : public QDialog {
  Q_OBJECT

 public:
  explicit TPaletteForm(QWidget* parent = nullptr);
  ~TPaletteForm() override;

  // Settings, copied in by the component before Init.
  std::string FPalettePath = "Palettes\\";
  int FPaletteSize = 1024;
  int FMaxRecentCount = 32;
  bool FShowToolz = true;
  bool FLargeFoldersIcons = true;

  // Folders and the active palette. Pointers name folder list items; they are cleared
  // when their item is deleted.
  TFolderItem* FOpenFolder = nullptr;
  TFolderItem* FLastFolder = nullptr;
  TFolderItem* FChoiceFolder = nullptr;
  int FChoiceIndex = -1;
  TFolderItem* FRecentFolder = nullptr;
  Bitmap* FRecentBitmap = nullptr;

  // Scratch objects, alive from Init to Shutdown.
  Bitmap FBlankThumb;
  std::vector<std::uint32_t> FScratchPalette;
  std::vector<std::uint32_t> FSavedPalette;

  // Counters that coalesce the private messages.
  int FInsertCount = 0;
  int FDirtyCount = 0;
  int FValidateCount = 0;

  // The "Save on exit" check mark; set when the form is created.
  bool SaveOnExit() const;
  void SetSaveOnExit(bool on);

  // Name of the folder under the mouse when the folder menu opened, or empty.
  QString FMenuFolderName;
  // The level the next animation step moves to: -1 compact window reached, 5 enhanced.
  int FLayoutLevel = 0;
  // Direction of the running animation: 1 enlarges, -1 shrinks (the timer's tag).
  int FTransformerTag = 0;
  // Edit channels chosen in the channel options.
  std::uint32_t FChannelMask = 0x00FFFFFFu;

  TFolderListModel* BmpList = nullptr;
  TPaletteListModel* PalList = nullptr;
  ThumbnailStore PalImages;

  // Palette list commands.
  void DoDeleteUpdate(TAction& action, QObject* sender);
  void DoDeleteExecute();
  void MoveUpExecute();
  void MoveDownExecute();
  void DoDupExecute();
  void DoFavoritesExecute();
  // Rows of the selected palettes, in index order.
  std::vector<int> SelectedPalettes() const;

  // Clipboard exchange.
  void DoCopyUpdate(TAction& action, QObject* sender);
  void DoPasteUpdate(TAction& action, QObject* sender);
  void DoCopyExecute();
  void DoCopyFineExecute();
  void PasteRows(bool allRows);
  void DoPasteOverExecute();
  // Largest clipboard picture a paste reads, in bytes of 32-bit pixels.
  static constexpr std::uint64_t kMaxPasteBytes = std::uint64_t{1} << 30;
  // Most memory the open folder's palettes may take after a paste, in bytes of words.
  std::uint64_t FOpenFolderBudgetBytes = std::uint64_t{1} << 30;

  // Channel transforms, one action per transform button (FuckActionList).
  void FuckMergeExecute();
  void FuckSplitExecute();

  // Buttons that work while held: accelerating arrows and the rotation/highlight drags.
  QLabel* FHintWindow = nullptr;
  QToolButton* FRepeatButton = nullptr;
  int FDragStartX = 0;
  void ShiftLeftToolButtonMouseDown(QToolButton* button);
  void ShiftLeftToolButtonMouseUp();
  void ArrowTimerTimer();
  void DragButtonMouseDown(QToolButton* button, const QMouseEvent* event);
  void DragButtonMouseMove(QToolButton* button, const QMouseEvent* event);
  void DragButtonMouseUp(QToolButton* button, const QMouseEvent* event);
  void RotateSelected(std::int64_t amount, bool commit);
  void HighlightSelected(int screenX, int weight, bool commit);
  void ShowToolHint(const QString& text, QWidget* button);
  void Timer2Timer();

  // Direct edit: painting on the channel graph.
  std::uint8_t FPaintMode = 0;
  int FPaintLastX = 0;
  int FPaintLastY = 0;
  int Timer3Tag = 0;
  void Image2MouseDown(QPoint at);
  void Image2MouseMove(QPoint at);
  void Image2MouseUp();
  void Timer3Timer();
  void PPUndoButtonClick();
  // 0 "Points", 1 "Lines", -1 none chosen.
  int PaintModeIndex() const;

  // The bands tool. The change handlers and the two steps they run are actions (BandsSystem,
  // BandsSystem2, BandsSystemLoad, BandsCalculate), so a host can run them like the other
  // commands.
  int FBandsUpdateLock = 0;
  BandsParameters FBandsParameters;
  void BandsSystem2Execute(QObject* sender);
  void BandsSystemExecute();
  void BandsSystemLoadExecute();
  void BandsCalculateExecute();
  void Panel3Enter();
  void Panel3Exit();
  void Button1Click();
  void Button2Click();
  void BandsActiveCheckBoxClick();

  // Export as source text: 0 text, 1 cpp header, 2 pas file, 3 plain text.
  static int CopyAsFormat;
  void mnuDoCopyAsCppClick(QObject* sender);
  void DoCopyAsDataExecute();
  // The export text of the selected palettes in a format; empty when there is nothing.
  std::string ExportSelection(int format) const;
  void AboutTDExecute();

  // The enhanced window.
  void SwapEditExecute();
  void TransformerTimerTimer();
  // Announces that the active palette's words changed in place.
  void ChoiceChanged(bool markItem);
  // --- What the component needs ----------------------------------------------------------
  // "Reverse" and "Classes" under the preview strip: what the host gets of the choice.
  TChoiceOptions* ChoiceOptions() const;
  // Palettes by "Folder/name", and the palette the dialog opens on.
  TChoiceNames& ChoiceNames() const;
  // The palette list ("PalList") and the tool area ("ToolzReBar") the component lends its
  // host.
  TNoFlickerListView* PaletteListView() const;
  QWidget* ToolArea() const;

  // Shared update rules.
  void _DoStdUpdateUpdate(TAction& action, QObject* sender);
  void SelDoneUpdate(TAction& action, QObject* sender);
  void SelDoneExecute(QObject* sender);
  void ChOptActionExecute();
  void BmpListMouseDown(const QPoint& pos);
  // Shows a tool panel in the tool options box under the caption.
  void AddToolPanel(QWidget* panel, const QString& caption);

  // --- Folder operations --------------------------------------------------------------
  int CountFoldersNamed(const QString& name) const;
  TFolderItem* FindFolder(const QString& name) const;
  int FolderIndexByName(const QString& name) const;
  int ChoiceFolderIndex() const;
  // Finds or creates a folder; an empty name means the open folder. -1 when the name is
  // refused.
  int AddFolder(const QString& name);
  void InsertPalette(int folderIndex, std::span<const std::uint32_t> palette,
                     const QString& name = {});
  // Inserts the palettes, resampled to FPaletteSize, as one block at row `at` of a folder,
  // open or not (-1 appends); the rows after them move once. A full folder takes what fits,
  // and says so. Returns how many were inserted.
  int InsertPalettes(int folderIndex, int at, std::span<const formats::NamedPalette> palettes);
  // The name of palette `row` of a folder, open or not; empty when it has none.
  QString PaletteName(const TFolderItem* folder, int row) const;
  void ToggleFolderDeleted(int folderIndex);
  void ClearFolder(int folderIndex);
  // Runs when a folder's caption is about to become newName; returns whether it may.
  bool BindFolderFile(TFolderItem& item, const QString& newName);
  // Whether the folder could not be read and so can take no palettes; says so when it is.
  bool RefuseUnbound(const TFolderItem* item) const;
  void RevertFolderName(TFolderItem& item);
  void RecordChoice();
  int CompareFolders(const TFolderItem& a, const TFolderItem& b) const;
  static int CompareByIndex(int a, int b) { return a - b; }
  void SortFolders();
  // Selects a folder in the folder list (nullptr clears the selection), which opens it.
  void SelectFolder(TFolderItem* item);
  TFolderItem* SelectedFolder() const;

  // --- Folder list events -------------------------------------------------------------
  void BmpListInsert(TFolderItem& item);
  void BmpListDeletion(TFolderItem& item);
  bool BmpListChanging(TFolderItem& item, const QString& newCaption);
  void BmpListChange(TFolderItem& item);
  void BmpListSelectItem(TFolderItem& item, bool selected);

  // --- Palette list --------------------------------------------------------------------
  void PalListInsert(TPaletteItem& item, int index);
  void PalListDeletion(TPaletteItem& item);
  void PalListChange(TPaletteItem& item, int index);
  void PalListSelectItem(int index, bool selected);
  void PreviewPalette(int index, std::span<const std::uint32_t> palette);
  void RefreshThumb(int index);
  void NumberPalettes(int first);
  void LoadOpenFolder();
  void StoreOpenFolder();
  void SelectPalette(int index, bool selected);

  // --- Active palette ------------------------------------------------------------------
  bool ChoiceIsValid() const;
  // The words of the active palette in place; empty when there is no valid choice.
  std::span<std::uint32_t> ChoicePalette();
  // The active palette's name; empty when it has none or there is no valid choice.
  QString ChoiceName() const;
  void ValidateSel();
  void ShowChoice(std::span<const std::uint32_t> palette);
  // Runs whenever the preview strip is redrawn (also during drags): the words shown, at most
  // FPaletteSize of them; empty when there is no active palette.
  std::function<void(std::span<const std::uint32_t>)> OnChoiceShown;
  void SetModalResult(int result);

  // --- Lifecycle -----------------------------------------------------------------------
  void Init();
  // Reads every folder again from disk. The undo history starts anew, or, with keepHistory
  // (nothing was unsaved), goes on for the folders that came back as they were.
  void Reload(bool keepHistory = false);
  // Reload All and F5: asks first (save, discard or cancel) when there are unsaved changes;
  // only a reload that saved or discarded them starts the undo history anew.
  void ReloadExecute();
  // Whether a reload would lose changes: palettes, names, deletions or new folders not saved.
  bool HasUnsavedChanges();
  void SaveAll();
  void Shutdown();
  void FormActivate();
  void FormDeactivate(int modalResult);

  int exec() override;
  void done(int result) override;

 protected:
  bool event(QEvent* e) override;
  // LanguageChange: every text of the dialog is set anew from the translators installed now.
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The controls, the selection models, the capabilities, the form's own state and the
  // helpers of its own work (PalForm_p.h).
  friend class TPaletteFormPrivate;
  std::unique_ptr<TPaletteFormPrivate> d;
};

}  // namespace tesmo
