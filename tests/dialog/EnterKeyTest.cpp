// SPDX-License-Identifier: MIT
// Enter as a keyboard user meets it: the keys go through the window, as a real keyboard's do,
// to whatever control has the focus. Enter confirms the shown choice at the first press, also
// right after Tab walked onto the confirm button; a field that has a use for Enter keeps it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "dialog/ChoiceOptions.h"
#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm_p.h"
#include "dialog/PaletteSearch.h"
#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

class EnterKey : public FormFixture {
 protected:
  // An initialised form in the window asked for, shown and active, with palette 1 of folder a
  // chosen.
  void ShowChosen(bool enhanced) {
    ShowChosenAtRest({0x102030u, 0x405060u, 0x708090u}, 1, enhanced);
  }
  QWidget* ConfirmButton(bool enhanced) const {
    return enhanced ? Private(form).ui.ToolButton15 : Private(form).ui.ToolButton2;
  }
  // A key pressed and released as a keyboard gives it: the press goes to the control with the
  // focus, the release to the one that has it then (after Tab, the next one). Through the
  // window, as the window system sends it; or dispatched from one place, as a window system
  // does, so that each event lies where the one before it lay, finished by then.
  void Press(Qt::Key key) {
    if (!dispatched) {
      QTest::keyClick(form->windowHandle(), key);
      return;
    }
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) Dispatch(type, key);
  }
  [[gnu::noinline]] static void Dispatch(QEvent::Type type, Qt::Key key) {
    QWidget* to = QApplication::focusWidget();
    if (to == nullptr && type == QEvent::KeyRelease) return;  // the press closed the dialog
    ASSERT_NE(to, nullptr);
    const QString text = key >= Qt::Key_0 && key <= Qt::Key_9 ? QString(QChar(key)) : QString();
    QKeyEvent event(type, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &event);
  }
  static const char* Way(bool dispatched) {
    return dispatched ? "dispatched" : "through the window";
  }
  bool dispatched = false;
  static std::string Name(const QWidget* w) {
    return w == nullptr ? "(none)" : w->objectName().toStdString();
  }
};

TEST_F(EnterKey, ConfirmsAtTheFirstPressAfterTabOntoTheConfirmButton) {
  struct Case {
    bool enhanced;
    const char* start;
  } cases[] = {
      {false, "ChoiceClassesSpin"}, {false, "PalList"},          {false, "PaletteSearchEdit"},
      {false, "BmpList"},           {true, "ChoiceClassesSpin"}, {true, "PalList"},
      {true, "PaletteSearchEdit"},  {true, "BmpList"},
  };
  for (const bool way : {false, true})
    for (const Case& c : cases) {
      dispatched = way;
      SCOPED_TRACE(std::string(c.enhanced ? "enhanced, from " : "compact, from ") + c.start + ", " +
                   Way(way));
      ShowChosen(c.enhanced);
      QWidget* confirm = ConfirmButton(c.enhanced);
      const int result = RunModal([&] {
        Choose("a", 1);  // opened modally, the dialog shows the last choice
        Private(form).ui.ActionList1->UpdateAll();
        Find(c.start)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(Name(QApplication::focusWidget()), c.start);
        for (int guard = 0; guard < 20 && QApplication::focusWidget() != confirm; ++guard)
          Press(Qt::Key_Tab);
        ASSERT_EQ(Name(QApplication::focusWidget()), Name(confirm));
        Press(Qt::Key_Return);
        EXPECT_FALSE(form->isVisible()) << "the first Enter was lost";
      });
      EXPECT_EQ(result, mrOk);
      const std::vector<std::uint32_t> recent = Heads(Folder("Recent"));
      EXPECT_FALSE(recent.empty());
      if (!recent.empty()) {
        EXPECT_EQ(recent[0], 0x405060u);
      }
    }
}

TEST_F(EnterKey, ConfirmsAtTheFirstPressWhereverTheFocusIsButInAField) {
  struct Case {
    const char* focus;
    bool confirms;
  } cases[] = {
      {"PalList", true},
      {"BmpList", true},
      {"Image1", true},
      {"ChoiceReverseCheck", true},
      // The search field's Enter takes the match it shows.
      {"PaletteSearchEdit", true},
      // The Classes box's Enter takes the number typed; the dialog stays.
      {"ChoiceClassesSpin", false},
  };
  for (const bool way : {false, true})
    for (const Case& c : cases) {
      dispatched = way;
      SCOPED_TRACE(std::string(c.focus) + ", " + Way(way));
      ShowChosen(false);
      const int result = RunModal([&] {
        // A Tab pressed in the Classes box just before leaves nothing behind.
        Private(form).ChoiceOptions()->ClassesSpin()->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Tab);
        Find(c.focus)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(Name(QApplication::focusWidget()), c.focus);
        Press(Qt::Key_Return);
        EXPECT_EQ(!form->isVisible(), c.confirms);
      });
      EXPECT_EQ(result == mrOk, c.confirms);
    }
}

TEST_F(EnterKey, FieldsKeepTheirEnterAndTheNextEnterConfirms) {
  ShowChosen(false);
  QSpinBox* classes = Private(form).ChoiceOptions()->ClassesSpin();
  const int result = RunModal([&] {
    // The Classes box: the number typed is taken, the dialog stays.
    classes->setFocus(Qt::TabFocusReason);
    classes->selectAll();
    QTest::keyClick(form->windowHandle(), Qt::Key_5);
    Press(Qt::Key_Return);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Private(form).ChoiceOptions()->Classes(), 5);
    Private(form).ChoiceOptions()->SetClasses(0);

    // The name editor in place: Enter ends the rename, the dialog stays.
    Private(form).ui.PalListView->setFocus(Qt::TabFocusReason);
    const int renamed = Private(form).ui.PalListView->currentIndex().row();
    ASSERT_GE(renamed, 0);
    Press(Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("renamed"));
    Press(Qt::Key_Return);
    EXPECT_TRUE(form->isVisible());
    QCoreApplication::processEvents();  // the editor commits through a queued call
    EXPECT_EQ(form->PalList->Item(renamed)->Name, QStringLiteral("renamed"));
    ASSERT_EQ(Name(QApplication::focusWidget()), "PalList");

    // Back in the list, the next Enter confirms.
    Press(Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
  });
  EXPECT_EQ(result, mrOk);
}

}  // namespace
}  // namespace tesmo::testing
