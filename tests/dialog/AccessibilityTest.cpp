// SPDX-License-Identifier: MIT
// The dialog for people who use the keyboard or a screen reader, a dark colour scheme or a
// larger window: Tab reaches what is shown, in a sensible order; every control has a name to
// say; Enter confirms; the edit tool is ready to use.
#include <gtest/gtest.h>

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "dialog/AccessibleNames.h"
#include "dialog/FolderListView.h"
#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm_p.h"
#include "dialog/PaletteMenu.h"
#include "dialog/PaletteSearch.h"
#include "dialog/PerceptionPanel.h"
#include "dialog/PictureBox.h"
#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

class Accessibility : public FormFixture {
 protected:
  // An initialised form at rest in the window asked for, shown and active, with palette 0 of
  // folder a chosen.
  void ShowAtRest(bool enhanced, QSize extra = {}) {
    ShowChosenAtRest({0x102030u, 0x405060u, 0x708090u, 0x8090A0u}, 0, enhanced, extra);
  }
  // The controls that Tab visits from the search field until it comes back there.
  std::vector<QWidget*> TabWalk() {
    QWidget* start = Private(form).Search()->Edit();
    start->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> seen;
    for (int guard = 0; guard < 200; ++guard) {
      QWidget* now = QApplication::focusWidget();
      if (now == nullptr || (!seen.empty() && now == start)) break;
      seen.push_back(now);
      QTest::keyClick(now, Qt::Key_Tab);
    }
    return seen;
  }
  static std::string Name(const QWidget* w) {
    return w == nullptr ? "(none)" : w->objectName().toStdString();
  }
};

std::ptrdiff_t IndexOf(const std::vector<QWidget*>& walk, const QWidget* w) {
  // The value -1 for an absent widget sorts below all real positions, so an ordering check fails
  // by itself when a control was not visited.
  const auto at = std::find(walk.begin(), walk.end(), w);
  return at == walk.end() ? -1 : at - walk.begin();
}

TEST_F(Accessibility, TabVisitsOnlyShownControlsOfTheWindowInOrder) {
  struct Case {
    bool enhanced;
    // In the order Tab must reach them.
    std::vector<const char*> order;
    // Never reached: out of sight, parked or on a hidden panel.
    std::vector<const char*> never;
  } cases[] = {
      {false,
       {"PaletteSearchEdit", "PalList", "BmpList", "Image1", "ChoiceReverseCheck",
        "ChoiceClassesSpin", "ToolButton2", "ToolButton1", "ToolButton7"},
       {"FuckFlip", "FuckMerge", "ToolButton15", "SpeedButton4", "Edit1", "UpDown1Up",
        "RadioGroup1Points", "SolidCheckBox", "BandsActiveCheckBox"}},
      {true,
       {"PaletteSearchEdit", "PalList", "BmpList", "Image1", "ChoiceReverseCheck",
        "ChoiceClassesSpin", "ToolButton15", "ToolButton7", "FuckMerge", "SpeedButton4",
        "SolidCheckBox", "BandsActiveCheckBox"},
       {"ToolButton2", "ToolButton1", "RadioGroup1Points"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enhanced ? "enhanced" : "compact");
    ShowAtRest(c.enhanced);
    // The bands panel was placed once; in the compact window it is out of sight.
    Private(form).ui.ActivateBands->Execute();
    const std::vector<QWidget*> walk = TabWalk();
    for (QWidget* w : walk) {
      SCOPED_TRACE(Name(w));
      EXPECT_TRUE(w->isVisible());
      EXPECT_TRUE(w->isEnabled());
      const QRect at(w->mapTo(form.get(), QPoint(0, 0)), w->size());
      EXPECT_TRUE(form->rect().contains(at))
          << at.x() << ',' << at.y() << ' ' << at.width() << 'x' << at.height();
    }
    std::ptrdiff_t before = -1;
    for (const char* name : c.order) {
      const std::ptrdiff_t at = IndexOf(walk, form->findChild<QWidget*>(QString::fromLatin1(name)));
      EXPECT_GT(at, before) << name;
      before = std::max(before, at);
    }
    for (const char* name : c.never)
      EXPECT_EQ(IndexOf(walk, form->findChild<QWidget*>(QString::fromLatin1(name))), -1) << name;
  }
}

TEST_F(Accessibility, EveryControlHasANameToSay) {
  ShowAtRest(true);
  Private(form).ui.ActivateBands->Execute();
  Private(form).ui.ActivateEdit->Execute();
  const struct {
    const char* object;
    const char* name;
  } known[] = {
      {"FuckMerge", "Combine selection using OR"},
      {"FuckGray", "Grayscale"},
      {"ToolButton2", "Confirm"},
      {"ToolButton15", "Confirm"},
      {"ArrowUpToolButton", "Move selected palettes up"},
      {"ArrowDownToolButton", "Move selected palettes down"},
      {"ShiftRightToolButton", "Rotate right"},
      {"ToolButton9", "Duplicate selection"},
      {"ToolButton7", "Enchance window"},
      {"ToolButton12", "Save all folders"},
      {"ToolButton1", "Exit"},
      {"SpeedButton3", "Edit"},
      {"PalList", "Palettes"},
      {"BmpList", "Palette Folders"},
      {"PaletteSearchEdit", "Search palettes"},
      {"RadioGroup1Points", "Points"},
      {"BandsActiveCheckBox", "Active"},
      {"ToolzOptBar", "Palette edit tool"},
      {"Image1", "Choice: a, palette 0"},
      {"ChoiceReverseCheck", "Reverse"},
      {"ChoiceClassesSpin", "Classes"},
  };
  for (const auto& k : known) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(Find(k.object));
    ASSERT_NE(a, nullptr) << k.object;
    EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(k.name)) << k.object;
  }
  // The hint is the description.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Find("PalList"))->text(QAccessible::Description),
            QStringLiteral("Palettes. Doubleclick one to select."));

  // Every control a user can reach says something that is not an identifier.
  std::vector<QString> identifiers;
  for (const QObject* o : form->findChildren<QObject*>()) identifiers.push_back(o->objectName());
  int controls = 0;
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (!(qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w) ||
          qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSlider*>(w) ||
          qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w)))
      continue;
    if (qobject_cast<QScrollBar*>(w) != nullptr) continue;  // part of its list
    const QString name = QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    SCOPED_TRACE(Name(w) + " says " + name.toStdString());
    ++controls;
    if (!w->isVisible() && name.isEmpty() && w->focusPolicy() == Qt::NoFocus) continue;
    EXPECT_FALSE(name.trimmed().isEmpty());
    EXPECT_EQ(std::find(identifiers.begin(), identifiers.end(), name), identifiers.end());
  }
  EXPECT_GE(controls, 40);
  // Nor does any transform's text.
  for (const TAction* a : Private(form).ui.FuckActionList->Actions())
    EXPECT_NE(a->Q()->text(), a->objectName()) << a->objectName().toStdString();
}

TEST_F(Accessibility, AHostsControlsInTheToolAreaKeepTheNamesTheHostGaveThem) {
  dir.WriteFolder("a.bmp", {0x102030u, 0x405060u}, kWidth);
  Open(32, true);
  // A host's tool bar and panel whose object names are those of the dialog's own controls.
  auto* bar = new QToolBar;
  bar->setObjectName(QStringLiteral("ToolBar1"));
  auto* paint = new QToolButton(bar);
  paint->setObjectName(QStringLiteral("ToolButton2"));
  paint->setText(QStringLiteral("UserButton2"));
  bar->addWidget(paint);
  auto* iconic = new QToolButton(bar);
  iconic->setObjectName(QStringLiteral("ArrowUpToolButton"));
  iconic->setIcon(Private(form).ui.ToolButton2->icon());
  iconic->setToolTip(QStringLiteral("paints"));
  bar->addWidget(iconic);
  bar->setParent(form->ToolArea());
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("Panel2"));
  auto* picture = new TPictureBox(panel);
  picture->setObjectName(QStringLiteral("Image1"));
  auto* edit = new QLineEdit(panel);
  edit->setObjectName(QStringLiteral("Edit1"));
  edit->setToolTip(QStringLiteral("host's field"));
  form->AddToolPanel(panel, QStringLiteral("Host tool"));
  FinishAnimation();
  form->show();
  QCoreApplication::processEvents();

  for (QWidget* host :
       {static_cast<QWidget*>(bar), static_cast<QWidget*>(paint), static_cast<QWidget*>(iconic),
        panel, static_cast<QWidget*>(picture), static_cast<QWidget*>(edit)}) {
    SCOPED_TRACE(Name(host));
    EXPECT_TRUE(host->accessibleName().isEmpty());
    EXPECT_TRUE(host->accessibleDescription().isEmpty());
  }
  EXPECT_EQ(QAccessible::queryAccessibleInterface(paint)->text(QAccessible::Name),
            QStringLiteral("UserButton2"));
  EXPECT_FALSE(QAccessible::queryAccessibleInterface(paint)->state().defaultButton);
  EXPECT_NE(QAccessible::queryAccessibleInterface(picture)->role(), QAccessible::Graphic);
  // The dialog's own controls of those names still say theirs.
  EXPECT_EQ(
      QAccessible::queryAccessibleInterface(Private(form).ui.ToolButton2)->text(QAccessible::Name),
      QStringLiteral("Confirm"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Private(form).ui.ArrowUpToolButton)
                ->text(QAccessible::Name),
            QStringLiteral("Move selected palettes up"));
}

TEST_F(Accessibility, AReaderSaysWhatAPersonWould) {
  ShowAtRest(true);
  form->PalList->SetName(0, QStringLiteral("viridis"));
  Choose("a", 0);
  Private(form).ui.ActionList1->UpdateAll();
  QCoreApplication::processEvents();
  const auto said = [&](const char* object, QAccessible::Text text) {
    return QAccessible::queryAccessibleInterface(Find(object))->text(text);
  };
  // The preview says the choice in words, without the folder's path separators.
  EXPECT_EQ(said("Image1", QAccessible::Name), QStringLiteral("Choice: a, viridis"));
  EXPECT_EQ(TAccessibleNames::Spoken(QStringLiteral("Choice: Sequential\\№4 viridis")),
            QStringLiteral("Choice: Sequential, viridis"));
  EXPECT_EQ(TAccessibleNames::Spoken(QStringLiteral("Choice: Maps\\Cold\\№2")),
            QStringLiteral("Choice: Maps, Cold, palette 2"));
  // The exit button's caption is an exclamation; it is said as what it does.
  EXPECT_EQ(static_cast<QToolButton*>(Find("ToolButton1"))->text(), QStringLiteral("Выйти!"));
  EXPECT_EQ(said("ToolButton1", QAccessible::Name), QStringLiteral("Exit"));
  // The tool bars say what they hold.
  for (const char* bar : {"ToolBar1", "ToolBar2", "ToolBar3", "ToolBar4", "DefaultToolzBar"})
    EXPECT_FALSE(said(bar, QAccessible::Name).isEmpty()) << bar;
  EXPECT_FALSE(said("SolidCheckBox", QAccessible::Description).isEmpty());
  // The stops strip is a control a reader stops at.
  Private(form).ui.ActionList1->Find(QStringLiteral("ActivateMaker"))->Execute();
  QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(Find("MakerStopsStrip"));
  EXPECT_EQ(strip->role(), QAccessible::Slider);
  EXPECT_TRUE(strip->text(QAccessible::Description).startsWith(QStringLiteral("Stop ")));

  // Every description is a whole sentence, and nothing is said with the number sign.
  for (QWidget* w : form->findChildren<QWidget*>()) {
    for (QAccessible::Text text : {QAccessible::Name, QAccessible::Description})
      EXPECT_FALSE(QAccessible::queryAccessibleInterface(w)->text(text).contains(u'№')) << Name(w);
    const QString description =
        QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
    if (description.isEmpty()) continue;
    SCOPED_TRACE(Name(w) + ": " + description.toStdString());
    EXPECT_TRUE(description[0].isUpper() || description[0].isDigit());
    EXPECT_TRUE(description.endsWith(QLatin1Char('.')) || description.endsWith(QLatin1Char('?')) ||
                description.endsWith(QLatin1Char('!')));
  }
}

TEST_F(Accessibility, TheMenuKeysOpenTheMenuOfTheFocusedList) {
  struct Case {
    const char* list;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } cases[] = {
      {"PalList", Qt::Key_F10, Qt::ShiftModifier},
      {"BmpList", Qt::Key_F10, Qt::ShiftModifier},
      {"PalList", Qt::Key_Menu, Qt::NoModifier},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    ShowAtRest(true);
    QMenu* menu = std::string_view(c.list) == "PalList" ? Private(form).PaletteMenu()->Menu()
                                                        : Private(form).ui.FoldersMenu;
    auto* view = static_cast<QAbstractItemView*>(Find(c.list));
    view->setCurrentIndex(view->model()->index(1, 0));
    view->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view, c.key, c.modifiers);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
  }
  // The menu is of the palette at the focus: the selection stays that palette.
  EXPECT_EQ(Private(form).ui.PalListView->SelectedRows(), std::vector<int>{1});
}

// Whether a reader walking down from the window reaches the control.
bool InTree(QAccessibleInterface* at, const QObject* control, int depth = 0) {
  if (at == nullptr || depth > 30) return false;
  if (at->object() == control) return true;
  for (int i = 0; i < at->childCount(); ++i)
    if (InTree(at->child(i), control, depth + 1)) return true;
  return false;
}

TEST_F(Accessibility, TheSearchFieldIsInTheTreeFromTheStart) {
  ShowAtRest(true);
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
  EXPECT_TRUE(InTree(window, Private(form).Search()->Edit()));
  EXPECT_TRUE(InTree(window, Private(form).ui.PalListView));
}

TEST_F(Accessibility, TheListsSayTheirItemsAsShown) {
  ShowAtRest(true);
  form->PalList->SetName(3, QStringLiteral("copper"));
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Private(form).ui.PalListView);
  ASSERT_NE(list, nullptr);
  std::vector<QString> said;
  for (int i = 0; i < list->childCount(); ++i)
    if (QAccessibleInterface* item = list->child(i)) said.push_back(item->text(QAccessible::Name));
  EXPECT_NE(std::find(said.begin(), said.end(), QStringLiteral("Palette 3, copper")), said.end());
  EXPECT_NE(std::find(said.begin(), said.end(), QStringLiteral("Palette 1")), said.end());
  for (const QString& item : said)
    EXPECT_FALSE(item.contains(QStringLiteral("№"))) << item.toStdString();

  QAccessibleInterface* folders =
      QAccessible::queryAccessibleInterface(Private(form).ui.BmpListView);
  ASSERT_NE(folders, nullptr);
  said.clear();
  for (int i = 0; i < folders->childCount(); ++i)
    if (QAccessibleInterface* item = folders->child(i))
      said.push_back(item->text(QAccessible::Name));
  EXPECT_NE(std::find(said.begin(), said.end(), QStringLiteral("Recent")), said.end());
}

TEST_F(Accessibility, EnterConfirmsAShownChoiceFromAnyControlButATextField) {
  struct Case {
    bool enhanced;
    const char* focus;
    bool confirms;
  } cases[] = {
      {false, "BmpList", true},     {false, "Image1", true},      {false, "ToolButton7", true},
      {false, "ToolButton2", true}, {true, "FuckMerge", true},    {true, "SolidCheckBox", true},
      {true, "SpeedButton4", true}, {true, "ToolButton12", true}, {true, "Edit1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focus);
    ShowAtRest(c.enhanced);
    Private(form).ui.ActivateBands->Execute();
    int result = -1;
    QWidget* w = Find(c.focus);
    result = RunModal([&] {
      Choose("a", 1);
      Private(form).ui.ActionList1->UpdateAll();
      w->setFocus(Qt::TabFocusReason);
      ASSERT_EQ(QApplication::focusWidget(), w);
      QTest::keyClick(w, Qt::Key_Return);
    });
    EXPECT_EQ(result == mrOk, c.confirms);
    const std::vector<std::uint32_t> recent = Heads(Folder("Recent"));
    if (c.confirms && !recent.empty()) {
      EXPECT_EQ(recent[0], 0x405060u);
    }
  }
  // The confirm buttons are the default button, as a screen reader tells it.
  for (const char* name : {"ToolButton2", "ToolButton15"}) {
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Find(name));
    EXPECT_TRUE(button->state().defaultButton) << name;
    EXPECT_EQ(button->role(), QAccessible::Button) << name;
  }
  // Without a choice Enter does nothing.
  ShowAtRest(false);
  const int result = RunModal([&] {
    Private(form).PalListSelection->clearSelection();
    Deliver();
    Private(form).ui.BmpListView->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Private(form).ui.BmpListView, Qt::Key_Return);
    EXPECT_TRUE(form->isVisible());
  });
  EXPECT_NE(result, mrOk);
}

TEST_F(Accessibility, TheEditToolComesWithPointsAndItsPanelNeverStraysIntoTheWindow) {
  ShowAtRest(false, QSize(600, 400));
  // Parked, the tool panels stay out of a window made larger.
  for (QWidget* panel : {Private(form).ui.Panel2, Private(form).ui.Panel3,
                         static_cast<QWidget*>(Private(form).ui.PerceptionPanel)})
    EXPECT_FALSE(panel->isVisible()) << Name(panel);
  Private(form).ui.SwapEdit->Q()->trigger();
  FinishAnimation();
  Private(form).ui.ActivateEdit->Execute();
  EXPECT_TRUE(form->findChild<QRadioButton*>(QStringLiteral("RadioGroup1Points"))->isChecked());
  EXPECT_TRUE(Private(form).ui.Panel2->isVisible());
  Private(form).ui.ActivateBands->Execute();
  EXPECT_FALSE(Private(form).ui.Panel2->isVisible());
  // Painting works at once, in points.
  Private(form).ui.ActivateEdit->Execute();
  QWidget* graph = Private(form).ui.Image2;
  const auto mouse = [graph](QEvent::Type type, QPoint at) {
    QMouseEvent e(type, at, graph->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(graph, &e);
  };
  mouse(QEvent::MouseButtonPress, {0, 0});
  mouse(QEvent::MouseMove, {graph->width() - 1, 0});
  mouse(QEvent::MouseButtonRelease, {graph->width() - 1, 0});
  const auto choice = form->ChoicePalette();
  EXPECT_EQ(std::vector<std::uint32_t>(choice.begin(), choice.end()),
            std::vector<std::uint32_t>(kWidth, 0xFFFFFFu));
}

TEST_F(Accessibility, AWiderEnhancedWindowWidensTheStripAndTheGraph) {
  struct Case {
    bool enhanced;
    int widen;
  } cases[] = {{true, 150}, {false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enhanced ? "enhanced" : "compact");
    ShowAtRest(c.enhanced, QSize(150, 50));
    for (TPictureBox* picture : {Private(form).ui.Image1, Private(form).ui.Image2}) {
      EXPECT_EQ(picture->width(), 331 + c.widen);
      EXPECT_EQ(picture->Picture.Width(), picture->width());
    }
    EXPECT_EQ(Private(form).ui.GroupBox1->width(), 345 + c.widen);
    // The strip shows the whole palette across its new width.
    EXPECT_EQ(Private(form).ui.Image1->Picture.Row(0)[Private(form).ui.Image1->Picture.Width() - 1],
              0x102030u);
  }
}

// Restores the application palette when a test changed it.
struct AppPalette {
  // The old palette is copied in the initialiser list, before the body replaces it. The destructor
  // restores it even when a failed assertion leaves the test early.
  explicit AppPalette(const QPalette& p) : saved(QApplication::palette()) {
    QApplication::setPalette(p);
  }
  ~AppPalette() { QApplication::setPalette(saved); }
  QPalette saved;
};

TEST_F(Accessibility, TheChannelGraphTakesTheColoursOfADarkScheme) {
  QPalette dark;
  dark.setColor(QPalette::Base, QColor(0x20, 0x22, 0x24));
  dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
  dark.setColor(QPalette::Button, QColor(0x38, 0x38, 0x38));
  dark.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
  dark.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
  dark.setColor(QPalette::Mid, QColor(0x60, 0x60, 0x60));
  const AppPalette scheme(dark);
  ShowAtRest(true);
  const Bitmap& graph = Private(form).ui.Image2->Picture;
  ASSERT_FALSE(graph.Empty());
  // Palette 0x102030 draws its lines low; the top row is background.
  const std::uint32_t base = dark.color(QPalette::Base).rgb() & 0xFFFFFFu;
  EXPECT_EQ(graph.Row(0)[graph.Width() / 2], base);
  EXPECT_EQ(graph.Row(1)[3], base);
}

// What a control's caption needs across, or 0 when it shows none.
int CaptionRoom(const QWidget* w) {
  // The width is taken from the widget's own font and style, so the answer follows the font size
  // under test. Types are tried from the specific to the general.
  const QFontMetrics m(w->font());
  const QStyle* style = w->style();
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    // A label that wraps has no single width to demand; it is judged by its height in the test
    // below.
    if (label->wordWrap() || label->text().isEmpty()) return 0;
    return m.horizontalAdvance(label->text()) + 2 * label->margin() + 2 * label->frameWidth();
  }
  // Check boxes and radio buttons are also QAbstractButtons, so they must be handled before that
  // case or the room for the indicator would be left out.
  if (const auto* check = qobject_cast<const QCheckBox*>(w))
    return m.horizontalAdvance(check->text()) + style->pixelMetric(QStyle::PM_IndicatorWidth) +
           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
  if (const auto* radio = qobject_cast<const QRadioButton*>(w))
    return m.horizontalAdvance(radio->text()) +
           style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
           style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
  if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
    const auto* tool = qobject_cast<const QToolButton*>(w);
    // An icon-only tool button shows its text only if it has no icon, so with an icon there is no
    // caption to cut.
    if (button->text().isEmpty() ||
        (tool != nullptr && tool->toolButtonStyle() == Qt::ToolButtonIconOnly &&
         !tool->icon().isNull()))
      return 0;
    // The ampersand marks the shortcut letter and is not drawn as a character, so it is removed
    // before measuring. The 4 leaves a little room at the sides.
    return m.horizontalAdvance(QString(button->text()).remove(QLatin1Char('&'))) + 4;
  }
  if (const auto* box = qobject_cast<const QGroupBox*>(w))
    return m.horizontalAdvance(box->title()) + 8;
  return 0;
}

TEST_F(Accessibility, NoCaptionIsCutAndNoControlCoversAnotherAtOrdinaryFontSizes) {
  for (double points : {8.0, 9.0, 10.0, 11.0, 12.0, 14.0}) {
    for (bool enhanced : {false, true}) {
      for (const char* tool : {"ActivateEdit", "ActivateBands"}) {
        SCOPED_TRACE(std::to_string(points) + (enhanced ? " enhanced " : " compact ") + tool);
        const AppFont font(points);
        ShowAtRest(enhanced);
        Private(form).ui.ActionList1->Find(QString::fromLatin1(tool))->Execute();
        // The captions that come and go count as well.
        for (const char* name : {"Button1", "Button2", "PPUndoButton"}) Find(name)->show();
        static_cast<QPushButton*>(Find("PPUndoButton"))->setText(QStringLiteral("Undo [7]"));
        QCoreApplication::processEvents();
        for (QWidget* w : form->findChildren<QWidget*>()) {
          if (!w->isVisible() || w->isWindow()) continue;
          SCOPED_TRACE(Name(w));
          EXPECT_LE(CaptionRoom(w), w->width());
          if (const auto* label = qobject_cast<QLabel*>(w); label && label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height());
          }
          // Its shown children stand apart (the focus ring stands around the others).
          const auto children = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
          for (qsizetype i = 0; i < children.size(); ++i) {
            for (qsizetype j = i + 1; j < children.size(); ++j) {
              const QWidget* a = children[i];
              const QWidget* b = children[j];
              if (!a->isVisible() || !b->isVisible() || a->isWindow() || b->isWindow() ||
                  a->objectName() == QLatin1String("FocusRing") ||
                  b->objectName() == QLatin1String("FocusRing"))
                continue;
              EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                  << Name(a) << " and " << Name(b);
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace tesmo::testing
