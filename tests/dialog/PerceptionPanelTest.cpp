// SPDX-License-Identifier: MIT
// The perception tool: found by its name in the tool options box, following the active
// palette through choices, painting and the bands preview, and drawing what it says.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolButton>

#include "dialog/PalForm_p.h"
#include "dialog/PerceptionPanel.h"
#include "dialog/PictureBox.h"
#include "support/FormFixture.h"
#include "tools/DeficiencySimulation.h"

namespace tesmo::testing {
namespace {

using Words = std::vector<std::uint32_t>;

class PerceptionPanelTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    dir.WriteFolder("a.bmp", {0xC03020u, 0x808080u}, kWidth);
    Open();
    FinishAnimation();
    Choose("a", 0);
  }
  Words Choice() {
    const auto c = form->ChoicePalette();
    return Words(c.begin(), c.end());
  }
  static Words Shown(const TPerceptionPanel& panel) {
    return Words(panel.Palette().begin(), panel.Palette().end());
  }
  void Mouse(QWidget* w, QEvent::Type type, QPoint at) {
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
  }
};

TEST_F(PerceptionPanelTest, OpensInTheToolOptionsBoxAndFollowsTheActivePalette) {
  auto* button = form->findChild<QToolButton*>("SpeedButton5");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "Perception");
  Private(form).ui.ActionList1->UpdateAll();
  ASSERT_TRUE(button->isEnabled());
  button->click();

  auto* panel = form->findChild<TPerceptionPanel*>("PerceptionPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->parentWidget(), Private(form).ui.ToolzOptBar);
  EXPECT_FALSE(panel->isHidden());
  EXPECT_EQ(Private(form).ui.ToolzOptBar->title(), "Perception");
  EXPECT_TRUE(Private(form).ui.Panel3->isHidden() ||
              Private(form).ui.Panel3->parentWidget() != Private(form).ui.ToolzOptBar);

  EXPECT_EQ(Shown(*panel), Words(kWidth, 0xC03020u));
  EXPECT_EQ(panel->VerdictText(), "lightness constant");
  EXPECT_TRUE(panel->FiguresText().startsWith("L* ")) << panel->FiguresText().toStdString();

  // Another palette becomes active.
  Choose("a", 1);
  EXPECT_EQ(Shown(*panel), Words(kWidth, 0x808080u));

  // Painting on the channel graph: every move of the drag reaches the panel, when the preview
  // strip is redrawn.
  Private(form).ui.ActivateEdit->Execute();
  form->findChild<QRadioButton*>("RadioGroup1Points")->setChecked(true);
  QWidget* graph = Private(form).ui.Image2;
  Mouse(graph, QEvent::MouseButtonPress, {0, 0});
  Mouse(graph, QEvent::MouseMove, {graph->width() / 2, 0});
  Deliver();
  EXPECT_EQ(Shown(*panel), Choice());
  EXPECT_NE(Shown(*panel), Words(kWidth, 0x808080u));
  Mouse(graph, QEvent::MouseMove, {graph->width() - 1, 0});
  Deliver();
  EXPECT_EQ(Shown(*panel), Words(kWidth, 0xFFFFFFu));
  Mouse(graph, QEvent::MouseButtonRelease, {graph->width() - 1, 0});

  // The bands preview, too.
  Choose("a", 0);
  Private(form).ui.ActivateBands->Execute();
  form->findChild<QLineEdit*>("Edit1")->setText("100");
  form->findChild<QLineEdit*>("Edit2")->setText("1000");
  form->findChild<QCheckBox*>("BandsActiveCheckBox")->click();
  Deliver();
  ASSERT_NE(Choice(), Words(kWidth, 0xC03020u));
  EXPECT_EQ(Shown(*panel), Choice());

  // No active palette: nothing to show.
  Private(form).PalListSelection->clearSelection();
  Deliver();
  EXPECT_TRUE(panel->Palette().empty());
  EXPECT_EQ(panel->FiguresText(), "No active palette");
}

TEST_F(PerceptionPanelTest, StripsShowWhatTheirTooltipsSay) {
  Private(form).ui.ActivatePerception->Execute();
  auto* panel = form->findChild<TPerceptionPanel*>("PerceptionPanel");
  ASSERT_NE(panel, nullptr);
  const QImage shot = panel->grab().toImage();
  const std::uint32_t word = 0xC03020u;
  Words seen(1);
  const struct {
    int strip;
    const char* mentions;
    std::function<void(Words&)> expect;
  } strips[] = {
      {TPerceptionPanel::kPaletteStrip, "as it is", [](Words&) {}},
      {TPerceptionPanel::kGreyStrip, "grey", [](Words& w) { GreyByLightness(w, w); }},
      {TPerceptionPanel::kProtanStrip, "protanopia",
       [](Words& w) { SimulateDeficiency(w, w, Deficiency::Protan, 1.0); }},
      {TPerceptionPanel::kDeutanStrip, "deuteranopia",
       [](Words& w) { SimulateDeficiency(w, w, Deficiency::Deutan, 1.0); }},
      {TPerceptionPanel::kTritanStrip, "tritanopia",
       [](Words& w) { SimulateDeficiency(w, w, Deficiency::Tritan, 1.0); }},
  };
  for (const auto& s : strips) {
    SCOPED_TRACE(s.mentions);
    const QRect r = panel->StripRect(s.strip);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_TRUE(panel->ToolTipAt(r.center()).contains(QString::fromLatin1(s.mentions)))
        << panel->ToolTipAt(r.center()).toStdString();
    EXPECT_EQ(panel->ToolTipAt(r.center()), TPerceptionPanel::StripToolTip(s.strip));
    seen[0] = word;
    s.expect(seen);
    const QPoint at = r.center() * shot.devicePixelRatio();
    EXPECT_EQ(shot.pixel(at) & 0x00FFFFFFu, seen[0]) << std::hex << shot.pixel(at);
  }
  // The strips do not overlap and stand one above the other.
  for (int s = 1; s < TPerceptionPanel::kStripCount; ++s) {
    EXPECT_GT(panel->StripRect(s).top(), panel->StripRect(s - 1).bottom());
  }
}

}  // namespace
}  // namespace tesmo::testing
