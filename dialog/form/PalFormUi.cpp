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
  // Their captions come from retranslateUi.
  list->addItems({QString(), QString(), QString()});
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

// The transform buttons, four to a row, and the tool switches under them. Their hints and
// captions are translated where retranslateUi shows them.
const struct {
  QToolButton* Ui::TPaletteForm::*member;
  const char* name;
  const char* glyph;
  const char* hint;
  QColor tint;
} kToolButtons[] = {
    {&Ui::TPaletteForm::FuckMergeButton, "FuckMerge", "OR",
     QT_TRANSLATE_NOOP("tesmo::TPaletteForm", "Combine selection using OR"),
     QColor(0x90, 0x90, 0x90)},
    {&Ui::TPaletteForm::FuckFadeButton, "FuckFade", "◢",
     QT_TRANSLATE_NOOP("tesmo::TPaletteForm", "Linear fade"), QColor(0x90, 0x90, 0x90)},
    {&Ui::TPaletteForm::FuckFlipButton, "FuckFlip", "⇄",
     QT_TRANSLATE_NOOP("tesmo::TPaletteForm", "Flip horizontal"), QColor(0x90, 0x90, 0x90)},
    {&Ui::TPaletteForm::FuckSplitButton, "FuckSplit", "≡",
     QT_TRANSLATE_NOOP("tesmo::TPaletteForm", "Split palette into RGB"), QColor(0x90, 0x90, 0x90)},
    {&Ui::TPaletteForm::FuckRButton, "FuckR", "R",
     QT_TRANSLATE_NOOP("tesmo::TPaletteForm", "Red mask"), QColor(0xE0, 0x40, 0x40)},
    {&Ui::TPaletteForm::FuckGButton, "FuckG", "G",
     QT_TRANSLATE_NOOP("tesmo::TPaletteForm", "Green mask"), QColor(0x40, 0xB0, 0x40)},
    {&Ui::TPaletteForm::FuckBButton, "FuckB", "B",
     QT_TRANSLATE_NOOP("tesmo::TPaletteForm", "Blue mask"), QColor(0x40, 0x60, 0xE0)},
    {&Ui::TPaletteForm::FuckGrayButton, "FuckGray", "◐",
     QT_TRANSLATE_NOOP("tesmo::TPaletteForm", "Grayscale"), QColor(0x90, 0x90, 0x90)},
    {&Ui::TPaletteForm::ArrowDownToolButton, "ArrowDownToolButton", "▼",
     QT_TRANSLATE_NOOP("tesmo::TPaletteForm", "Move selected palettes down"),
     QColor(0xC0, 0xA0, 0x40)},
    {&Ui::TPaletteForm::ArrowUpToolButton, "ArrowUpToolButton", "▲",
     QT_TRANSLATE_NOOP("tesmo::TPaletteForm", "...and up"), QColor(0xC0, 0xA0, 0x40)},
    {&Ui::TPaletteForm::ShiftLeftToolButton, "ShiftLeftToolButton", "◀",
     QT_TRANSLATE_NOOP("tesmo::TPaletteForm", "Rotate left"), QColor(0xC0, 0xA0, 0x40)},
    {&Ui::TPaletteForm::ShiftRightToolButton, "ShiftRightToolButton", "▶",
     QT_TRANSLATE_NOOP("tesmo::TPaletteForm", "...and right"), QColor(0xC0, 0xA0, 0x40)},
};

const struct {
  QToolButton* Ui::TPaletteForm::*member;
  const char* name;
  const char* caption;
  const char* hint;
  int x, y;
} kSwitches[] = {
    {&Ui::TPaletteForm::SpeedButton1, "SpeedButton1",
     QT_TRANSLATE_NOOP("tesmo::TPaletteForm", "Rotate"),
     QT_TRANSLATE_NOOP("tesmo::TPaletteForm", "Hold mouse button and move mouse for rotation"), 0,
     4},
    {&Ui::TPaletteForm::SpeedButton2, "SpeedButton2",
     QT_TRANSLATE_NOOP("tesmo::TPaletteForm", "Highlite"),
     QT_TRANSLATE_NOOP("tesmo::TPaletteForm", "Highlite"), 54, 4},
    {&Ui::TPaletteForm::SpeedButton3, "SpeedButton3",
     QT_TRANSLATE_NOOP("tesmo::TPaletteForm", "Edit"),
     QT_TRANSLATE_NOOP("tesmo::TPaletteForm", "Direct edit"), 0, 26},
    {&Ui::TPaletteForm::SpeedButton4, "SpeedButton4",
     QT_TRANSLATE_NOOP("tesmo::TPaletteForm", "Bands"),
     QT_TRANSLATE_NOOP("tesmo::TPaletteForm", "Bands effect"), 54, 26},
    {&Ui::TPaletteForm::SpeedButton5, "SpeedButton5",
     QT_TRANSLATE_NOOP("tesmo::TPaletteForm", "Perception"),
     QT_TRANSLATE_NOOP("tesmo::TPaletteForm",
                       "Perception: lightness, even steps, grey and "
                       "colour-vision deficiencies"),
     0, 48},
};

}  // namespace

void Ui::TPaletteForm::setupUi(tesmo::TPaletteForm* form, const TDesignScale& d) {
  form->setObjectName(QStringLiteral("PaletteForm"));

  // --- Actions -------------------------------------------------------------------------
  ActionList1 = new TActionList(form);
  ActionList1->setObjectName(QStringLiteral("ActionList1"));
  InitAction = ActionList1->Add(QStringLiteral("Init"));
  ReloadAction = ActionList1->Add(QStringLiteral("Reload"));
  SaveAllAction = ActionList1->Add(QStringLiteral("SaveAll"));
  ShutdownAction = ActionList1->Add(QStringLiteral("Shutdown"));
  SortFoldersAction = ActionList1->Add(QStringLiteral("SortFolders"));
  ValidateSelAction = ActionList1->Add(QStringLiteral("ValidateSel"));
  SelDone = ActionList1->Add(QStringLiteral("SelDone"));
  LargeIconsAction = ActionList1->Add(QStringLiteral("LargeIconsAction"));
  DoNewFolder = ActionList1->Add(QStringLiteral("DoNewFolder"));
  DoEditFolderName = ActionList1->Add(QStringLiteral("DoEditFolderName"));
  DoClearFolder = ActionList1->Add(QStringLiteral("DoClearFolder"));
  DoDeleteFolder = ActionList1->Add(QStringLiteral("DoDeleteFolder"));
  ChOptAction = ActionList1->Add(QStringLiteral("ChOptAction"));
  _DoStdUpdate =
      ActionList1->Add(QStringLiteral("_DoStdUpdate"), {}, {}, QStringLiteral("Do_Verbs"));
  SwapEdit = ActionList1->Add(QStringLiteral("SwapEdit"));
  SwapEdit->Q()->setCheckable(true);
  ActivateEdit = ActionList1->Add(QStringLiteral("ActivateEdit"), {}, {}, QStringLiteral("Toolz"));
  ActivateBands =
      ActionList1->Add(QStringLiteral("ActivateBands"), {}, {}, QStringLiteral("Toolz"));
  ActivatePerception =
      ActionList1->Add(QStringLiteral("ActivatePerception"), {}, {}, QStringLiteral("Toolz"));

  DoDelete = ActionList1->Add(QStringLiteral("DoDelete"), {}, {}, QStringLiteral("Do_Verbs"));
  MoveUp = ActionList1->Add(QStringLiteral("MoveUp"));
  MoveDown = ActionList1->Add(QStringLiteral("MoveDown"));
  DoDup = ActionList1->Add(QStringLiteral("DoDup"), {}, {}, QStringLiteral("Do_Verbs"));
  DoFavorites = ActionList1->Add(QStringLiteral("DoFavorites"), {}, {}, QStringLiteral("Do_Verbs"));
  Timer1 = new QTimer(form);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);

  DoCopyAsData =
      ActionList1->Add(QStringLiteral("DoCopyAsData"), {}, {}, QStringLiteral("Do_Verbs"));
  AboutTD = ActionList1->Add(QStringLiteral("AboutTD"));

  auto verb = [this](const char* name) {
    return ActionList1->Add(QString::fromLatin1(name), {}, {}, QStringLiteral("Do_Verbs"));
  };
  DoCopy = verb("DoCopy");
  DoCopyFine = verb("DoCopyFine");
  DoCut = verb("DoCut");
  DoPaste = verb("DoPaste");
  DoPasteOver = verb("DoPasteOver");
  DoFullPaste = verb("DoFullPaste");

  FuckActionList = new TActionList(form);
  FuckActionList->setObjectName(QStringLiteral("FuckActionList"));
  auto transform = [this](const char* name) {
    return FuckActionList->Add(QString::fromLatin1(name), {}, {}, QStringLiteral("Toolz"));
  };
  FuckMerge = transform("FuckMerge");
  FuckFade = transform("FuckFade");
  FuckFlip = transform("FuckFlip");
  FuckSplit = transform("FuckSplit");
  FuckR = transform("FuckR");
  FuckG = transform("FuckG");
  FuckB = transform("FuckB");
  FuckGray = transform("FuckGray");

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

  GroupBox1 = Place(d, new QGroupBox(form), "GroupBox1", 100, 72, 302, 345, 65);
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
  ToolBar4->addWidget(ToolButton12);
  ToolButton15 = new QToolButton(ToolBar4);
  ToolButton15->setObjectName(QStringLiteral("ToolButton15"));
  ToolBar4->addWidget(ToolButton15);

  ToolzReBar = Place(d, new TToolzReBar(form), "ToolzReBar", 200, 486, 52, 127, 395);
  setupToolArea(form, d);

  TagLabel1 = Marker(d, form, "TagLabel1", 1001, 136, 236);
  TagLabel2 = Marker(d, form, "TagLabel2", 1002, 6, 300);

  ToolBar1 = Bar(d, form, "ToolBar1", 2, 418, 307, 61, 60);
  ToolBar1->setIconSize(QSize(32, 32));
  ToolButton1 = new QToolButton(ToolBar1);
  ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
  ToolButton1->setIcon(ButtonIcon(ButtonPicture::Exit));
  ToolButton1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  ToolButton1->setFixedSize(d(57), d(56));
  ToolBar1->addWidget(ToolButton1);

  ToolBar2 = Bar(d, form, "ToolBar2", 1, 6, 307, 61, 60);
  ToolBar2->setIconSize(QSize(40, 40));
  ToolButton2 = new QToolButton(ToolBar2);
  ToolButton2->setObjectName(QStringLiteral("ToolButton2"));
  ToolButton2->setFixedSize(d(57), d(56));
  ToolBar2->addWidget(ToolButton2);

  Ench1GroupBox = Place(d, new QGroupBox(form), "Ench1GroupBox", 500, 4, 374, 129, 209);
  UseSmallFont(Ench1GroupBox);
  // The box's contents follow its font, so a larger desktop font does not clip them; the
  // box itself is sized by the window's layout, which a grid must not hold back.
  auto* options = new QGridLayout(Ench1GroupBox);
  options->setSizeConstraint(QLayout::SetNoConstraint);
  options->setContentsMargins(4, 2, 4, 4);
  options->setHorizontalSpacing(4);
  options->setVerticalSpacing(2);
  auto section = [this] {
    auto* label = new QLabel(Ench1GroupBox);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return label;
  };
  ColorFilterList1 = ChannelList(Ench1GroupBox, "ColorFilterList1");
  ColorFilterList2 = ChannelList(Ench1GroupBox, "ColorFilterList2");
  ColorFilterList2->setEnabled(false);
  SolidCheckBox = new QCheckBox(Ench1GroupBox);
  SolidCheckBox->setObjectName(QStringLiteral("SolidCheckBox"));
  ColorEditList = ChannelList(Ench1GroupBox, "ColorEditList");
  ColorModeComboBox = new QComboBox(Ench1GroupBox);
  ColorModeComboBox->setObjectName(QStringLiteral("ColorModeComboBox"));
  ColorModeComboBox->addItems({QString(), QString()});
  ColorModeComboBox->setEnabled(false);
  options->addWidget(VisibleChannelsLabel = section(), 0, 0);
  options->addWidget(GraphLabel = section(), 0, 1);
  options->addWidget(ColorFilterList1, 1, 0);
  options->addWidget(ColorFilterList2, 1, 1);
  // Under the graph's list, reaching left under the other where its caption needs the room.
  options->addWidget(SolidCheckBox, 2, 0, 1, 2, Qt::AlignRight);
  options->addWidget(EditChannelsLabel = section(), 3, 0, 1, 2);
  options->addWidget(ColorEditList, 4, 0);
  options->addWidget(ColorModeComboBox, 4, 1, Qt::AlignTop);
  options->setRowStretch(5, 1);
  options->setColumnStretch(0, 1);
  options->setColumnStretch(1, 1);

  ToolzOptBar = Place(d, new QGroupBox(form), "ToolzOptBar", 700, 138, 374, 343, 105);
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

  retranslateUi(form);
}

void Ui::TPaletteForm::setupToolArea(tesmo::TPaletteForm* form, const TDesignScale& d) {
  // Band 1: the transform buttons, four to a row.
  DefaultToolzBar = new QToolBar(ToolzReBar);
  DefaultToolzBar->setObjectName(QStringLiteral("DefaultToolzBar"));
  DefaultToolzBar->setMinimumHeight(d(81));
  DefaultToolzBar->setIconSize(QSize(24, 24));
  DefaultToolzGrid = new QWidget(DefaultToolzBar);
  int i = 0;
  for (const auto& b : kToolButtons) {
    auto* button = new QToolButton(DefaultToolzGrid);
    this->*b.member = button;
    button->setObjectName(QString::fromLatin1(b.name));
    button->setIcon(GlyphIcon(QString::fromUtf8(b.glyph), b.tint));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setGeometry(d.Rect((i % 4) * 31, (i / 4) * 27, 30, 26));
    ++i;
    // The transforms show their actions; the four arrows work through the form's own mouse
    // handling while held.
    if (TAction* transform = FuckActionList->Find(button->objectName())) {
      transform->Q()->setIcon(button->icon());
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
  TAction* const switches[] = {nullptr, nullptr, ActivateEdit, ActivateBands, ActivatePerception};
  int s = 0;
  for (const auto& b : kSwitches) {
    auto* button = new QToolButton(Panel1);
    this->*b.member = button;
    button->setObjectName(QString::fromLatin1(b.name));
    button->setAutoRaise(true);
    // The perception switch's caption needs both columns.
    button->setGeometry(d.Rect(b.x, b.y, b.y == 48 ? 108 : 54, 22));
    // A button shows its action's text, so retranslateUi puts the caption on the action.
    if (switches[s] != nullptr) button->setDefaultAction(switches[s]->Q());
    ++s;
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
  PerceptionPanel = new TPerceptionPanel(form, d);
  PerceptionPanel->move(700, 800);
  PerceptionPanel->hide();
}

void Ui::TPaletteForm::setupMenus(tesmo::TPaletteForm* form) {
  // The captions come from retranslateUi.
  auto item = [](QMenu* menu, const char* name) {
    QAction* action = menu->addAction(QString());
    action->setObjectName(QString::fromLatin1(name));
    return action;
  };
  FoldersMenu = new QMenu(form);
  FoldersMenu->setObjectName(QStringLiteral("FoldersMenu"));
  Newfolder1 = item(FoldersMenu, "Newfolder1");
  mnuRenameFolder = item(FoldersMenu, "mnuRenameFolder");
  mnuDoClearFolder = item(FoldersMenu, "mnuDoClearFolder");
  mnuDeleteFolder = item(FoldersMenu, "mnuDeleteFolder");
  FoldersMenu->addSeparator();
  mnuLargeIcons = item(FoldersMenu, "mnuLargeIcons");
  mnuLargeIcons->setCheckable(true);

  PopupMenu3 = new QMenu(form);
  PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
  N2 = item(PopupMenu3, "N2");
  mnuSaveAllChk = item(PopupMenu3, "mnuSaveAllChk");
  mnuSaveAllChk->setCheckable(true);
  mnuSaveAllChk->setChecked(true);
  N4 = item(PopupMenu3, "N4");
  ToolButton12->setMenu(PopupMenu3);
  ToolButton12->setPopupMode(QToolButton::MenuButtonPopup);

  PopupMenu4 = new QMenu(form);
  PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
  Ok1 = item(PopupMenu4, "Ok1");
  Stop1 = item(PopupMenu4, "Stop1");
  ToolButton15->setDefaultAction(SelDone->Q());
  ToolButton15->setMenu(PopupMenu4);
  ToolButton15->setPopupMode(QToolButton::MenuButtonPopup);
  SelDone->Q()->setIcon(ButtonIcon(ButtonPicture::Confirm));
  ToolButton2->setDefaultAction(SelDone->Q());
  ToolButton2->setToolButtonStyle(Qt::ToolButtonIconOnly);

  // The copy button's menu; the export formats hang under "Copy data as...".
  PopupMenu2 = new QMenu(form);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  Copy1 = item(PopupMenu2, "Copy1");
  N1 = item(PopupMenu2, "N1");
  PopupMenu5 = new QMenu(form);
  PopupMenu5->setObjectName(QStringLiteral("PopupMenu5"));
  mnuDoCopyAsText = item(PopupMenu5, "mnuDoCopyAsText");
  mnuDoCopyAsCpp = item(PopupMenu5, "mnuDoCopyAsCpp");
  mnuDoCopyAsPas = item(PopupMenu5, "mnuDoCopyAsPas");
  mnuDoCopyAsPlainText = item(PopupMenu5, "mnuDoCopyAsPlainText");
  PopupMenu2->addMenu(PopupMenu5);
  PopupMenu5->menuAction()->setIcon(CopyDataIcon());

  PopupMenu1 = new QMenu(form);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  AddPaste1 = item(PopupMenu1, "AddPaste1");
  AddPasteAll1 = item(PopupMenu1, "AddPasteAll1");
  PasteAllLines1 = item(PopupMenu1, "PasteAllLines1");
  ToolButton3 = new QToolButton(ToolBar3);
  ToolButton3->setObjectName(QStringLiteral("ToolButton3"));
  DoPaste->Q()->setIcon(GlyphIcon(QStringLiteral("P"), QColor(0x60, 0x80, 0xC0)));
  ToolButton3->setDefaultAction(DoPaste->Q());
  ToolButton3->setMenu(PopupMenu1);
  ToolButton3->setPopupMode(QToolButton::MenuButtonPopup);
  ToolBar3->addWidget(ToolButton3);

  ToolButton6 = new QToolButton(ToolBar3);
  ToolButton6->setObjectName(QStringLiteral("ToolButton6"));
  DoCopy->Q()->setIcon(GlyphIcon(QStringLiteral("C"), QColor(0x60, 0x80, 0xC0)));
  ToolButton6->setDefaultAction(DoCopy->Q());
  ToolButton6->setMenu(PopupMenu2);
  ToolButton6->setPopupMode(QToolButton::MenuButtonPopup);
  ToolBar3->addWidget(ToolButton6);

  CutMenu = new QMenu(form);
  CutMenu->setObjectName(QStringLiteral("CutMenu"));
  Ndsc1 = item(CutMenu, "Ndsc1");
  Cur1 = item(CutMenu, "Cur1");
  ToolButton10 = new QToolButton(ToolBar3);
  ToolButton10->setObjectName(QStringLiteral("ToolButton10"));
  DoCut->Q()->setIcon(GlyphIcon(QStringLiteral("X"), QColor(0xC0, 0x60, 0x60)));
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

  AboutTD1 = item(PopupMenu4, "AboutTD1");
}

void Ui::TPaletteForm::retranslateUi(tesmo::TPaletteForm* form) {
  // What the window's title was made by us: a host's own title (the component's caption) stays.
  const QString title = tesmo::TPaletteForm::tr("Select palette...");
  if (form->windowTitle().isEmpty() || form->windowTitle() == shownTitle)
    form->setWindowTitle(title);
  shownTitle = title;

  auto action = [](TAction* a, const QString& caption, const QString& hint) {
    a->Q()->setText(caption);
    a->Q()->setToolTip(hint);
    a->Q()->setStatusTip(hint);
  };
  action(SaveAllAction, {}, tesmo::TPaletteForm::tr("Save all folders"));
  action(SelDone, {}, tesmo::TPaletteForm::tr("Selects active palette"));
  action(SwapEdit, {}, tesmo::TPaletteForm::tr("Enchance window"));
  action(ActivateEdit, tesmo::TPaletteForm::tr("Edit"), tesmo::TPaletteForm::tr("Direct edit"));
  action(ActivateBands, tesmo::TPaletteForm::tr("Bands"), tesmo::TPaletteForm::tr("Bands effect"));
  action(ActivatePerception, tesmo::TPaletteForm::tr("Perception"),
         tesmo::TPaletteForm::tr("Perception"));
  // The palette commands' captions are what a reader or a menu says of them: their buttons
  // show pictures only.
  action(DoDelete, tesmo::TPaletteForm::tr("DeletePals"), {});
  action(MoveUp, tesmo::TPaletteForm::tr("MoveUp"), {});
  action(MoveDown, tesmo::TPaletteForm::tr("MoveDown"), {});
  action(DoDup, tesmo::TPaletteForm::tr("DoDup"), tesmo::TPaletteForm::tr("Duplicate selection"));
  action(DoFavorites, tesmo::TPaletteForm::tr("DoFavorites"),
         tesmo::TPaletteForm::tr("Copy to Favourites"));
  action(AboutTD, tesmo::TPaletteForm::tr("About TD/TP"), {});
  action(DoCopy, tesmo::TPaletteForm::tr("DoCopy"), {});
  action(DoCopyFine, tesmo::TPaletteForm::tr("DoCopyFine"), {});
  action(DoCut, tesmo::TPaletteForm::tr("DoCut"), {});
  action(DoPaste, tesmo::TPaletteForm::tr("DoPaste"), {});
  action(DoPasteOver, tesmo::TPaletteForm::tr("DoPasteOver"), {});
  action(DoFullPaste, tesmo::TPaletteForm::tr("DoFullPaste"), {});
  // These three hints were always the buttons' only.
  DoCopy->Q()->setToolTip(tesmo::TPaletteForm::tr("Copy selection to clipboard"));
  DoPaste->Q()->setToolTip(tesmo::TPaletteForm::tr("Paste 1st line from clipboard"));
  DoCut->Q()->setToolTip(tesmo::TPaletteForm::tr("Cut selection"));

  // The transforms' buttons show pictures only; what a button does is its text and its hint.
  for (const auto& b : kToolButtons) {
    const QString hint = tesmo::TPaletteForm::tr(b.hint);
    (this->*b.member)->setToolTip(hint);
    if (TAction* transform = FuckActionList->Find(QString::fromLatin1(b.name)))
      action(transform, hint, hint);
  }
  // A switch with an action shows the action's caption and hint, set above.
  for (const auto& b : kSwitches) {
    QToolButton* button = this->*b.member;
    if (button->defaultAction() != nullptr) continue;
    button->setText(tesmo::TPaletteForm::tr(b.caption));
    button->setToolTip(tesmo::TPaletteForm::tr(b.hint));
  }

  BmpListView->setToolTip(
      tesmo::TPaletteForm::tr("Palette Folders. Use RightButton to manage them."));
  PalListView->setToolTip(tesmo::TPaletteForm::tr("Palettes. Doubleclick one to select."));
  GroupBox1->setTitle(tesmo::TPaletteForm::tr("Choice: <null>"));
  GroupBox1->setToolTip(tesmo::TPaletteForm::tr("Active palette. Double click to select."));
  ToolButton12->setToolTip(tesmo::TPaletteForm::tr("Save all folders"));
  ToolzReBar->setToolTip(tesmo::TPaletteForm::tr("Additional toolz"));
  ToolButton1->setText(tesmo::TPaletteForm::tr("Выйти!"));
  ToolButton1->setToolTip(tesmo::TPaletteForm::tr("Closes dialog without selection"));
  fitExitCaption();

  Ench1GroupBox->setTitle(tesmo::TPaletteForm::tr("Channel options"));
  VisibleChannelsLabel->setText(tesmo::TPaletteForm::tr("Visible channels"));
  GraphLabel->setText(tesmo::TPaletteForm::tr("Graph"));
  EditChannelsLabel->setText(tesmo::TPaletteForm::tr("Edit channels"));
  SolidCheckBox->setText(tesmo::TPaletteForm::tr("Solid"));
  for (QListWidget* list : {ColorFilterList1, ColorFilterList2, ColorEditList}) {
    list->item(0)->setText(tesmo::TPaletteForm::tr("Red"));
    list->item(1)->setText(tesmo::TPaletteForm::tr("Green"));
    list->item(2)->setText(tesmo::TPaletteForm::tr("Blue"));
    list->updateGeometry();
  }
  ColorModeComboBox->setItemText(0, tesmo::TPaletteForm::tr("RGB"));
  ColorModeComboBox->setItemText(1, tesmo::TPaletteForm::tr("HSV"));
  // Until a tool panel is shown; a panel's caption is the form's to set.
  const QString toolzTitle = tesmo::TPaletteForm::tr("ToolzOptBar");
  if (ToolzOptBar->title().isEmpty() || ToolzOptBar->title() == shownToolzTitle)
    ToolzOptBar->setTitle(toolzTitle);
  shownToolzTitle = toolzTitle;

  Newfolder1->setText(tesmo::TPaletteForm::tr("New Folder"));
  mnuRenameFolder->setText(tesmo::TPaletteForm::tr("Rename"));
  mnuDoClearFolder->setText(tesmo::TPaletteForm::tr("Clear"));
  mnuDeleteFolder->setText(tesmo::TPaletteForm::tr("Delete"));
  mnuLargeIcons->setText(tesmo::TPaletteForm::tr("Large icons"));
  N2->setText(tesmo::TPaletteForm::tr("Save All"));
  mnuSaveAllChk->setText(tesmo::TPaletteForm::tr("Save on exit"));
  N4->setText(tesmo::TPaletteForm::tr("Reload All"));
  Ok1->setText(tesmo::TPaletteForm::tr("Confirm&&Exit"));
  Stop1->setText(tesmo::TPaletteForm::tr("Exit"));
  AboutTD1->setText(tesmo::TPaletteForm::tr("About TD/TP"));
  Copy1->setText(tesmo::TPaletteForm::tr("Copy"));
  N1->setText(tesmo::TPaletteForm::tr("Copy thumbnails"));
  PopupMenu5->setTitle(tesmo::TPaletteForm::tr("Copy data as..."));
  mnuDoCopyAsText->setText(tesmo::TPaletteForm::tr("text"));
  mnuDoCopyAsCpp->setText(tesmo::TPaletteForm::tr("cpp header"));
  mnuDoCopyAsPas->setText(tesmo::TPaletteForm::tr("pas file"));
  mnuDoCopyAsPlainText->setText(tesmo::TPaletteForm::tr("plain text"));
  AddPaste1->setText(tesmo::TPaletteForm::tr("Paste 1st line"));
  AddPasteAll1->setText(tesmo::TPaletteForm::tr("Paste over"));
  PasteAllLines1->setText(tesmo::TPaletteForm::tr("Paste all lines"));
  Ndsc1->setText(tesmo::TPaletteForm::tr("Cut"));
  Cur1->setText(tesmo::TPaletteForm::tr("Delete"));

  placeToolSwitches();
}

void Ui::TPaletteForm::fitExitCaption() {
  // The exit button keeps its design size beside the palette list: a longer caption takes a
  // smaller font, down to the smallest the form uses.
  // Otherwise the button takes the font of the application, and follows it.
  ToolButton1->setFont(QFont());
  QFont font = ToolButton1->font();
  const QString caption = QString(ToolButton1->text()).remove(QLatin1Char('&'));
  const int room = ToolButton1->width() - 4;
  bool smaller = false;
  while (QFontMetrics(font).horizontalAdvance(caption) > room &&
         font.pointSizeF() - 0.5 >= kSmallestPointSize) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
    smaller = true;
  }
  if (smaller) ToolButton1->setFont(font);
}

void Ui::TPaletteForm::placeToolSwitches() {
  // The switches stand in the rows the design gives them, two to a row where both captions fit
  // there, each on a row of its own across the pair's room where not; the band grows to hold
  // them. Where a switch stood by design is kept on it, so that every language starts anew
  // from there (also a switch added later, such as the maker's).
  static const char kDesign[] = "tesmoDesignPlace";
  std::vector<QToolButton*> switches;
  for (QToolButton* b : Panel1->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
    if (!b->property(kDesign).isValid()) b->setProperty(kDesign, b->geometry());
    switches.push_back(b);
  }
  if (switches.empty()) return;
  if (!Panel1->property(kDesign).isValid()) Panel1->setProperty(kDesign, Panel1->height());
  const int designHeight = Panel1->property(kDesign).toInt();
  auto design = [&](const QToolButton* b) { return b->property(kDesign).toRect(); };
  std::stable_sort(switches.begin(), switches.end(),
                   [&](const QToolButton* a, const QToolButton* b) {
                     const QRect ra = design(a);
                     const QRect rb = design(b);
                     return ra.y() != rb.y() ? ra.y() < rb.y() : ra.x() < rb.x();
                   });
  int left = design(switches.front()).x();
  int right = left;
  for (const QToolButton* b : switches) right = std::max(right, design(b).right());
  const auto fits = [](const QToolButton* b, int width) {
    const QString caption = QString(b->text()).remove(QLatin1Char('&'));
    return b->fontMetrics().horizontalAdvance(caption) + 4 <= width;
  };
  int y = design(switches.front()).y();
  const int margin = designHeight - (design(switches.back()).bottom() + 1);
  for (std::size_t first = 0; first < switches.size();) {
    std::size_t end = first;
    bool together = true;
    while (end < switches.size() && design(switches[end]).y() == design(switches[first]).y()) {
      together = together && fits(switches[end], design(switches[end]).width());
      ++end;
    }
    const int high = design(switches[first]).height();
    for (std::size_t i = first; i < end; ++i) {
      const QRect r = design(switches[i]);
      if (together)
        switches[i]->setGeometry(r.x(), y, r.width(), high);
      else
        switches[i]->setGeometry(left, y + int(i - first) * high, right + 1 - left, high);
    }
    y += together ? high : int(end - first) * high;
    first = end;
  }
  Panel1->setFixedHeight(std::max(designHeight, y + std::max(margin, 0)));
}

}  // namespace tesmo
