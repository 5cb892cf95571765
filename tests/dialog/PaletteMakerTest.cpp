// SPDX-License-Identifier: MIT
// The palette maker: opened from its switch and from the palette list's menu, edited with
// the mouse and with keys alone, shown live in the preview and to the host, and its palette
// inserted or put in place of the chosen one, each one undo step.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <fstream>

#include "dialog/PalForm_p.h"
#include "dialog/PaletteMakerPanel.h"
#include "dialog/PaletteMenu.h"
#include "dialog/PerceptionPanel.h"
#include "dialog/StopsStrip.h"
#include "dialog/UndoHistory.h"
#include "palette/BmpCodec.h"
#include "support/FormFixture.h"
#include "tools/StopPalette.h"

namespace tesmo::testing {
namespace {

using Words = std::vector<std::uint32_t>;

class PaletteMakerTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    dir.WriteFolder("a.bmp", {0xC03020u, 0x808080u}, kWidth);
    OpenAndChoose("a");
  }
  // Opens the form again on what the directory holds now, the first palette of `folder`
  // chosen.
  void OpenAndChoose(const char* folder) {
    Open();
    FinishAnimation();
    Choose(folder, 0);
    maker = form->findChild<TPaletteMakerPanel*>("PaletteMakerPanel");
    ASSERT_NE(maker, nullptr);
    strip = maker->findChild<TStopsStrip*>("MakerStopsStrip");
    ASSERT_NE(strip, nullptr);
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
  void Mouse(QEvent::Type type, QPoint at) {
    QMouseEvent e(type, at, strip->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(strip, &e);
  }
  void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(w, key, mods);
  }

  TPaletteMakerPanel* maker = nullptr;
  TStopsStrip* strip = nullptr;
};

TEST_F(PaletteMakerTest, OpensBesidePerceptionAndShowsThePaletteLiveEverywhere) {
  Words hostSaw;
  form->OnChoiceShown = [&](std::span<const std::uint32_t> w) {
    hostSaw.assign(w.begin(), w.end());
  };
  auto* button = form->findChild<QToolButton*>("SpeedButton6");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "Make");
  button->click();
  EXPECT_EQ(maker->parentWidget(), Private(form).ui.ToolzOptBar);
  EXPECT_FALSE(maker->isHidden());
  EXPECT_EQ(Private(form).ui.ToolzOptBar->title(), "Make palette");
  // Every control is there under its name, with a name a person would say.
  for (QWidget* w : std::initializer_list<QWidget*>{
           strip, Control<QComboBox>("MakerSpaceCombo"), Control<QCheckBox>("MakerUniformCheck"),
           Control<QSpinBox>("MakerClassesSpin"), Control<QLineEdit>("MakerNameEdit"),
           Control<QPushButton>("MakerInsertButton"), Control<QPushButton>("MakerReplaceButton")}) {
    // What a screen reader says: the control's own name, or its label's.
    const QString spoken = QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    EXPECT_FALSE(spoken.isEmpty()) << w->objectName().toStdString();
    EXPECT_NE(spoken, w->objectName());
    EXPECT_TRUE(maker->rect().contains(w->geometry())) << w->objectName().toStdString();
  }

  // The palette being made is what the preview, the perception panel and the host see.
  strip->SetSelectedColour(0x102030);
  PaletteRecipe recipe;
  recipe.stops = {{0, 0x102030}, {1, 0xFFFFFF}};
  EXPECT_EQ(Made(), MakePalette(recipe, kWidth));
  EXPECT_EQ(hostSaw, Made());
  const auto* perception = form->findChild<TPerceptionPanel*>("PerceptionPanel");
  EXPECT_EQ(Words(perception->Palette().begin(), perception->Palette().end()), Made());
  EXPECT_TRUE(Private(form).ui.GroupBox1->title().startsWith("Making:"));
  Control<QComboBox>("MakerSpaceCombo")->setCurrentIndex(int(ColourSpace::Oklab));
  Control<QSpinBox>("MakerClassesSpin")->setValue(2);
  recipe.space = ColourSpace::Oklab;
  recipe.classes = 2;
  EXPECT_EQ(hostSaw, MakePalette(recipe, kWidth));

  // Another tool takes the box: the preview is the chosen palette again.
  Private(form).ui.ActivatePerception->Execute();
  Deliver();
  EXPECT_EQ(hostSaw, Palette(0xC03020u));
}

TEST_F(PaletteMakerTest, TheMenuStartsAFreshPaletteOrTheChosenOneAsStops) {
  ASSERT_NE(Private(form).ui.ActionList1->Find("DoMakePalette"), nullptr);
  ASSERT_NE(Private(form).ui.ActionList1->Find("DoEditAsStops"), nullptr);
  EXPECT_TRUE(Private(form).PaletteMenu()->Menu()->actions().contains(
      Private(form).ui.ActionList1->Find("DoEditAsStops")->Q()));
  strip->SetStops({{0, 1}, {0.5, 2}, {1, 3}});
  Private(form).ui.ActionList1->Find("DoMakePalette")->Execute();
  EXPECT_EQ(strip->Stops(), (std::vector<ColourStop>{{0, 0x000000}, {1, 0xFFFFFF}}));
  EXPECT_TRUE(Control<QLineEdit>("MakerNameEdit")->text().isEmpty());

  form->PalList->SetName(0, "brick");
  Private(form).ui.ActionList1->Find("DoEditAsStops")->Execute();
  EXPECT_EQ(strip->Stops(), (std::vector<ColourStop>{{0, 0xC03020}, {1, 0xC03020}}));
  EXPECT_EQ(Control<QLineEdit>("MakerNameEdit")->text(), "brick");
  EXPECT_EQ(Made(), Palette(0xC03020u));
}

// Equal steps and classes left on from the palette made before would make another palette of
// the fitted stops; and a fit only comes near the words, so an unedited Replace would still
// change them.
TEST_F(PaletteMakerTest, EditAsColourStopsStartsWithoutLeftOptionsAndKeepsTheWordsUntilEdited) {
  // A grey ramp with its blue a level up at every other word: close to two stops, not on them.
  Bitmap ramp(kWidth, 1);
  for (int i = 0; i < kWidth; ++i) ramp.Row(0)[i] = std::uint32_t(i * 0x24) * 0x010101u + (i & 1);
  WriteFolderFile(dir.File("ramp.bmp"), ramp);
  std::ofstream(dir.File("ramp.names"), std::ios::binary) << "ramp\n";
  OpenAndChoose("ramp");
  const Words words = Row(0);
  auto* uniform = Control<QCheckBox>("MakerUniformCheck");
  auto* classes = Control<QSpinBox>("MakerClassesSpin");
  auto* space = Control<QComboBox>("MakerSpaceCombo");
  TAction* edit = Private(form).ui.ActionList1->Find("DoEditAsStops");
  Private(form).ui.ActionList1->Find("DoMakePalette")->Execute();
  uniform->setChecked(true);
  classes->setValue(3);

  edit->Execute();
  EXPECT_FALSE(uniform->isChecked());
  EXPECT_EQ(classes->value(), 0);
  EXPECT_FALSE(maker->Recipe().uniform);
  EXPECT_EQ(maker->Recipe().classes, 0);
  const Words rebuilt = MakePalette(maker->Recipe(), kWidth);
  EXPECT_LE(LargestDeltaE(rebuilt, words), kDefaultFitTolerance);
  ASSERT_NE(rebuilt, words) << "the fixture's palette must not fit exactly";
  EXPECT_EQ(Made(), words);
  EXPECT_TRUE(Private(form).ui.GroupBox1->title().endsWith("ramp"));

  // Away to another tool and back, it is still the palette the stops were fitted to.
  Private(form).ui.ActivatePerception->Execute();
  Private(form).ui.ActionList1->Find("ActivateMaker")->Execute();
  ASSERT_TRUE(maker->Previewing());
  EXPECT_EQ(Made(), words);
  Control<QPushButton>("MakerReplaceButton")->click();
  Deliver();
  EXPECT_EQ(Row(0), words);
  EXPECT_EQ(form->PalList->Item(0)->Name, "ramp");

  // Edited, the stops make the palette; edited back, the words are the palette's again.
  space->setCurrentIndex(int(ColourSpace::Oklab));
  EXPECT_EQ(Made(), MakePalette(maker->Recipe(), kWidth));
  EXPECT_NE(Made(), words);
  maker->Undo();
  EXPECT_EQ(maker->Recipe().space, ColourSpace::Srgb);
  EXPECT_EQ(Made(), words);
  uniform->setChecked(true);
  space->setCurrentIndex(int(ColourSpace::Oklab));
  EXPECT_EQ(Made(), MakePalette(maker->Recipe(), kWidth));

  // Fitted in the space the panel shows, with the options off again; a new palette from
  // colours is no longer the fitted one.
  edit->Execute();
  EXPECT_EQ(maker->Recipe().space, ColourSpace::Oklab);
  EXPECT_FALSE(uniform->isChecked());
  EXPECT_EQ(Made(), words);
  Private(form).ui.ActionList1->Find("DoMakePalette")->Execute();
  EXPECT_EQ(Made(), MakePalette(maker->Recipe(), kWidth));
  EXPECT_TRUE(errors.empty());
}

// Watches the fit's progress dialog come up, and presses its Cancel when told to.
class FitProgressWatch : public QObject {
 public:
  explicit FitProgressWatch(bool cancel) : cancel_(cancel) { qApp->installEventFilter(this); }
  ~FitProgressWatch() override { qApp->removeEventFilter(this); }
  int shown = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* progress = qobject_cast<QProgressDialog*>(watched);
    if (event->type() == QEvent::Show && progress != nullptr &&
        progress->objectName() == "MakerFitProgress") {
      ++shown;
      EXPECT_EQ(progress->windowModality(), Qt::WindowModal);
      if (cancel_) progress->cancel();
    }
    return false;
  }

 private:
  bool cancel_;
};

// A fit that runs long shows its progress; Cancel leaves the panel, its history and the
// dialog as they were. (Shown at once here: the fixture's palettes fit in no time.)
TEST_F(PaletteMakerTest, ALongFitShowsItsProgressAndCancelChangesNothing) {
  form->PalList->SetName(0, "brick");
  strip->SetStops({{0, 1}, {0.5, 2}, {1, 3}}, 1);
  Control<QLineEdit>("MakerNameEdit")->setText("kept");
  const std::vector<ColourStop> stops = strip->Stops();
  const Words made = Made();
  const bool couldUndo = maker->CanUndo();
  maker->SetProgressDelay(0);
  {
    FitProgressWatch watch(true);
    Private(form).ui.ActionList1->Find("DoEditAsStops")->Execute();
    Deliver();
    EXPECT_EQ(watch.shown, 1);
  }
  EXPECT_EQ(strip->Stops(), stops);
  EXPECT_EQ(strip->Selected(), 1);
  EXPECT_EQ(Control<QLineEdit>("MakerNameEdit")->text(), "kept");
  EXPECT_EQ(Made(), made);
  EXPECT_EQ(maker->CanUndo(), couldUndo);
  EXPECT_FALSE(maker->Previewing());
  EXPECT_EQ(form->FChoiceIndex, 0);
  EXPECT_EQ(Row(0), Palette(0xC03020u));

  // Let run, the same fit puts the stops in the panel.
  {
    FitProgressWatch watch(false);
    Private(form).ui.ActionList1->Find("DoEditAsStops")->Execute();
    Deliver();
    EXPECT_EQ(watch.shown, 1);
  }
  EXPECT_EQ(strip->Stops(), (std::vector<ColourStop>{{0, 0xC03020}, {1, 0xC03020}}));
  EXPECT_EQ(Control<QLineEdit>("MakerNameEdit")->text(), "brick");
  EXPECT_TRUE(maker->Previewing());
  EXPECT_TRUE(errors.empty());
}

TEST_F(PaletteMakerTest, TheMouseAddsMovesAndTearsOffStops) {
  Private(form).ui.ActionList1->Find("DoMakePalette")->Execute();
  strip->resize(206, 30);  // handles at x = 6 + 193 * position
  const int y = 5;
  Mouse(QEvent::MouseButtonPress, {6 + 193 / 2, y});
  Mouse(QEvent::MouseButtonRelease, {6 + 193 / 2, y});
  ASSERT_EQ(strip->Stops().size(), 3u);
  EXPECT_EQ(strip->Selected(), 1);
  // The new stop takes the colour the palette had there, so the palette hardly changes.
  const ColourStop added = strip->Stops()[1];
  EXPECT_NEAR(added.position, 0.5, 0.01);
  EXPECT_EQ(added.colour & 0xFF, (added.colour >> 8) & 0xFF);

  // Dragged by its handle to a quarter, then off the strip: gone.
  const QPoint handle = strip->HandleRect(1).center();
  Mouse(QEvent::MouseButtonPress, handle);
  Mouse(QEvent::MouseMove, {6 + 193 / 4, handle.y()});
  Mouse(QEvent::MouseButtonRelease, {6 + 193 / 4, handle.y()});
  EXPECT_NEAR(strip->Stops()[1].position, 0.25, 0.01);
  Mouse(QEvent::MouseButtonPress, strip->HandleRect(1).center());
  Mouse(QEvent::MouseMove, {6 + 193 / 4, 200});
  Mouse(QEvent::MouseButtonRelease, {6 + 193 / 4, 200});
  EXPECT_EQ(strip->Stops().size(), 2u);

  // Undo takes back each edit (a whole drag at once), and redoes it.
  maker->Undo();
  ASSERT_EQ(strip->Stops().size(), 3u);
  EXPECT_NEAR(strip->Stops()[1].position, 0.25, 0.01);
  maker->Undo();
  EXPECT_NEAR(strip->Stops()[1].position, 0.5, 0.01);
  maker->Undo();
  EXPECT_EQ(strip->Stops().size(), 2u);
  EXPECT_FALSE(maker->CanUndo());
  maker->Redo();
  EXPECT_EQ(strip->Stops().size(), 3u);
}

TEST_F(PaletteMakerTest, KeysAloneMakeAPalette) {
  form->show();
  QApplication::setActiveWindow(form.get());
  Private(form).ui.ActionList1->Find("DoMakePalette")->Execute();
  ASSERT_TRUE(strip->hasFocus());
  Key(strip, Qt::Key_Insert);  // halfway to the next stop
  ASSERT_EQ(strip->Stops().size(), 3u);
  EXPECT_DOUBLE_EQ(strip->Stops()[1].position, 0.5);
  Key(strip, Qt::Key_Right);
  EXPECT_DOUBLE_EQ(strip->Stops()[1].position, 0.51);
  Key(strip, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_DOUBLE_EQ(strip->Stops()[1].position, 0.41);
  Key(strip, Qt::Key_Up);
  EXPECT_EQ(strip->Selected(), 0);
  Key(strip, Qt::Key_Down);

  // Enter picks the colour without blocking the dialog.
  Key(strip, Qt::Key_Return);
  auto* colours = strip->findChild<QColorDialog*>("MakerColourDialog");
  ASSERT_NE(colours, nullptr);
  colours->setCurrentColor(QColor(0xFF, 0x80, 0x00));
  colours->accept();
  EXPECT_EQ(strip->Stops()[1].colour, 0xFF8000u);

  // Ctrl+Z in the panel is the dialog's: the one history takes back the latest change first
  // (a palette duplicated meanwhile), then the panel's edit.
  Private(form).ui.DoDup->Execute();
  const int rows = form->PalList->Count();
  Key(strip, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(strip->Stops()[1].colour, 0xFF8000u);
  EXPECT_EQ(form->PalList->Count(), rows - 1);
  Key(strip, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(strip->Stops()[1].colour, 0xFF8000u);
  Key(strip, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(strip->Stops()[1].colour, 0xFF8000u);

  Key(strip, Qt::Key_Delete);
  EXPECT_EQ(strip->Stops().size(), 2u);
  Key(strip, Qt::Key_Delete);  // two stops stay
  EXPECT_EQ(strip->Stops().size(), 2u);
  form->hide();
}

TEST_F(PaletteMakerTest, InsertAndReplaceAreOneUndoStepEach) {
  Private(form).ui.ActionList1->Find("DoMakePalette")->Execute();
  strip->SetStops({{0, 0xFF0000}, {1, 0x0000FF}});
  Control<QComboBox>("MakerSpaceCombo")->setCurrentIndex(int(ColourSpace::Hsv));
  Control<QLineEdit>("MakerNameEdit")->setText("hues");
  const Words made = Made();
  ASSERT_EQ(made[0], 0xFF0000u);

  Control<QPushButton>("MakerInsertButton")->click();
  Deliver();
  ASSERT_EQ(form->PalList->Count(), 3);
  EXPECT_EQ(Row(0), made);
  EXPECT_EQ(form->PalList->Item(0)->Name, "hues");
  EXPECT_EQ(form->FChoiceIndex, 0);
  Private(form).History().UndoAction()->Execute();
  EXPECT_EQ(form->PalList->Count(), 2);
  Private(form).History().RedoAction()->Execute();
  ASSERT_EQ(form->PalList->Count(), 3);
  EXPECT_EQ(Row(0), made);

  Choose("a", 2);  // the grey one
  ASSERT_EQ(form->FChoiceIndex, 2);
  Control<QLineEdit>("MakerNameEdit")->setText("grey no more");
  Control<QPushButton>("MakerReplaceButton")->click();
  Deliver();
  EXPECT_EQ(Row(2), made);
  EXPECT_EQ(form->PalList->Item(2)->Name, "grey no more");
  Private(form).History().UndoAction()->Execute();
  EXPECT_EQ(Row(2), Palette(0x808080u));
  EXPECT_EQ(form->PalList->Item(2)->Name, "");
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace tesmo::testing
