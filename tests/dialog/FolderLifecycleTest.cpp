// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm_p.h"
#include "dialog/UndoHistory.h"
#include "palette/FileStamp.h"
#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::uint32_t>;

class FolderLifecycle : public FormFixture {};

TEST_F(FolderLifecycle, MissingDirectoryIsCreatedAndFirstSaveWritesAnEmptyRecentFile) {
  fs::remove_all(dir.Path());
  Open();
  EXPECT_TRUE(fs::is_directory(dir.Path()));
  ASSERT_EQ(form->BmpList->Count(), 1);
  EXPECT_EQ(form->BmpList->Item(0)->Caption, "Recent");
  form->SaveAll();
  // A folder without palettes is saved as a file of no bytes, not as a bitmap of no rows. The call
  // throws if the file is missing, so this also checks that it was written.
  EXPECT_EQ(fs::file_size(dir.File("Recent.bmp")), 0u);
}

TEST_F(FolderLifecycle, EndOfRunRecordsAConfirmedChoiceAndSavesWhenAsked) {
  dir.WriteFolder("a.bmp", {1, 2}, kWidth);
  // The run that must not save comes first: a Recent.bmp left by the saving one would spoil its
  // check.
  for (bool saveOnExit : {false, true}) {
    Open();
    form->SetSaveOnExit(saveOnExit);
    Choose("a", 1);
    form->FormDeactivate(mrOk);
    EXPECT_EQ(Heads(Folder("Recent")), (Words{2})) << saveOnExit;
    EXPECT_EQ(form->FLastFolder, &Folder("a"));
    // The folder is closed but remembered in FLastFolder, from which a later activation can reopen
    // it.
    EXPECT_EQ(form->FOpenFolder, nullptr);
    EXPECT_EQ(fs::exists(dir.File("Recent.bmp")), saveOnExit);
    form.reset();  // destruction saves again only when asked
    EXPECT_EQ(fs::exists(dir.File("Recent.bmp")), saveOnExit);
  }
}

TEST_F(FolderLifecycle, CancelledRunRecordsNothingButStillSaves) {
  dir.WriteFolder("a.bmp", {1, 2}, kWidth);
  Open();
  Choose("a", 0);
  form->FormDeactivate(mrCancel);
  EXPECT_EQ(Folder("Recent").Data->Bitmap.Height(), 0);
  EXPECT_EQ(fs::file_size(dir.File("Recent.bmp")), 0u);
}

TEST_F(FolderLifecycle, ActivationReopensTheLastFolderWithTheChoiceSelected) {
  dir.WriteFolder("a.bmp", {1, 2, 3}, kWidth);
  Open();
  Choose("a", 2);
  form->FormDeactivate(mrCancel);
  form->FormActivate();
  EXPECT_EQ(form->FOpenFolder, &Folder("a"));
  const auto selected = Private(form).PalListSelection->selectedIndexes();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected[0].row(), 2);
}

TEST_F(FolderLifecycle, ReloadDiscardsUnsavedChangesAndDeletedMarks) {
  dir.WriteFolder("a.bmp", {1}, kWidth);
  Open();
  form->InsertPalette(form->FolderIndexByName("a"), Palette(9));
  form->ToggleFolderDeleted(form->FolderIndexByName("a"));
  // No answer is prepared for a message box: the question belongs to F5 and the reload action, not
  // to this direct call.
  form->Reload();
  Deliver();
  EXPECT_EQ(Heads(Folder("a")), (Words{1}));
  EXPECT_FALSE(Folder("a").Cut);
}

// F5 (and Reload All) with unsaved changes asks first; Cancel changes nothing.
TEST_F(FolderLifecycle, ReloadWithUnsavedChangesAsksSaveDiscardOrCancel) {
  const Words original{1, 0x123456u};
  struct Change {
    const char* name;
    std::function<void()> make;
  };
  const std::vector<Change> changes = {
      {"rename",
       [&] { form->PalList->setData(form->PalList->index(1), QStringLiteral("x"), Qt::EditRole); }},
      {"delete", [&] { Private(form).ui.DoDelete->Execute(); }},
      {"transform",
       [&] { Private(form).ui.FuckActionList->Find(QStringLiteral("FuckGray"))->Execute(); }},
      {"folder deleted",
       [&] {
         form->FMenuFolderName = QStringLiteral("a");
         Private(form).ui.DoDeleteFolder->Execute();
       }},
  };
  const auto folderA = [&] {
    form->SelectFolder(&Folder("a"));
    return ListHeads();
  };
  for (const Change& change : changes) {
    for (const std::string answer : {"Cancel", "Discard", "Save"}) {
      SCOPED_TRACE(std::string(change.name) + ", " + answer);
      form.reset();
      dir.WriteFolder("a.bmp", original, kWidth);
      fs::remove(dir.File("a.names"));
      Open();
      Choose("a", 1);
      change.make();
      Deliver();
      const bool cut = Folder("a").Cut;
      const Words changed = cut ? original : ListHeads();
      const QString name = form->PaletteName(&Folder("a"), 1);
      ASSERT_TRUE(cut || changed != original || !name.isEmpty());
      QString asked;
      AnswerMessageBox(QString::fromStdString(answer), &asked);
      QTest::keyClick(Private(form).ui.PalListView, Qt::Key_F5);
      Deliver();
      EXPECT_FALSE(asked.isEmpty());
      const bool undoable = Private(form).History().UndoAction()->Enabled();
      if (answer == "Cancel") {
        EXPECT_TRUE(undoable);
        EXPECT_EQ(Folder("a").Cut, cut);
        EXPECT_EQ(folderA(), changed);
        EXPECT_EQ(form->PaletteName(&Folder("a"), 1), name);
        EXPECT_EQ(dir.RowHeads("a.bmp"), original);
        continue;
      }
      EXPECT_FALSE(undoable);
      if (answer == "Discard") {
        EXPECT_FALSE(Folder("a").Cut);
        EXPECT_EQ(folderA(), original);
        EXPECT_EQ(form->PaletteName(&Folder("a"), 1), QString());
      } else if (cut) {
        EXPECT_EQ(form->FindFolder(QStringLiteral("a")), nullptr);
        EXPECT_FALSE(fs::exists(dir.File("a.bmp")));
      } else {
        EXPECT_EQ(folderA(), changed);
        EXPECT_EQ(form->PaletteName(&Folder("a"), 1), name);
        EXPECT_EQ(dir.RowHeads("a.bmp"), changed);
      }
    }
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FolderLifecycle, ReloadWithoutUnsavedChangesAsksNothing) {
  dir.WriteFolder("a.bmp", {0x123456u, 0x654321u}, kWidth);
  Open();
  Choose("a", 0);
  // Looking around changes nothing; a saved change is no unsaved one.
  Private(form).ui.FuckActionList->Find(QStringLiteral("FuckGray"))->Execute();
  ASSERT_NE(ListHeads(), (Words{0x123456u, 0x654321u}));
  form->SaveAll();
  dir.WriteFolder("b.bmp", {3}, kWidth);
  QString asked;
  AnswerMessageBox(QStringLiteral("Cancel"), &asked);
  Private(form).ui.ReloadAction->Execute();
  EXPECT_NE(form->FindFolder(QStringLiteral("b")), nullptr);
  Deliver();
  QCoreApplication::processEvents();
  EXPECT_TRUE(asked.isEmpty()) << asked.toStdString();
  // Nothing was thrown away, so nothing of the history is: the grey is still undone.
  ASSERT_TRUE(Private(form).History().UndoAction()->Enabled());
  Private(form).History().UndoAction()->Execute();
  Deliver();
  EXPECT_EQ(form->FOpenFolder, &Folder("a"));
  EXPECT_EQ(ListHeads(), (Words{0x123456u, 0x654321u}));
}

TEST_F(FolderLifecycle, SavedFoldersAreWrittenInFullAtThePaletteWidth) {
  dir.WriteFolder("narrow.bmp", {0xAB000001u, 2}, 2);  // another width, a top byte set
  dir.WriteFolder("unopened.bmp", {0xAB000001u, 2}, 2);
  const std::optional<FileStamp> unopened = StampOfFile(dir.File("unopened.bmp"));
  Open();
  // A folder is converted once it was read; one never opened is left as its file has it.
  form->SelectFolder(&Folder("narrow"));
  form->SaveAll();
  EXPECT_EQ(StampOfFile(dir.File("unopened.bmp")), unopened);
  const Bitmap saved = ReadBmpFile(dir.File("narrow.bmp"));
  ASSERT_EQ(saved.Width(), kWidth);
  ASSERT_EQ(saved.Height(), 2);
  EXPECT_EQ(saved.Row(0)[kWidth - 1], 1u);
  EXPECT_EQ(saved.Row(1)[0], 2u);
}

}  // namespace
}  // namespace tesmo::testing
