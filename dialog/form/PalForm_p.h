// SPDX-License-Identifier: MIT
#pragma once
// The palette form's private part: its controls (the Ui), the selection models, the
// capabilities added around the form, the state no code outside the form reads, and the
// helpers of the form's own work (wiring, layout, messages, thumbnails, undo records), which
// reach the public fields, handlers and operations through `q`. Only the form's own files, the
// capabilities and tests include this header; hosts use PalForm.h or, better, the component.
//
// A capability gets this private part (or less: a model, a view, a callback), never more of
// the form than the public face; `q` is that face, for the handlers and operations it runs.

#include <QItemSelectionModel>
#include <QMetaObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dialog/folders/FolderFiles.h"
#include "dialog/folders/FolderListModel.h"
#include "dialog/form/Action.h"
#include "dialog/form/PalForm.h"
#include "dialog/form/PalFormUi.h"
#include "dialog/palettes/PaletteListModel.h"
#include "dialog/palettes/PaletteRef.h"
#include "dialog/toolz/ToolPanels.h"
#include "layout/FormLayout.h"
#include "layout/LayoutEngine.h"

class QAction;
class QTimer;
class QToolButton;

namespace tesmo {

class TAccessibleNames;
class TContextMenuKey;
struct TBlob;
class TChoiceNames;
class TChoiceOptions;
class TClipboardText;
class TDialogKeys;
class TFocusChain;
class TPaletteFileExchange;
class TPaletteMakerPanel;
class TPaletteMenu;
class TPaletteSearch;
class TUndoHistory;
class TWidgetLayoutControls;

class TPaletteFormPrivate {
 public:
  explicit TPaletteFormPrivate(TPaletteForm& form);
  ~TPaletteFormPrivate();
  TPaletteFormPrivate(const TPaletteFormPrivate&) = delete;
  TPaletteFormPrivate& operator=(const TPaletteFormPrivate&) = delete;

  static TPaletteFormPrivate& Of(const TPaletteForm& form) { return *form.d; }

  // The public face, for the handlers and operations a capability runs.
  TPaletteForm& q;
  // The controls, menus, timers and actions, built by setupUi.
  Ui::TPaletteForm ui;

  QItemSelectionModel* BmpListSelection = nullptr;
  QItemSelectionModel* PalListSelection = nullptr;

  // --- The capabilities around the form ----------------------------------------------
  LayoutEngine& Layout() { return layout_; }
  // The search field above the palette list and the palette list's menu.
  TPaletteSearch* Search() const { return search_; }
  TPaletteMenu* PaletteMenu() const { return paletteMenu_; }
  // Import, export and dropped files of other programs' palette formats.
  TPaletteFileExchange* FileExchange() const { return fileExchange_; }
  // What the clipboard offers the paste commands.
  TClipboardText* ClipboardText() const { return clipboardText_; }
  // The palette maker's panel ("PaletteMakerPanel"): palettes made from colour stops.
  TPaletteMakerPanel* PaletteMaker() const { return maker_; }
  // The room the layout last gave the palette list (the search field sits inside the list).
  QRect PaletteListRoom() const;
  // What the user's resizing added to the layout's own size.
  LayoutRoom LayoutRoomNow() const { return layoutRoom_; }
  // Undo and redo of the changes made in the dialog.
  TUndoHistory& History() const { return *history_; }
  // The order in which Tab walks the controls.
  TFocusChain* FocusChain() const { return focusChain_; }
  // "Reverse" and "Classes" under the preview strip: what the host gets of the choice.
  TChoiceOptions* ChoiceOptions() const { return ui.ChoiceOptionsBar; }
  // Palettes by "Folder/name", and the palette the dialog opens on.
  TChoiceNames& ChoiceNames() const { return *choiceNames_; }

  // --- The form's own work --------------------------------------------------------------
  // Helpers of the form's handlers and operations; no code outside the form calls them.

  // The wiring of the controls, menus, timers and actions setupUi built, one feature each.
  void ConnectActions();
  void ConnectCommands();
  void ConnectExport();
  void ConnectClipboard();
  void ConnectTransforms();
  void ConnectInteractive();
  void ConnectControls();
  void ConnectMenus();
  void ConnectExportMenus();
  void ConnectDirectEdit();
  void ConnectBands();
  void CreateLayout();
  // A button whose work is done by its mouse events; it follows the shared update rule.
  void AddMouseButton(QToolButton* button);
  // A menu item runs an action and follows its enabled state.
  void ConnectMenuItem(QAction* item, TAction* action);

  // Sets every text of the dialog anew, in the language of the translators installed now.
  void Retranslate();
  // Shows one of the dialog's own tool panels under its caption, which follows the language.
  void ShowOwnToolPanel(QWidget* panel, const char* caption);
  // The direct edit panel's hint: why no stroke starts while the choice is in classes.
  void ShowPaintHint();

  // The window's layout and what the user's resizing adds to it.
  void FitLayoutToSize();
  void KeepMinimumSize();
  // The channel options box and the tool options box as wide as their texts (those of every
  // own tool panel) need, the window's smallest size with them.
  void FitLayoutToTexts();

  // The form's private messages (MSG_*), posted to the form and handled in its event().
  void PostMessage(int message);
  void HandleSortPalettes();
  void HandleRefreshThumbs();
  void HandleValidateChoice();

  // The palette list.
  // Words for a new palette item: the next row of a bulk insertion, or zeroed words of its own.
  PaletteWords NewItemWords();
  // Gives every item that shows a row of the open folder's bitmap words of its own, for when
  // that bitmap is about to change under the list.
  void DetachPaletteRows();
  // Draws thumbnails that wait to be drawn, a short slice at a time while the program is idle.
  void DrawWaitingThumbs();
  void WatchListPaints();
  void KeepFolderWidth(Bitmap& bitmap) const;

  // The active palette.
  // "Choice: " with the active palette's folder, position and name; needs a valid choice.
  QString ChoiceTitle() const;
  // Brings the caption up to date after the active palette moved or was renamed.
  void ShowChoiceTitle();
  void DrawGraph(std::span<const std::uint32_t> strip);

  // Commands and the clipboard.
  // Pastes the palettes of clipboard text: the first, or all of them; nothing when the
  // clipboard holds a picture.
  void PasteTextPalettes(bool allRows);
  void InsertCopiesOfSelection(int folderIndex, bool chooseFolderEachTime);
  void SelectFirstItems(int count);
  // Records the rows inserted at the top of `folder` by `insert` as one undo step.
  void RecordInsertion(const QString& text, TFolderItem* folder,
                       const std::function<void()>& insert);

  // Channel transforms and the buttons that work while held.
  // Runs a change on the selected palettes as one undo step.
  void TransformSelected(const std::function<void(std::span<std::uint32_t>)>& change);
  // Changes the rows in place and marks them for redrawing.
  void TransformRows(const std::vector<int>& rows,
                     const std::function<void(std::span<std::uint32_t>)>& change);
  // Whether a flip or rotation of the rows with the edit channels is undone by its inverse:
  // it is unless some channels only are chosen and a word has a top byte, which it loses.
  bool InvertsExactly(const std::vector<int>& rows) const;
  void CreateHintWindow();
  void HideToolHint();

  // Direct edit and the bands tool.
  // Puts FSavedPalette back into the palette it was taken from, if that still exists.
  void RestoreSavedPalette();
  // A point on the channel graph as the palette's words lie: the graph shows them reversed
  // when "Reverse" is checked.
  QPoint GraphPoint(QPoint at) const;

  // Folder files and the lifecycle.
  std::filesystem::path Directory() const;
  bool RenameFolderFile(TBlob& blob, const std::filesystem::path& path);
  // Writes or deletes one folder's file for SaveAll; false when the item left the list.
  bool SaveFolder(TFolderItem& item, std::vector<std::string>& problems,
                  std::vector<QString>& alsoList);
  QString FreeFolderName(const QString& name) const;
  // Opens the folder and palette a run starts on.
  void OpenAtActivation();
  void ReleaseScratch();

  // --- State of the form's own work --------------------------------------------------
  std::vector<QToolButton*> mouseButtons_;
  TClipboardText* clipboardText_ = nullptr;
  QToolButton* dragButton_ = nullptr;
  QMetaObject::Connection focusConnection_;
  bool inModalRun_ = false;
  LayoutEngine layout_;
  TFolderFiles folderFiles_;
  // The file a folder of the directory scan is bound to, known from the scan.
  std::optional<std::filesystem::path> bindHint_;
  // The palette FSavedPalette is a copy of (direct edit's undo, the bands tool's base).
  TPaletteRef savedOwner_;
  // While a bulk insertion runs: the rows its new items take, in index order. A block of
  // their own, or none when they are rows of the open folder's bitmap; or palettes made
  // beforehand, which the new items take over first.
  struct NewRows {
    std::shared_ptr<std::uint32_t[]> block;
    std::uint32_t* next = nullptr;
    int left = 0;
    std::vector<PaletteWords> ready;
    std::size_t taken = 0;
  };
  std::optional<NewRows> newRows_;
  QTimer* thumbTimer_ = nullptr;
  // Waiting thumbnails are drawn after the list's next paint.
  bool awaitingListPaint_ = false;
  QObject* listPaintWatch_ = nullptr;
  std::unique_ptr<TWidgetLayoutControls> layoutControls_;
  TPaletteSearch* search_ = nullptr;
  TDialogKeys* keys_ = nullptr;
  TPaletteMenu* paletteMenu_ = nullptr;
  TPaletteFileExchange* fileExchange_ = nullptr;
  TPaletteMakerPanel* maker_ = nullptr;
  TFocusChain* focusChain_ = nullptr;
  std::unique_ptr<TChoiceNames> choiceNames_;
  // How much larger than designed the controls were made for the font (1 at the design's).
  TDesignScale designScale_;
  TAccessibleNames* accessibleNames_ = nullptr;
  TContextMenuKey* contextMenuKey_ = nullptr;
  LayoutRoom layoutRoom_;
  LayoutNeeds layoutNeeds_;
  // The level whose layout the controls stand in: -1 the compact window.
  int shownLevel_ = -1;
  // Above 0 while the form moves its controls itself.
  int placingControls_ = 0;
  struct PlacingControls {
    explicit PlacingControls(int& depth) : depth_(depth) { ++depth_; }
    ~PlacingControls() { --depth_; }
    PlacingControls(const PlacingControls&) = delete;
    PlacingControls& operator=(const PlacingControls&) = delete;
    int& depth_;
  };
  TUndoHistory* history_ = nullptr;
  // The source text of the caption of the dialog's own tool panel shown now; null for a host's.
  const char* toolPanelCaption_ = nullptr;
  QWidget* ownToolPanel_ = nullptr;
  // The direct edit panel's hint while it says why no stroke starts, and its own hint then.
  QString classesHint_;
  QString paintHint_;
  // The undo step of the last direct edit stroke, which its timed button takes back.
  const void* strokeStep_ = nullptr;
};

// How a test or a capability reaches the private part of a form: Private(form).ui.Ok1.
inline TPaletteFormPrivate& Private(const TPaletteForm& form) {
  return TPaletteFormPrivate::Of(form);
}
inline TPaletteFormPrivate& Private(const TPaletteForm* form) {
  return TPaletteFormPrivate::Of(*form);
}
template <class Pointer>
requires requires(const Pointer& p) {
  p.operator->();
}
TPaletteFormPrivate& Private(const Pointer& form) {
  return TPaletteFormPrivate::Of(*form);
}

}  // namespace tesmo
