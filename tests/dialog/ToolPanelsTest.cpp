// SPDX-License-Identifier: MIT
// The direct edit and bands tools on the active palette.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

#include "dialog/Action.h"
#include "dialog/ChoiceOptions.h"
#include "dialog/PalForm_p.h"
#include "dialog/PictureBox.h"
#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

using Words = std::vector<std::uint32_t>;

class ToolPanels : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    dir.WriteFolder("a.bmp", {0x404040u, 0x808080u}, kWidth);
    Open();
    FinishAnimation();
    Choose("a", 0);
  }
  std::span<std::uint32_t> Choice() { return form->ChoicePalette(); }
  void Mouse(QWidget* w, QEvent::Type type, QPoint at) {
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
  }
  template <class W>
  W* Find(const char* name) {
    return form->findChild<W*>(name);
  }
};

TEST_F(ToolPanels, PaintingInPointsModeAndTheTimedUndo) {
  Private(form).ui.ActivateEdit->Execute();
  Find<QRadioButton>("RadioGroup1Points")->setChecked(true);
  QWidget* graph = Private(form).ui.Image2;
  Mouse(graph, QEvent::MouseButtonPress, {0, 0});
  Mouse(graph, QEvent::MouseMove, {graph->width() - 1, 0});  // top row: level 255
  EXPECT_EQ(Words(Choice().begin(), Choice().end()), Words(kWidth, 0xFFFFFFu));
  Mouse(graph, QEvent::MouseButtonRelease, {graph->width() - 1, 0});
  auto* undo = Find<QPushButton>("PPUndoButton");
  EXPECT_EQ(undo->text(), "Undo [7]");
  EXPECT_FALSE(undo->isHidden());
  EXPECT_TRUE(Private(form).ui.Timer3->isActive());
  undo->click();
  EXPECT_EQ(Words(Choice().begin(), Choice().end()), Words(kWidth, 0x404040u));
  EXPECT_TRUE(undo->isHidden());
}

TEST_F(ToolPanels, PaintingOnAReversedGraphChangesTheWordsShownThere) {
  Private(form).ui.ActivateEdit->Execute();
  Find<QRadioButton>("RadioGroup1Points")->setChecked(true);
  form->ChoiceOptions()->SetReversed(true);
  QWidget* graph = Private(form).ui.Image2;
  // The right end of a reversed graph shows word 0.
  const QPoint right(graph->width() - 1, 0);
  Mouse(graph, QEvent::MouseButtonPress, right);
  Mouse(graph, QEvent::MouseMove, right);
  Mouse(graph, QEvent::MouseButtonRelease, right);
  Words expected(kWidth, 0x404040u);
  expected[0] = 0xFFFFFFu;
  EXPECT_EQ(Words(Choice().begin(), Choice().end()), expected);
}

TEST_F(ToolPanels, InClassesTheGraphIsNotPaintedAndThePanelSaysWhy) {
  Private(form).ui.ActivateEdit->Execute();
  Find<QRadioButton>("RadioGroup1Points")->setChecked(true);
  auto* hint = Find<QLabel>("StaticText2");
  const QString usual = hint->text();
  QWidget* graph = Private(form).ui.Image2;
  const auto stroke = [&] {
    Mouse(graph, QEvent::MouseButtonPress, {0, 0});
    Mouse(graph, QEvent::MouseMove, {graph->width() - 1, 0});
    Mouse(graph, QEvent::MouseButtonRelease, {graph->width() - 1, 0});
  };
  form->ChoiceOptions()->SetClasses(2);
  stroke();
  EXPECT_EQ(Words(Choice().begin(), Choice().end()), Words(kWidth, 0x404040u));
  EXPECT_TRUE(Find<QPushButton>("PPUndoButton")->isHidden());
  EXPECT_EQ(hint->text(), "Set Classes to Continuous to paint.");
  form->ChoiceOptions()->SetClasses(0);
  EXPECT_EQ(hint->text(), usual);
  stroke();
  EXPECT_EQ(Words(Choice().begin(), Choice().end()), Words(kWidth, 0xFFFFFFu));
}

TEST_F(ToolPanels, ADragMayStartWithTheSecondPressOfADoubleClick) {
  Private(form).ui.ActivateEdit->Execute();
  Find<QRadioButton>("RadioGroup1Points")->setChecked(true);
  QWidget* graph = Private(form).ui.Image2;
  const QPoint low(0, graph->height() - 1);
  Mouse(graph, QEvent::MouseButtonPress, low);
  Mouse(graph, QEvent::MouseButtonRelease, low);
  // The platform turns the second press of a quick double click into this event alone.
  Mouse(graph, QEvent::MouseButtonDblClick, {0, 0});
  Mouse(graph, QEvent::MouseMove, {graph->width() - 1, 0});
  Mouse(graph, QEvent::MouseButtonRelease, {graph->width() - 1, 0});
  EXPECT_EQ(Words(Choice().begin(), Choice().end()), Words(kWidth, 0xFFFFFFu));
  EXPECT_EQ(Find<QPushButton>("PPUndoButton")->text(), "Undo [7]");
}

TEST_F(ToolPanels, ADoubleClickOnThePreviewConfirmsAndPaintsNothing) {
  Private(form).ui.ActivateEdit->Execute();
  Find<QRadioButton>("RadioGroup1Points")->setChecked(true);
  QWidget* preview = Private(form).ui.Image1;
  const int result = RunModal([&] {
    Mouse(preview, QEvent::MouseButtonPress, {0, 0});
    Mouse(preview, QEvent::MouseButtonRelease, {0, 0});
    Mouse(preview, QEvent::MouseButtonDblClick, {0, 0});
    Mouse(preview, QEvent::MouseMove, {preview->width() - 1, 0});
    Mouse(preview, QEvent::MouseButtonRelease, {preview->width() - 1, 0});
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(Words(Choice().begin(), Choice().end()), Words(kWidth, 0x404040u));
  EXPECT_TRUE(Find<QPushButton>("PPUndoButton")->isHidden());
}

TEST_F(ToolPanels, WithoutAModeOrAnOpenPanelNothingIsPainted) {
  QWidget* graph = Private(form).ui.Image2;
  Mouse(graph, QEvent::MouseButtonPress, {0, 0});  // panel never placed
  Mouse(graph, QEvent::MouseMove, {5, 0});
  Private(form).ui.ActivateEdit->Execute();
  // The tool comes with "Points"; take it away again.
  auto* points = Find<QRadioButton>("RadioGroup1Points");
  points->setAutoExclusive(false);
  points->setChecked(false);
  points->setAutoExclusive(true);
  ASSERT_EQ(form->PaintModeIndex(), -1);
  Mouse(graph, QEvent::MouseButtonPress, {0, 0});  // no mode chosen
  Mouse(graph, QEvent::MouseMove, {5, 0});
  EXPECT_EQ(Words(Choice().begin(), Choice().end()), Words(kWidth, 0x404040u));
}

TEST_F(ToolPanels, BandsPreviewConfirmAndCancel) {
  Private(form).ui.ActivateBands->Execute();
  auto* active = Find<QCheckBox>("BandsActiveCheckBox");
  auto* a = Find<QLineEdit>("Edit1");
  auto* w = Find<QLineEdit>("Edit2");
  a->setText("100");
  w->setText("1000");
  active->click();
  EXPECT_TRUE(active->isChecked());
  EXPECT_FALSE(Find<QPushButton>("Button2")->isHidden());
  const Words preview(Choice().begin(), Choice().end());
  EXPECT_EQ(preview[0], 0x404040u);  // sin 0 = 0
  EXPECT_NE(preview, Words(kWidth, 0x404040u));
  Find<QPushButton>("Button1")->click();  // confirm: the result becomes the base
  EXPECT_TRUE(Find<QPushButton>("Button2")->isHidden());
  a->setText("0");  // A = 0 reproduces the base
  EXPECT_EQ(Words(Choice().begin(), Choice().end()), preview);
  a->setText("30");
  Find<QPushButton>("Button2")->click();  // cancel: back to the confirmed state
  EXPECT_EQ(Words(Choice().begin(), Choice().end()), preview);
}

TEST_F(ToolPanels, BandsControlsFollowEachOther) {
  Private(form).ui.ActivateBands->Execute();
  auto* bar1 = Find<QSlider>("TrackBar1");
  auto* bar2 = Find<QSlider>("TrackBar2");
  auto* bar3 = Find<QSlider>("TrackBar3");
  bar1->setValue(3);
  EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), "208");
  Find<QLineEdit>("Edit1")->setText("50");
  EXPECT_EQ(bar1->value(), 12);
  EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), "50");
  Find<QLineEdit>("Edit2")->setText("5000");
  EXPECT_EQ(bar2->value(), 5);
  Find<QLineEdit>("Edit3")->setText("1000");
  EXPECT_EQ(bar3->value(), 5);
  Find<QLineEdit>("Edit2")->setText("");
  EXPECT_EQ(Find<QLineEdit>("Edit2")->text(), "300");
}

TEST_F(ToolPanels, TheBandsHandlersAreActionsOfTheOptionSystems) {
  for (const char* name : {"BandsSystem", "BandsSystem2", "BandsSystemLoad", "BandsCalculate"}) {
    TAction* action = Private(form).ui.ActionList1->Find(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr) << name;
    EXPECT_EQ(action->Category, "OptSystems") << name;
    EXPECT_EQ(form->findChild<TAction*>(name), action) << name;
  }
  Private(form).ui.ActivateBands->Execute();
  auto* bar1 = Find<QSlider>("TrackBar1");
  {
    const QSignalBlocker quiet(bar1);
    bar1->setValue(3);
  }
  // Run by anything but a track bar, the change handler reads all three bars.
  EXPECT_TRUE(Private(form).ui.ActionList1->Find("BandsSystem2")->Execute());
  EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), "208");
  // The edits' handler runs the load action, which moves the bars to the typed values.
  {
    const QSignalBlocker quiet(Find<QLineEdit>("Edit3"));
    Find<QLineEdit>("Edit3")->setText("1000");
  }
  EXPECT_TRUE(Private(form).ui.ActionList1->Find("BandsSystem")->Execute());
  EXPECT_EQ(Find<QSlider>("TrackBar3")->value(), 5);
}

TEST_F(ToolPanels, NoControlOfAToolPanelCoversAnother) {
  // The confirm and cancel buttons count although they show only while previewing.
  for (TAction* activate : {Private(form).ui.ActivateBands, Private(form).ui.ActivateEdit}) {
    activate->Execute();
    QWidget* panel = activate == Private(form).ui.ActivateBands ? Private(form).ui.Panel3
                                                                : Private(form).ui.Panel2;
    const auto controls = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < controls.size(); ++i) {
      for (qsizetype j = i + 1; j < controls.size(); ++j) {
        const QRect a = controls[i]->geometry();
        const QRect b = controls[j]->geometry();
        EXPECT_FALSE(a.intersects(b))
            << controls[i]->objectName().toStdString() << " (" << a.x() << ',' << a.y() << ' '
            << a.width() << 'x' << a.height() << ") and " << controls[j]->objectName().toStdString()
            << " (" << b.x() << ',' << b.y() << ' ' << b.width() << 'x' << b.height() << ')';
      }
    }
  }
}

TEST_F(ToolPanels, BandsCannotBeActivatedWithoutAnActivePalette) {
  Private(form).ui.ActivateBands->Execute();
  Private(form).PalListSelection->clearSelection();
  Deliver();
  auto* active = Find<QCheckBox>("BandsActiveCheckBox");
  active->click();
  EXPECT_FALSE(active->isChecked());
}

}  // namespace
}  // namespace tesmo::testing
