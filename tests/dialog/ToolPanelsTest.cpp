// SPDX-License-Identifier: MIT
// The direct edit and bands tools on the active palette, and how every tool panel fits its
// box at the font in use.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <string>

#include "dialog/Action.h"
#include "dialog/ChoiceOptions.h"
#include "dialog/PalForm_p.h"
#include "dialog/PerceptionPanel.h"
#include "dialog/PictureBox.h"
#include "dialog/ToolPanels.h"
#include "support/FormFixture.h"
#include "support/TextFitChecks.h"

namespace tesmo::testing {
namespace {

using Words = std::vector<std::uint32_t>;

// Drives the two tools through their real widgets, found by object name, and reads the outcome
// from the words of the active palette.
class ToolPanels : public FormFixture {
 protected:
  // Both palettes are uniform greys, so an untouched palette equals one word repeated kWidth times
  // and any painted word stands out.
  void SetUp() override {
    FormFixture::SetUp();
    dir.WriteFolder("a.bmp", {0x404040u, 0x808080u}, kWidth);
    Open();
    FinishAnimation();
    Choose("a", 0);
  }
  // This is a view and not a copy: it shows later changes too. Tests copy it into Words when they
  // compare it or need to keep an earlier state.
  std::span<std::uint32_t> Choice() { return form->ChoicePalette(); }
  void Mouse(QWidget* w, QEvent::Type type, QPoint at) {
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
  }
  // Looks for a child of the form that matches both the widget class and the object name.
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

// Where a group box draws its title.
QRect TitleRect(const QGroupBox* box) {
  QStyleOptionGroupBox option;
  option.initFrom(box);
  option.text = box->title();
  option.lineWidth = 1;
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
}

// The perception panel draws its texts itself: each line is whole, a line of the font high,
// inside the panel and clear of the strips, the curve and the other lines.
void ExpectTextsFit(TPerceptionPanel& panel) {
  SCOPED_TRACE("panel at " + PlaceOf(panel.geometry()) + " in a box of " +
               PlaceOf(panel.parentWidget()->rect()));
  const QFontMetrics m(panel.font());
  const auto lines = panel.TextLines();
  ASSERT_FALSE(lines.empty());
  std::vector<QRect> taken{panel.CurveRect()};
  for (int s = 0; s < TPerceptionPanel::kStripCount; ++s) {
    EXPECT_GE(panel.StripRect(s).height(), 2) << s;
    taken.push_back(panel.StripRect(s));
  }
  QStringList texts;
  for (const auto& line : lines) {
    SCOPED_TRACE(line.text.toStdString() + " at " + PlaceOf(line.rect));
    EXPECT_LE(m.horizontalAdvance(line.text), line.rect.width());
    EXPECT_GE(line.rect.height(), m.height());
    EXPECT_TRUE(panel.rect().contains(line.rect)) << PlaceOf(panel.rect());
    for (const QRect& other : taken) EXPECT_FALSE(line.rect.intersects(other)) << PlaceOf(other);
    taken.push_back(line.rect);
    texts.push_back(line.text);
  }
  // Lines break between words: together they say all there is to say, the verdict on a line
  // of its own or after the figures.
  const QString all = texts.join(QLatin1Char(' '));
  EXPECT_TRUE(all == panel.FiguresText() + ' ' + panel.VerdictText() ||
              all == panel.FiguresText() + QStringLiteral(" \u2014 ") + panel.VerdictText())
      << texts.join(QLatin1Char('|')).toStdString();
}

TEST_F(ToolPanels, EveryToolPanelFollowsTheFontAndShowsItsTextsWholeInItsBox) {
  const struct {
    const char* activate;
    const char* panel;
  } tools[] = {{"ActivateEdit", "Panel2"},
               {"ActivateBands", "Panel3"},
               {"ActivatePerception", "PerceptionPanel"}};
  for (double points : {8.0, 9.0, 11.0, 14.0}) {
    for (bool enhanced : {false, true}) {
      for (const auto& tool : tools) {
        SCOPED_TRACE(std::to_string(points) + (enhanced ? " enhanced " : " compact ") + tool.panel);
        const AppFont font(points);
        // A map whose lightness goes back, of two verdicts, and a set of colours that every
        // reader tells apart: each says more than a line holds at the smaller sizes.
        ShowWordsAtRest({{0x000000u, 0x202040u, 0x404060u, 0x303050u, 0x606080u, 0x8080A0u,
                          0xA0A0C0u, 0xFFFFFFu},
                         {0x000000u, 0x000000u, 0x0072B2u, 0x0072B2u, 0xE69F00u, 0xE69F00u,
                          0xFFFFFFu, 0xFFFFFFu}},
                        0, enhanced);
        Private(form).ui.ActionList1->Find(QString::fromLatin1(tool.activate))->Execute();
        // The buttons that come and go count as well.
        for (const char* name : {"Button1", "Button2", "PPUndoButton"}) Find<QWidget>(name)->show();
        Find<QPushButton>("PPUndoButton")->setText(QStringLiteral("Undo [7]"));
        QCoreApplication::processEvents();
        QWidget* panel = Find<QWidget>(tool.panel);
        ASSERT_NE(panel, nullptr);
        EXPECT_DOUBLE_EQ(panel->font().pointSizeF(), SmallFont(QApplication::font()).pointSizeF());
        // In the compact window the tool options box is out of sight.
        if (!panel->isVisible()) continue;
        QGroupBox* box = Private(form).ui.ToolzOptBar;
        EXPECT_TRUE(box->rect().contains(panel->geometry()))
            << PlaceOf(panel->geometry()) << " in " << PlaceOf(box->rect());
        // What the panel shows keeps clear of the box's title.
        std::vector<QRect> shown;
        if (auto* perception = qobject_cast<TPerceptionPanel*>(panel)) {
          for (int row : {1, 0}) {
            SCOPED_TRACE(row);
            Choose("a", row);
            EXPECT_EQ(perception->FiguresText().contains(QStringLiteral("colours")), row == 1);
            ExpectTextsFit(*perception);
          }
          shown.push_back(perception->CurveRect());
          for (int s = 0; s < TPerceptionPanel::kStripCount; ++s)
            shown.push_back(perception->StripRect(s));
          for (const auto& line : perception->TextLines()) shown.push_back(line.rect);
        } else {
          ExpectControlsFit(panel);
          for (const QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden()) shown.push_back(w->geometry());
        }
        const QRect title = TitleRect(box);
        for (const QRect& r : shown) {
          const QRect inBox = r.translated(panel->pos());
          EXPECT_FALSE(inBox.intersects(title))
              << PlaceOf(inBox) << " and the title at " << PlaceOf(title);
        }
      }
    }
  }
}

// A language in which every text of the tool panels is put in brackets.
class BracketsTranslator : public QTranslator {
 public:
  QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                    int /*n*/) const override {
    const QLatin1String c(context);
    if (c != QLatin1String("tesmo::TToolPanel") && c != QLatin1String("tesmo::TPerceptionPanel"))
      return {};
    return QLatin1Char('[') + QString::fromUtf8(source) + QLatin1Char(']');
  }
  bool isEmpty() const override { return false; }
};

TEST_F(ToolPanels, ToolPanelsSetTheirTextsAnewWhenTheLanguageChanges) {
  Private(form).ui.ActivatePerception->Execute();
  auto* perception = form->findChild<TPerceptionPanel*>("PerceptionPanel");
  ASSERT_NE(perception, nullptr);
  const QString figures = perception->FiguresText();
  BracketsTranslator brackets;
  QCoreApplication::installTranslator(&brackets);
  Deliver();
  const struct {
    const char* object;
    QString shown;
    const char* expected;
  } texts[] = {
      {"RadioGroup1", Find<QGroupBox>("RadioGroup1")->title(), "[Use]"},
      {"RadioGroup1Points", Find<QRadioButton>("RadioGroup1Points")->text(), "[Points]"},
      {"PPUndoButton", Find<QPushButton>("PPUndoButton")->text(), "[Undo]"},
      {"StaticText2", Find<QLabel>("StaticText2")->text(),
       "[You can paint on palette graph using mouse.]"},
      {"Label3", Find<QLabel>("Label3")->text(), "[c' = c + Asin(wx+t)]"},
      {"Label5", Find<QLabel>("Label5")->text(), "[A=]"},
      {"BandsActiveCheckBox", Find<QCheckBox>("BandsActiveCheckBox")->text(), "[Active]"},
      {"Button1", Find<QPushButton>("Button1")->text(), "[Confirm]"},
      {"PerceptionPanel", perception->accessibleName(), "[Perception]"},
  };
  for (const auto& t : texts) EXPECT_EQ(t.shown.toStdString(), t.expected) << t.object;
  EXPECT_NE(perception->FiguresText(), figures);
  EXPECT_TRUE(perception->FiguresText().startsWith('[')) << perception->FiguresText().toStdString();
  // A name that names the field right of it still ends before the field.
  EXPECT_LT(Find<QLabel>("Label5")->geometry().right(), Find<QLineEdit>("Edit1")->x());

  QCoreApplication::removeTranslator(&brackets);
  Deliver();
  EXPECT_EQ(Find<QGroupBox>("RadioGroup1")->title(), "Use");
  EXPECT_EQ(perception->FiguresText(), figures);
  EXPECT_EQ(perception->accessibleName(), "Perception");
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
