// SPDX-License-Identifier: MIT
// The palette maker within the dialog: Confirm gives the palette the preview shows, Ctrl+Z
// takes back what the one history names, the panel fits the font and the window, and the
// selected stop's place and colour can be typed.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <string>

#include "dialog/Action.h"
#include "dialog/ChoiceOptions.h"
#include "dialog/FocusRing.h"
#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm_p.h"
#include "dialog/PaletteMakerPanel.h"
#include "dialog/PerceptionPanel.h"
#include "dialog/PictureBox.h"
#include "dialog/StopsStrip.h"
#include "dialog/UndoHistory.h"
#include "palette/PaletteBuffers.h"
#include "support/FormFixture.h"
#include "tools/PaletteClasses.h"

namespace tesmo::testing {
namespace {

using Words = std::vector<std::uint32_t>;

class MakerInDialog : public FormFixture {
 protected:
  // Folder a of two palettes, the first chosen, in the enhanced window, shown and active.
  void ShowMaking(double points = 0) {
    // The form before goes first: its shutdown saves over the folder written next otherwise.
    form.reset();
    if (points > 0) {
      font_.reset();  // the font before it comes back first
      font_ = std::make_unique<AppFont>(points);
    }
    ShowChosenAtRest({0xC03020u, 0x808080u}, 0, true);
    maker = form->findChild<TPaletteMakerPanel*>("PaletteMakerPanel");
    ASSERT_NE(maker, nullptr);
    strip = maker->findChild<TStopsStrip*>("MakerStopsStrip");
    ASSERT_NE(strip, nullptr);
    Private(form).ui.ActionList1->Find("DoMakePalette")->Execute();
    ASSERT_TRUE(maker->Previewing());
  }
  void TearDown() override {
    FormFixture::TearDown();
    font_.reset();
  }
  template <class T>
  T* Control(const char* name) {
    T* c = maker->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  Words Made() const { return {maker->Palette().begin(), maker->Palette().end()}; }
  Words Row(int r) const {
    const auto& d = form->PalList->Item(r)->Data;
    return {d.begin(), d.end()};
  }
  QString UndoText() const { return Private(form).History().UndoAction()->Q()->text(); }
  // Types into a field and ends with Enter, through the window as a keyboard does.
  void Type(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
  }

  TPaletteMakerPanel* maker = nullptr;
  TStopsStrip* strip = nullptr;

 private:
  std::unique_ptr<AppFont> font_;
};

// Confirm, by any of its ways, while the panel shows a palette being made: the dialog gives
// that palette, put first in the open folder as one undo step.
TEST_F(MakerInDialog, ConfirmGivesThePaletteThePreviewShows) {
  const struct {
    const char* way;
    std::function<void(TPaletteForm&)> confirm;
  } ways[] = {
      {"the confirm button", [](TPaletteForm& f) { Private(f).ui.ToolButton15->click(); }},
      {"Confirm&Exit", [](TPaletteForm& f) { Private(f).ui.Ok1->trigger(); }},
      {"Enter",
       [](TPaletteForm& f) {
         Private(f).ui.Image1->setFocus(Qt::TabFocusReason);
         QTest::keyClick(f.windowHandle(), Qt::Key_Return);
       }},
      {"Enter in the palette list",
       [](TPaletteForm& f) {
         Private(f).ui.PalListView->setFocus(Qt::TabFocusReason);
         QTest::keyClick(f.windowHandle(), Qt::Key_Return);
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    ShowMaking();
    Words made;
    QString hint;
    const int result = RunModal([&] {
      Choose("a", 0);
      Private(form).ui.ActionList1->Find("ActivateMaker")->Execute();
      strip->SetSelectedColour(0x2040FFu);
      Control<QLineEdit>("MakerNameEdit")->setText("blues");
      made = Made();
      ASSERT_TRUE(Private(form).ui.GroupBox1->title().startsWith("Making: "));
      Private(form).ui.ActionList1->UpdateAll();
      ASSERT_TRUE(Private(form).ui.SelDone->Enabled());
      hint = Private(form).ui.SelDone->Q()->toolTip();
      way.confirm(*form);
    });
    ASSERT_EQ(result, mrOk);
    EXPECT_TRUE(hint.contains("palette being made")) << hint.toStdString();
    // The palette made is the one confirmed: at the top of the folder and of Recent.
    const Bitmap& a = Folder("a").Data->Bitmap;
    ASSERT_EQ(a.Height(), 3);
    EXPECT_EQ(Words(a.Row(0).begin(), a.Row(0).end()), made);
    EXPECT_EQ(Folder("a").Data->Names.At(0), "blues");
    EXPECT_EQ(Heads(Folder("Recent")).at(0), made[0]);
    EXPECT_EQ(form->ChoiceName(), "blues");
    EXPECT_EQ(UndoText(), "Undo Make palette");
    Private(form).History().UndoAction()->Execute();
    EXPECT_EQ(Private(form).History().RowCount(&Folder("a")), 2);
    EXPECT_TRUE(errors.empty());
  }
}

// Reverse and Classes while a palette is made: the preview, the perception panel and the
// host see the palette made as Confirm then hands it over, while the panel's stops and the
// palette stored stay as they were made.
TEST_F(MakerInDialog, WhileMakingWhatIsShownIsWhatConfirmGives) {
  const struct {
    bool reversed;
    int classes;
  } cases[] = {{true, 0}, {false, 5}, {true, 3}, {false, 0}};
  // A ramp that reads differently reversed, and in bands.
  const std::vector<ColourStop> stops = {{0, 0x102030}, {0.3, 0xC03020}, {1, 0x20F0FF}};
  Words shown;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.reversed) + " " + std::to_string(c.classes));
    ShowMaking();
    form->OnChoiceShown = [&shown](std::span<const std::uint32_t> w) {
      shown.assign(w.begin(), w.end());
    };
    Words made;
    Words whileMaking;
    Words preview;
    Words perceived;
    const int result = RunModal([&] {
      Choose("a", 0);
      Private(form).ui.ActionList1->Find("ActivateMaker")->Execute();
      maker->Start(stops, QStringLiteral("ramp"));
      Private(form).ChoiceOptions()->ReverseCheck()->setChecked(c.reversed);
      Private(form).ChoiceOptions()->ClassesSpin()->setValue(c.classes);
      Deliver();
      ASSERT_TRUE(Private(form).ui.GroupBox1->title().startsWith("Making: "));
      // The panel still edits the stops as they are, never as they are handed over.
      EXPECT_EQ(strip->Stops(), stops);
      made = Made();
      EXPECT_EQ(made, MakePalette(maker->Recipe(), kWidth));
      whileMaking = shown;
      const auto strip0 = Private(form).ui.Image1->Picture.Row(0);
      preview.assign(strip0.begin(), strip0.end());
      const auto panel = Private(form).ui.PerceptionPanel->Palette();
      perceived.assign(panel.begin(), panel.end());
      Private(form).ui.ActionList1->UpdateAll();
      ASSERT_TRUE(Private(form).ui.SelDone->Enabled());
      Private(form).ui.ToolButton15->click();
    });
    ASSERT_EQ(result, mrOk);
    // What Confirm gives: the palette stored as made, handed over through the options.
    const Bitmap& a = Folder("a").Data->Bitmap;
    ASSERT_EQ(a.Height(), 3);
    EXPECT_EQ(Words(a.Row(0).begin(), a.Row(0).end()), made);
    EXPECT_EQ(Private(form).ChoiceOptions()->Reversed(), c.reversed);
    EXPECT_EQ(Private(form).ChoiceOptions()->Classes(), c.classes);
    Words given = made;
    ApplyChoiceOptions(given, c.reversed, c.classes);
    EXPECT_EQ(whileMaking, given);
    EXPECT_EQ(perceived, given);
    Words stretched(preview.size());
    ResamplePalette(given, stretched);
    EXPECT_EQ(preview, stretched);
    EXPECT_TRUE(errors.empty());
  }
}

TEST_F(MakerInDialog, ConfirmWaitsForAFolderAndGivesTheChosenPaletteWhenItIsTheOneMade) {
  ShowMaking();
  const QString ownHint = Private(form).ui.SelDone->Q()->toolTip();
  // Unedited stops of the chosen palette make that very palette: nothing to insert.
  Private(form).ui.ActionList1->Find("DoEditAsStops")->Execute();
  Private(form).ui.ActionList1->UpdateAll();
  EXPECT_TRUE(Private(form).ui.SelDone->Enabled());
  int result = RunModal([&] {
    Choose("a", 0);
    Private(form).ui.ActionList1->Find("ActivateMaker")->Execute();
    ASSERT_TRUE(maker->Previewing());
    Private(form).ui.Ok1->trigger();
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(Private(form).History().RowCount(&Folder("a")), 2);

  // No folder open to take a new palette: Confirm waits, and says what it waits for.
  Private(form).ui.ActionList1->Find("DoMakePalette")->Execute();
  form->SelectFolder(nullptr);
  ASSERT_EQ(form->FOpenFolder, nullptr);
  Private(form).ui.ActionList1->UpdateAll();
  EXPECT_FALSE(Private(form).ui.SelDone->Enabled());
  EXPECT_TRUE(Private(form).ui.SelDone->Q()->toolTip().contains("Insert or Replace"));
  form->SelectFolder(&Folder("a"));
  Private(form).ui.ActionList1->UpdateAll();
  EXPECT_TRUE(Private(form).ui.SelDone->Enabled());
  // Another tool in the box, Confirm is about the chosen palette again.
  Private(form).ui.ActivatePerception->Execute();
  Private(form).ui.ActionList1->UpdateAll();
  EXPECT_EQ(Private(form).ui.SelDone->Q()->toolTip(), ownHint);
}

// One history behind Ctrl+Z: the panel's edits are its steps, named in the list menu's Undo,
// and an Insert made after them is taken back first, wherever the focus is.
TEST_F(MakerInDialog, CtrlZTakesBackWhatTheUndoEntryNames) {
  ShowMaking();
  strip->setFocus(Qt::TabFocusReason);
  QTest::keyClick(strip, Qt::Key_Insert);  // a stop halfway
  ASSERT_EQ(strip->Stops().size(), 3u);
  EXPECT_EQ(UndoText(), "Undo Add colour stop");
  // The arrow keys move the stop in one step, however often they are pressed.
  for (int i = 0; i < 5; ++i) QTest::keyClick(strip, Qt::Key_Right);
  EXPECT_DOUBLE_EQ(strip->Stops()[1].position, 0.55);
  EXPECT_EQ(UndoText(), "Undo Move colour stop");
  Control<QPushButton>("MakerInsertButton")->click();
  ASSERT_EQ(form->PalList->Count(), 3);
  EXPECT_EQ(UndoText(), "Undo Make palette");

  strip->setFocus(Qt::TabFocusReason);
  QTest::keyClick(strip, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form->PalList->Count(), 2) << "Ctrl+Z did not take back the Insert";
  EXPECT_DOUBLE_EQ(strip->Stops()[1].position, 0.55);
  EXPECT_EQ(UndoText(), "Undo Move colour stop");
  QTest::keyClick(strip, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(strip->Stops()[1].position, 0.5);
  EXPECT_EQ(UndoText(), "Undo Add colour stop");

  // Undone from elsewhere, with another tool in the box, a step of the panel shows it again.
  Private(form).ui.ActivatePerception->Execute();
  Private(form).ui.PalListView->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(strip->Stops().size(), 2u);
  EXPECT_TRUE(maker->Previewing());
  QTest::keyClick(form->windowHandle(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(strip->Stops().size(), 3u);
  EXPECT_TRUE(errors.empty());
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

// What a control's caption needs across, or 0 when it shows none.
int CaptionRoom(const QWidget* w) {
  const QFontMetrics m(w->font());
  const QStyle* style = w->style();
  if (const auto* label = qobject_cast<const QLabel*>(w))
    return label->text().isEmpty() ? 0 : m.horizontalAdvance(label->text()) + 2 * label->margin();
  if (const auto* check = qobject_cast<const QCheckBox*>(w))
    return m.horizontalAdvance(check->text()) + style->pixelMetric(QStyle::PM_IndicatorWidth) +
           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
  if (const auto* button = qobject_cast<const QPushButton*>(w))
    return m.horizontalAdvance(button->text()) + 4;
  if (const auto* combo = qobject_cast<const QComboBox*>(w))
    return m.horizontalAdvance(combo->currentText());
  if (const auto* spin = qobject_cast<const QSpinBox*>(w)) return m.horizontalAdvance(spin->text());
  if (const auto* edit = qobject_cast<const QLineEdit*>(w))
    return m.horizontalAdvance(edit->text().isEmpty() ? edit->placeholderText() : edit->text());
  return 0;
}

std::string Place(const QRect& r) {
  return std::to_string(r.x()) + ',' + std::to_string(r.y()) + ' ' + std::to_string(r.width()) +
         'x' + std::to_string(r.height());
}

TEST_F(MakerInDialog, ThePanelFollowsTheFontAndTheWindow) {
  for (double points : {8.0, 9.0, 11.0, 14.0}) {
    for (const QSize extra : {QSize(), QSize(160, 0)}) {
      SCOPED_TRACE(std::to_string(points) + " points, " + std::to_string(extra.width()) + " wider");
      ShowMaking(points);
      form->resize(form->size() + extra);
      QCoreApplication::processEvents();
      // The longest values count: the widest space, a thousand classes, a name.
      auto* space = Control<QComboBox>("MakerSpaceCombo");
      auto* classes = Control<QSpinBox>("MakerClassesSpin");
      space->setCurrentIndex(space->count() - 1);
      classes->setValue(1000);
      Control<QLineEdit>("MakerNameEdit")->setText("Name");
      QCoreApplication::processEvents();
      QGroupBox* box = Private(form).ui.ToolzOptBar;
      ASSERT_EQ(maker->parentWidget(), box);
      EXPECT_DOUBLE_EQ(maker->font().pointSizeF(), SmallFont(QApplication::font()).pointSizeF());
      // The box's room across is the panel's, and the panel stands in the box below its title.
      EXPECT_EQ(maker->width(), box->width() - 2 * Private(form).ui.TagLabel3->x());
      EXPECT_TRUE(box->rect().contains(maker->geometry()))
          << Place(maker->geometry()) << " in " << Place(box->rect());
      const QRect title = TitleRect(box);
      // The focus ring around the strip leaves the title clear.
      const int ring = TFocusRing::kGap + TFocusRing::kThickness;
      const QRect ringAround(strip->mapTo(box, QPoint(-ring, -ring)),
                             strip->size() + QSize(2 * ring, 2 * ring));
      EXPECT_FALSE(ringAround.intersects(title))
          << Place(ringAround) << " and the title at " << Place(title);
      const auto controls = maker->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
      for (qsizetype i = 0; i < controls.size(); ++i) {
        const QWidget* a = controls[i];
        if (a->isHidden()) continue;
        SCOPED_TRACE(a->objectName().toStdString());
        EXPECT_TRUE(maker->rect().contains(a->geometry()))
            << Place(a->geometry()) << " in " << Place(maker->rect());
        EXPECT_LE(CaptionRoom(a), a->width()) << "cut across";
        // A line of its text and its frame.
        if (a != strip) {
          EXPECT_GE(a->height(), QFontMetrics(a->font()).height() + 4) << "cut below";
        }
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
          if (controls[j]->isHidden()) continue;
          EXPECT_FALSE(a->geometry().intersects(controls[j]->geometry()))
              << "covers " << controls[j]->objectName().toStdString();
        }
      }
      EXPECT_GE(strip->height(), strip->minimumHeight());
    }
  }
}

TEST_F(MakerInDialog, TheSpaceIsNamedByItsVisibleLabel) {
  ShowMaking();
  auto* space = Control<QComboBox>("MakerSpaceCombo");
  QLabel* label = nullptr;
  for (QLabel* l : maker->findChildren<QLabel*>())
    if (l->buddy() == space) label = l;
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->text(), "Space");
  // Its name is the label's; a screen reader finds the label by the buddy relation too.
  EXPECT_EQ(space->accessibleName(), "Space");
  QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(space);
  ASSERT_NE(spoken, nullptr);
  bool labelled = false;
  for (const auto& [other, relation] : spoken->relations(QAccessible::Label))
    labelled = labelled || other->object() == label;
  EXPECT_TRUE(labelled);
}

// The selected stop's place and colour, typed: a number moves the stop as far as its
// neighbours let it, a colour recolours it, anything else leaves the field as it was; every
// change is one step of the history.
TEST_F(MakerInDialog, TheSelectedStopsPlaceAndColourCanBeTyped) {
  ShowMaking();
  auto* position = Control<QLineEdit>("MakerStopPositionEdit");
  auto* colour = Control<QLineEdit>("MakerStopColourEdit");
  EXPECT_EQ(position->accessibleName(), "Stop position");
  EXPECT_EQ(colour->accessibleName(), "Stop colour");
  const std::vector<ColourStop> stops = {
      {0, 0x000000}, {0.2, 0x202020}, {0.4, 0x404040}, {0.6, 0x606060}, {1, 0xFFFFFF}};
  const struct {
    const char* typed;
    bool isColour;
    double position;
    std::uint32_t colour;
    const char* shown;
  } cases[] = {
      {"30", false, 0.3, 0x404040, "30.0"},        {"45.5 %", false, 0.455, 0x404040, "45.5"},
      {"90", false, 0.6, 0x404040, "60.0"},  // no further than the next stop
      {"-5", false, 0.2, 0x404040, "20.0"},  // nor the one before
      {"abc", false, 0.4, 0x404040, "40.0"},       {"", false, 0.4, 0x404040, "40.0"},
      {"#ff8000", true, 0.4, 0xFF8000, "#ff8000"}, {"00FF00", true, 0.4, 0x00FF00, "#00ff00"},
      {"#12345", true, 0.4, 0x404040, "#404040"},  {"#gg0000", true, 0.4, 0x404040, "#404040"},
      {"red", true, 0.4, 0x404040, "#404040"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    maker->Start(stops, QString());
    strip->Select(2);
    EXPECT_EQ(position->text(), "40.0");
    EXPECT_EQ(colour->text(), "#404040");
    const QString before = UndoText();
    QLineEdit* field = c.isColour ? colour : position;
    Type(field, QString::fromLatin1(c.typed));
    EXPECT_TRUE(form->isVisible());
    EXPECT_DOUBLE_EQ(strip->Stops()[2].position, c.position);
    EXPECT_EQ(strip->Stops()[2].colour, c.colour);
    EXPECT_EQ(field->text(), c.shown);
    const bool changed = strip->Stops() != stops;
    EXPECT_EQ(UndoText() != before, changed) << UndoText().toStdString();
    if (changed) {
      EXPECT_EQ(Made(), MakePalette(maker->Recipe(), kWidth));
      Private(form).History().UndoAction()->Execute();
      EXPECT_EQ(strip->Stops(), stops);
      EXPECT_EQ(field->text(), c.isColour ? "#404040" : "40.0");
    }
  }
  // Ctrl+Z in the field takes back the place typed there: the history's step, not the field's
  // own letters.
  maker->Start(stops, QString());
  strip->Select(2);
  Type(position, QStringLiteral("30"));
  ASSERT_DOUBLE_EQ(strip->Stops()[2].position, 0.3);
  ASSERT_TRUE(position->hasFocus());
  QTest::keyClick(form->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(strip->Stops()[2].position, 0.4);
  EXPECT_EQ(position->text(), "40.0");

  // The fields follow the selected stop.
  strip->Select(4);
  EXPECT_EQ(position->text(), "100.0");
  EXPECT_EQ(colour->text(), "#ffffff");
}

// Translates the panel's texts into capitals, for the language-change test.
class Capitals : public QTranslator {
 public:
  QString translate(const char* context, const char* source, const char*, int) const override {
    if (QByteArray(context).startsWith("tesmo::TPaletteMakerPanel") ||
        QByteArray(context).startsWith("tesmo::TStopsStrip"))
      return QString::fromUtf8(source).toUpper();
    return {};
  }
  bool isEmpty() const override { return false; }
};

TEST_F(MakerInDialog, ThePanelChangesLanguageWhileItIsShown) {
  ShowMaking();
  Capitals capitals;
  QCoreApplication::installTranslator(&capitals);
  QCoreApplication::processEvents();
  EXPECT_EQ(Control<QCheckBox>("MakerUniformCheck")->text(), "EQUAL STEPS");
  EXPECT_EQ(Control<QPushButton>("MakerInsertButton")->text(), "INSERT");
  EXPECT_EQ(Control<QLineEdit>("MakerStopPositionEdit")->accessibleName(), "STOP POSITION");
  EXPECT_EQ(strip->accessibleName(), "COLOUR STOPS");
  EXPECT_EQ(Private(form).ui.ToolzOptBar->title(), "MAKE PALETTE");
  QCoreApplication::removeTranslator(&capitals);
  QCoreApplication::processEvents();
  EXPECT_EQ(Control<QCheckBox>("MakerUniformCheck")->text(), "Equal steps");
}

}  // namespace
}  // namespace tesmo::testing
