// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <fstream>
#include <map>

#include "dialog/Action.h"
#include "dialog/FolderListView.h"
#include "dialog/PalForm_p.h"
#include "palette/FolderFile.h"
#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::uint32_t>;
using NameList = std::vector<QString>;

class FolderOperations : public FormFixture {};

TEST_F(FolderOperations, ReloadListsFavouritesFirstRecentLastAndSkipsDefault) {
  dir.WriteFolder("a.bmp", {1, 2}, kWidth);
  dir.WriteFolder("DEFAULT.BMP", {3}, kWidth);
  dir.WriteFolder("Recent.bmp", {4, 5, 6}, kWidth);
  dir.WriteFolder("Favourites.bmp", {7}, kWidth);
  Open();
  EXPECT_EQ(Names(), (NameList{"Favourites", "a", "Recent"}));
  EXPECT_EQ(Heads(Folder("Recent")), (Words{4, 5, 6}));
  EXPECT_EQ(form->FRecentBitmap, &Folder("Recent").Data->Bitmap);
  EXPECT_EQ(Folder("Recent").ImageIndex, 4);
  EXPECT_EQ(Private(form).ui.GroupBox1->title(), "Choice: <null>");
  EXPECT_TRUE(errors.empty());
}

TEST_F(FolderOperations, UnreadableFileIsReportedOnceListedUnboundAndNeverOverwritten) {
  dir.WriteFolder("a.bmp", {1}, kWidth);
  { std::ofstream(dir.File("broken.bmp"), std::ios::binary) << "BMgarbage"; }
  // A good file after the broken one shows that loading goes on past the failure.
  dir.WriteFolder("c.bmp", {3}, kWidth);
  Open();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("broken.bmp"), std::string::npos) << errors[0];
  // No Recent.bmp was written, yet Recent is in the list: the form adds it by itself.
  EXPECT_EQ(Names(), (NameList{"a", "broken", "c", "Recent"}));
  EXPECT_TRUE(Folder("broken").Data->FileName.empty());
  EXPECT_EQ(Folder("broken").Data->Bitmap.Height(), 0);
  form->SaveAll();
  // An emptied folder is saved as a file of 0 bytes (see the clearing test below), so a size still
  // at the nine bytes of "BMgarbage" shows that the save passed this one over.
  EXPECT_EQ(fs::file_size(dir.File("broken.bmp")), 9u);
}

TEST_F(FolderOperations, AddFolderFindsIgnoringCaseAndRefusesNamesOutsideTheDirectory) {
  dir.WriteFolder("Favourites.bmp", {7}, kWidth);
  Open();
  EXPECT_EQ(form->AddFolder(""), -1);  // no open folder
  EXPECT_EQ(form->AddFolder("favourites"), 0);
  // Separators of both kinds, the two dot names and a control character are refused with -1, and
  // the list must be unchanged after all six.
  for (const char* bad : {"../x", "a/b", "a\\b", ".", "..", "tab\there"}) {
    EXPECT_EQ(form->AddFolder(QString::fromUtf8(bad)), -1) << bad;
  }
  EXPECT_EQ(Names(), (NameList{"Favourites", "Recent"}));
  // Recent stays last, so the new folder goes in before it: index 1, between Favourites at 0 and
  // Recent at 2.
  const int added = form->AddFolder("New Folder");
  EXPECT_EQ(Names(), (NameList{"Favourites", "New Folder", "Recent"}));
  EXPECT_EQ(added, 1);
  EXPECT_FALSE(fs::exists(dir.File("New Folder.bmp")));  // no file until saved
  // An empty name stands for the open folder. The same call gave -1 above with none open, and now
  // gives the index of the new one.
  form->SelectFolder(form->BmpList->Item(added));
  EXPECT_EQ(form->AddFolder(""), added);
}

TEST_F(FolderOperations, InsertPaletteGoesFirstInClosedAndOpenFolders) {
  dir.WriteFolder("a.bmp", {1, 2}, kWidth);
  Open();
  // Asked for as "A" although the file is a.bmp: the lookup by name ignores case.
  const int a = form->FolderIndexByName("A");
  form->InsertPalette(a, Palette(9));
  EXPECT_EQ(Heads(Folder("a")), (Words{9, 1, 2}));
  form->SelectFolder(&Folder("a"));
  // With the folder open the palette must go into the list. A row added to the bitmap alone would
  // be lost when the list is stored back over it.
  form->InsertPalette(a, Palette(8));
  EXPECT_EQ(ListHeads(), (Words{8, 9, 1, 2}));
  // Indices below and above the list are ignored, so no palette 7 turns up in the final check.
  form->InsertPalette(-1, Palette(7));
  form->InsertPalette(99, Palette(7));
  // Closing the folder stores the list into the bitmap, which is where Heads() looks for the 8.
  form->SelectFolder(nullptr);
  EXPECT_EQ(Heads(Folder("a")), (Words{8, 9, 1, 2}));
}

TEST_F(FolderOperations, DeletedFoldersGoBehindRecentAndComeBackAsLastLiveFolder) {
  for (const char* f : {"Favourites.bmp", "a.bmp", "b.bmp", "c.bmp"})
    dir.WriteFolder(f, {1}, kWidth);
  Open();
  form->ToggleFolderDeleted(form->FolderIndexByName("a"));
  EXPECT_EQ(Names(), (NameList{"Favourites", "b", "c", "Recent", "a"}));
  EXPECT_TRUE(Folder("a").Cut);
  // Looked up again because the first toggle moved a from index 1 to 4; index 1 is now b.
  // Restored, a lands after c, not at its former place.
  form->ToggleFolderDeleted(form->FolderIndexByName("a"));
  EXPECT_EQ(Names(), (NameList{"Favourites", "b", "c", "a", "Recent"}));
  // Index 0 is Favourites, which keeps the front place even when toggled.
  form->ToggleFolderDeleted(0);
  EXPECT_EQ(Names()[0], "Favourites");
  form->ToggleFolderDeleted(-1);  // nothing
}

TEST_F(FolderOperations, DeletingTheChoiceFolderClearsTheChoiceAndSaveRemovesItsFile) {
  dir.WriteFolder("a.bmp", {1, 2}, kWidth);
  Open();
  Choose("a", 1);
  EXPECT_EQ(Private(form).ui.GroupBox1->title(), "Choice: a\\№1");
  form->ToggleFolderDeleted(form->FolderIndexByName("a"));
  Deliver();
  EXPECT_EQ(form->FChoiceFolder, nullptr);
  EXPECT_EQ(form->FOpenFolder, nullptr);
  EXPECT_EQ(Private(form).ui.GroupBox1->title(), "Choice: <null>");
  form->SaveAll();
  EXPECT_FALSE(fs::exists(dir.File("a.bmp")));
  EXPECT_EQ(Names(), (NameList{"Recent"}));
}

TEST_F(FolderOperations, ClearingTheClosedChoiceFolderEmptiesItAndClearsTheChoice) {
  dir.WriteFolder("a.bmp", {1, 2}, kWidth);
  Open();
  Choose("a", 0);
  // Closing the folder does not drop the choice, so ClearFolder meets a choice whose palettes are
  // no longer in the list.
  form->SelectFolder(nullptr);
  ASSERT_TRUE(form->ChoiceIsValid());
  form->ClearFolder(form->FolderIndexByName("a"));
  Deliver();
  EXPECT_EQ(Folder("a").Data->Bitmap.Height(), 0);
  EXPECT_EQ(form->FChoiceFolder, nullptr);
  form->SaveAll();
  // Cleared is not deleted: the folder keeps its entry and its file, now with 0 bytes.
  EXPECT_EQ(fs::file_size(dir.File("a.bmp")), 0u);
}

TEST_F(FolderOperations, RenamesMoveTheFileAtOnceAndRefuseClashes) {
  dir.WriteFolder("Abc.bmp", {1}, kWidth);
  dir.WriteFolder("other.bmp", {2}, kWidth);
  dir.WriteFolder("default.bmp", {3}, kWidth);
  Open();
  TFolderItem& abc = Folder("Abc");
  // One attempt: the new caption, whether SetCaption accepts it, and the file that must hold the
  // folder afterwards. The cases run in order on the same folder, so each refusal has to leave the
  // file of the last accepted name, abc2.bmp.
  struct Case {
    const char* to;
    bool taken;
    const char* fileAfter;
  } cases[] = {
      {"ABC", true, "ABC.bmp"},        // change of case: same folder, file follows the name
      {"abc2", true, "abc2.bmp"},      // renamed on disk at once
      {"OTHER", false, "abc2.bmp"},    // another folder's name in any case
      {"x/y", false, "abc2.bmp"},      // would leave the directory
      {"..", false, "abc2.bmp"},       //
      {"Default", false, "abc2.bmp"},  // an unlisted file is there: it must not be overwritten
  };
  for (const auto& c : cases) {
    EXPECT_EQ(form->BmpList->SetCaption(abc, QString::fromUtf8(c.to)), c.taken) << c.to;
    EXPECT_TRUE(fs::exists(dir.File(c.fileAfter))) << c.to;
    EXPECT_EQ(abc.Data->FileName, dir.File(c.fileAfter).string()) << c.to;
  }
  EXPECT_EQ(abc.Caption, "abc2");
  EXPECT_FALSE(fs::exists(dir.File("Abc.bmp")));
  // Both files that stood in the way still hold their own palettes, so no attempt wrote over them.
  EXPECT_EQ(dir.RowHeads("default.bmp"), (Words{3}));
  EXPECT_EQ(dir.RowHeads("other.bmp"), (Words{2}));
  EXPECT_EQ(Heads(abc), (Words{1}));
}

TEST_F(FolderOperations, RenamingTheOpenFolderKeepsItOpenWithItsPalettes) {
  dir.WriteFolder("a.bmp", {1, 2}, kWidth);
  Open();
  form->SelectFolder(&Folder("a"));
  // Changed in the list and not yet stored. A rename that reloaded the folder from its file would
  // bring back the 1.
  form->PalList->Item(0)->Data[0] = 42;
  ASSERT_TRUE(form->BmpList->SetCaption(Folder("a"), "b"));
  EXPECT_EQ(form->FOpenFolder, &Folder("b"));
  EXPECT_EQ(ListHeads(), (Words{42, 2}));
  // The pending 42 must go to the new file; a save under the old name would bring a.bmp back.
  form->SaveAll();
  EXPECT_EQ(dir.RowHeads("b.bmp"), (Words{42, 2}));
  EXPECT_FALSE(fs::exists(dir.File("a.bmp")));
}

TEST_F(FolderOperations, SwitchingFoldersStoresTheOldOneFirst) {
  dir.WriteFolder("a.bmp", {1, 2}, kWidth);
  dir.WriteFolder("b.bmp", {3}, kWidth);
  Open();
  form->SelectFolder(&Folder("a"));
  EXPECT_EQ(Folder("a").ImageIndex, 5);
  // Row 1 is changed before row 0 is deleted, so what remains is the single palette 20.
  form->PalList->Item(1)->Data[0] = 20;
  form->PalList->Delete(0);
  // The list of a has to be stored before it is filled with b's palettes; in the other order the
  // edit would be lost.
  form->SelectFolder(&Folder("b"));
  EXPECT_EQ(Heads(Folder("a")), (Words{20}));
  EXPECT_EQ(ListHeads(), (Words{3}));
  // An open folder shows picture 5. Closed again, a returns to its index modulo 4, here 0 % 4 = 0.
  EXPECT_EQ(Folder("a").ImageIndex, form->FolderIndexByName("a") % 4);
  EXPECT_EQ(form->FOpenFolder, &Folder("b"));
}

TEST_F(FolderOperations, RecentKeepsTheNewestChoicesWithinItsLimit) {
  dir.WriteFolder("a.bmp", {1, 2, 3, 4, 5}, kWidth);
  Open(3);
  // Palettes 1 to 5 are recorded in turn, each on top. The fourth makes Recent 4, 3, 2 and drops
  // the 1; the fifth leaves 5, 4, 3.
  for (int row = 0; row < 5; ++row) {
    Choose("a", row);
    form->SelectFolder(nullptr);
    form->RecordChoice();
  }
  EXPECT_EQ(Heads(Folder("Recent")), (Words{5, 4, 3}));
}

TEST_F(FolderOperations, RecentFileLongerThanTheLimitIsTrimmedAtTheNextChoice) {
  dir.WriteFolder("a.bmp", {100}, kWidth);
  dir.WriteFolder("Recent.bmp", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, kWidth);
  Open(3);
  Choose("a", 0);
  form->SelectFolder(nullptr);
  // 100 goes above the ten old rows, then all rows past the limit go together. Dropping one row
  // per choice would leave ten.
  form->RecordChoice();
  EXPECT_EQ(Heads(Folder("Recent")), (Words{100, 1, 2}));
}

TEST_F(FolderOperations, ConfirmingARowOfRecentItselfPutsACopyOnTop) {
  dir.WriteFolder("Recent.bmp", {1, 2, 3}, kWidth);
  Open();
  // Row 2 holds palette 3. Source and target are the same folder, so the palette must be taken
  // before the insertion shifts the rows: afterwards row 2 would hold 2.
  Choose("Recent", 2);
  form->SelectFolder(nullptr);
  form->RecordChoice();
  EXPECT_EQ(Heads(Folder("Recent")), (Words{3, 1, 2, 3}));
}

TEST_F(FolderOperations, BurstsOfInsertionsAndMarksPostOneMessageEach) {
  dir.WriteFolder("a.bmp", Words(50, 1), kWidth);
  Open();
  // Counts the form's events by type. Returning false lets the form handle them as usual.
  struct Counter : QObject {
    std::map<int, int> seen;
    bool eventFilter(QObject*, QEvent* e) override {
      ++seen[int(e->type())];
      return false;
    }
  } counter;
  form->installEventFilter(&counter);
  form->SelectFolder(&Folder("a"));
  Deliver();
  // Fifty palettes came in, yet one sort and one refresh were posted: further requests join the
  // one that is waiting.
  EXPECT_EQ(counter.seen[MSG_SORTPALETTES], 1);
  EXPECT_EQ(counter.seen[MSG_REFRESHTHUMBS], 1);
  for (int i = 0; i < form->PalList->Count(); ++i) ASSERT_FALSE(form->PalList->Item(i)->Checked);
  // Thumbnails were drawn from the buffers.
  EXPECT_EQ(form->PalImages.Row(form->PalList->Item(49)->ImageIndex)[0], 1u);

  for (int i = 0; i < 50; ++i) {
    // The buffer is filled before the mark that asks for the refresh. All fifty marks share one
    // message, which takes the count from 1 to 2.
    form->PalList->Item(i)->Data.assign(kWidth, 0x123456u);
    form->PalList->SetChecked(i, true);
  }
  Deliver();
  EXPECT_EQ(counter.seen[MSG_REFRESHTHUMBS], 2);
  EXPECT_EQ(form->PalImages.Row(form->PalList->Item(0)->ImageIndex)[255], 0x123456u);
  form->removeEventFilter(&counter);
}

TEST_F(FolderOperations, ANewFolderIsOpenedWithItsNameReadyToType) {
  dir.WriteFolder("a.bmp", {1}, kWidth);
  Open();
  form->show();
  form->SelectFolder(&Folder("a"));
  Private(form).ui.DoNewFolder->Execute();
  Deliver();
  TFolderItem* made = form->FindFolder(QStringLiteral("New Folder"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(form->SelectedFolder(), made);
  EXPECT_EQ(form->FOpenFolder, made);
  QLineEdit* editor = nullptr;
  for (QLineEdit* e : Private(form).ui.BmpListView->viewport()->findChildren<QLineEdit*>())
    if (e->isVisible()) editor = e;
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("New Folder"));
}

TEST_F(FolderOperations, WithLargeIconsTheOpenFolderIsScrolledIntoView) {
  for (int i = 0; i < 60; ++i) dir.WriteFolder("f" + std::to_string(100 + i) + ".bmp", {1}, kWidth);
  Open();
  // Small icons first, the last folder open.
  if (Private(form).ui.BmpListView->LargeIcons()) Private(form).ui.LargeIconsAction->Execute();
  form->show();
  QApplication::processEvents();
  TFolderItem* last = &Folder("f159");
  form->SelectFolder(last);
  QApplication::processEvents();
  Private(form).ui.LargeIconsAction->Execute();
  ASSERT_TRUE(Private(form).ui.BmpListView->LargeIcons());
  QApplication::processEvents();
  const QRect cell =
      Private(form).ui.BmpListView->visualRect(form->BmpList->index(form->BmpList->IndexOf(last)));
  EXPECT_TRUE(Private(form).ui.BmpListView->viewport()->rect().intersects(cell)) << cell.y();

  // Reopened at the next run, it is in view too.
  form->hide();
  Private(form).ui.BmpListView->verticalScrollBar()->setValue(0);
  form->show();
  QApplication::processEvents();
  const QRect again =
      Private(form).ui.BmpListView->visualRect(form->BmpList->index(form->BmpList->IndexOf(last)));
  EXPECT_TRUE(Private(form).ui.BmpListView->viewport()->rect().intersects(again)) << again.y();
}

}  // namespace
}  // namespace tesmo::testing
