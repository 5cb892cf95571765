// SPDX-License-Identifier: MIT
#pragma once
// The palette form's controls, menus, menu items, timers and actions, in the shape uic gives
// a form: a plain struct of pointers, filled in one place by setupUi, which also sets every
// object name. The form wires them to its handlers afterwards; setupUi only builds.
//
// The order of setupUi is the order the form was always built in: the actions first (the
// action lists run their updates in that order), then the timers, the controls (Qt's default
// Tab order and the stacking follow it), the menus, and the two tool panels' actions last.

#include <QString>

#include "dialog/toolz/ToolPanels.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;

namespace tesmo {

class TAction;
class TActionList;
class TChoiceOptions;
class TFocusRing;
class TFolderListView;
class TNoFlickerListView;
class TPaletteForm;
class TPerceptionPanel;
class TPictureBox;
class TToolzReBar;

namespace Ui {

struct TPaletteForm {
  // --- Actions (ActionList1, in the order its updates run) ------------------------------
  TActionList* ActionList1 = nullptr;
  TAction* InitAction = nullptr;         // "Init": reads the palette directory
  TAction* ReloadAction = nullptr;       // "Reload": Reload All and F5
  TAction* SaveAllAction = nullptr;      // "SaveAll": writes every changed folder
  TAction* ShutdownAction = nullptr;     // "Shutdown": stores, saves on exit, lets go
  TAction* SortFoldersAction = nullptr;  // "SortFolders"
  TAction* ValidateSelAction = nullptr;  // "ValidateSel": shows the active palette anew
  TAction* SelDone = nullptr;            // confirms the active palette (or exits, by sender)
  TAction* LargeIconsAction = nullptr;   // flips the folder list's icon size
  TAction* DoNewFolder = nullptr;
  TAction* DoEditFolderName = nullptr;    // renames the folder the folder menu opened on
  TAction* DoClearFolder = nullptr;       // deletes that folder's palettes
  TAction* DoDeleteFolder = nullptr;      // marks that folder deleted, or back
  TAction* ChOptAction = nullptr;         // takes the channel options into FChannelMask
  TAction* _DoStdUpdate = nullptr;        // the shared update rule of the palette commands
  TAction* SwapEdit = nullptr;            // "Enchance window": the compact and enhanced window
  TAction* ActivateEdit = nullptr;        // shows the direct edit panel (Panel2)
  TAction* ActivateBands = nullptr;       // shows the bands panel (Panel3)
  TAction* ActivatePerception = nullptr;  // shows the perception panel
  TAction* DoDelete = nullptr;            // deletes the selected palettes
  TAction* MoveUp = nullptr;              // moves the selected palettes up one row
  TAction* MoveDown = nullptr;
  TAction* DoDup = nullptr;        // duplicates the selected palettes
  TAction* DoFavorites = nullptr;  // copies the selected palettes to Favourites
  // Re-arranges the palette list a second after the form is made and after each deletion.
  QTimer* Timer1 = nullptr;
  TAction* DoCopyAsData = nullptr;  // "Copy data as...": the selection as source text
  TAction* AboutTD = nullptr;       // the About box
  TAction* DoCopy = nullptr;        // copies the selected palettes as a picture and text
  TAction* DoCopyFine = nullptr;    // copies them as thumbnails
  TAction* DoCut = nullptr;
  TAction* DoPaste = nullptr;      // pastes the clipboard's first line
  TAction* DoPasteOver = nullptr;  // pastes over the selected palettes
  TAction* DoFullPaste = nullptr;  // pastes every line of the clipboard
  // The channel transforms, one action per transform button, named as the button is.
  TActionList* FuckActionList = nullptr;
  TAction* FuckMerge = nullptr;  // combines the selection using OR
  TAction* FuckFade = nullptr;   // linear fade
  TAction* FuckFlip = nullptr;   // flips horizontally
  TAction* FuckSplit = nullptr;  // splits one palette into R, G and B
  TAction* FuckR = nullptr;      // red mask
  TAction* FuckG = nullptr;      // green mask
  TAction* FuckB = nullptr;      // blue mask
  TAction* FuckGray = nullptr;   // grayscale

  // --- Timers of the buttons that work while held ------------------------------------
  QTimer* ArrowTimer = nullptr;  // repeats a held arrow button, faster and faster
  QTimer* Timer2 = nullptr;      // hides the drag buttons' hint window

  // --- Controls ------------------------------------------------------------------------
  TFolderListView* BmpListView = nullptr;     // the folder list ("BmpList")
  QToolBar* ToolBar3 = nullptr;               // the palette commands above the palette list
  TNoFlickerListView* PalListView = nullptr;  // the palette list ("PalList")
  QGroupBox* GroupBox1 = nullptr;             // "Choice: ...": the active palette's box
  TPictureBox* Image1 = nullptr;              // the preview strip of the active palette
  TPictureBox* Image2 = nullptr;              // the channel graph (enhanced window)
  QProgressBar* ProgressBar1 = nullptr;       // over the strip while the folders load
  // "Reverse" and "Classes" under the preview strip ("ChoiceOptions").
  TChoiceOptions* ChoiceOptionsBar = nullptr;
  QToolBar* ToolBar4 = nullptr;         // the save and confirm buttons, top right
  QToolButton* ToolButton12 = nullptr;  // "Save all folders"; its menu is PopupMenu3
  QToolButton* ToolButton15 = nullptr;  // SelDone; its menu is PopupMenu4
  TToolzReBar* ToolzReBar = nullptr;    // "Additional toolz": the bands below
  // Band 1: the transform buttons, four to a row.
  QToolBar* DefaultToolzBar = nullptr;
  QWidget* DefaultToolzGrid = nullptr;  // holds the twelve buttons
  QToolButton* FuckMergeButton = nullptr;
  QToolButton* FuckFadeButton = nullptr;
  QToolButton* FuckFlipButton = nullptr;
  QToolButton* FuckSplitButton = nullptr;
  QToolButton* FuckRButton = nullptr;
  QToolButton* FuckGButton = nullptr;
  QToolButton* FuckBButton = nullptr;
  QToolButton* FuckGrayButton = nullptr;
  QToolButton* ArrowDownToolButton = nullptr;   // moves the selection down while held
  QToolButton* ArrowUpToolButton = nullptr;     // ...and up
  QToolButton* ShiftLeftToolButton = nullptr;   // rotates the selection left while held
  QToolButton* ShiftRightToolButton = nullptr;  // ...and right
  // Band 2: the drag buttons and the tool switches.
  QWidget* Panel1 = nullptr;
  QToolButton* SpeedButton1 = nullptr;  // "Rotate": drag to rotate the selection
  QToolButton* SpeedButton2 = nullptr;  // "Highlite": drag to highlight it
  QToolButton* SpeedButton3 = nullptr;  // "Edit": ActivateEdit
  QToolButton* SpeedButton4 = nullptr;  // "Bands": ActivateBands
  QToolButton* SpeedButton5 = nullptr;  // "Perception": ActivatePerception
  // The built-in tool panels, waiting outside the client area until a switch places them.
  QWidget* Panel2 = nullptr;  // direct edit
  Ui::TDirectEditPanel Panel2Ui;
  QWidget* Panel3 = nullptr;  // bands
  Ui::TBandsPanel Panel3Ui;
  // The perception tool's panel ("PerceptionPanel"); it follows the active palette.
  TPerceptionPanel* PerceptionPanel = nullptr;
  QLabel* TagLabel1 = nullptr;              // a marker the layout measures from, never shown
  QLabel* TagLabel2 = nullptr;              // a marker
  QToolBar* ToolBar1 = nullptr;             // the exit button, bottom right
  QToolButton* ToolButton1 = nullptr;       // "Выйти!": closes without a selection
  QToolBar* ToolBar2 = nullptr;             // the confirm button, bottom left
  QToolButton* ToolButton2 = nullptr;       // SelDone
  QGroupBox* Ench1GroupBox = nullptr;       // "Channel options" (enhanced window)
  QListWidget* ColorFilterList1 = nullptr;  // "Visible channels"
  QListWidget* ColorFilterList2 = nullptr;  // the graph's channels, never enabled
  QCheckBox* SolidCheckBox = nullptr;       // draws the graph solid
  QLabel* VisibleChannelsLabel = nullptr;   // "Visible channels" (no object name)
  QLabel* GraphLabel = nullptr;             // "Graph" (no object name)
  QLabel* EditChannelsLabel = nullptr;      // "Edit channels" (no object name)
  QListWidget* ColorEditList = nullptr;     // "Edit channels"
  QComboBox* ColorModeComboBox = nullptr;   // RGB or HSV, never enabled
  QGroupBox* ToolzOptBar = nullptr;         // the tool options box the tool panels go into
  QLabel* TagLabel3 = nullptr;              // a marker inside ToolzOptBar
  QLabel* TagLabel4 = nullptr;              // a marker inside ToolzOptBar
  QTimer* TransformerTimer = nullptr;       // steps the window's size animation
  TFocusRing* FocusRing = nullptr;          // the ring around the focused control

  // --- Menus ---------------------------------------------------------------------------
  QMenu* FoldersMenu = nullptr;  // the folder list's right-button menu
  QAction* Newfolder1 = nullptr;
  QAction* mnuRenameFolder = nullptr;
  QAction* mnuDoClearFolder = nullptr;
  QAction* mnuDeleteFolder = nullptr;
  QAction* mnuLargeIcons = nullptr;
  QMenu* PopupMenu3 = nullptr;       // ToolButton12's menu
  QAction* N2 = nullptr;             // "Save All" in ToolButton12's menu
  QAction* mnuSaveAllChk = nullptr;  // "Save on exit", a check mark
  QAction* N4 = nullptr;             // "Reload All" in ToolButton12's menu
  QMenu* PopupMenu4 = nullptr;       // ToolButton15's menu
  QAction* Ok1 = nullptr;            // "Confirm&Exit": SelDone
  QAction* Stop1 = nullptr;          // "Exit": clicks ToolButton1
  QAction* AboutTD1 = nullptr;       // "About TD/TP"
  QMenu* PopupMenu2 = nullptr;       // the copy button's menu
  QAction* Copy1 = nullptr;          // "Copy": DoCopy
  QAction* N1 = nullptr;             // "Copy thumbnails": DoCopyFine
  QMenu* PopupMenu5 = nullptr;       // "Copy data as...", inside PopupMenu2
  QAction* mnuDoCopyAsText = nullptr;
  QAction* mnuDoCopyAsCpp = nullptr;        // "cpp header"
  QAction* mnuDoCopyAsPas = nullptr;        // "pas file"
  QAction* mnuDoCopyAsPlainText = nullptr;  // "plain text"
  QMenu* PopupMenu1 = nullptr;              // the paste button's menu
  QAction* AddPaste1 = nullptr;             // "Paste 1st line": DoPaste
  QAction* AddPasteAll1 = nullptr;          // "Paste over": DoPasteOver
  QAction* PasteAllLines1 = nullptr;        // "Paste all lines": DoFullPaste
  QToolButton* ToolButton3 = nullptr;       // DoPaste, with PopupMenu1
  QToolButton* ToolButton6 = nullptr;       // DoCopy, with PopupMenu2
  QMenu* CutMenu = nullptr;                 // the cut button's menu
  QAction* Ndsc1 = nullptr;                 // "Cut": DoCut
  QAction* Cur1 = nullptr;                  // "Delete": DoDelete
  QToolButton* ToolButton10 = nullptr;      // DoCut, with CutMenu
  QToolButton* ToolButton9 = nullptr;       // DoDup
  QToolButton* ToolButton8 = nullptr;       // DoFavorites
  QToolButton* ToolButton7 = nullptr;       // SwapEdit

  // --- Direct edit ---------------------------------------------------------------------
  QTimer* Timer3 = nullptr;             // ticks the undo button's countdown
  QPushButton* PPUndoButton = nullptr;  // Panel2Ui.PPUndoButton

  // --- The bands tool ------------------------------------------------------------------
  TAction* BandsSystem = nullptr;            // the edit fields changed: bars and preview follow
  TAction* BandsSystem2 = nullptr;           // a track bar moved: its field follows
  TAction* BandsSystemLoad = nullptr;        // the parameters into the controls
  TAction* BandsCalculate = nullptr;         // the preview of the bands on the active palette
  QCheckBox* BandsActiveCheckBox = nullptr;  // previews while checked
  QSlider* TrackBars[3] = {};                // amplitude, frequency, phase
  QLineEdit* Edits[3] = {};                  // A=, @w=, @t=
  QPushButton* BandsConfirm = nullptr;       // "Confirm" (Button1)
  QPushButton* BandsCancel = nullptr;        // "Cancel" (Button2)

  // Builds everything above on `form` with the design scaled by `d`, and names it.
  void setupUi(tesmo::TPaletteForm* form, const TDesignScale& d);
  // The two parts of setupUi: the tool bands with the tool panels, and the menus.
  void setupToolArea(tesmo::TPaletteForm* form, const TDesignScale& d);
  void setupMenus(tesmo::TPaletteForm* form);
  // Sets every text setupUi's controls, menus and actions show, in the language of the
  // translators installed now; setupUi calls it, and the form again on LanguageChange.
  void retranslateUi(tesmo::TPaletteForm* form);
  // Puts the tool switches where their captions fit, in rows of two where they can.
  void placeToolSwitches();
  // Gives the exit button's caption a font small enough for the button, when it needs one.
  void fitExitCaption();
  // The window title retranslateUi last gave; a title set since by someone else stays.
  QString shownTitle;
  // The tool options box's caption retranslateUi last gave, shown until a tool panel is.
  QString shownToolzTitle;
};

}  // namespace Ui
}  // namespace tesmo
