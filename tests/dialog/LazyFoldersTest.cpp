// SPDX-License-Identifier: MIT
// Folders are read when first needed: the dialog starts by listing the folder files (stamp,
// the row count of the header, the names), reads the palettes of a folder when it is opened
// or changed, finds and shows search matches of folders not read from their names and their
// files' rows, and never writes a folder whose palettes it did not read.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <fstream>
#include <string>
#include <vector>

#include "dialog/FolderFiles.h"
#include "dialog/PalForm_p.h"
#include "palette/FileStamp.h"
#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

using Words = std::vector<std::uint32_t>;

class LazyFolders : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    dir.WriteFolder("a.bmp", {1, 2}, kWidth);
    std::ofstream(dir.File("a.names"), std::ios::binary) << "viridis\n";
    dir.WriteFolder("b.bmp", {0x30, 0x31, 0x32}, kWidth);
    std::ofstream(dir.File("b.names"), std::ios::binary) << "\nviridis light\n";
    Open();
    form->SelectFolder(&Folder("a"));
    Deliver();
  }
  bool Listed(const char* name) { return TFolderFiles::Listed(*Folder(name).Data); }
};

TEST_F(LazyFolders, OnlyTheFolderShownIsReadAtTheStart) {
  EXPECT_FALSE(Listed("a"));
  EXPECT_FALSE(Listed("Recent"));
  ASSERT_TRUE(Listed("b"));
  // Listed, a folder knows its palettes' number and names, not their words.
  EXPECT_EQ(TFolderFiles::Rows(*Folder("b").Data), 3);
  EXPECT_EQ(Folder("b").Data->Bitmap.Height(), 0);
  EXPECT_EQ(form->PaletteName(&Folder("b"), 1), "viridis light");
  // Nothing was read, so nothing is unsaved or written.
  EXPECT_FALSE(form->HasUnsavedChanges());
  const auto stamp = StampOfFile(dir.File("b.bmp"));
  form->SaveAll();
  EXPECT_EQ(StampOfFile(dir.File("b.bmp")), stamp);
  EXPECT_TRUE(errors.empty());
}

TEST_F(LazyFolders, AFolderHoldsWhatItsFileHoldsWhenItIsFirstOpened) {
  // Another program writes b after the dialog listed it and before the user opens it.
  dir.WriteFolder("b.bmp", {0x40, 0x41}, kWidth);
  form->SelectFolder(&Folder("b"));
  EXPECT_FALSE(Listed("b"));
  EXPECT_EQ(ListHeads(), (Words{0x40, 0x41}));
  EXPECT_FALSE(form->HasUnsavedChanges());
  // Read, it is as safe as any: another program's change since is kept beside ours.
  form->InsertPalette(form->FolderIndexByName("b"), Palette(0x50));
  form->SelectFolder(&Folder("a"));
  dir.WriteFolder("b.bmp", {0x60}, kWidth);
  form->SaveAll();
  EXPECT_EQ(dir.RowHeads("b.bmp"), (Words{0x60}));
  EXPECT_EQ(dir.RowHeads("b (2).bmp"), (Words{0x50, 0x40, 0x41}));
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(LazyFolders, ChangingAFolderNotOpenedReadsItFirst) {
  form->InsertPalette(form->FolderIndexByName("b"), Palette(0x50));
  EXPECT_FALSE(Listed("b"));
  form->SaveAll();
  EXPECT_EQ(dir.RowHeads("b.bmp"), (Words{0x50, 0x30, 0x31, 0x32}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(LazyFolders, AListedFolderIsNeverWrittenOverItsFile) {
  // Whatever reaches the writer with a folder only listed: its file keeps its palettes.
  TBlob& b = *Folder("b").Data;
  b.Bitmap.SetHeight(1);
  EXPECT_TRUE(form->HasUnsavedChanges());
  form->SaveAll();
  EXPECT_EQ(dir.RowHeads("b.bmp"), (Words{0x30, 0x31, 0x32}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("b.bmp"), std::string::npos) << errors[0];
}

TEST_F(LazyFolders, SearchShowsMatchesOfFoldersNotOpenedFromTheirFiles) {
  form->show();
  QApplication::processEvents();
  auto* edit = form->findChild<QLineEdit*>(QStringLiteral("PaletteSearchEdit"));
  auto* results = form->findChild<QListView*>(QStringLiteral("PaletteSearchResults"));
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(results, nullptr);
  edit->setText(QStringLiteral("viri"));
  QApplication::processEvents();
  // The open folder's match is picked; b's is only shown.
  ASSERT_EQ(results->model()->rowCount(), 2);
  QImage shot(results->viewport()->size(), QImage::Format_RGB32);
  results->viewport()->render(&shot);
  const QRect cell = results->visualRect(results->model()->index(1, 0));
  // The match's palette, row 1 of b, is painted from b's file; b itself is still not read.
  EXPECT_EQ(shot.pixel(cell.left() + 3, cell.center().y()) & 0xFFFFFFu, 0x31u);
  EXPECT_TRUE(Listed("b"));
}

}  // namespace
}  // namespace tesmo::testing
