// SPDX-License-Identifier: MIT
// What the palette list leaves on screen: skipped erases and live drag previews.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QToolButton>

#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm_p.h"
#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

// Counts the paint events a widget receives, and collects what they cover.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int count = 0;
  QRegion painted;

 protected:
  // Returning false lets the widget paint as usual. The regions are joined and keep growing until
  // a test empties them.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++count;
      painted += static_cast<QPaintEvent*>(event)->region();
    }
    return false;
  }
};

class ListPainting : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    std::vector<std::uint32_t> rows;
    for (std::uint32_t r = 0; r < 6; ++r) rows.push_back(0x203040u * (r + 1));
    OpenFolderA(rows, {1, 3});
    FinishAnimation();
    Private(form).ui.ActionList1->UpdateAll();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QApplication::processEvents();
  }
  // The list as its own paint draws it onto `image`, without Qt filling the background first.
  void Render(QImage& image) {
    Private(form).ui.PalListView->viewport()->render(&image, {}, {}, QWidget::RenderFlags());
  }
  QImage Blank(QColor fill) const {
    QImage image(Private(form).ui.PalListView->viewport()->size(),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
  }
  std::vector<QRect> Cells() const {
    std::vector<QRect> cells;
    for (int row = 0; row < form->PalList->Count(); ++row)
      cells.push_back(Private(form).ui.PalListView->visualRect(form->PalList->index(row)));
    return cells;
  }
  QToolButton* Button(const char* name) { return form->findChild<QToolButton*>(name); }
  static void Mouse(QWidget* w, QEvent::Type type, QPoint at) {
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
  }
};

TEST_F(ListPainting, ASkippedEraseLeavesNoTraceInAnyCell) {
  QImage erased = Blank(Qt::white);
  Render(erased);
  // Painted again over itself, and over a background that is nothing like the list's.
  QImage again = erased;
  QImage overJunk = Blank(QColor(0xFF, 0x00, 0xFF));
  Private(form).ui.PalListView->SkipEraseCount = 1;
  Render(again);
  Private(form).ui.PalListView->SkipEraseCount = 1;
  Render(overJunk);
  EXPECT_EQ(Private(form).ui.PalListView->SkipEraseCount, 0);
  const auto cells = Cells();
  ASSERT_FALSE(cells.empty());
  for (std::size_t row = 0; row < cells.size(); ++row) {
    const QRect cell = cells[row];
    EXPECT_EQ(again.copy(cell), erased.copy(cell)) << "row " << row;
    EXPECT_EQ(overJunk.copy(cell), erased.copy(cell)) << "row " << row;
  }
}

TEST_F(ListPainting, EachDragMovePaintsTheListOnce) {
  for (const char* name : {"SpeedButton1", "SpeedButton2"}) {
    QToolButton* button = Button(name);
    Mouse(button, QEvent::MouseButtonPress, {5, 5});
    QApplication::processEvents();
    PaintCounter paints(Private(form).ui.PalListView->viewport());
    for (int x = 4; x > -56; x -= 6) {
      paints.count = 0;
      Mouse(button, QEvent::MouseMove, {x, 5});
      QApplication::processEvents();
      EXPECT_EQ(paints.count, 1) << name << " at " << x;
    }
    Mouse(button, QEvent::MouseButtonRelease, {-55, 5});
    QApplication::processEvents();
  }
}

TEST_F(ListPainting, WhatTheHintCoveredIsRepaintedWhenItHides) {
  QToolButton* rotate = Button("SpeedButton1");
  Mouse(rotate, QEvent::MouseButtonPress, {5, 5});
  Mouse(rotate, QEvent::MouseMove, {-55, 5});
  QApplication::processEvents();
  QLabel* hint = form->FHintWindow;
  ASSERT_TRUE(hint->isVisible());
  QWidget* list = Private(form).ui.PalListView->viewport();
  const QRect covered = QRect(list->mapFromGlobal(hint->geometry().topLeft()), hint->size())
                            .intersected(list->rect());
  ASSERT_FALSE(covered.isEmpty());  // the hint stands over the list
  PaintCounter paints(list);
  form->Timer2Timer();
  QApplication::processEvents();
  EXPECT_TRUE(hint->isHidden());
  EXPECT_EQ(paints.painted.intersected(covered), QRegion(covered));

  // A new hint in place of one still showing repaints what the old one covered, too.
  form->ShowToolHint(QStringLiteral("Release button here to discard changes"), rotate);
  QApplication::processEvents();
  const QRect before = QRect(list->mapFromGlobal(hint->geometry().topLeft()), hint->size())
                           .intersected(list->rect());
  ASSERT_FALSE(before.isEmpty());
  paints.painted = QRegion();
  form->ShowToolHint(QStringLiteral("x"), Button("SpeedButton2"));
  QApplication::processEvents();
  EXPECT_EQ(paints.painted.intersected(before), QRegion(before));
  Mouse(rotate, QEvent::MouseButtonRelease, {5, 5});
}

}  // namespace
}  // namespace tesmo::testing
