// SPDX-License-Identifier: MIT
// The window fits the user: it can be resized, follows the desktop font, shows whole folder
// names, opens on a palette the first time, and shows where the keyboard focus is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "dialog/FocusRing.h"
#include "dialog/FolderIcons.h"
#include "dialog/FolderListView.h"
#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm_p.h"
#include "dialog/PictureBox.h"
#include "dialog/ToolArea.h"
#include "dialog/ToolPanels.h"
#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

class WindowFit : public FormFixture {
 protected:
  // An initialised form at rest in the window asked for, shown.
  TPaletteForm& ShowAtRest(bool enhanced) {
    Open(32, enhanced);
    RunTicks();
    form->show();
    QCoreApplication::processEvents();
    return *form;
  }
  void RunTicks() {
    for (int guard = 0; guard < 20 && Private(form).ui.TransformerTimer->isActive(); ++guard)
      form->TransformerTimerTimer();
  }
  void Toggle() {
    Private(form).ui.SwapEdit->Q()->trigger();
    RunTicks();
  }
  // The palette list's room; the list fills it up to its right and bottom edges (a control
  // above the list may take a row off its top).
  QRect ListRoom() const {
    const QRect room = Private(form).PaletteListRoom();
    const QRect list = Private(form).ui.PalListView->geometry();
    EXPECT_TRUE(room.contains(list));
    EXPECT_EQ(list.bottomRight(), room.bottomRight());
    EXPECT_EQ(list.left(), room.left());
    return room;
  }
  void ResizeTo(int w, int h) {
    form->resize(w, h);
    QCoreApplication::processEvents();
  }
  // The places of every tagged control but the lists, which take the room.
  std::vector<QRect> OtherControls() const {
    std::vector<QRect> places;
    for (QWidget* w : std::initializer_list<QWidget*>{
             Private(form).ui.GroupBox1, Private(form).ui.Image1, Private(form).ui.Image2,
             Private(form).ui.ToolBar1, Private(form).ui.ToolBar2, Private(form).ui.ToolBar4,
             Private(form).ui.Ench1GroupBox, Private(form).ui.ToolzOptBar})
      places.push_back(w->isHidden() ? QRect() : w->geometry());
    return places;
  }
  // Where OtherControls() stand after the window grew by dx, dy: below the lists they move
  // down; the exit button keeps to the list's right edge, and so does ToolBar4, above it. In
  // the enhanced window the choice box, its strip and graph and the tool options box under
  // the list widen with it.
  static std::vector<QRect> Shifted(std::vector<QRect> places, int dx, int dy, bool enhanced) {
    const QPoint moves[] = {{0, dy}, {0, 0}, {0, 0}, {dx, dy}, {0, dy}, {dx, 0}, {0, dy}, {0, dy}};
    const bool widens[] = {true, true, true, false, false, false, false, true};
    for (std::size_t i = 0; i < places.size(); ++i) {
      if (places[i].isNull()) continue;
      places[i].translate(moves[i]);
      if (enhanced && widens[i]) places[i].setWidth(places[i].width() + dx);
    }
    return places;
  }
};

TEST_F(WindowFit, ResizingGrowsTheListsAndTheOtherControlsKeepTheirPlaces) {
  struct Case {
    bool enhanced;
    QSize design;
  } cases[] = {{false, {486, 375}}, {true, {619, 455}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enhanced ? "enhanced" : "compact");
    ShowAtRest(c.enhanced);
    ASSERT_EQ(form->size(), c.design);
    const QRect list = ListRoom();
    const QRect folders = Private(form).ui.BmpListView->geometry();
    const std::vector<QRect> others = OtherControls();

    ResizeTo(c.design.width() + 100, c.design.height() + 60);
    EXPECT_EQ(form->size(), c.design + QSize(100, 60));
    EXPECT_EQ(ListRoom(), list.adjusted(0, 0, 100, 60));
    EXPECT_EQ(Private(form).ui.BmpListView->geometry(), folders.adjusted(0, 0, 0, 60));
    const std::vector<QRect> expected = Shifted(others, 100, 60, c.enhanced);
    EXPECT_EQ(OtherControls(), expected);
    // The tool bands, when in sight, stay right of the wider list.
    if (c.enhanced) {
      EXPECT_EQ(Private(form).ui.ToolzReBar->x(), list.right() + 1 + 100 + 7);
    }

    // The other window keeps the extra room, and so does the way back.
    Toggle();
    const QSize other = c.enhanced ? QSize(486, 375) : QSize(619, 455);
    EXPECT_EQ(form->size(), other + QSize(100, 60));
    EXPECT_EQ(ListRoom().width(), 339 + 100);
    Toggle();
    EXPECT_EQ(form->size(), c.design + QSize(100, 60));
    EXPECT_EQ(OtherControls(), expected);

    // Back to the design size, everything is where it was.
    ResizeTo(c.design.width(), c.design.height());
    EXPECT_EQ(ListRoom(), list);
    EXPECT_EQ(OtherControls(), others);
  }
}

TEST_F(WindowFit, TheMinimumSizeIsTheDesignSizeOfTheWindowShown) {
  ShowAtRest(false);
  EXPECT_EQ(form->minimumSize(), QSize(486, 375));
  ResizeTo(300, 200);
  EXPECT_EQ(form->size(), QSize(486, 375));
  Private(form).ui.SwapEdit->Q()->trigger();
  // While the animation runs the window passes through the compact window's size.
  EXPECT_EQ(form->minimumSize(), QSize(486, 375));
  RunTicks();
  EXPECT_EQ(form->minimumSize(), QSize(619, 455));
  ResizeTo(500, 400);
  EXPECT_EQ(form->size(), QSize(619, 455));
  EXPECT_EQ(ListRoom(), QRect(140, 54, 339, 182));
}

TEST_F(WindowFit, AWindowResizedMidAnimationArrivesWithItsRoom) {
  ShowAtRest(false);
  ResizeTo(486 + 40, 375 + 30);
  Private(form).ui.SwapEdit->Q()->trigger();
  form->TransformerTimerTimer();
  form->TransformerTimerTimer();
  // Sizes reported while the animation runs are its own frames, not the user's.
  ResizeTo(1000, 1000);
  RunTicks();
  EXPECT_EQ(form->size(), QSize(619 + 40, 455 + 30));
  EXPECT_EQ(ListRoom(), QRect(140, 54, 339 + 40, 182 + 30));
}

TEST_F(WindowFit, SmallFontsArePointSmallerThanTheApplicationsNeverBelowSeven) {
  const double base = QApplication::font().pointSizeF();
  ASSERT_GT(base, 0);
  struct Case {
    double app, small;
  } cases[] = {{base, std::max(7.0, base - 1)}, {base + 4, base + 3}, {7.5, 7.0}, {6, 7.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.app);
    const AppFont font(c.app);
    Open();
    for (QWidget* w :
         std::initializer_list<QWidget*>{Private(form).ui.GroupBox1, Private(form).ui.Ench1GroupBox,
                                         Private(form).ui.ToolzOptBar, Private(form).ui.Panel2,
                                         Private(form).ui.Panel3, Private(form).ui.SolidCheckBox})
      EXPECT_DOUBLE_EQ(w->font().pointSizeF(), c.small) << w->objectName().toStdString();
  }
  // A font changed while the form lives is followed as well. (Qt tells the widgets only once
  // the application's event loop runs, so the test tells them itself.)
  Open();
  const AppFont larger(base + 2);
  QEvent changed(QEvent::ApplicationFontChange);
  QCoreApplication::sendEvent(Private(form).ui.Ench1GroupBox, &changed);
  EXPECT_DOUBLE_EQ(Private(form).ui.Ench1GroupBox->font().pointSizeF(), base + 1);
}

TEST_F(WindowFit, TheChannelOptionsFitTheirBoxAtTheDefaultAndALargerFont) {
  const double base = QApplication::font().pointSizeF();
  for (double points : {base, base + 1}) {
    SCOPED_TRACE(points);
    const AppFont font(points);
    ShowAtRest(true);
    QGroupBox* box = Private(form).ui.Ench1GroupBox;
    box->layout()->activate();
    const QRect inside = box->contentsRect();
    for (QWidget* w : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (w->isHidden()) continue;
      const QString text =
          qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text() : w->objectName();
      SCOPED_TRACE(text.toStdString());
      const QRect g = w->geometry();
      EXPECT_TRUE(inside.contains(g))
          << g.x() << ',' << g.y() << ' ' << g.width() << 'x' << g.height();
      // Word-wrapped labels may take more lines, as long as they are tall enough for them.
      const QSize need = w->hasHeightForWidth()
                             ? QSize(w->minimumSizeHint().width(), w->heightForWidth(g.width()))
                             : w->sizeHint();
      EXPECT_GE(g.width(), need.width());
      EXPECT_GE(g.height(), need.height());
    }
  }
}

TEST_F(WindowFit, LargeIconsShowWholeFolderNames) {
  for (const char* name : {"Favourites", "Isoluminant", "A rather long folder name", "Sequential"})
    dir.WriteFolder(std::string(name) + ".bmp", {1}, kWidth);
  ShowAtRest(true);
  ASSERT_TRUE(Private(form).ui.BmpListView->LargeIcons());
  QCoreApplication::processEvents();
  auto* delegate = static_cast<TFolderDelegate*>(Private(form).ui.BmpListView->itemDelegate());
  const QFontMetrics metrics(Private(form).ui.BmpListView->font());
  std::vector<QRect> cells;
  for (int row = 0; row < form->BmpList->Count(); ++row) {
    const QModelIndex index = form->BmpList->index(row);
    const QString name = index.data(Qt::DisplayRole).toString();
    SCOPED_TRACE(name.toStdString());
    const QStringList lines =
        WrapCaption(name, Private(form).ui.BmpListView->font(), delegate->CellWidth - 4);
    // Every letter is there: lines break at spaces, or inside a word that is too long.
    EXPECT_EQ(lines.join(QString()).remove(QLatin1Char(' ')),
              QString(name).remove(QLatin1Char(' ')));
    for (const QString& line : lines)
      EXPECT_LE(metrics.horizontalAdvance(line), delegate->CellWidth - 4) << line.toStdString();
    const QRect cell = Private(form).ui.BmpListView->visualRect(index);
    EXPECT_GE(cell.height(), kLargeFolderIcon + int(lines.size()) * metrics.lineSpacing());
    EXPECT_LE(cell.right(), Private(form).ui.BmpListView->viewport()->width());
    for (const QRect& before : cells) EXPECT_FALSE(before.intersects(cell));
    cells.push_back(cell);
  }
  // Names break between words only, as the longest word has a line of its own.
  for (const char* name : {"Isoluminant", "Sequential", "Favourites"})
    EXPECT_EQ(WrapCaption(QString::fromUtf8(name), Private(form).ui.BmpListView->font(),
                          delegate->CellWidth - 4),
              QStringList{QString::fromUtf8(name)});
}

TEST_F(WindowFit, ShortNamesLetLargeIconsStandSideBySide) {
  for (const char* name : {"a", "b", "c"}) dir.WriteFolder(std::string(name) + ".bmp", {1}, kWidth);
  ShowAtRest(true);
  QCoreApplication::processEvents();
  const QRect first = Private(form).ui.BmpListView->visualRect(form->BmpList->index(0));
  const QRect second = Private(form).ui.BmpListView->visualRect(form->BmpList->index(1));
  EXPECT_EQ(first.top(), second.top());
  EXPECT_GT(second.left(), first.right());
}

TEST_F(WindowFit, TheFirstRunShowsTheFirstPaletteOfTheFirstFolder) {
  dir.WriteFolder("a.bmp", {0x112233u, 0x445566u}, kWidth);
  dir.WriteFolder("b.bmp", {0x778899u}, kWidth);
  Open();
  ASSERT_EQ(form->FLastFolder, nullptr);
  form->FormActivate();
  Deliver();
  EXPECT_EQ(form->FOpenFolder, &Folder("a"));
  EXPECT_EQ(form->SelectedPalettes(), std::vector<int>{0});
  EXPECT_EQ(form->FChoiceFolder, &Folder("a"));
  EXPECT_EQ(form->FChoiceIndex, 0);
  EXPECT_EQ(Private(form).ui.GroupBox1->title(), QStringLiteral("Choice: a\\№0"));
  EXPECT_EQ(Private(form).ui.Image1->Picture.Row(0)[0], 0x112233u);

  // Later runs open the folder of the last run and choose nothing themselves.
  form->FLastFolder = &Folder("b");
  Private(form).PalListSelection->clearSelection();
  form->FormActivate();
  Deliver();
  EXPECT_EQ(form->FOpenFolder, &Folder("b"));
  EXPECT_TRUE(form->SelectedPalettes().empty());
}

TEST_F(WindowFit, TheFirstRunPassesOverFoldersWithoutPalettes) {
  dir.WriteFolder("a.bmp", {}, kWidth);
  dir.WriteFolder("b.bmp", {0x778899u}, kWidth);
  Open();
  form->FormActivate();
  Deliver();
  EXPECT_EQ(form->FOpenFolder, &Folder("b"));
  EXPECT_EQ(form->FChoiceIndex, 0);
}

TEST_F(WindowFit, EveryFocusableControlShowsARingWhenFocused) {
  dir.WriteFolder("a.bmp", {1}, kWidth);
  ShowAtRest(true);
  Private(form).ui.ActivateBands->Execute();
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  auto* ring = form->findChild<TFocusRing*>();
  ASSERT_NE(ring, nullptr);
  int checked = 0;
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled() ||
        w->focusProxy() != nullptr || w->window() != form.get())
      continue;
    SCOPED_TRACE(w->objectName().toStdString() + " " + w->metaObject()->className());
    w->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    if (QApplication::focusWidget() != w) continue;  // a control that passes focus on
    ++checked;
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->Target(), w);
    const QRect around(w->mapTo(form.get(), QPoint(0, 0)), w->size());
    EXPECT_TRUE(ring->geometry().contains(around));
  }
  EXPECT_GE(checked, 10);

  // A flat tool button: focus changes at least the ring's pixels all around it.
  QToolButton* button = form->findChild<QToolButton*>(QStringLiteral("FuckMerge"));
  Private(form).ui.PalListView->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  const QRect area =
      QRect(button->mapTo(form.get(), QPoint(0, 0)), button->size()).adjusted(-6, -6, 6, 6);
  const QImage before = form->grab(area).toImage();
  button->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  const QImage after = form->grab(area).toImage();
  int changed = 0;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x) changed += before.pixel(x, y) != after.pixel(x, y);
  EXPECT_GE(changed, 2 * (button->width() + button->height()) * TFocusRing::kThickness);

  // Focus leaving the window takes the ring away.
  form->hide();
  QCoreApplication::processEvents();
  EXPECT_FALSE(ring->isVisible());
}

}  // namespace
}  // namespace tesmo::testing
