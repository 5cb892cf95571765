// The form's controls at their design places. The tagged ones are moved later by the
// layout scripts; until then they stand where the designer put them.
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

#include "dialog/ButtonIcons.h"
#include "dialog/ChoiceOptions.h"
#include "dialog/ErrorReport.h"
#include "dialog/FocusRing.h"
#include "dialog/FolderListView.h"
#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm.h"
#include "dialog/PerceptionPanel.h"
#include "dialog/PictureBox.h"
#include "dialog/Tags.h"
#include "dialog/ThumbnailDelegate.h"
#include "dialog/ToolArea.h"
#include "dialog/ToolPanels.h"

namespace tesmo {

namespace {

// A control at its design place, as much larger as the font asks for.
template <class W>
W* Place(const TDesignScale& d, W* w, const char* name, int tag, int x, int y, int width,
         int height, bool visible = true) {
  // The position is relative to the control's parent. Visibility is set outright either way: a
  // child hidden here stays hidden when the form is shown, until it is shown itself.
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
  // The rows are added up one by one, as they may differ in height. Rows 24, 36 and 28 wide and 15
  // high each, in a frame of 1, give 36 + 2 + 4 = 42 by 45 + 2 = 47. An empty list comes down to
  // its frame and the 4 spare pixels of width.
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
  // ChannelList switches the scroll bars off, so a list squeezed below its hint would cut rows
  // off; this keeps a layout from going lower.
  QSize minimumSizeHint() const override { return sizeHint(); }
};

QListWidget* ChannelList(QWidget* parent, const char* name) {
  auto* list = new TChannelList(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  list->addItems({QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")});
  // In this mode a click toggles its own row and leaves the others, so channels combine without a
  // modifier key.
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

// Builds parents before children, since a child is placed in its parent's coordinates. The list
// models, their selection models and the tool actions must exist already: the views are bound to
// the models here, and CreateToolArea, called from the middle, reads the actions. CreateMenus has
// to come later, as it fills ToolBar3 and gives ToolButton2, ToolButton12 and ToolButton15 their
// actions or menus.
void TPaletteForm::CreateControls() {
  // Larger fonts make the whole design larger, so that no caption loses its room.
  designScale_ = TDesignScale(DesignScale(QApplication::font()));
  const TDesignScale& d = designScale_;
  SetTag(this, 1000);
  // Takes away the question-mark button that a dialog's title bar can carry on Windows.
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  BmpListView = Place(d, new TFolderListView(this), "BmpList", 300, 6, 8, 127, 289);
  BmpListView->setModel(BmpList);
  BmpListView->setSelectionModel(BmpListSelection);
  BmpListView->setToolTip(QStringLiteral("Palette Folders. Use RightButton to manage them."));
  connect(BmpListView, &TFolderListView::rightButtonPressed, this,
          [this](const QPoint& pos) { BmpListMouseDown(pos); });

  ToolBar3 = Bar(d, this, "ToolBar3", 0, 140, 8, 339, 40);
  ToolBar3->setIconSize(QSize(24, 24));

  PalListView = Place(d, new TNoFlickerListView(this), "PalList", 3, 140, 54, 339, 243);
  PalListView->setModel(PalList);
  // Must follow setModel, which gives the view a fresh selection model. SelectPalette and the
  // split button's update work on PalListSelection, so with another one they would miss what is
  // selected on the screen.
  PalListView->setSelectionModel(PalListSelection);
  // A view does not take ownership of its delegate; as the view's child, the delegate is deleted
  // with it.
  PalListView->setItemDelegate(new TThumbnailDelegate(&PalImages, PalList, PalListView));
  PalListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Lets the view measure one item and take the rest as equal, which counts with many palettes.
  PalListView->setUniformItemSizes(true);
  // Otherwise a double click, which selects a palette here, could open an editor on the item.
  PalListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  PalListView->setBackgroundRole(QPalette::Button);
  // The items are painted on the viewport, a widget of its own, so it needs the role as well.
  PalListView->viewport()->setBackgroundRole(QPalette::Button);
  PalListView->setToolTip(QStringLiteral("Palettes. Doubleclick one to select."));
  connect(PalListView, &TNoFlickerListView::listDoubleClicked, this,
          [this] { SelDoneExecute(PalListView); });

  GroupBox1 = Place(d, new QGroupBox(QStringLiteral("Choice: <null>"), this), "GroupBox1", 100, 72,
                    302, 345, 65);
  GroupBox1->setToolTip(QStringLiteral("Active palette. Double click to select."));
  UseSmallFont(GroupBox1);
  Image1 = Place(d, new TPictureBox(GroupBox1), "Image1", 101, 7, 13, 331, 48);
  Image2 = Place(d, new TPictureBox(GroupBox1), "Image2", 102, 8, 44, 331, 50, false);
  connect(Image1, &TPictureBox::doubleClicked, this, [this] { SelDoneExecute(Image1); });
  // The preview takes the keyboard focus, so Tab reaches the choice and Enter confirms it.
  Image1->setFocusPolicy(Qt::StrongFocus);
  for (TPictureBox* picture : {Image1, Image2}) {
    connect(picture, &TPictureBox::pictureRatioChanged, this, [this] {
      // Shown on a screen of another density: the strip and the graph are drawn anew for it.
      if (Image1->Picture.Empty()) return;
      // Both are refitted, whichever of the two reported the new ratio, since the strip and the
      // graph show the same choice.
      Image1->FitPicture();
      Image2->FitPicture();
      ValidateSel();
    });
    connect(picture, &TPictureBox::resized, this, [this, picture] {
      // A wider window widens the strip and the graph: they are drawn anew at once, so no
      // frame of the window's animation shows them half drawn.
      if (picture->Picture.Empty() ||
          picture->Picture.Width() == int(std::ceil(picture->width() * picture->PictureRatio())))
        return;
      // Reached only when the picture's width in device pixels no longer matches the box: 331 wide
      // at a ratio of 1.5 needs ceil(496.5) = 497. A change of height alone draws nothing.
      Image1->FitPicture();
      Image2->FitPicture();
      // ShowChoice is called directly, within the resize itself, and gets an empty span when there
      // is no valid choice.
      ShowChoice(ChoiceIsValid() ? ChoicePalette() : std::span<std::uint32_t>());
    });
  }
  // It lies over the top of the strip and must start hidden: PalListInsert takes a bar that is not
  // hidden for a running paste and then leaves out the renumbering after each item.
  ProgressBar1 = Place(d, new QProgressBar(GroupBox1), "ProgressBar1", 0, 7, 13, 331, 16, false);
  // The options take the bottom of the strip's room; the layout moves and widens the two as
  // one (see CreateLayout), so the box and the graph stand where they always stood.
  choiceOptions_ = new TChoiceOptions(GroupBox1);
  const QRect strip = Image1->geometry();
  const int optionsHeight = choiceOptions_->sizeHint().height();
  Image1->setGeometry(strip.adjusted(0, 0, 0, -optionsHeight));
  // bottom() is the last pixel row inside the rectangle, hence the + 1. At scale 1 the strip spans
  // y 13 to 60; options 18 high leave Image1 30 rows, 13 to 42, and start at 60 + 1 - 18 = 43.
  choiceOptions_->setGeometry(strip.x(), strip.bottom() + 1 - optionsHeight, strip.width(),
                              optionsHeight);
  connect(choiceOptions_, &TChoiceOptions::changed, this, [this] { ValidateSel(); });

  ToolBar4 = Bar(d, this, "ToolBar4", 7, 486, 6, 110, 44);
  ToolBar4->setIconSize(QSize(24, 24));
  ToolButton12 = new QToolButton(ToolBar4);
  ToolButton12->setObjectName(QStringLiteral("ToolButton12"));
  ToolButton12->setIcon(ButtonIcon(ButtonPicture::Save));
  ToolButton12->setToolTip(QStringLiteral("Save all folders"));
  ToolBar4->addWidget(ToolButton12);
  // This button has no picture or hint of its own: CreateMenus makes it show SelDone's action.
  ToolButton15 = new QToolButton(ToolBar4);
  ToolButton15->setObjectName(QStringLiteral("ToolButton15"));
  ToolBar4->addWidget(ToolButton15);

  ToolzReBar = Place(d, new TToolzReBar(this), "ToolzReBar", 200, 486, 52, 127, 395);
  ToolzReBar->setToolTip(QStringLiteral("Additional toolz"));
  // The bands made there are children of ToolzReBar, so it has to exist by now.
  CreateToolArea();

  TagLabel1 = Marker(d, this, "TagLabel1", 1001, 136, 236);
  TagLabel2 = Marker(d, this, "TagLabel2", 1002, 6, 300);

  ToolBar1 = Bar(d, this, "ToolBar1", 2, 418, 307, 61, 60);
  ToolBar1->setIconSize(QSize(32, 32));
  ToolButton1 = new QToolButton(ToolBar1);
  ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
  ToolButton1->setText(QStringLiteral("Выйти!"));
  ToolButton1->setIcon(ButtonIcon(ButtonPicture::Exit));
  ToolButton1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  ToolButton1->setToolTip(QStringLiteral("Closes dialog without selection"));
  ToolButton1->setFixedSize(d(57), d(56));
  ToolBar1->addWidget(ToolButton1);
  // SelDoneExecute also serves the double clicks above; it is handed the control that was used,
  // and this one leaves without a selection.
  connect(ToolButton1, &QToolButton::clicked, this, [this] { SelDoneExecute(ToolButton1); });

  ToolBar2 = Bar(d, this, "ToolBar2", 1, 6, 307, 61, 60);
  ToolBar2->setIconSize(QSize(40, 40));
  ToolButton2 = new QToolButton(ToolBar2);
  ToolButton2->setObjectName(QStringLiteral("ToolButton2"));
  ToolButton2->setFixedSize(d(57), d(56));
  ToolBar2->addWidget(ToolButton2);

  Ench1GroupBox = Place(d, new QGroupBox(QStringLiteral("Channel options"), this), "Ench1GroupBox",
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
    // Bottom-aligned, so a caption of one line stands right above its list when its neighbour
    // wraps to two.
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
  options->addWidget(section("Visible channels"), 0, 0);
  options->addWidget(section("Graph"), 0, 1);
  options->addWidget(ColorFilterList1, 1, 0);
  options->addWidget(ColorFilterList2, 1, 1);
  options->addWidget(SolidCheckBox, 2, 1);
  options->addWidget(section("Edit channels"), 3, 0, 1, 2);
  options->addWidget(ColorEditList, 4, 0);
  options->addWidget(ColorModeComboBox, 4, 1, Qt::AlignTop);
  // Row 5 holds nothing and takes the spare height, so the rows above stay together at the top.
  options->setRowStretch(5, 1);
  options->setColumnStretch(0, 1);
  options->setColumnStretch(1, 1);
  // itemSelectionChanged also comes when code changes the selection, so ChOptAction has to exist
  // before anything selects a channel.
  for (QListWidget* list : {ColorFilterList1, ColorEditList})
    connect(list, &QListWidget::itemSelectionChanged, this, [this] { ChOptAction->Execute(); });
  // clicked comes from the user's press and from click(), but not from setChecked(), so setting
  // the box in code does not run ChOptAction.
  connect(SolidCheckBox, &QCheckBox::clicked, this, [this] { ChOptAction->Execute(); });

  ToolzOptBar = Place(d, new QGroupBox(QStringLiteral("ToolzOptBar"), this), "ToolzOptBar", 700,
                      138, 374, 343, 105);
  UseSmallFont(ToolzOptBar);
  TagLabel3 = Marker(d, ToolzOptBar, "TagLabel3", 0, 6, 12);
  TagLabel4 = Marker(d, ToolzOptBar, "TagLabel4", 0, 4, 70);

  // Only set up here, not started; once started it repeats every 100 ms until it is stopped.
  TransformerTimer = new QTimer(this);
  TransformerTimer->setObjectName(QStringLiteral("TransformerTimer"));
  TransformerTimer->setInterval(100);
  // An exception must not leave a slot and pass through Qt's event loop, so the tick runs inside
  // RunReportingErrors.
  connect(TransformerTimer, &QTimer::timeout, this,
          [this] { RunReportingErrors([this] { TransformerTimerTimer(); }); });

  // Not tagged, so the layout leaves it be; it follows the focus by itself.
  new TFocusRing(this);

  // The designer's client size; the base layout script turns it into the compact window.
  resize(d(622), d(585));
}

// Fills ToolzReBar with two bands and makes the hidden tool panels. FuckActionList must already
// hold the transforms, and ActivateEdit, ActivateBands and ActivatePerception must exist, as they
// are used without a null test.
void TPaletteForm::CreateToolArea() {
  const TDesignScale& d = designScale_;
  // Band 1: the transform buttons, four to a row.
  DefaultToolzBar = new QToolBar(ToolzReBar);
  DefaultToolzBar->setObjectName(QStringLiteral("DefaultToolzBar"));
  DefaultToolzBar->setMinimumHeight(d(81));
  DefaultToolzBar->setIconSize(QSize(24, 24));
  auto* grid = new QWidget(DefaultToolzBar);
  // An entry's place in the table is the button's place in the grid, and its name decides what the
  // button does: a name found in FuckActionList becomes that transform, another one a held button.
  const struct {
    const char* name;
    const char* glyph;
    const char* hint;
    QColor tint;
  } buttons[] = {
      {"FuckMerge", "OR", "Combine selection using OR", QColor(0x90, 0x90, 0x90)},
      {"FuckFade", "◢", "Linear fade", QColor(0x90, 0x90, 0x90)},
      {"FuckFlip", "⇄", "Flip horizontal", QColor(0x90, 0x90, 0x90)},
      {"FuckSplit", "≡", "Split palette into RGB", QColor(0x90, 0x90, 0x90)},
      {"FuckR", "R", "Red mask", QColor(0xE0, 0x40, 0x40)},
      {"FuckG", "G", "Green mask", QColor(0x40, 0xB0, 0x40)},
      {"FuckB", "B", "Blue mask", QColor(0x40, 0x60, 0xE0)},
      {"FuckGray", "◐", "Grayscale", QColor(0x90, 0x90, 0x90)},
      {"ArrowDownToolButton", "▼", "Move selected palettes down", QColor(0xC0, 0xA0, 0x40)},
      {"ArrowUpToolButton", "▲", "...and up", QColor(0xC0, 0xA0, 0x40)},
      {"ShiftLeftToolButton", "◀", "Rotate left", QColor(0xC0, 0xA0, 0x40)},
      {"ShiftRightToolButton", "▶", "...and right", QColor(0xC0, 0xA0, 0x40)},
  };
  int i = 0;
  for (const auto& b : buttons) {
    auto* button = new QToolButton(grid);
    button->setObjectName(QString::fromLatin1(b.name));
    button->setIcon(GlyphIcon(QString::fromUtf8(b.glyph), b.tint));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(QString::fromUtf8(b.hint));
    button->setAutoRaise(true);
    // Cells are 31 by 27 units, with a gap of one between buttons. FuckB, at index 6, lands in
    // column 2, row 1, at x 62, y 27; the arrows, 8 to 11, fill the third row.
    button->setGeometry(d.Rect((i % 4) * 31, (i / 4) * 27, 30, 26));
    ++i;
    // The transforms show their actions; the four arrows work through their own mouse
    // handling while held.
    const QString name = button->objectName();
    if (TAction* transform = FuckActionList->Find(name)) {
      // Put on the action first: setDefaultAction makes the button show its action's icon and
      // hint, which would otherwise push out the button's own.
      transform->Q()->setIcon(button->icon());
      transform->Q()->setToolTip(button->toolTip());
      button->setDefaultAction(transform->Q());
    } else {
      AddMouseButton(button);
    }
  }
  // The grid has no layout to report a size from, so its size is given by hand. The last button
  // ends at x 93 + 30 = 123 and y 54 + 26 = 80, just inside 127 by 81.
  grid->setFixedSize(d(127), d(81));
  DefaultToolzBar->addWidget(grid);

  // Band 2: the drag buttons and the two tool switches.
  Panel1 = new QWidget(ToolzReBar);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  // A third row under the two tool switches holds the perception switch, a fourth the maker's.
  Panel1->setFixedSize(d(127), d(96));
  const struct {
    const char* name;
    const char* caption;
    const char* hint;
    int x, y;
  } speed[] = {
      {"SpeedButton1", "Rotate", "Hold mouse button and move mouse for rotation", 0, 4},
      {"SpeedButton2", "Highlite", "Highlite", 54, 4},
      {"SpeedButton3", "Edit", "Direct edit", 0, 26},
      {"SpeedButton4", "Bands", "Bands effect", 54, 26},
      {"SpeedButton5", "Perception",
       "Perception: lightness, even steps, grey and colour-vision deficiencies", 0, 48},
  };
  // The coordinates in the table also select the wiring below: y 4 makes a held button, y 26 the
  // edit switch at x 0 and the bands switch at x 54, and y 48 the perception switch. Moving a
  // button in the table without changing these tests would give it another function or none.
  for (const auto& b : speed) {
    auto* button = new QToolButton(Panel1);
    button->setObjectName(QString::fromLatin1(b.name));
    button->setText(QString::fromUtf8(b.caption));
    button->setToolTip(QString::fromUtf8(b.hint));
    button->setAutoRaise(true);
    // The perception switch's caption needs both columns.
    button->setGeometry(d.Rect(b.x, b.y, b.y == 48 ? 108 : 54, 22));
    // A button shows its action's text, so the caption goes on the action.
    if (b.x == 0 && b.y == 26) {
      ActivateEdit->Q()->setText(QString::fromUtf8(b.caption));
      button->setDefaultAction(ActivateEdit->Q());
    }
    if (b.x == 54 && b.y == 26) {
      ActivateBands->Q()->setText(QString::fromUtf8(b.caption));
      button->setDefaultAction(ActivateBands->Q());
    }
    if (b.y == 48) {
      ActivatePerception->Q()->setText(QString::fromUtf8(b.caption));
      button->setDefaultAction(ActivatePerception->Q());
    }
    if (b.y == 4) AddMouseButton(button);
    // setDefaultAction puts the action's text on the button, so the caption is set once more,
    // last.
    button->setText(QString::fromUtf8(b.caption));
  }

  // The built-in tool panels wait outside the client area until a switch places them.
  // Hidden there too: a larger window would otherwise show them, and Tab would reach them.
  Panel2 = CreateDirectEditPanel(this, d);
  Panel2->move(700, 600);
  Panel2->hide();
  Panel3 = CreateBandsPanel(this, d);
  Panel3->move(700, 700);
  Panel3->hide();
  PerceptionPanel = new TPerceptionPanel(this);
  PerceptionPanel->move(700, 800);
  PerceptionPanel->hide();
}

// Makes a menu item apart from the action's own QAction, so that it can have its own caption and
// name while it follows the action's enabled state. Execute gets the item as the sender.
QAction* TPaletteForm::AddMenuItem(QMenu* menu, const char* name, const QString& caption,
                                   TAction* action) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(QString::fromLatin1(name));
  // Copied once here, because changed is only emitted on later changes.
  item->setEnabled(action->Enabled());
  connect(item, &QAction::triggered, this, [action, item] { action->Execute(item); });
  // With item as the context, the connection ends when the item is deleted, so the lambda is not
  // run on a dead one.
  connect(action->Q(), &QAction::changed, item,
          [action, item] { item->setEnabled(action->Enabled()); });
  return item;
}

// Needs the buttons and ToolBar3 from CreateControls, and the actions that the items run. Items
// added with addAction alone are not tied here to their action's enabled state; those from
// AddMenuItem are.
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
    // Qt has already flipped the check mark of a checkable item when triggered arrives. This flips
    // it back, so LargeIconsAction starts from the old state: unchecked, checked by Qt, unchecked
    // again here. setChecked does not emit triggered, so nothing loops.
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
  // The check mark itself holds this setting, which starts switched on.
  mnuSaveAllChk->setChecked(true);
  N4 = PopupMenu3->addAction(QStringLiteral("Reload All"));
  N4->setObjectName(QStringLiteral("N4"));
  connect(N4, &QAction::triggered, this, [this] { ReloadAction->Execute(N4); });
  ToolButton12->setMenu(PopupMenu3);
  // In this mode the arrow opens the menu, while the button's main part still emits clicked and
  // saves at once.
  ToolButton12->setPopupMode(QToolButton::MenuButtonPopup);
  connect(ToolButton12, &QToolButton::clicked, this,
          [this] { SaveAllAction->Execute(ToolButton12); });

  PopupMenu4 = new QMenu(this);
  PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
  // A doubled ampersand shows as one; a single one would mark the next letter as the shortcut.
  Ok1 = PopupMenu4->addAction(QStringLiteral("Confirm&&Exit"));
  Ok1->setObjectName(QStringLiteral("Ok1"));
  connect(Ok1, &QAction::triggered, this, [this] { SelDone->Execute(Ok1); });
  Stop1 = PopupMenu4->addAction(QStringLiteral("Exit"));
  Stop1->setObjectName(QStringLiteral("Stop1"));
  // Goes through the exit button, so both ways out take the same path; a disabled button would
  // ignore the click.
  connect(Stop1, &QAction::triggered, this, [this] { ToolButton1->click(); });
  ToolButton15->setDefaultAction(SelDone->Q());
  ToolButton15->setMenu(PopupMenu4);
  ToolButton15->setPopupMode(QToolButton::MenuButtonPopup);
  // Set on the shared action: ToolButton15 already follows it, and ToolButton2 takes it over on
  // the next line.
  SelDone->Q()->setIcon(ButtonIcon(ButtonPicture::Confirm));
  ToolButton2->setDefaultAction(SelDone->Q());
  ToolButton2->setToolButtonStyle(Qt::ToolButtonIconOnly);

  // The copy button's menu; the export formats hang under "Copy data as...".
  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  AddMenuItem(PopupMenu2, "Copy1", QStringLiteral("Copy"), DoCopy);
  AddMenuItem(PopupMenu2, "N1", QStringLiteral("Copy thumbnails"), DoCopyFine);
  PopupMenu5 = new QMenu(QStringLiteral("Copy data as..."), this);
  PopupMenu5->setObjectName(QStringLiteral("PopupMenu5"));
  const char* formats[][2] = {{"mnuDoCopyAsText", "text"},
                              {"mnuDoCopyAsCpp", "cpp header"},
                              {"mnuDoCopyAsPas", "pas file"},
                              {"mnuDoCopyAsPlainText", "plain text"}};
  for (const auto& f : formats) {
    QAction* item = PopupMenu5->addAction(QString::fromLatin1(f[1]));
    item->setObjectName(QString::fromLatin1(f[0]));
  }
  PopupMenu2->addMenu(PopupMenu5);
  // A submenu's entry in its parent menu is its menuAction, so that is where the icon goes.
  PopupMenu5->menuAction()->setIcon(CopyDataIcon());

  // The menus and buttons held in locals from here on belong to the form or to ToolBar3 through
  // their parent, which deletes them.
  auto* popupMenu1 = new QMenu(this);
  popupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  AddMenuItem(popupMenu1, "AddPaste1", QStringLiteral("Paste 1st line"), DoPaste);
  AddMenuItem(popupMenu1, "AddPasteAll1", QStringLiteral("Paste over"), DoPasteOver);
  AddMenuItem(popupMenu1, "PasteAllLines1", QStringLiteral("Paste all lines"), DoFullPaste);
  auto* toolButton3 = new QToolButton(ToolBar3);
  toolButton3->setObjectName(QStringLiteral("ToolButton3"));
  DoPaste->Q()->setIcon(GlyphIcon(QStringLiteral("P"), QColor(0x60, 0x80, 0xC0)));
  DoPaste->Q()->setToolTip(QStringLiteral("Paste 1st line from clipboard"));
  // The main part of the button runs DoPaste itself; the arrow offers it again beside the two
  // variants.
  toolButton3->setDefaultAction(DoPaste->Q());
  toolButton3->setMenu(popupMenu1);
  toolButton3->setPopupMode(QToolButton::MenuButtonPopup);
  ToolBar3->addWidget(toolButton3);

  auto* toolButton6 = new QToolButton(ToolBar3);
  toolButton6->setObjectName(QStringLiteral("ToolButton6"));
  DoCopy->Q()->setIcon(GlyphIcon(QStringLiteral("C"), QColor(0x60, 0x80, 0xC0)));
  DoCopy->Q()->setToolTip(QStringLiteral("Copy selection to clipboard"));
  toolButton6->setDefaultAction(DoCopy->Q());
  toolButton6->setMenu(PopupMenu2);
  toolButton6->setPopupMode(QToolButton::MenuButtonPopup);
  ToolBar3->addWidget(toolButton6);

  auto* cutMenu = new QMenu(this);
  cutMenu->setObjectName(QStringLiteral("CutMenu"));
  AddMenuItem(cutMenu, "Ndsc1", QStringLiteral("Cut"), DoCut);
  AddMenuItem(cutMenu, "Cur1", QStringLiteral("Delete"), DoDelete);
  auto* toolButton10 = new QToolButton(ToolBar3);
  toolButton10->setObjectName(QStringLiteral("ToolButton10"));
  DoCut->Q()->setIcon(GlyphIcon(QStringLiteral("X"), QColor(0xC0, 0x60, 0x60)));
  DoCut->Q()->setToolTip(QStringLiteral("Cut selection"));
  toolButton10->setDefaultAction(DoCut->Q());
  toolButton10->setMenu(cutMenu);
  toolButton10->setPopupMode(QToolButton::MenuButtonPopup);
  ToolBar3->addWidget(toolButton10);

  // For buttons without a menu. The glyph is read as UTF-8, since the star lies outside Latin-1.
  auto commandButton = [this](const char* name, TAction* action, const char* glyph,
                              const QColor& tint) {
    action->Q()->setIcon(GlyphIcon(QString::fromUtf8(glyph), tint));
    auto* button = new QToolButton(ToolBar3);
    button->setObjectName(QString::fromLatin1(name));
    button->setDefaultAction(action->Q());
    ToolBar3->addWidget(button);
  };
  commandButton("ToolButton9", DoDup, "D", QColor(0x60, 0xA0, 0x60));
  commandButton("ToolButton8", DoFavorites, "★", QColor(0xE0, 0xB0, 0x30));
  ToolBar3->addSeparator();
  auto* toolButton7 = new QToolButton(ToolBar3);
  toolButton7->setObjectName(QStringLiteral("ToolButton7"));
  SwapEdit->Q()->setIcon(GlyphIcon(QStringLiteral("⇔"), QColor(0x50, 0xA0, 0x90)));
  toolButton7->setDefaultAction(SwapEdit->Q());
  ToolBar3->addWidget(toolButton7);
}

}  // namespace tesmo
