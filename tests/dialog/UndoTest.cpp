// SPDX-License-Identifier: MIT
// Undo and redo of the changes made in the dialog: each action is one step that puts back
// exactly what it changed, in the folders, on disk after a save, and in the menu's words.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>
#include <fstream>
#include <map>
#include <sstream>

#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm_p.h"
#include "dialog/PaletteMenu.h"
#include "dialog/PictureBox.h"
#include "dialog/UndoHistory.h"
#include "palette/BmpCodec.h"
#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

using Words = std::vector<std::uint32_t>;

// Every folder as the user sees it: name, deleted mark, palettes with names; and the view.
struct FormState {
  struct Folder {
    QString caption;
    // Compared as well, so a step that restores the palettes but not the deleted mark is noticed.
    bool cut;
    std::vector<Words> rows;
    std::vector<QString> names;
    bool operator==(const Folder&) const = default;
  };
  std::vector<Folder> folders;
  QString open;
  std::vector<int> selected;
  QString choice;
  // Set to -1 when there is no choice folder.
  int choiceIndex;
  bool operator==(const FormState&) const = default;
};

// GoogleTest finds this function by its name and argument type and uses it when a comparison
// fails. It prints the first and last word of a palette, so two states that differ just in between
// print alike.
void PrintTo(const FormState& s, std::ostream* os) {
  for (const auto& f : s.folders) {
    *os << f.caption.toStdString() << (f.cut ? "(cut)" : "") << ":";
    for (std::size_t r = 0; r < f.rows.size(); ++r)
      *os << " " << std::hex << f.rows[r][0] << "/" << f.rows[r].back() << std::dec << "'"
          << f.names[r].toStdString() << "'";
    *os << "\n";
  }
  *os << "open " << s.open.toStdString() << " selected";
  for (int r : s.selected) *os << " " << r;
  *os << " choice " << s.choice.toStdString() << "#" << s.choiceIndex;
}

class Undo : public FormFixture {
 protected:
  // Palette r of a folder: words that differ along the palette and between palettes.
  static Bitmap Rows(int count, std::uint32_t seed) {
    Bitmap b(kWidth, count);
    for (int r = 0; r < count; ++r)
      for (int x = 0; x < kWidth; ++x)
        b.Row(r)[std::size_t(x)] = (seed + std::uint32_t(r)) * 0x010203u + std::uint32_t(x) * 0x1F;
    return b;
  }
  void WriteText(const std::string& name, const std::string& text) {
    std::ofstream(dir.File(name), std::ios::binary) << text;
  }
  // Folders a (6 palettes, some named) and b (3 palettes); a open, rows selected.
  void SetUpFolders(const std::vector<int>& selected = {0}) {
    WriteFolderFile(dir.File("a.bmp"), Rows(6, 1));
    // As the program writes names: a line for every palette.
    WriteText("a.names", "one\n\nthree\n\n\n\n");
    WriteFolderFile(dir.File("b.bmp"), Rows(3, 40));
    Open();
    Select("a", selected);
  }
  void Select(const char* folder, const std::vector<int>& rows) {
    form->SelectFolder(&Folder(folder));
    Private(form).PalListSelection->clearSelection();
    for (int r : rows) form->SelectPalette(r, true);
    Deliver();
  }
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      files[entry.path().filename().string()] = s.str();
    }
    return files;
  }
  FormState State() const {
    FormState s;
    for (int i = 0; i < form->BmpList->Count(); ++i) {
      TFolderItem* f = form->BmpList->Item(i);
      // Looked into, a folder only listed is read, as when the user opens it.
      Private(form).folderFiles_.Open(f, form->FPaletteSize);
      FormState::Folder folder{f->Caption, f->Cut, {}, {}};
      const bool open = f == form->FOpenFolder;
      const int rows = open ? form->PalList->Count() : f->Data->Bitmap.Height();
      for (int r = 0; r < rows; ++r) {
        if (open) {
          const auto& data = form->PalList->Item(r)->Data;
          folder.rows.emplace_back(data.begin(), data.end());
        } else {
          const auto row = f->Data->Bitmap.Row(r);
          folder.rows.emplace_back(row.begin(), row.end());
        }
        folder.names.push_back(form->PaletteName(f, r));
      }
      s.folders.push_back(std::move(folder));
    }
    std::sort(s.folders.begin(), s.folders.end(),
              [](const auto& a, const auto& b) { return a.caption < b.caption; });
    s.open = form->FOpenFolder ? form->FOpenFolder->Caption : QString();
    s.selected = form->FOpenFolder ? form->SelectedPalettes() : std::vector<int>();
    s.choice = form->FChoiceFolder ? form->FChoiceFolder->Caption : QString();
    s.choiceIndex = form->FChoiceFolder ? form->FChoiceIndex : -1;
    return s;
  }
  TUndoHistory& History() { return Private(form).History(); }
  void Run(const char* transform) { Private(form).ui.FuckActionList->Find(transform)->Execute(); }
  void PutRows(int rows, std::uint32_t seed) {
    QImage image(kWidth, rows, QImage::Format_RGB32);
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < kWidth; ++x) image.setPixel(x, y, 0xFF000000u | (seed + y * 16 + x));
    QGuiApplication::clipboard()->setImage(image);
  }
  void Mouse(QWidget* w, QEvent::Type type, QPoint at) {
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
  }
  void UndoOnce() {
    Private(form).History().UndoAction()->Execute();
    Deliver();
  }
  void RedoOnce() {
    Private(form).History().RedoAction()->Execute();
    Deliver();
  }
};

TEST_F(Undo, ASequenceUndoneAndRedoneComesBackByteForByteAfterASave) {
  SetUpFolders({0, 1});
  form->SaveAll();
  const auto filesBefore = Files();
  const FormState stateBefore = State();

  struct Step {
    const char* text;
    std::function<void()> run;
  };
  const std::vector<Step> steps = {
      {"Flip horizontal", [&] { Run("FuckFlip"); }},
      {"Rotate", [&] { form->RotateSelected(3, true); }},
      {"Paste", [&] { PutRows(2, 0x500000), Private(form).ui.DoFullPaste->Execute(); }},
      {"Delete",
       [&] {
         Select("a", {2, 4}), Private(form).ui.DoDelete->Execute();
       }},
      {"Move down", [&] { Select("a", {1}), Private(form).ui.MoveDown->Execute(); }},
      {"Split palette into RGB", [&] { Select("a", {3}), Run("FuckSplit"); }},
      {"Rename palette",
       [&] {
         form->PalList->setData(form->PalList->index(1), QStringLiteral("renamed"), Qt::EditRole);
       }},
      {"Rename folder", [&] { form->BmpList->SetCaption(Folder("b"), QStringLiteral("c")); }},
      {"Delete folder",
       [&] { form->FMenuFolderName = "c", Private(form).ui.DoDeleteFolder->Execute(); }},
  };
  for (const Step& step : steps) {
    step.run();
    Deliver();
    EXPECT_EQ(Private(form).History().UndoAction()->Q()->text(),
              QStringLiteral("Undo ") + step.text);
  }
  const FormState stateAfter = State();
  // The save deletes folder b's file, renamed c; undoing its deletion brings the folder back.
  form->SaveAll();
  const auto filesAfter = Files();
  ASSERT_NE(filesAfter, filesBefore);
  EXPECT_EQ(filesAfter.count("b.bmp") + filesAfter.count("c.bmp"), 0u);

  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    EXPECT_EQ(Private(form).History().UndoAction()->Q()->text(),
              QStringLiteral("Undo ") + it->text);
    UndoOnce();
    EXPECT_EQ(Private(form).History().RedoAction()->Q()->text(),
              QStringLiteral("Redo ") + it->text);
  }
  EXPECT_FALSE(Private(form).History().UndoAction()->Enabled());
  EXPECT_EQ(State(), stateBefore);
  form->SaveAll();
  EXPECT_EQ(Files(), filesBefore);

  for (std::size_t i = 0; i < steps.size(); ++i) RedoOnce();
  EXPECT_FALSE(Private(form).History().RedoAction()->Enabled());
  form->SaveAll();
  EXPECT_EQ(Files(), filesAfter);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Each action on its own: undo gives the state before, redo the state after.
TEST_F(Undo, EveryChangingActionIsOneStepThatUndoesAndRedoesExactly) {
  struct Case {
    const char* name;
    std::vector<int> selected;
    std::function<void()> run;
  };
  const std::vector<Case> cases = {
      {"Linear fade", {1, 3}, [&] { Run("FuckFade"); }},
      {"Grayscale", {0}, [&] { Run("FuckGray"); }},
      {"Red mask", {2}, [&] { Run("FuckR"); }},
      {"Combine selection using OR", {1, 2}, [&] { Run("FuckMerge"); }},
      {"Duplicate", {0, 2}, [&] { Private(form).ui.DoDup->Execute(); }},
      {"Copy to Favourites", {0, 2}, [&] { Private(form).ui.DoFavorites->Execute(); }},
      {"Move up", {3, 5}, [&] { Private(form).ui.MoveUp->Execute(); }},
      {"Move up", {0, 2}, [&] { Private(form).ui.MoveUp->Execute(); }},
      {"Cut", {0, 5}, [&] { Private(form).ui.DoCut->Execute(); }},
      {"Paste over",
       {2, 4},
       [&] { PutRows(2, 0x330000), Private(form).ui.DoPasteOver->Execute(); }},
      {"Paste", {1}, [&] { PutRows(3, 0x440000), Private(form).ui.DoPaste->Execute(); }},
      {"Highlight", {1}, [&] { form->HighlightSelected(40, 2, true); }},
      {"Clear folder",
       {1},
       [&] { form->FMenuFolderName = "b", Private(form).ui.DoClearFolder->Execute(); }},
      {"Delete folder",
       {1},
       [&] { form->FMenuFolderName = "a", Private(form).ui.DoDeleteFolder->Execute(); }},
      {"New folder", {1}, [&] { Private(form).ui.DoNewFolder->Execute(); }},
      {"Rename folder",
       {1},
       [&] {
         const int b = form->BmpList->IndexOf(&Folder("b"));
         form->BmpList->setData(form->BmpList->index(b), QStringLiteral("c"), Qt::EditRole);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.reset();  // its last save goes to the directory that goes now
    dir.~PaletteDir();
    new (&dir) PaletteDir;
    SetUpFolders(c.selected);
    const FormState before = State();
    c.run();
    Deliver();
    const FormState after = State();
    EXPECT_NE(after, before);
    EXPECT_EQ(History().UndoAction()->Q()->text(), QStringLiteral("Undo ") + c.name);
    EXPECT_EQ(History().Stack().count(), 1);
    UndoOnce();
    EXPECT_EQ(State(), before);
    RedoOnce();
    EXPECT_EQ(State(), after);
    UndoOnce();
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
}

TEST_F(Undo, TheHistoryOutlivesADialogRunAndItsSave) {
  SetUpFolders({1});
  form->SaveAll();
  const auto files = Files();
  RunModal([&] {
    Select("a", {1});
    Run("FuckGray");
  });
  ASSERT_NE(Files(), files);  // saved on exit
  RunModal([&] { Private(form).History().UndoAction()->Execute(); });
  EXPECT_EQ(Files(), files);
}

TEST_F(Undo, AChoiceGoingIntoRecentForgetsTheStepsThatNameRecentsRows) {
  SetUpFolders({1});
  RunModal([&] { form->done(mrOk); });  // Recent holds a's palette 1
  Run("FuckGray");
  RunModal([&] {
    Select("Recent", {0});
    Private(form).ui.DoDelete->Execute();  // empties Recent, which had the choice
    Select("a", {2});
    Run("FuckFlip");
    form->done(mrOk);  // Recent gets the choice at its top
  });
  EXPECT_EQ(Folder("Recent").Data->Bitmap.Height(), 1);
  // Undoing the delete would put the old palette back in place of the new one: it is gone,
  // with everything before it.
  EXPECT_EQ(History().Stack().count(), 1);
  EXPECT_EQ(History().UndoAction()->Q()->text(), QStringLiteral("Undo Flip horizontal"));
}

// The actions run on part of the channels clear the top byte of the words, so undo cannot simply
// flip or rotate back and has to restore that byte as well.
TEST_F(Undo, FlipsAndRotationsOfSomeChannelsGiveBackTheTopBytesTheyLose) {
  for (const bool rotate : {false, true}) {
    SCOPED_TRACE(rotate ? "rotate" : "flip");
    SetUpFolders({0, 1});
    for (int r : {0, 1})
      for (auto& word : form->PalList->Item(r)->Data) word |= 0xAB000000u;
    // Limits the action to the lowest byte of a word. The top byte set above lies outside the
    // mask, and State compares whole words, so losing it is noticed.
    form->FChannelMask = 0x0000FFu;
    const FormState before = State();
    rotate ? form->RotateSelected(3, true) : Run("FuckFlip");
    const FormState after = State();
    ASSERT_NE(after, before);
    UndoOnce();
    EXPECT_EQ(State(), before);
    RedoOnce();
    EXPECT_EQ(State(), after);
  }
}

TEST_F(Undo, AStepInAnotherFolderOpensItFirst) {
  SetUpFolders({1});
  const FormState before = State();
  Run("FuckGray");
  // Moves to the other folder, so that the step to undo belongs to one that is no longer open.
  Select("b", {0});
  UndoOnce();
  EXPECT_EQ(form->FOpenFolder, &Folder("a"));
  // The full comparison also covers the selection and the choice, which must return to palette 1
  // of folder a.
  EXPECT_EQ(State(), before);
}

TEST_F(Undo, TheMenuShowsTheEntriesWithTheirKeysEnabledOnlyWhenPossible) {
  SetUpFolders({0});
  const QList<QAction*> entries = Private(form).PaletteMenu()->Menu()->actions();
  ASSERT_GE(entries.size(), 2);
  EXPECT_EQ(entries[0], History().UndoAction()->Q());
  EXPECT_EQ(entries[1], History().RedoAction()->Q());
  EXPECT_EQ(entries[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_TRUE(entries[1]->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
  EXPECT_FALSE(entries[0]->isEnabled());
  EXPECT_FALSE(entries[1]->isEnabled());
  Run("FuckFlip");
  EXPECT_TRUE(entries[0]->isEnabled());
  EXPECT_EQ(entries[0]->text(), QStringLiteral("Undo Flip horizontal"));
  UndoOnce();
  EXPECT_FALSE(entries[0]->isEnabled());
  EXPECT_EQ(entries[1]->text(), QStringLiteral("Redo Flip horizontal"));
  // The keys, in the palette list as anywhere in the dialog.
  QTest::keyClick(Private(form).ui.PalListView, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(entries[0]->text(), QStringLiteral("Undo Flip horizontal"));
  QTest::keyClick(Private(form).ui.PalListView, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(entries[1]->text(), QStringLiteral("Redo Flip horizontal"));
  QTest::keyClick(Private(form).ui.PalListView, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(entries[0]->text(), QStringLiteral("Undo Flip horizontal"));
  // A reload that throws the changes away starts a new history; one cancelled keeps it.
  AnswerMessageBox(QStringLiteral("Cancel"));
  Private(form).ui.ReloadAction->Execute();
  EXPECT_TRUE(History().UndoAction()->Enabled());
  AnswerMessageBox(QStringLiteral("Discard"));
  Private(form).ui.ReloadAction->Execute();
  EXPECT_FALSE(History().UndoAction()->Enabled());
  EXPECT_FALSE(History().RedoAction()->Enabled());
}

TEST_F(Undo, TheHistoryKeepsAtMostItsStepsAndItsBytesOldestFirstOut) {
  SetUpFolders({0, 1, 2, 3, 4, 5});
  // Flips keep no words: a hundred of them are a hundred steps.
  for (int i = 0; i < TUndoHistory::kMaxSteps + 5; ++i) Run("FuckFlip");
  EXPECT_EQ(History().Stack().count(), TUndoHistory::kMaxSteps);
  EXPECT_LT(History().Bytes(), std::size_t{1} << 20);

  // Steps that keep words: the oldest go when the bytes would pass the cap.
  const std::size_t fade =
      History().RowsBefore("x", form->FOpenFolder, {0, 1, 2, 3, 4, 5})->Bytes();
  History().Clear();
  History().SetMaxBytes(fade * 5);
  const FormState before = State();
  std::vector<FormState> states;
  for (int i = 0; i < 12; ++i) {
    Run("FuckFade");
    Run("FuckR");
    states.push_back(State());
  }
  EXPECT_LE(History().Bytes(), fade * 5);
  const int kept = History().Stack().count();
  EXPECT_GE(kept, 3);
  EXPECT_LT(kept, 24);
  for (int i = 0; i < kept; ++i) UndoOnce();
  EXPECT_FALSE(History().UndoAction()->Enabled());
  EXPECT_NE(State(), before);  // the oldest steps are gone

  // A step larger than the cap empties the history and says it cannot be undone.
  History().SetMaxBytes(fade / 2);
  Run("FuckFade");
  EXPECT_EQ(History().Stack().count(), 0);
  EXPECT_FALSE(History().UndoAction()->Enabled());
  EXPECT_EQ(History().UndoAction()->Q()->text(), QStringLiteral("Cannot undo Linear fade"));
  History().SetMaxBytes(fade * 5);
  Run("FuckFlip");
  EXPECT_EQ(History().UndoAction()->Q()->text(), QStringLiteral("Undo Flip horizontal"));

  // An undone paste keeps the palettes it brought: older steps go first, then its redo.
  Run("FuckFlip");
  PutRows(2, 0x500000);
  Private(form).ui.DoFullPaste->Execute();
  UndoOnce();
  EXPECT_LE(History().Bytes(), fade * 5);
  EXPECT_TRUE(History().RedoAction()->Enabled());
  EXPECT_EQ(History().UndoAction()->Q()->text(), QStringLiteral("Undo Flip horizontal"));
  PutRows(100, 0x600000);  // more than the cap
  Private(form).ui.DoFullPaste->Execute();
  const FormState pasted = State();
  UndoOnce();
  EXPECT_LE(History().Bytes(), fade * 5);
  EXPECT_FALSE(History().RedoAction()->Enabled());
  EXPECT_NE(State(), pasted);
}

TEST_F(Undo, AHeldArrowIsOneStepAndTheDirectEditButtonTakesItsStrokeBack) {
  SetUpFolders({2});
  const FormState before = State();
  auto* up = form->findChild<QToolButton*>("ArrowUpToolButton");
  ASSERT_NE(up, nullptr);
  form->ShiftLeftToolButtonMouseDown(up);
  for (int i = 0; i < 3; ++i) form->ArrowTimerTimer();
  form->ShiftLeftToolButtonMouseUp();
  EXPECT_NE(State(), before);
  EXPECT_EQ(History().Stack().count(), 1);
  EXPECT_EQ(History().UndoAction()->Q()->text(), QStringLiteral("Undo Move up"));
  UndoOnce();
  EXPECT_EQ(State(), before);

  // A direct edit stroke is a step; its timed button undoes it and the step goes with it.
  Private(form).ui.ActivateEdit->Execute();
  form->findChild<QRadioButton*>("RadioGroup1Points")->setChecked(true);
  Select("a", {1});
  const FormState unpainted = State();
  QWidget* graph = Private(form).ui.Image2;
  Mouse(graph, QEvent::MouseButtonPress, {0, 0});
  Mouse(graph, QEvent::MouseMove, {graph->width() - 1, 0});
  Mouse(graph, QEvent::MouseButtonRelease, {graph->width() - 1, 0});
  Deliver();
  const FormState painted = State();
  EXPECT_NE(painted, unpainted);
  EXPECT_EQ(History().UndoAction()->Q()->text(), QStringLiteral("Undo Direct edit"));
  UndoOnce();
  EXPECT_EQ(State(), unpainted);
  RedoOnce();
  EXPECT_EQ(State(), painted);
  form->findChild<QPushButton*>("PPUndoButton")->click();
  Deliver();
  EXPECT_EQ(State(), unpainted);
  EXPECT_FALSE(History().RedoAction()->Enabled());
  EXPECT_EQ(History().Stack().index(), History().Stack().count());

  // A confirmed bands change is a step; what the preview showed before is not.
  const int steps = History().Stack().count();
  Private(form).ui.ActivateBands->Execute();
  form->findChild<QLineEdit*>("Edit1")->setText("100");
  form->findChild<QLineEdit*>("Edit2")->setText("1000");
  form->findChild<QCheckBox*>("BandsActiveCheckBox")->click();
  EXPECT_EQ(History().Stack().count(), steps);
  form->findChild<QPushButton*>("Button1")->click();
  Deliver();
  const FormState banded = State();
  EXPECT_NE(banded, unpainted);
  EXPECT_EQ(History().UndoAction()->Q()->text(), QStringLiteral("Undo Bands"));
  UndoOnce();
  EXPECT_EQ(State(), unpainted);
  RedoOnce();
  EXPECT_EQ(State(), banded);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace tesmo::testing
