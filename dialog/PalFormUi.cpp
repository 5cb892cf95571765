// The form's controls at their design places. The tagged ones are moved later by the
// layout scripts; until then they stand where the designer put them.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "dialog/ButtonIcons.h"
#include "dialog/FolderListView.h"
#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm.h"
#include "dialog/PictureBox.h"
#include "dialog/Tags.h"
#include "dialog/ThumbnailDelegate.h"
#include "dialog/ToolArea.h"

namespace tesmo {

namespace {

template <class W>
W* Place(W* w, const char* name, int tag, int x, int y, int width, int height,
         bool visible = true) {
  w->setObjectName(QString::fromLatin1(name));
  SetTag(w, tag);
  w->setGeometry(x, y, width, height);
  w->setVisible(visible);
  return w;
}

QLabel* Marker(QWidget* parent, const char* name, int tag, int x, int y) {
  auto* label = Place(new QLabel(QString::fromLatin1(name), parent), name, tag, x, y, 53, 17,
                      false);
  return label;
}

QListWidget* ChannelList(QWidget* parent, const char* name, int x, int y) {
  auto* list = Place(new QListWidget(parent), name, 0, x, y, 56, 52);
  list->addItems({QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")});
  list->setSelectionMode(QAbstractItemView::MultiSelection);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return list;
}

QToolBar* Bar(QWidget* parent, const char* name, int tag, int x, int y, int w, int h) {
  auto* bar = Place(new QToolBar(parent), name, tag, x, y, w, h);
  bar->setMovable(false);
  bar->setFloatable(false);
  return bar;
}

}  // namespace

void TPaletteForm::CreateControls() {
  SetTag(this, 1000);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  BmpListView = Place(new TFolderListView(this), "BmpList", 300, 6, 8, 127, 289);
  BmpListView->setModel(BmpList);
  BmpListView->setSelectionModel(BmpListSelection);
  BmpListView->setToolTip(QStringLiteral("Palette Folders. Use RightButton to manage them."));
  connect(BmpListView, &TFolderListView::rightButtonPressed, this,
          [this](const QPoint& pos) { BmpListMouseDown(pos); });

  ToolBar3 = Bar(this, "ToolBar3", 0, 140, 8, 339, 40);

  PalListView = Place(new TNoFlickerListView(this), "PalList", 3, 140, 54, 339, 243);
  PalListView->setModel(PalList);
  PalListView->setSelectionModel(PalListSelection);
  PalListView->setItemDelegate(new TThumbnailDelegate(&PalImages, PalList, PalListView));
  PalListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  PalListView->setUniformItemSizes(true);
  PalListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  PalListView->setBackgroundRole(QPalette::Button);
  PalListView->viewport()->setBackgroundRole(QPalette::Button);
  PalListView->setToolTip(QStringLiteral("Palettes. Doubleclick one to select."));
  connect(PalListView, &QAbstractItemView::doubleClicked, this,
          [this] { SelDoneExecute(PalListView); });

  GroupBox1 = Place(new QGroupBox(QStringLiteral("Choice: <null>"), this), "GroupBox1", 100, 72,
                    302, 345, 65);
  GroupBox1->setToolTip(QStringLiteral("Active palette. Double click to select."));
  Image1 = Place(new TPictureBox(GroupBox1), "Image1", 101, 7, 13, 331, 48);
  Image2 = Place(new TPictureBox(GroupBox1), "Image2", 102, 8, 44, 331, 50, false);
  connect(Image1, &TPictureBox::doubleClicked, this, [this] { SelDoneExecute(Image1); });
  ProgressBar1 = Place(new QProgressBar(GroupBox1), "ProgressBar1", 0, 7, 13, 331, 16, false);

  ToolBar4 = Bar(this, "ToolBar4", 7, 486, 6, 110, 44);
  ToolBar4->setIconSize(QSize(24, 24));
  ToolButton12 = new QToolButton(ToolBar4);
  ToolButton12->setObjectName(QStringLiteral("ToolButton12"));
  ToolButton12->setIcon(ButtonIcon(ButtonPicture::Save));
  ToolButton12->setToolTip(QStringLiteral("Save all folders"));
  ToolBar4->addWidget(ToolButton12);
  ToolButton15 = new QToolButton(ToolBar4);
  ToolButton15->setObjectName(QStringLiteral("ToolButton15"));
  ToolBar4->addWidget(ToolButton15);

  ToolzReBar = Place(new TToolzReBar(this), "ToolzReBar", 200, 486, 52, 127, 395);
  ToolzReBar->setToolTip(QStringLiteral("Additional toolz"));

  TagLabel1 = Marker(this, "TagLabel1", 1001, 136, 236);
  TagLabel2 = Marker(this, "TagLabel2", 1002, 6, 300);

  ToolBar1 = Bar(this, "ToolBar1", 2, 418, 307, 61, 60);
  ToolBar1->setIconSize(QSize(32, 32));
  ToolButton1 = new QToolButton(ToolBar1);
  ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
  ToolButton1->setText(QStringLiteral("Выйти!"));
  ToolButton1->setIcon(ButtonIcon(ButtonPicture::Exit));
  ToolButton1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  ToolButton1->setToolTip(QStringLiteral("Closes dialog without selection"));
  ToolButton1->setFixedSize(57, 56);
  ToolBar1->addWidget(ToolButton1);
  connect(ToolButton1, &QToolButton::clicked, this, [this] { SelDoneExecute(ToolButton1); });

  ToolBar2 = Bar(this, "ToolBar2", 1, 6, 307, 61, 60);
  ToolBar2->setIconSize(QSize(40, 40));
  ToolButton2 = new QToolButton(ToolBar2);
  ToolButton2->setObjectName(QStringLiteral("ToolButton2"));
  ToolButton2->setFixedSize(57, 56);
  ToolBar2->addWidget(ToolButton2);

  Ench1GroupBox = Place(new QGroupBox(QStringLiteral("Channel options"), this), "Ench1GroupBox",
                        500, 4, 374, 129, 209);
  auto section = [this](const char* text, int x, int y) {
    auto* label = new QLabel(QString::fromUtf8(text), Ench1GroupBox);
    label->setGeometry(x, y, 120, 14);
  };
  section("Visible channels", 6, 16);
  ColorFilterList1 = ChannelList(Ench1GroupBox, "ColorFilterList1", 6, 32);
  section("Graph", 68, 16);
  ColorFilterList2 = ChannelList(Ench1GroupBox, "ColorFilterList2", 68, 32);
  ColorFilterList2->setEnabled(false);
  SolidCheckBox = Place(new QCheckBox(QStringLiteral("Solid"), Ench1GroupBox), "SolidCheckBox", 0,
                        68, 86, 58, 18);
  section("Edit channels", 6, 108);
  ColorEditList = ChannelList(Ench1GroupBox, "ColorEditList", 6, 124);
  ColorModeComboBox = Place(new QComboBox(Ench1GroupBox), "ColorModeComboBox", 0, 68, 124, 56, 22);
  ColorModeComboBox->addItems({QStringLiteral("RGB"), QStringLiteral("HSV")});
  ColorModeComboBox->setEnabled(false);
  for (QListWidget* list : {ColorFilterList1, ColorEditList})
    connect(list, &QListWidget::itemSelectionChanged, this, [this] { ChOptAction->Execute(); });
  connect(SolidCheckBox, &QCheckBox::clicked, this, [this] { ChOptAction->Execute(); });

  ToolzOptBar = Place(new QGroupBox(QStringLiteral("ToolzOptBar"), this), "ToolzOptBar", 700, 138,
                      374, 343, 105);
  TagLabel3 = Marker(ToolzOptBar, "TagLabel3", 0, 6, 12);
  TagLabel4 = Marker(ToolzOptBar, "TagLabel4", 0, 4, 70);

  TransformerTimer = new QTimer(this);
  TransformerTimer->setObjectName(QStringLiteral("TransformerTimer"));
  TransformerTimer->setInterval(100);

  // The compact window until the layout scripts take over.
  resize(486, 375);
}

void TPaletteForm::CreateMenus() {
  FoldersMenu = new QMenu(this);
  FoldersMenu->setObjectName(QStringLiteral("FoldersMenu"));
  Newfolder1 = FoldersMenu->addAction(QStringLiteral("New Folder"));
  Newfolder1->setObjectName(QStringLiteral("Newfolder1"));
  connect(Newfolder1, &QAction::triggered, this, [this] { DoNewFolder->Execute(Newfolder1); });
  mnuRenameFolder = FoldersMenu->addAction(QStringLiteral("Rename"));
  mnuRenameFolder->setObjectName(QStringLiteral("mnuRenameFolder"));
  connect(mnuRenameFolder, &QAction::triggered, this,
          [this] { DoEditFolderName->Execute(mnuRenameFolder); });
  mnuDoClearFolder = FoldersMenu->addAction(QStringLiteral("Clear"));
  mnuDoClearFolder->setObjectName(QStringLiteral("mnuDoClearFolder"));
  connect(mnuDoClearFolder, &QAction::triggered, this,
          [this] { DoClearFolder->Execute(mnuDoClearFolder); });
  mnuDeleteFolder = FoldersMenu->addAction(QStringLiteral("Delete"));
  mnuDeleteFolder->setObjectName(QStringLiteral("mnuDeleteFolder"));
  connect(mnuDeleteFolder, &QAction::triggered, this,
          [this] { DoDeleteFolder->Execute(mnuDeleteFolder); });
  FoldersMenu->addSeparator();
  mnuLargeIcons = FoldersMenu->addAction(QStringLiteral("Large icons"));
  mnuLargeIcons->setObjectName(QStringLiteral("mnuLargeIcons"));
  mnuLargeIcons->setCheckable(true);
  // The check mark is flipped by the action itself, not by the menu.
  connect(mnuLargeIcons, &QAction::triggered, this, [this] {
    mnuLargeIcons->setChecked(!mnuLargeIcons->isChecked());
    LargeIconsAction->Execute(mnuLargeIcons);
  });

  PopupMenu3 = new QMenu(this);
  PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
  N2 = PopupMenu3->addAction(QStringLiteral("Save All"));
  N2->setObjectName(QStringLiteral("N2"));
  connect(N2, &QAction::triggered, this, [this] { SaveAllAction->Execute(N2); });
  mnuSaveAllChk = PopupMenu3->addAction(QStringLiteral("Save on exit"));
  mnuSaveAllChk->setObjectName(QStringLiteral("mnuSaveAllChk"));
  mnuSaveAllChk->setCheckable(true);
  mnuSaveAllChk->setChecked(true);
  N4 = PopupMenu3->addAction(QStringLiteral("Reload All"));
  N4->setObjectName(QStringLiteral("N4"));
  connect(N4, &QAction::triggered, this, [this] { ReloadAction->Execute(N4); });
  ToolButton12->setMenu(PopupMenu3);
  ToolButton12->setPopupMode(QToolButton::MenuButtonPopup);
  connect(ToolButton12, &QToolButton::clicked, this,
          [this] { SaveAllAction->Execute(ToolButton12); });

  PopupMenu4 = new QMenu(this);
  PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
  Ok1 = PopupMenu4->addAction(QStringLiteral("Confirm&&Exit"));
  Ok1->setObjectName(QStringLiteral("Ok1"));
  connect(Ok1, &QAction::triggered, this, [this] { SelDone->Execute(Ok1); });
  Stop1 = PopupMenu4->addAction(QStringLiteral("Exit"));
  Stop1->setObjectName(QStringLiteral("Stop1"));
  connect(Stop1, &QAction::triggered, this, [this] { ToolButton1->click(); });
  ToolButton15->setDefaultAction(SelDone->Q());
  ToolButton15->setMenu(PopupMenu4);
  ToolButton15->setPopupMode(QToolButton::MenuButtonPopup);
  SelDone->Q()->setIcon(ButtonIcon(ButtonPicture::Confirm));
  ToolButton2->setDefaultAction(SelDone->Q());
  ToolButton2->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

}  // namespace tesmo
