#include <gtest/gtest.h>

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
  EXPECT_EQ(fs::file_size(dir.File("Recent.bmp")), 0u);
}

TEST_F(FolderLifecycle, EndOfRunRecordsAConfirmedChoiceAndSavesWhenAsked) {
  dir.WriteFolder("a.bmp", {1, 2}, kWidth);
  for (bool saveOnExit : {false, true}) {
    Open();
    form->SetSaveOnExit(saveOnExit);
    Choose("a", 1);
    form->FormDeactivate(mrOk);
    EXPECT_EQ(Heads(Folder("Recent")), (Words{2})) << saveOnExit;
    EXPECT_EQ(form->FLastFolder, &Folder("a"));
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
  const auto selected = form->PalListSelection->selectedIndexes();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected[0].row(), 2);
}

TEST_F(FolderLifecycle, ReloadDiscardsUnsavedChangesAndDeletedMarks) {
  dir.WriteFolder("a.bmp", {1}, kWidth);
  Open();
  form->InsertPalette(form->FolderIndexByName("a"), Palette(9));
  form->ToggleFolderDeleted(form->FolderIndexByName("a"));
  form->Reload();
  Deliver();
  EXPECT_EQ(Heads(Folder("a")), (Words{1}));
  EXPECT_FALSE(Folder("a").Cut);
}

TEST_F(FolderLifecycle, SavedFoldersAreWrittenInFullAtThePaletteWidth) {
  dir.WriteFolder("narrow.bmp", {0xAB000001u, 2}, 2);  // another width, a top byte set
  Open();
  form->SaveAll();
  const Bitmap saved = ReadBmpFile(dir.File("narrow.bmp"));
  ASSERT_EQ(saved.Width(), kWidth);
  ASSERT_EQ(saved.Height(), 2);
  EXPECT_EQ(saved.Row(0)[kWidth - 1], 1u);
  EXPECT_EQ(saved.Row(1)[0], 2u);
}

}  // namespace
}  // namespace tesmo::testing
