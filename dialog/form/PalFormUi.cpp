// SPDX-License-Identifier: MIT
// The form's controls at their design places, built in one place with its menus, timers and
// actions. The tagged controls are moved later by the layout scripts; until then they stand
// where the designer put them.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "dialog/folders/FolderListView.h"
#include "dialog/form/ButtonIcons.h"
#include "dialog/form/ErrorReport.h"
#include "dialog/form/FocusRing.h"
#include "dialog/form/PalForm.h"
#include "dialog/form/PalFormUi.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/form/PictureBox.h"
#include "dialog/form/Tags.h"
#include "dialog/palettes/ChoiceOptions.h"
#include "dialog/palettes/NoFlickerListView.h"
#include "dialog/palettes/ThumbnailDelegate.h"
#include "dialog/toolz/PerceptionPanel.h"
#include "dialog/toolz/ToolArea.h"
#include "dialog/toolz/ToolPanels.h"
#include "tools/DirectEdit.h"
#include "tools/RotateHighlight.h"

namespace tesmo {

namespace {

// A control at its design place, as much larger as the font asks for.
template <class W>
W* Place(const TDesignScale& d, W* w, const char* name, int tag, int x, int y, int width,
         int height, bool visible = true) {
  w->setObjectName(QString::fromLatin1(name));
  SetTag(w, tag);
  w->setGeometry(d.Rect(x, y, width, height));
  w->setVisible(visible);
  return w;
}

QLabel* Marker(const TDesignScale& d, QWidget* parent, const char* name, int tag, int x, int y) {
  // A marker says nothing: it only stands where the layout measures from.
  return Place(d, new QLabel(parent), name, tag, x, y, 53, 17, false);
}

// A list of the three channels, as tall as its rows in its own font.
class TChannelList : public QListWidget {
 public:
  using QListWidget::QListWidget;
  QSize sizeHint() const override {
    int wide = 0;
    int high = 0;
    for (int i = 0; i < count(); ++i) {
      const QSize row = sizeHintForIndex(model()->index(i, 0));
      wide = std::max(wide, row.width());
      high += row.height();
    }
    return {wide + 2 * frameWidth() + 4, high + 2 * frameWidth()};
  }
  QSize minimumSizeHint() const override { return sizeHint(); }
};

QListWidget* ChannelList(QWidget* parent, const char* name) {
  auto* list = new TChannelList(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  list->addItems({QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")});
  list->setSelectionMode(QAbstractItemView::MultiSelection);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return list;
}

QToolBar* Bar(const TDesignScale& d, QWidget* parent, const char* name, int tag, int x, int y,
              int w, int h) {
  auto* bar = Place(d, new QToolBar(parent), name, tag, x, y, w, h);
  bar->setMovable(false);
  bar->setFloatable(false);
  return bar;
}

}  // namespace

void Ui::TPaletteForm::setupUi(tesmo::TPaletteForm* form, const TDesignScale& d) {
  form->setObjectName(QStringLiteral("PaletteForm"));
  form->setWindowTitle(QStringLiteral("Select palette..."));

  // --- Actions -------------------------------------------------------------------------
  ActionList1 = new TActionList(form);
  ActionList1->setObjectName(QStringLiteral("ActionList1"));
  InitAction = ActionList1->Add(QStringLiteral("Init"));
  ReloadAction = ActionList1->Add(QStringLiteral("Reload"));
  SaveAllAction =
      ActionList1->Add(QStringLiteral("SaveAll"), {}, QStringLiteral("Save all folders"));
  ShutdownAction = ActionList1->Add(QStringLiteral("Shutdown"));
  SortFoldersAction = ActionList1->Add(QStringLiteral("SortFolders"));
  ValidateSelAction = ActionList1->Add(QStringLiteral("ValidateSel"));
  SelDone =
      ActionList1->Add(QStringLiteral("SelDone"), {}, QStringLiteral("Selects active palette"));
  LargeIconsAction = ActionList1->Add(QStringLiteral("LargeIconsAction"));
  DoNewFolder = ActionList1->Add(QStringLiteral("DoNewFolder"));
  DoEditFolderName = ActionList1->Add(QStringLiteral("DoEditFolderName"));
  DoClearFolder = ActionList1->Add(QStringLiteral("DoClearFolder"));
  DoDeleteFolder = ActionList1->Add(QStringLiteral("DoDeleteFolder"));
  ChOptAction = ActionList1->Add(QStringLiteral("ChOptAction"));
  _DoStdUpdate =
      ActionList1->Add(QStringLiteral("_DoStdUpdate"), {}, {}, QStringLiteral("Do_Verbs"));
  SwapEdit = ActionList1->Add(QStringLiteral("SwapEdit"), {}, QStringLiteral("Enchance window"));
  SwapEdit->Q()->setCheckable(true);
  ActivateEdit = ActionList1->Add(QStringLiteral("ActivateEdit"), {}, QStringLiteral("Direct edit"),
                                  QStringLiteral("Toolz"));
  ActivateBands = ActionList1->Add(QStringLiteral("ActivateBands"), {},
                                   QStringLiteral("Bands effect"), QStringLiteral("Toolz"));
  ActivatePerception = ActionList1->Add(QStringLiteral("ActivatePerception"), {},
                                        QStringLiteral("Perception"), QStringLiteral("Toolz"));

  DoDelete = ActionList1->Add(QStringLiteral("DoDelete"), QStringLiteral("DeletePals"), {},
                              QStringLiteral("Do_Verbs"));
  MoveUp = ActionList1->Add(QStringLiteral("MoveUp"), QStringLiteral("MoveUp"));
  MoveDown = ActionList1->Add(QStringLiteral("MoveDown"), QStringLiteral("MoveDown"));
  DoDup = ActionList1->Add(QStringLiteral("DoDup"), QStringLiteral("DoDup"),
                           QStringLiteral("Duplicate selection"), QStringLiteral("Do_Verbs"));
  DoFavorites = ActionList1->Add(QStringLiteral("DoFavorites"), QStringLiteral("DoFavorites"),
                                 QStringLiteral("Copy to Favourites"), QStringLiteral("Do_Verbs"));
  Timer1 = new QTimer(form);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);

  DoCopyAsData =
      ActionList1->Add(QStringLiteral("DoCopyAsData"), {}, {}, QStringLiteral("Do_Verbs"));
  AboutTD = ActionList1->Add(QStringLiteral("AboutTD"), QStringLiteral("About TD/TP"));

  auto verb = [this](const char* name) {
    return ActionList1->Add(QString::fromLatin1(name), QString::fromLatin1(name), {},
                            QStringLiteral("Do_Verbs"));
  };
  DoCopy = verb("DoCopy");
  DoCopyFine = verb("DoCopyFine");
  DoCut = verb("DoCut");
  DoPaste = verb("DoPaste");
  DoPasteOver = verb("DoPasteOver");
  DoFullPaste = verb("DoFullPaste");

  FuckActionList = new TActionList(form);
  FuckActionList->setObjectName(QStringLiteral("FuckActionList"));
  auto transform = [this](const char* name, const char* hint) {
    // The buttons show pictures only; what a button does is its text as well as its hint.
    return FuckActionList->Add(QString::fromLatin1(name), QString::fromLatin1(hint),
                               QString::fromLatin1(hint), QStringLiteral("Toolz"));
  };
  FuckMerge = transform("FuckMerge", "Combine selection using OR");
  FuckFade = transform("FuckFade", "Linear fade");
  FuckFlip = transform("FuckFlip", "Flip horizontal");
  FuckSplit = transform("FuckSplit", "Split palette into RGB");
  FuckR = transform("FuckR", "Red mask");
  FuckG = transform("FuckG", "Green mask");
  FuckB = transform("FuckB", "Blue mask");
  FuckGray = transform("FuckGray", "Grayscale");

  ArrowTimer = new QTimer(form);
  ArrowTimer->setObjectName(QStringLiteral("ArrowTimer"));
  Timer2 = new QTimer(form);
  Timer2->setObjectName(QStringLiteral("Timer2"));
  Timer2->setInterval(kToolHintTimeoutMs);

  // --- Controls ------------------------------------------------------------------------
  SetTag(form, 1000);
  form->setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  BmpListView = Place(d, new TFolderListView(form), "BmpList", 300, 6, 8, 127, 289);
  BmpListView->setModel(form->BmpList);
  BmpListView->setSelectionModel(Private(form).BmpListSelection);
  BmpListView->setToolTip(QStringLiteral("Palette Folders. Use RightButton to manage them."));

  ToolBar3 = Bar(d, form, "ToolBar3", 0, 140, 8, 339, 40);
  ToolBar3->setIconSize(QSize(24, 24));

  PalListView = Place(d, new TNoFlickerListView(form), "PalList", 3, 140, 54, 339, 243);
  PalListView->setModel(form->PalList);
  PalListView->setSelectionModel(Private(form).PalListSelection);
  PalListView->setItemDelegate(
      new TThumbnailDelegate(&form->PalImages, form->PalList, PalListView));
  PalListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  PalListView->setUniformItemSizes(true);
  PalListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  PalListView->setBackgroundRole(QPalette::Button);
  PalListView->viewport()->setBackgroundRole(QPalette::Button);
  PalListView->setToolTip(QStringLiteral("Palettes. Doubleclick one to select."));

  GroupBox1 = Place(d, new QGroupBox(QStringLiteral("Choice: <null>"), form), "GroupBox1", 100, 72,
                    302, 345, 65);
  GroupBox1->setToolTip(QStringLiteral("Active palette. Double click to select."));
  UseSmallFont(GroupBox1);
  Image1 = Place(d, new TPictureBox(GroupBox1), "Image1", 101, 7, 13, 331, 48);
  Image2 = Place(d, new TPictureBox(GroupBox1), "Image2", 102, 8, 44, 331, 50, false);
  // The preview takes the keyboard focus, so Tab reaches the choice and Enter confirms it.
  Image1->setFocusPolicy(Qt::StrongFocus);
  ProgressBar1 = Place(d, new QProgressBar(GroupBox1), "ProgressBar1", 0, 7, 13, 331, 16, false);
  // The options take the bottom of the strip's room; the layout moves and widens the two as
  // one (see CreateLayout), so the box and the graph stand where they always stood.
  ChoiceOptionsBar = new TChoiceOptions(GroupBox1);
  const QRect strip = Image1->geometry();
  const int optionsHeight = ChoiceOptionsBar->sizeHint().height();
  Image1->setGeometry(strip.adjusted(0, 0, 0, -optionsHeight));
  ChoiceOptionsBar->setGeometry(strip.x(), strip.bottom() + 1 - optionsHeight, strip.width(),
                                optionsHeight);

  ToolBar4 = Bar(d, form, "ToolBar4", 7, 486, 6, 110, 44);
  ToolBar4->setIconSize(QSize(24, 24));
  ToolButton12 = new QToolButton(ToolBar4);
  ToolButton12->setObjectName(QStringLiteral("ToolButton12"));
  ToolButton12->setIcon(ButtonIcon(ButtonPicture::Save));
  ToolButton12->setToolTip(QStringLiteral("Save all folders"));
  ToolBar4->addWidget(ToolButton12);
  ToolButton15 = new QToolButton(ToolBar4);
  ToolButton15->setObjectName(QStringLiteral("ToolButton15"));
  ToolBar4->addWidget(ToolButton15);

  ToolzReBar = Place(d, new TToolzReBar(form), "ToolzReBar", 200, 486, 52, 127, 395);
  ToolzReBar->setToolTip(QStringLiteral("Additional toolz"));
  setupToolArea(form, d);

  TagLabel1 = Marker(d, form, "TagLabel1", 1001, 136, 236);
  TagLabel2 = Marker(d, form, "TagLabel2", 1002, 6, 300);

  ToolBar1 = Bar(d, form, "ToolBar1", 2, 418, 307, 61, 60);
  ToolBar1->setIconSize(QSize(32, 32));
  ToolButton1 = new QToolButton(ToolBar1);
  ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
  ToolButton1->setText(QStringLiteral("Выйти!"));
  ToolButton1->setIcon(ButtonIcon(ButtonPicture::Exit));
  ToolButton1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  ToolButton1->setToolTip(QStringLiteral("Closes dialog without selection"));
  ToolButton1->setFixedSize(d(57), d(56));
  ToolBar1->addWidget(ToolButton1);

  ToolBar2 = Bar(d, form, "ToolBar2", 1, 6, 307, 61, 60);
  ToolBar2->setIconSize(QSize(40, 40));
  ToolButton2 = new QToolButton(ToolBar2);
  ToolButton2->setObjectName(QStringLiteral("ToolButton2"));
  ToolButton2->setFixedSize(d(57), d(56));
  ToolBar2->addWidget(ToolButton2);

  Ench1GroupBox = Place(d, new QGroupBox(QStringLiteral("Channel options"), form), "Ench1GroupBox",
                        500, 4, 374, 129, 209);
  UseSmallFont(Ench1GroupBox);
  // The box's contents follow its font, so a larger desktop font does not clip them; the
  // box itself is sized by the window's layout, which a grid must not hold back.
  auto* options = new QGridLayout(Ench1GroupBox);
  options->setSizeConstraint(QLayout::SetNoConstraint);
  options->setContentsMargins(4, 2, 4, 4);
  options->setHorizontalSpacing(4);
  options->setVerticalSpacing(2);
  auto section = [this](const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), Ench1GroupBox);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return label;
  };
  ColorFilterList1 = ChannelList(Ench1GroupBox, "ColorFilterList1");
  ColorFilterList2 = ChannelList(Ench1GroupBox, "ColorFilterList2");
  ColorFilterList2->setEnabled(false);
  SolidCheckBox = new QCheckBox(QStringLiteral("Solid"), Ench1GroupBox);
  SolidCheckBox->setObjectName(QStringLiteral("SolidCheckBox"));
  ColorEditList = ChannelList(Ench1GroupBox, "ColorEditList");
  ColorModeComboBox = new QComboBox(Ench1GroupBox);
  ColorModeComboBox->setObjectName(QStringLiteral("ColorModeComboBox"));
  ColorModeComboBox->addItems({QStringLiteral("RGB"), QStringLiteral("HSV")});
  ColorModeComboBox->setEnabled(false);
  options->addWidget(VisibleChannelsLabel = section("Visible channels"), 0, 0);
  options->addWidget(GraphLabel = section("Graph"), 0, 1);
  options->addWidget(ColorFilterList1, 1, 0);
  options->addWidget(ColorFilterList2, 1, 1);
  options->addWidget(SolidCheckBox, 2, 1);
  options->addWidget(EditChannelsLabel = section("Edit channels"), 3, 0, 1, 2);
  options->addWidget(ColorEditList, 4, 0);
  options->addWidget(ColorModeComboBox, 4, 1, Qt::AlignTop);
  options->setRowStretch(5, 1);
  options->setColumnStretch(0, 1);
  options->setColumnStretch(1, 1);

  ToolzOptBar = Place(d, new QGroupBox(QStringLiteral("ToolzOptBar"), form), "ToolzOptBar", 700,
                      138, 374, 343, 105);
  UseSmallFont(ToolzOptBar);
  TagLabel3 = Marker(d, ToolzOptBar, "TagLabel3", 0, 6, 12);
  TagLabel4 = Marker(d, ToolzOptBar, "TagLabel4", 0, 4, 70);

  TransformerTimer = new QTimer(form);
  TransformerTimer->setObjectName(QStringLiteral("TransformerTimer"));
  TransformerTimer->setInterval(100);

  // Not tagged, so the layout leaves it be; it follows the focus by itself.
  FocusRing = new TFocusRing(form);

  // The designer's client size; the base layout script turns it into the compact window.
  form->resize(d(622), d(585));

  setupMenus(form);

  // --- Direct edit and the bands tool ----------------------------------------------------
  Timer3 = new QTimer(form);
  Timer3->setObjectName(QStringLiteral("Timer3"));
  Timer3->setInterval(kUndoTickMilliseconds);
  PPUndoButton = Panel2Ui.PPUndoButton;

  const QString category = QStringLiteral("OptSystems");
  BandsSystem = ActionList1->Add(QStringLiteral("BandsSystem"), {}, {}, category);
  BandsSystem2 = ActionList1->Add(QStringLiteral("BandsSystem2"), {}, {}, category);
  BandsSystemLoad = ActionList1->Add(QStringLiteral("BandsSystemLoad"), {}, {}, category);
  BandsCalculate = ActionList1->Add(QStringLiteral("BandsCalculate"), {}, {}, category);
  BandsActiveCheckBox = Panel3Ui.BandsActiveCheckBox;
  TrackBars[0] = Panel3Ui.TrackBar1;
  TrackBars[1] = Panel3Ui.TrackBar2;
  TrackBars[2] = Panel3Ui.TrackBar3;
  Edits[0] = Panel3Ui.Edit1;
  Edits[1] = Panel3Ui.Edit2;
  Edits[2] = Panel3Ui.Edit3;
  BandsConfirm = Panel3Ui.Button1;
  BandsCancel = Panel3Ui.Button2;
}

void Ui::TPaletteForm::setupToolArea(tesmo::TPaletteForm* form, const TDesignScale& d) {
  // Band 1: the transform buttons, four to a row.
  DefaultToolzBar = new QToolBar(ToolzReBar);
  DefaultToolzBar->setObjectName(QStringLiteral("DefaultToolzBar"));
  DefaultToolzBar->setMinimumHeight(d(81));
  DefaultToolzBar->setIconSize(QSize(24, 24));
  DefaultToolzGrid = new QWidget(DefaultToolzBar);
  const struct {
    QToolButton* Ui::TPaletteForm::*member;
    const char* name;
    const char* glyph;
    const char* hint;
    QColor tint;
  } buttons[] = {
      {&TPaletteForm::FuckMergeButton, "FuckMerge", "OR", "Combine selection using OR",
       QColor(0x90, 0x90, 0x90)},
      {&TPaletteForm::FuckFadeButton, "FuckFade", "◢", "Linear fade", QColor(0x90, 0x90, 0x90)},
      {&TPaletteForm::FuckFlipButton, "FuckFlip", "⇄", "Flip horizontal", QColor(0x90, 0x90, 0x90)},
      {&TPaletteForm::FuckSplitButton, "FuckSplit", "≡", "Split palette into RGB",
       QColor(0x90, 0x90, 0x90)},
      {&TPaletteForm::FuckRButton, "FuckR", "R", "Red mask", QColor(0xE0, 0x40, 0x40)},
      {&TPaletteForm::FuckGButton, "FuckG", "G", "Green mask", QColor(0x40, 0xB0, 0x40)},
      {&TPaletteForm::FuckBButton, "FuckB", "B", "Blue mask", QColor(0x40, 0x60, 0xE0)},
      {&TPaletteForm::FuckGrayButton, "FuckGray", "◐", "Grayscale", QColor(0x90, 0x90, 0x90)},
      {&TPaletteForm::ArrowDownToolButton, "ArrowDownToolButton", "▼",
       "Move selected palettes down", QColor(0xC0, 0xA0, 0x40)},
      {&TPaletteForm::ArrowUpToolButton, "ArrowUpToolButton", "▲", "...and up",
       QColor(0xC0, 0xA0, 0x40)},
      {&TPaletteForm::ShiftLeftToolButton, "ShiftLeftToolButton", "◀", "Rotate left",
       QColor(0xC0, 0xA0, 0x40)},
      {&TPaletteForm::ShiftRightToolButton, "ShiftRightToolButton", "▶", "...and right",
       QColor(0xC0, 0xA0, 0x40)},
  };
  int i = 0;
  for (const auto& b : buttons) {
    auto* button = new QToolButton(DefaultToolzGrid);
    this->*b.member = button;
    button->setObjectName(QString::fromLatin1(b.name));
    button->setIcon(GlyphIcon(QString::fromUtf8(b.glyph), b.tint));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(QString::fromUtf8(b.hint));
    button->setAutoRaise(true);
    button->setGeometry(d.Rect((i % 4) * 31, (i / 4) * 27, 30, 26));
    ++i;
    // The transforms show their actions; the four arrows work through the form's own mouse
    // handling while held.
    if (TAction* transform = FuckActionList->Find(button->objectName())) {
      transform->Q()->setIcon(button->icon());
      transform->Q()->setToolTip(button->toolTip());
      button->setDefaultAction(transform->Q());
    }
  }
  DefaultToolzGrid->setFixedSize(d(127), d(81));
  DefaultToolzBar->addWidget(DefaultToolzGrid);

  // Band 2: the drag buttons and the tool switches.
  Panel1 = new QWidget(ToolzReBar);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  // A third row under the two tool switches holds the perception switch, a fourth the maker's.
  Panel1->setFixedSize(d(127), d(96));
  const struct {
    QToolButton* Ui::TPaletteForm::*member;
    const char* name;
    const char* caption;
    const char* hint;
    int x, y;
    TAction* action;
  } speed[] = {
      {&TPaletteForm::SpeedButton1, "SpeedButton1", "Rotate",
       "Hold mouse button and move mouse for rotation", 0, 4, nullptr},
      {&TPaletteForm::SpeedButton2, "SpeedButton2", "Highlite", "Highlite", 54, 4, nullptr},
      {&TPaletteForm::SpeedButton3, "SpeedButton3", "Edit", "Direct edit", 0, 26, ActivateEdit},
      {&TPaletteForm::SpeedButton4, "SpeedButton4", "Bands", "Bands effect", 54, 26, ActivateBands},
      {&TPaletteForm::SpeedButton5, "SpeedButton5", "Perception",
       "Perception: lightness, even steps, grey and colour-vision deficiencies", 0, 48,
       ActivatePerception},
  };
  for (const auto& b : speed) {
    auto* button = new QToolButton(Panel1);
    this->*b.member = button;
    button->setObjectName(QString::fromLatin1(b.name));
    button->setText(QString::fromUtf8(b.caption));
    button->setToolTip(QString::fromUtf8(b.hint));
    button->setAutoRaise(true);
    // The perception switch's caption needs both columns.
    button->setGeometry(d.Rect(b.x, b.y, b.y == 48 ? 108 : 54, 22));
    // A button shows its action's text, so the caption goes on the action.
    if (b.action != nullptr) {
      b.action->Q()->setText(QString::fromUtf8(b.caption));
      button->setDefaultAction(b.action->Q());
    }
    button->setText(QString::fromUtf8(b.caption));
  }

  // The built-in tool panels wait outside the client area until a switch places them.
  // Hidden there too: a larger window would otherwise show them, and Tab would reach them.
  Panel2Ui.setupUi(form, d);
  Panel2 = Panel2Ui.Panel2;
  Panel2->move(700, 600);
  Panel2->hide();
  Panel3Ui.setupUi(form, d);
  Panel3 = Panel3Ui.Panel3;
  Panel3->move(700, 700);
  Panel3->hide();
  PerceptionPanel = new TPerceptionPanel(form);
  PerceptionPanel->move(700, 800);
  PerceptionPanel->hide();
}

void Ui::TPaletteForm::setupMenus(tesmo::TPaletteForm* form) {
  auto item = [](QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
  };
  FoldersMenu = new QMenu(form);
  FoldersMenu->setObjectName(QStringLiteral("FoldersMenu"));
  Newfolder1 = item(FoldersMenu, "Newfolder1", QStringLiteral("New Folder"));
  mnuRenameFolder = item(FoldersMenu, "mnuRenameFolder", QStringLiteral("Rename"));
  mnuDoClearFolder = item(FoldersMenu, "mnuDoClearFolder", QStringLiteral("Clear"));
  mnuDeleteFolder = item(FoldersMenu, "mnuDeleteFolder", QStringLiteral("Delete"));
  FoldersMenu->addSeparator();
  mnuLargeIcons = item(FoldersMenu, "mnuLargeIcons", QStringLiteral("Large icons"));
  mnuLargeIcons->setCheckable(true);

  PopupMenu3 = new QMenu(form);
  PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
  N2 = item(PopupMenu3, "N2", QStringLiteral("Save All"));
  mnuSaveAllChk = item(PopupMenu3, "mnuSaveAllChk", QStringLiteral("Save on exit"));
  mnuSaveAllChk->setCheckable(true);
  mnuSaveAllChk->setChecked(true);
  N4 = item(PopupMenu3, "N4", QStringLiteral("Reload All"));
  ToolButton12->setMenu(PopupMenu3);
  ToolButton12->setPopupMode(QToolButton::MenuButtonPopup);

  PopupMenu4 = new QMenu(form);
  PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
  Ok1 = item(PopupMenu4, "Ok1", QStringLiteral("Confirm&&Exit"));
  Stop1 = item(PopupMenu4, "Stop1", QStringLiteral("Exit"));
  ToolButton15->setDefaultAction(SelDone->Q());
  ToolButton15->setMenu(PopupMenu4);
  ToolButton15->setPopupMode(QToolButton::MenuButtonPopup);
  SelDone->Q()->setIcon(ButtonIcon(ButtonPicture::Confirm));
  ToolButton2->setDefaultAction(SelDone->Q());
  ToolButton2->setToolButtonStyle(Qt::ToolButtonIconOnly);

  // The copy button's menu; the export formats hang under "Copy data as...".
  PopupMenu2 = new QMenu(form);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  Copy1 = item(PopupMenu2, "Copy1", QStringLiteral("Copy"));
  N1 = item(PopupMenu2, "N1", QStringLiteral("Copy thumbnails"));
  PopupMenu5 = new QMenu(QStringLiteral("Copy data as..."), form);
  PopupMenu5->setObjectName(QStringLiteral("PopupMenu5"));
  mnuDoCopyAsText = item(PopupMenu5, "mnuDoCopyAsText", QStringLiteral("text"));
  mnuDoCopyAsCpp = item(PopupMenu5, "mnuDoCopyAsCpp", QStringLiteral("cpp header"));
  mnuDoCopyAsPas = item(PopupMenu5, "mnuDoCopyAsPas", QStringLiteral("pas file"));
  mnuDoCopyAsPlainText = item(PopupMenu5, "mnuDoCopyAsPlainText", QStringLiteral("plain text"));
  PopupMenu2->addMenu(PopupMenu5);
  PopupMenu5->menuAction()->setIcon(CopyDataIcon());

  PopupMenu1 = new QMenu(form);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  AddPaste1 = item(PopupMenu1, "AddPaste1", QStringLiteral("Paste 1st line"));
  AddPasteAll1 = item(PopupMenu1, "AddPasteAll1", QStringLiteral("Paste over"));
  PasteAllLines1 = item(PopupMenu1, "PasteAllLines1", QStringLiteral("Paste all lines"));
  ToolButton3 = new QToolButton(ToolBar3);
  ToolButton3->setObjectName(QStringLiteral("ToolButton3"));
  DoPaste->Q()->setIcon(GlyphIcon(QStringLiteral("P"), QColor(0x60, 0x80, 0xC0)));
  DoPaste->Q()->setToolTip(QStringLiteral("Paste 1st line from clipboard"));
  ToolButton3->setDefaultAction(DoPaste->Q());
  ToolButton3->setMenu(PopupMenu1);
  ToolButton3->setPopupMode(QToolButton::MenuButtonPopup);
  ToolBar3->addWidget(ToolButton3);

  ToolButton6 = new QToolButton(ToolBar3);
  ToolButton6->setObjectName(QStringLiteral("ToolButton6"));
  DoCopy->Q()->setIcon(GlyphIcon(QStringLiteral("C"), QColor(0x60, 0x80, 0xC0)));
  DoCopy->Q()->setToolTip(QStringLiteral("Copy selection to clipboard"));
  ToolButton6->setDefaultAction(DoCopy->Q());
  ToolButton6->setMenu(PopupMenu2);
  ToolButton6->setPopupMode(QToolButton::MenuButtonPopup);
  ToolBar3->addWidget(ToolButton6);

  CutMenu = new QMenu(form);
  CutMenu->setObjectName(QStringLiteral("CutMenu"));
  Ndsc1 = item(CutMenu, "Ndsc1", QStringLiteral("Cut"));
  Cur1 = item(CutMenu, "Cur1", QStringLiteral("Delete"));
  ToolButton10 = new QToolButton(ToolBar3);
  ToolButton10->setObjectName(QStringLiteral("ToolButton10"));
  DoCut->Q()->setIcon(GlyphIcon(QStringLiteral("X"), QColor(0xC0, 0x60, 0x60)));
  DoCut->Q()->setToolTip(QStringLiteral("Cut selection"));
  ToolButton10->setDefaultAction(DoCut->Q());
  ToolButton10->setMenu(CutMenu);
  ToolButton10->setPopupMode(QToolButton::MenuButtonPopup);
  ToolBar3->addWidget(ToolButton10);

  auto commandButton = [this](const char* name, TAction* action, const char* glyph,
                              const QColor& tint) {
    action->Q()->setIcon(GlyphIcon(QString::fromUtf8(glyph), tint));
    auto* button = new QToolButton(ToolBar3);
    button->setObjectName(QString::fromLatin1(name));
    button->setDefaultAction(action->Q());
    ToolBar3->addWidget(button);
    return button;
  };
  ToolButton9 = commandButton("ToolButton9", DoDup, "D", QColor(0x60, 0xA0, 0x60));
  ToolButton8 = commandButton("ToolButton8", DoFavorites, "★", QColor(0xE0, 0xB0, 0x30));
  ToolBar3->addSeparator();
  ToolButton7 = new QToolButton(ToolBar3);
  ToolButton7->setObjectName(QStringLiteral("ToolButton7"));
  SwapEdit->Q()->setIcon(GlyphIcon(QStringLiteral("⇔"), QColor(0x50, 0xA0, 0x90)));
  ToolButton7->setDefaultAction(SwapEdit->Q());
  ToolBar3->addWidget(ToolButton7);

  AboutTD1 = item(PopupMenu4, "AboutTD1", QStringLiteral("About TD/TP"));
}

}  // namespace tesmo
