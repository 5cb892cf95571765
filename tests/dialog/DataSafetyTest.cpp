// SPDX-License-Identifier: MIT
// Nothing hangs, nothing is lost, memory stays bounded: hostile files in the palette
// directory, a second program saving the same directory, pastes beyond the folder's budget.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QRadioButton>
#include <fstream>

#include "dialog/FolderFiles.h"
#include "dialog/FolderPaths.h"
#include "dialog/PalForm_p.h"
#include "palette/FileStamp.h"
#include "palette/FolderFile.h"
#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::uint32_t>;

class DataSafety : public FormFixture {
 protected:
  // Does for any form what Folder() does for the fixture's own, which the tests with a second
  // program need.
  static TFolderItem& FolderOf(TPaletteForm& f, const char* name) {
    TFolderItem* item = f.FindFolder(QString::fromUtf8(name));
    EXPECT_NE(item, nullptr) << name;
    return *item;
  }
  std::optional<FileStamp> Stamp(const char* file) const { return StampOfFile(dir.File(file)); }
  void WriteBytes(const char* file, const std::string& bytes) const {
    std::ofstream(dir.File(file), std::ios::binary) << bytes;
  }
};

TEST_F(DataSafety, AFifoNamedLikeAFolderFileIsReportedAndTheScanGoesOn) {
  dir.WriteFolder("a.bmp", {1, 2}, kWidth);
  // Opening a pipe for reading normally waits until somebody opens it for writing, and here nobody
  // does. Recent is included because that folder is in the list even without a file of its own.
  ASSERT_EQ(::mkfifo(dir.File("Recent.bmp").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(dir.File("b.bmp").c_str(), 0644), 0);
  Open();  // must not wait for a writer on either pipe
  EXPECT_EQ(Heads(Folder("a")), (Words{1, 2}));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("b.bmp"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("Recent.bmp"), std::string::npos) << errors[1];
  // The folders are still listed, but with an empty FileName they aren't tied to the pipes.
  EXPECT_TRUE(Folder("b").Data->FileName.empty());
  EXPECT_TRUE(Folder("Recent").Data->FileName.empty());
}

TEST_F(DataSafety, UnreadableFolderIsShownApartAndTakesNoPalettes) {
  WriteBytes("broken.bmp", "BM not a picture");
  dir.WriteFolder("a.bmp", {7}, kWidth);
  Open();
  ASSERT_EQ(errors.size(), 1u);
  errors.clear();
  const int row = form->FolderIndexByName("broken");
  const QModelIndex index = form->BmpList->index(row);
  EXPECT_TRUE(index.data(TFolderListModel::UnboundRole).toBool());
  EXPECT_FALSE(form->BmpList->index(form->FolderIndexByName("a"))
                   .data(TFolderListModel::UnboundRole)
                   .toBool());
  EXPECT_NE(index.data(Qt::ToolTipRole).toString().indexOf("broken.bmp"), -1);

  form->InsertPalette(row, Palette(5));
  EXPECT_EQ(Folder("broken").Data->Bitmap.Height(), 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("broken"), std::string::npos);

  // Pasting into it while it is open is refused the same way.
  errors.clear();
  QGuiApplication::clipboard()->setImage(QImage(kWidth, 2, QImage::Format_RGB32));
  form->SelectFolder(&Folder("broken"));
  Deliver();
  Private(form).ui.DoFullPaste->Execute();
  EXPECT_EQ(form->PalList->Count(), 0);
  EXPECT_EQ(errors.size(), 1u);
  form->SaveAll();
  EXPECT_EQ(fs::file_size(dir.File("broken.bmp")), 16u);
}

TEST_F(DataSafety, PasteTakesOnlyWhatFitsTheOpenFolderBudgetAndSaysSo) {
  OpenFolderA({1, 2, 3}, {});
  // Room for five palettes of this size; three are there.
  form->FOpenFolderBudgetBytes = 5 * kWidth * 4;
  QImage picture(1, 4, QImage::Format_RGB32);
  for (int y = 0; y < 4; ++y) picture.setPixel(0, y, qRgb(0, 0, 10 + y));
  QGuiApplication::clipboard()->setImage(picture);
  Private(form).ui.DoFullPaste->Execute();
  Deliver();
  EXPECT_EQ(ListHeads(), (Words{10, 11, 1, 2, 3}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Pasted 2 of 4 rows"), std::string::npos) << errors[0];

  // A full folder takes nothing, and says so too.
  errors.clear();
  Private(form).ui.DoPaste->Execute();
  EXPECT_EQ(form->PalList->Count(), 5);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Pasted 0 of 1"), std::string::npos) << errors[0];
}

TEST_F(DataSafety, SavingWritesOnlyFoldersThatChangedOrAreNotInTheWrittenForm) {
  dir.WriteFolder("a.bmp", {1}, kWidth);
  dir.WriteFolder("b.bmp", {2}, kWidth);
  dir.WriteFolder("wide.bmp", {3}, 2 * kWidth);  // another width is converted on save
  Open();
  form->SelectFolder(&Folder("wide"));  // once it was read
  const auto a = Stamp("a.bmp"), b = Stamp("b.bmp"), wide = Stamp("wide.bmp");
  form->InsertPalette(form->FolderIndexByName("b"), Palette(9));
  form->SaveAll();
  EXPECT_EQ(Stamp("a.bmp"), a);
  EXPECT_NE(Stamp("b.bmp"), b);
  EXPECT_NE(Stamp("wide.bmp"), wide);
  EXPECT_EQ(dir.RowHeads("b.bmp"), (Words{9, 2}));
  // Written once, a folder is not written again until it changes.
  const auto written = Stamp("b.bmp");
  form->SaveAll();
  EXPECT_EQ(Stamp("b.bmp"), written);
  EXPECT_TRUE(errors.empty());
}

TEST_F(DataSafety, TwoProgramsSavingOneDirectoryKeepEachOthersChanges) {
  for (const char* f : {"A.bmp", "B.bmp", "X.bmp", "R.bmp"}) dir.WriteFolder(f, {1}, kWidth);
  Open();
  // Both forms read the directory in the same state, before either changes anything.
  auto other = NewForm();
  form->InsertPalette(form->FolderIndexByName("A"), Palette(0xA));
  form->ToggleFolderDeleted(form->FolderIndexByName("X"));
  other->InsertPalette(other->FolderIndexByName("B"), Palette(0xB));
  ASSERT_TRUE(other->BmpList->SetCaption(FolderOf(*other, "R"), "R2"));
  // The second save comes from a form that still holds the old A and still lists X. It must
  // neither write the old A back nor bring X.bmp to life again.
  form->SaveAll();
  other->SaveAll();
  EXPECT_EQ(dir.RowHeads("A.bmp"), (Words{0xA, 1}));
  EXPECT_EQ(dir.RowHeads("B.bmp"), (Words{0xB, 1}));
  EXPECT_FALSE(fs::exists(dir.File("X.bmp")));
  EXPECT_FALSE(fs::exists(dir.File("R.bmp")));
  EXPECT_EQ(dir.RowHeads("R2.bmp"), (Words{1}));
  // The text after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  other.reset();
}

TEST_F(DataSafety, AFileChangedByAnotherProgramIsNeitherOverwrittenNorDeleted) {
  dir.WriteFolder("A.bmp", {1}, kWidth);
  dir.WriteFolder("X.bmp", {1}, kWidth);
  Open();
  auto other = NewForm();
  // Both forms change A, and one drops X while the other adds to it. The other saves first, so
  // this form meets files that no longer match what it read.
  form->InsertPalette(form->FolderIndexByName("A"), Palette(0xA));
  form->ToggleFolderDeleted(form->FolderIndexByName("X"));
  other->InsertPalette(other->FolderIndexByName("A"), Palette(0xB));
  other->InsertPalette(other->FolderIndexByName("X"), Palette(0xC));
  other->SaveAll();
  form->SaveAll();
  // Theirs stays under its name, ours is kept beside it and shown as a folder.
  EXPECT_EQ(dir.RowHeads("A.bmp"), (Words{0xB, 1}));
  EXPECT_EQ(dir.RowHeads("A (2).bmp"), (Words{0xA, 1}));
  EXPECT_NE(form->FindFolder("A (2)"), nullptr);
  // The form's own folder A now shows the other program's palettes, matching the file of that
  // name.
  EXPECT_EQ(Heads(Folder("A")), (Words{0xB, 1}));
  // The deletion is given up because X.bmp gained a palette that this form has never seen.
  EXPECT_EQ(dir.RowHeads("X.bmp"), (Words{0xC, 1}));
  ASSERT_EQ(errors.size(), 1u);  // one message names both
  EXPECT_NE(errors[0].find("A.bmp"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("X.bmp"), std::string::npos) << errors[0];
  other.reset();
}

TEST_F(DataSafety, RenameOfAFileChangedOnDiskIsRefused) {
  dir.WriteFolder("R.bmp", {1}, kWidth);
  Open();
  // The second row makes the file differ from what the form read, which is what the rename has to
  // notice.
  dir.WriteFolder("R.bmp", {1, 2}, kWidth);  // another program saved it meanwhile
  EXPECT_FALSE(form->BmpList->SetCaption(Folder("R"), "R2"));
  // The refusal leaves the folder list as it was too. Recent is listed although no file was
  // written for it.
  EXPECT_EQ(Names(), (std::vector<QString>{"R", "Recent"}));
  EXPECT_TRUE(fs::exists(dir.File("R.bmp")));
  EXPECT_FALSE(fs::exists(dir.File("R2.bmp")));
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(DataSafety, ALongFolderNameSavesAndOneTooLongForTheDirectoryIsRefused) {
  // With ".bmp" this makes 244 bytes, since an n takes one byte. The usual limit for a file name
  // is 255, so the longer name misses it by one.
  const QString fits(240, QChar('n'));
  const QString tooLong(252, QChar('n'));  // 256 bytes with ".bmp"
  Open();
  const int index = form->AddFolder(fits);
  ASSERT_GE(index, 0);
  form->InsertPalette(index, Palette(4));
  // AddFolder() returns the index of the new folder, or -1 when it refuses the name. The refusal
  // must not disturb the folder already added.
  EXPECT_EQ(form->AddFolder(tooLong), -1);
  form->SaveAll();
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(dir.RowHeads(fits.toStdString() + ".bmp"), (Words{4}));
}

TEST_F(DataSafety, AFailedSaveDoesNotStopTheOthers) {
  dir.WriteFolder("a.bmp", {1}, kWidth);
  dir.WriteFolder("b.bmp", {2}, kWidth);
  Open();
  form->InsertPalette(form->FolderIndexByName("a"), Palette(8));
  form->InsertPalette(form->FolderIndexByName("b"), Palette(9));
  // Only the file loses its write permission, not the directory. Replacing it by a rename would
  // still work there, so the test also asks that the file's own mode is respected.
  fs::permissions(dir.File("a.bmp"), fs::perms::owner_read | fs::perms::group_read);
  form->SaveAll();
  // The failed folder keeps its old content on disk, while b is saved after it, and only a is
  // reported.
  EXPECT_EQ(dir.RowHeads("a.bmp"), (Words{1}));
  EXPECT_EQ(dir.RowHeads("b.bmp"), (Words{9, 2}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("a.bmp"), std::string::npos) << errors[0];
}

TEST_F(DataSafety, NamesThatCanLookLikeOthersAreRefused) {
  // In order: a right-to-left override, a zero-width space, a line separator, a paragraph
  // separator and a control character. Each is invisible or changes how the name is displayed.
  for (const char16_t* name : {u"a\u202Eb", u"a\u200Bb", u"a\u2028b", u"a\u2029b", u"a\u0007b"})
    EXPECT_FALSE(IsAcceptableFolderName(QString::fromUtf16(name)));
  // Letters outside ASCII and ordinary spaces remain allowed.
  EXPECT_TRUE(IsAcceptableFolderName(QString::fromUtf16(u"Ärger ünd ß")));
}

TEST_F(DataSafety, UndoAndCancelRestoreThePaletteThatWasEditedNotTheActiveOne) {
  OpenFolderA({1, 2}, {});
  Choose("a", 0);
  const auto before = form->PalList->Item(0)->Data;
  // A direct edit stroke on palette 0, then palette 1 becomes active before the undo.
  Private(form).ui.ActivateEdit->Execute();
  form->findChild<QRadioButton*>("RadioGroup1Points")->setChecked(true);
  form->Image2MouseDown({0, 0});
  auto first = form->ChoicePalette();
  std::fill(first.begin(), first.end(), 0x55u);
  form->Image2MouseUp();
  Choose("a", 1);
  form->PPUndoButtonClick();
  EXPECT_EQ(form->PalList->Item(0)->Data, before);
  EXPECT_EQ(ListHeads(), (Words{1, 2}));

  // The bands tool's cancel the same way.
  Private(form).ui.ActivateBands->Execute();
  form->findChild<QCheckBox*>("BandsActiveCheckBox")->setChecked(true);
  Choose("a", 0);
  form->Panel3Enter();
  first = form->ChoicePalette();
  std::fill(first.begin(), first.end(), 0x66u);
  Choose("a", 1);
  form->Button2Click();
  EXPECT_EQ(ListHeads(), (Words{1, 2}));

  // A palette that is gone is restored nowhere.
  Choose("a", 0);
  form->Panel3Enter();
  Private(form).ui.DoDelete->Execute();
  Choose("a", 0);
  form->Button2Click();
  EXPECT_EQ(ListHeads(), (Words{2}));
}

TEST(FolderFilesBudget, FilesPastTheDirectoryBudgetStayUnbound) {
  PaletteDir dir;
  std::vector<std::string> errors;
  const ErrorHandler previous = SetErrorHandler([&](const std::string& m) { errors.push_back(m); });
  for (const char* f : {"a.bmp", "b.bmp", "c.bmp"}) dir.WriteFolder(f, {1, 2}, 4);
  TFolderFiles files(2 * 2 * 4 * 4);  // two folders of two 4-word palettes
  files.BeginScan();
  TBlob a, b, c;
  // Listing takes nothing of the budget; reading the palettes does.
  files.Read(a, dir.File("a.bmp"), 4);
  files.Read(b, dir.File("b.bmp"), 4);
  files.Read(c, dir.File("c.bmp"), 4);
  EXPECT_TRUE(files.Open(a, 4));
  EXPECT_TRUE(files.Open(b, 4));
  EXPECT_FALSE(files.Open(c, 4));
  EXPECT_TRUE(c.FileName.empty());
  EXPECT_FALSE(c.Disk.readError.empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("c.bmp"), std::string::npos) << errors[0];
  files.BeginScan();
  files.Read(c, dir.File("c.bmp"), 4);
  EXPECT_TRUE(files.Open(c, 4));
  EXPECT_EQ(c.Bitmap.Height(), 2);
  SetErrorHandler(previous);
}

TEST(FolderFilesBudget, AFileWithMoreRowsThanAFolderHoldsIsNotRead) {
  PaletteDir dir;
  // One row over the limit, and a single word wide so that the file stays small and the row count
  // is what matters.
  dir.WriteFolder("many.bmp", std::vector<std::uint32_t>(kMaxFolderRows + 1, 3), 1);
  TFolderFiles files;
  TBlob blob;
  EXPECT_THROW(files.Read(blob, dir.File("many.bmp"), 1), BmpError);
  EXPECT_TRUE(blob.FileName.empty());
}

}  // namespace
}  // namespace tesmo::testing
