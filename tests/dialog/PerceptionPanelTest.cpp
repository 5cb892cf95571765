// SPDX-License-Identifier: MIT
// The perception tool: found by its name in the tool options box, following the active
// palette through choices, painting and the bands preview, drawing what it says, taking the
// room it is given, judging a set of colours as the command line's analyze does, and saying
// its verdict in the language in use.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QTranslator>
#include <cmath>
#include <memory>

#include "dialog/PalForm_p.h"
#include "dialog/PerceptionPanel.h"
#include "dialog/PictureBox.h"
#include "support/FormFixture.h"
#include "tests/tools/VerdictCases.h"
#include "tools/DeficiencySimulation.h"

namespace tesmo::testing {
namespace {

using Words = std::vector<std::uint32_t>;

// The tests start from a folder of two palettes, each a single colour repeated over the full
// width, with the first one active. One expected word is therefore enough to describe what the
// panel should hold.
class PerceptionPanelTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    dir.WriteFolder("a.bmp", {0xC03020u, 0x808080u}, kWidth);
    Open();
    FinishAnimation();
    Choose("a", 0);
  }
  // Copies the active palette out of the form, so that it can be compared with what the panel
  // holds after both have been updated.
  Words Choice() {
    const auto c = form->ChoicePalette();
    return Words(c.begin(), c.end());
  }
  static Words Shown(const TPerceptionPanel& panel) {
    return Words(panel.Palette().begin(), panel.Palette().end());
  }
  // Sends the event straight to the widget, so it has been handled when this returns. For a
  // release the set of held buttons is already empty, because Qt reports the state after the
  // event.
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

TEST_F(PerceptionPanelTest, TakesTheWidthTheEnhancedWindowGivesIt) {
  for (int extra : {0, 150}) {
    SCOPED_TRACE(extra);
    ShowChosenAtRest({0xC03020u, 0x808080u}, 0, true, QSize(extra, extra));
    Private(form).ui.ActivatePerception->Execute();
    QCoreApplication::processEvents();
    auto* panel = form->findChild<TPerceptionPanel*>("PerceptionPanel");
    QGroupBox* box = Private(form).ui.ToolzOptBar;
    ASSERT_TRUE(panel->isVisible());
    // As far from the box's right edge as from its left.
    EXPECT_EQ(panel->width(), box->width() - 2 * panel->x());
    const int strips = panel->StripRect(TPerceptionPanel::kPaletteStrip).width();
    const int curve = panel->CurveRect().width();
    // The window made wider while the panel is open.
    form->resize(form->size() + QSize(100, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->width(), box->width() - 2 * panel->x());
    EXPECT_GT(panel->StripRect(TPerceptionPanel::kPaletteStrip).width(), strips);
    EXPECT_GT(panel->CurveRect().width(), curve);
    const auto lines = panel->TextLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rect.width(), panel->width());
  }
}

// The numbers of a text in the order they stand; digits inside a word ("E00") do not count.
std::vector<QString> NumbersIn(const QString& text) {
  static const QRegularExpression number(QStringLiteral("(?<![\\w.])-?\\d+(?:\\.\\d+)?"));
  std::vector<QString> numbers;
  for (auto it = number.globalMatch(text); it.hasNext();) numbers.push_back(it.next().captured());
  return numbers;
}

// Agrees with `figure` to the decimals it is shown with.
void ExpectShownAs(const QString& shown, double figure, const char* what) {
  const qsizetype dot = shown.indexOf(QLatin1Char('.'));
  const int decimals = dot < 0 ? 0 : static_cast<int>(shown.size() - dot - 1);
  // The command's JSON has four decimals of its own.
  EXPECT_NEAR(shown.toDouble(), figure, 0.5 * std::pow(10.0, -decimals) + 5e-5)
      << what << " shown as " << shown.toStdString();
}

TEST_F(PerceptionPanelTest, ASetOfColoursIsJudgedByItsColoursAsTheAnalyzeCommandJudgesIt) {
  const struct Case {
    const char* name;
    Words words;
    bool set;
    // Where analyze's JSON has the panel's figures, in the order the panel shows them.
    std::vector<std::vector<const char*>> figures;
  } cases[] = {
      {"four bands of a qualitative set",
       {0xE41A1Cu, 0xE41A1Cu, 0x377EB8u, 0x377EB8u, 0x4DAF4Au, 0x4DAF4Au, 0x984EA3u, 0x984EA3u},
       true,
       {{"lightness_range", "0"},
        {"lightness_range", "1"},
        {"set", "colours"},
        {"set", "min_delta_e"},
        {"set", "protanopia"},
        {"set", "deuteranopia"},
        {"set", "tritanopia"}}},
      {"a continuous ramp",
       {0x000020u, 0x202040u, 0x404060u, 0x606080u, 0x8080A0u, 0xA0A0C0u, 0xC0C0E0u, 0xE0E0FFu},
       false,
       {{"lightness_range", "0"},
        {"lightness_range", "1"},
        {"delta_e", "min"},
        {"delta_e", "mean"},
        {"delta_e", "max"},
        {"delta_e", "ratio"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.WriteRows("a.bmp", {c.words});
    Open();
    FinishAnimation();
    Choose("a", 0);
    Private(form).ui.ActivatePerception->Execute();
    auto* panel = form->findChild<TPerceptionPanel*>("PerceptionPanel");
    ASSERT_EQ(Shown(*panel), c.words);
    const QString figures = panel->FiguresText();
    SCOPED_TRACE(figures.toStdString());
    // A set's steps and their evenness say nothing of it.
    EXPECT_EQ(figures.contains(QStringLiteral("steps")), !c.set);
    EXPECT_EQ(figures.contains(QStringLiteral("colours")), c.set);

    QProcess analyze;
    analyze.start(QStringLiteral(TESMO_BIN_DIR "/tesmo-palette"),
                  {QStringLiteral("analyze"), QStringLiteral("--format"), QStringLiteral("json"),
                   QString::fromStdString(dir.File("a.bmp").string())});
    ASSERT_TRUE(analyze.waitForFinished(60000)) << analyze.errorString().toStdString();
    ASSERT_EQ(analyze.exitCode(), 0) << analyze.readAllStandardError().toStdString();
    const QJsonObject report =
        QJsonDocument::fromJson(analyze.readAllStandardOutput()).array().at(0).toObject();
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.contains(QStringLiteral("set")), c.set);
    const std::vector<QString> shown = NumbersIn(figures);
    ASSERT_EQ(shown.size(), c.figures.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const QJsonValue part = report.value(QString::fromLatin1(c.figures[i][0]));
      const QString key = QString::fromLatin1(c.figures[i][1]);
      const double figure = part.isArray() ? part.toArray().at(key.toInt()).toDouble()
                                           : part.toObject().value(key).toDouble();
      ExpectShownAs(shown[i], figure, c.figures[i][1]);
    }

    // The verdict is the command's, too.
    QProcess text;
    text.start(QStringLiteral(TESMO_BIN_DIR "/tesmo-palette"),
               {QStringLiteral("analyze"), QString::fromStdString(dir.File("a.bmp").string())});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString firstLine = QString::fromUtf8(text.readAllStandardOutput()).section('\n', 0, 0);
    EXPECT_EQ(firstLine, QStringLiteral("a row 0: ") + panel->VerdictText());
  }
}

// A language of the panel's own: every text in guillemets, the phrases of a verdict apart by
// " | ".
class GuillemetsTranslator : public QTranslator {
 public:
  QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (QLatin1String(context) != QLatin1String("tesmo::TPerceptionPanel")) return {};
    if (QLatin1String(source) == QLatin1String("%1; %2")) return QStringLiteral("%1 | %2");
    return QStringLiteral("\u00AB") + QString::fromUtf8(source) + QStringLiteral("\u00BB");
  }
  bool isEmpty() const override { return false; }
};

TEST_F(PerceptionPanelTest, SaysTheCommandsVerdictInTheLanguageInUse) {
  const std::vector<VerdictCase> cases = VerdictCases();
  std::vector<std::unique_ptr<TPerceptionPanel>> panels;
  for (const VerdictCase& c : cases) {
    panels.push_back(std::make_unique<TPerceptionPanel>());
    panels.back()->SetPalette(c.palette);
  }
  // Without a translation, the words of the command line's analyze.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    if (cases[i].palette.empty()) continue;  // no active palette: no verdict
    EXPECT_EQ(panels[i]->VerdictText().toStdString(), cases[i].verdict) << cases[i].what;
  }

  GuillemetsTranslator guillemets;
  QCoreApplication::installTranslator(&guillemets);
  Deliver();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    if (cases[i].palette.empty()) continue;
    // Phrase by phrase, the figures as they were.
    QStringList phrases = QString::fromUtf8(cases[i].verdict).split(QStringLiteral("; "));
    for (QString& phrase : phrases)
      phrase = QStringLiteral("\u00AB") + phrase + QStringLiteral("\u00BB");
    EXPECT_EQ(panels[i]->VerdictText(), phrases.join(QStringLiteral(" | "))) << cases[i].what;
    EXPECT_TRUE(panels[i]
                    ->ToolTipAt(panels[i]->TextLines().back().rect.center())
                    .startsWith(panels[i]->VerdictText()))
        << cases[i].what;
  }

  QCoreApplication::removeTranslator(&guillemets);
  Deliver();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    if (cases[i].palette.empty()) continue;
    EXPECT_EQ(panels[i]->VerdictText().toStdString(), cases[i].verdict) << cases[i].what;
  }
}

}  // namespace
}  // namespace tesmo::testing
