// SPDX-License-Identifier: MIT
// Palette names beside folder files, following their palettes through the dialog's
// commands; the search field; the dialog's keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <sstream>

#include "dialog/FolderListView.h"
#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm_p.h"
#include "dialog/PaletteMenu.h"
#include "dialog/PaletteSearch.h"
#include "support/FormFixture.h"
#include "tools/ColourMaps.h"

namespace tesmo::testing {
namespace {

// Writes folder files with their names files beside them. a.names belongs to a.bmp and has one
// line per palette in row order; an empty line stands for a palette without a name.
class NamedPalettes : public FormFixture {
 protected:
  void WriteText(const std::string& name, const std::string& text) {
    // Binary mode keeps the line breaks as given, so whole files can be compared byte for byte.
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // form reads it.
    std::ofstream(dir.File(name), std::ios::binary) << text;
  }
  std::string ReadText(const std::string& name) const {
    std::ifstream in(dir.File(name), std::ios::binary);
    std::stringstream s;
    // A missing file gives an empty string here, as an empty one does, so tests that care about
    // absence ask the file system instead.
    s << in.rdbuf();
    return s.str();
  }
  std::vector<QString> ListNames() const {
    std::vector<QString> names;
    for (int i = 0; i < form->PalList->Count(); ++i) names.push_back(form->PalList->Item(i)->Name);
    return names;
  }
  // Folder a with palettes 1, 2, 3 named "one", unnamed, "three"; opened.
  void OpenNamedA(const std::vector<int>& selected = {}) {
    // The names must be on disk before the folder is opened, as they are read along with it.
    WriteText("a.names", "one\n\nthree\n");
    OpenFolderA({1, 2, 3}, selected);
  }
  // The Qualitative sample folder and its names, as tesmo-palette samples writes them.
  void WriteQualitativeFolder() {
    WriteFolderFile(dir.File("Qualitative.bmp"), BuildColourMapFolder("Qualitative", kWidth));
    WriteText("Qualitative.names", ColourMapNamesFile("Qualitative"));
  }
  void SaveAndReload() {
    // The form is opened again from disk, so what a test sees afterwards has been through the
    // files.
    form->SaveAll();
    Open();
  }
};

using QNames = std::vector<QString>;

// A palette of the sample catalogue tells its kind, source, licence and citation in its
// tooltip, below the usual line, as long as it keeps its name and its colours.
TEST_F(NamedPalettes, CataloguePalettesTellTheirSourceInTheTooltip) {
  WriteQualitativeFolder();
  Open();
  form->SelectFolder(&Folder("Qualitative"));
  Deliver();
  // Asks the list's model each time, as a view does for a tooltip, so the answer shows the
  // palette's present state.
  const auto tip = [&](int row) {
    return form->PalList->data(form->PalList->index(row), Qt::ToolTipRole).toString();
  };
  ASSERT_EQ(form->PalList->Item(0)->Name, QStringLiteral("Set1"));
  const QStringList set1 = tip(0).split(QLatin1Char('\n'));
  // An ASSERT, because the lines below index up to set1[4] and a shorter list would be read past
  // its end.
  ASSERT_GE(set1.size(), 5) << tip(0).toStdString();
  EXPECT_EQ(set1[0], QStringLiteral("Qualitative\\№0 Set1"));
  EXPECT_EQ(set1[1], QStringLiteral("Kind: Qualitative, 9 colours"));
  EXPECT_TRUE(set1[2].startsWith(QStringLiteral("Source: matplotlib"))) << set1[2].toStdString();
  EXPECT_TRUE(set1[3].startsWith(QStringLiteral("Licence: Apache-2.0"))) << set1[3].toStdString();
  EXPECT_TRUE(set1[4].startsWith(QStringLiteral("Cite: Brewer"))) << set1[4].toStdString();

  // Renamed, or a colour changed: no longer the catalogue's map, the tooltip is one line.
  form->PalList->setData(form->PalList->index(0), QStringLiteral("mine"), Qt::EditRole);
  EXPECT_EQ(tip(0), QStringLiteral("Qualitative\\№0 mine"));
  ASSERT_TRUE(tip(1).contains(QLatin1Char('\n')));
  // Flipping the lowest bit of one colour is enough to lose the match. The buffer is changed
  // without telling the list, so the tooltip has to compare the colours when it is asked for.
  form->PalList->Item(1)->Data[0] ^= 1;
  EXPECT_FALSE(tip(1).contains(QLatin1Char('\n'))) << tip(1).toStdString();
  EXPECT_TRUE(errors.empty());
}

TEST_F(NamedPalettes, ReadShownAndWrittenBackOnlyWhenChanged) {
  OpenNamedA();
  EXPECT_EQ(ListNames(), (QNames{"one", "", "three"}));
  // The tooltip names folder, caption and name; the caption stays the number.
  EXPECT_EQ(form->PalList->data(form->PalList->index(2), Qt::ToolTipRole).toString(),
            QStringLiteral("a\\№2 three"));
  EXPECT_EQ(form->PalList->data(form->PalList->index(2), Qt::DisplayRole).toString(),
            QStringLiteral("№2"));
  form->SelectPalette(0, true);
  Deliver();
  EXPECT_EQ(Private(form).ui.GroupBox1->title(), QStringLiteral("Choice: a\\№0 one"));

  // Unchanged names are not written again.
  const auto stamp = std::filesystem::last_write_time(dir.File("a.names"));
  form->SaveAll();
  EXPECT_EQ(std::filesystem::last_write_time(dir.File("a.names")), stamp);

  form->PalList->setData(form->PalList->index(1), QStringLiteral("two\n"), Qt::EditRole);
  form->SaveAll();
  EXPECT_EQ(ReadText("a.names"), "one\ntwo\nthree\n");
  EXPECT_TRUE(errors.empty()) << errors.front();

  // Names another program wrote meanwhile are not overwritten; the save says so.
  WriteText("a.names", "theirs\n");
  form->PalList->setData(form->PalList->index(1), QStringLiteral("mine"), Qt::EditRole);
  form->SaveAll();
  EXPECT_EQ(ReadText("a.names"), "theirs\n");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("a.names: changed on disk"), std::string::npos) << errors[0];
}

TEST_F(NamedPalettes, FollowMovesDuplicatesFavouritesSplitAndDeletes) {
  OpenNamedA({2});
  Private(form).ui.MoveUp->Execute();
  EXPECT_EQ(ListNames(), (QNames{"one", "three", ""}));
  Private(form).ui.DoDup->Execute();  // the copy goes to the top and keeps the name
  EXPECT_EQ(ListNames(), (QNames{"three", "one", "three", ""}));
  Private(form).ui.DoFavorites->Execute();
  Private(form).PalListSelection->clearSelection();
  form->SelectPalette(1, true);
  Deliver();
  Private(form).ui.FuckActionList->Find(QStringLiteral("FuckSplit"))->Execute();
  EXPECT_EQ(ListNames(), (QNames{"one red", "one green", "one blue", "three", "one", "three", ""}));
  Private(form).PalListSelection->clearSelection();
  form->SelectPalette(0, true);
  Private(form).ui.DoDelete->Execute();
  SaveAndReload();
  EXPECT_EQ(ReadText("a.names"), "one green\none blue\nthree\none\nthree\n\n");
  EXPECT_EQ(ReadText("Favourites.names"), "three\n");
  EXPECT_EQ(Heads(Folder("a")).size(), 6u);
}

TEST_F(NamedPalettes, TravelThroughTheClipboardAndNotFromOtherPrograms) {
  OpenNamedA({0, 2});
  Private(form).ui.DoCopy->Execute();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasImage());
  Private(form).ui.DoFullPaste->Execute();
  EXPECT_EQ(ListNames(), (QNames{"one", "three", "one", "", "three"}));

  // A picture alone (from another program) pastes unnamed.
  QImage picture(kWidth, 1, QImage::Format_RGB32);
  picture.fill(0x123456);
  QGuiApplication::clipboard()->setImage(picture);
  Private(form).ui.DoFullPaste->Execute();
  EXPECT_EQ(ListNames().front(), QString());
}

TEST_F(NamedPalettes, FollowRenameAndDeletionOfTheirFolder) {
  OpenNamedA();
  form->SelectFolder(nullptr);
  // With the folder closed, the names file is still moved at once together with the bitmap.
  ASSERT_TRUE(form->BmpList->SetCaption(Folder("a"), QStringLiteral("b")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("b.names")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("a.names")));
  form->ToggleFolderDeleted(form->FolderIndexByName(QStringLiteral("b")));
  // Both files have to go: names left behind would attach themselves to a later folder called b.
  form->SaveAll();
  EXPECT_FALSE(std::filesystem::exists(dir.File("b.bmp")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("b.names")));
}

TEST_F(NamedPalettes, ConfirmedChoiceKeepsItsNameInRecent) {
  OpenNamedA();
  Choose("a", 2);
  form->RecordChoice();
  // The newest choice goes on top of Recent, so its name is looked up at row 0.
  EXPECT_EQ(form->PaletteName(form->FRecentFolder, 0), QStringLiteral("three"));
  form->SaveAll();
  EXPECT_EQ(ReadText("Recent.names"), "three\n");
}

// A names file that is a link is neither read nor written through: it could lead to another
// folder's picture or to any file the user may read.
TEST_F(NamedPalettes, ALinkInPlaceOfANamesFileIsNotFollowed) {
  dir.WriteFolder("b.bmp", {7}, kWidth);
  const std::string other = ReadText("b.bmp");
  // The target is relative to the link's own directory and so leads to the bitmap beside it. It is
  // made before the folder is opened, so that both reading and writing meet the link.
  std::filesystem::create_symlink("b.bmp", dir.File("a.names"));
  OpenFolderA({1, 2}, {});
  // Had the link been followed, the bytes of b.bmp would have been read as names.
  EXPECT_EQ(ListNames(), (QNames{"", ""}));
  form->PalList->setData(form->PalList->index(0), QStringLiteral("mine"), Qt::EditRole);
  form->SaveAll();
  EXPECT_EQ(ReadText("b.bmp"), other);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("a.names")));
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("a.names: a symbolic link"), std::string::npos) << errors.back();
  // Refusing the names leaves the palettes alone: a.bmp still holds both.
  EXPECT_EQ(dir.RowHeads("a.bmp"), (std::vector<std::uint32_t>{1, 2}));
}

// A folder file and its names file are saved together: names that cannot be written leave
// the folder file as it was, so the names there still name its rows.
TEST_F(NamedPalettes, NamesThatCannotBeWrittenKeepTheirFolderFileAsItWas) {
  OpenNamedA({2});
  const std::string before = ReadText("a.bmp");
  std::filesystem::permissions(dir.File("a.names"), std::filesystem::perms::owner_read);
  Private(form).ui.DoDup->Execute();  // "three" copied to the top: rows and names both change
  form->SaveAll();
  EXPECT_EQ(ReadText("a.bmp"), before);
  EXPECT_EQ(ReadText("a.names"), "one\n\nthree\n");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("a.names"), std::string::npos) << errors[0];
}

TEST_F(NamedPalettes, NoNamesFileForAFolderWithoutNames) {
  OpenFolderA({1, 2}, {0});
  Private(form).ui.DoDup->Execute();
  form->SaveAll();
  EXPECT_FALSE(std::filesystem::exists(dir.File("a.names")));
}

TEST_F(NamedPalettes, RenameInPlaceFromThePaletteMenu) {
  OpenNamedA({1});
  QMenu* menu = form->findChild<QMenu*>(QStringLiteral("PaletteMenu"));
  ASSERT_NE(menu, nullptr);
  QAction* rename = nullptr;
  for (QAction* a : menu->actions())
    if (a->objectName() == QStringLiteral("DoRenamePalette")) rename = a;
  ASSERT_NE(rename, nullptr);
  EXPECT_EQ(rename->shortcut(), QKeySequence(Qt::Key_F2));
  form->show();
  rename->trigger();
  auto* editor = Private(form).ui.PalListView->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QString());  // the palette had no name
  editor->setText(QStringLiteral("renamed"));
  QTest::keyClick(editor, Qt::Key_Return);
  Deliver();
  EXPECT_EQ(ListNames()[1], QStringLiteral("renamed"));
}

// The name editor covers the item's text, not just its old name, and widens as a long name
// is typed, up to the list's edge.
TEST_F(NamedPalettes, TheNameEditorIsAsWideAsTheNameItEdits) {
  OpenNamedA({0});
  form->show();
  QApplication::processEvents();
  TNoFlickerListView* view = Private(form).ui.PalListView;
  Private(form).PaletteMenu()->RenameAction()->Execute();
  QLineEdit* editor = nullptr;
  for (QLineEdit* e : view->viewport()->findChildren<QLineEdit*>())
    if (e->isVisible()) editor = e;
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("one"));
  const QRect cell = view->visualRect(form->PalList->index(0));
  // From after the thumbnail to the end of the item.
  EXPECT_LE(editor->geometry().left(), cell.left() + cell.width() / 2);
  EXPECT_GE(editor->geometry().right(), cell.right() - 4);
  const int before = editor->width();
  const QString longName(40, QLatin1Char('W'));
  QTest::keyClick(editor, Qt::Key_End);
  QTest::keyClicks(editor, longName);
  const int room = view->viewport()->width() - editor->x();
  EXPECT_GE(editor->width(),
            std::min(editor->fontMetrics().horizontalAdvance(editor->text()), room));
  EXPECT_GE(editor->width(), before);
  EXPECT_LE(editor->geometry().right(), view->viewport()->width());
  QTest::keyClick(editor, Qt::Key_Return);
  Deliver();
  EXPECT_EQ(ListNames()[0], QStringLiteral("one") + longName);
}

TEST_F(NamedPalettes, TheChoiceCaptionFollowsRenamesAndMoves) {
  OpenNamedA({1});
  form->show();
  QApplication::processEvents();
  EXPECT_EQ(Private(form).ui.GroupBox1->title(), QStringLiteral("Choice: a\\№1"));
  // The name editor open now (closed ones may linger until deleted).
  const auto type = [&](const QString& name) {
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : Private(form).ui.PalListView->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    editor->setText(name);
    QTest::keyClick(editor, Qt::Key_Return);
    Deliver();
  };
  QTest::keyClick(Private(form).ui.PalListView, Qt::Key_F2);
  type(QStringLiteral("two"));
  EXPECT_EQ(Private(form).ui.GroupBox1->title(), QStringLiteral("Choice: a\\№1 two"));
  QTest::keyClick(Private(form).ui.PalListView, Qt::Key_Up, Qt::AltModifier);
  Deliver();
  EXPECT_EQ(Private(form).ui.GroupBox1->title(), QStringLiteral("Choice: a\\№0 two"));
  auto* down = form->findChild<QToolButton*>(QStringLiteral("ArrowDownToolButton"));
  ASSERT_NE(down, nullptr);
  QTest::mousePress(down, Qt::LeftButton);
  QTest::mouseRelease(down, Qt::LeftButton);
  Deliver();
  EXPECT_EQ(Private(form).ui.GroupBox1->title(), QStringLiteral("Choice: a\\№1 two"));
  Private(form).ui.MoveDown->Execute();
  Deliver();
  EXPECT_EQ(Private(form).ui.GroupBox1->title(), QStringLiteral("Choice: a\\№2 two"));
  // From the menu, too.
  Private(form).PaletteMenu()->RenameAction()->Execute();
  type(QStringLiteral("second"));
  EXPECT_EQ(Private(form).ui.GroupBox1->title(), QStringLiteral("Choice: a\\№2 second"));
}

class PaletteSearchTest : public NamedPalettes {
 protected:
  QLineEdit* Edit() const {
    return form->findChild<QLineEdit*>(QStringLiteral("PaletteSearchEdit"));
  }
  std::vector<int> ShownPalettes() const {
    std::vector<int> rows;
    for (int i = 0; i < form->PalList->Count(); ++i)
      if (!Private(form).ui.PalListView->isRowHidden(i)) rows.push_back(i);
    return rows;
  }
  bool FolderShown(const char* name) const {
    return !Private(form).ui.BmpListView->isRowHidden(
        form->FolderIndexByName(QString::fromUtf8(name)));
  }
};

TEST_F(PaletteSearchTest, ASearchWithoutAMatchSaysSoInTheList) {
  OpenNamedA();
  form->show();
  auto* none =
      Private(form).ui.PalListView->findChild<QLabel*>(QStringLiteral("PaletteSearchNoMatch"));
  ASSERT_NE(none, nullptr);
  EXPECT_FALSE(none->isVisible());
  QTest::keyClicks(Edit(), QStringLiteral("nowhere"));
  EXPECT_TRUE(none->isVisible());
  EXPECT_EQ(none->text(), QStringLiteral("No palette matches"));
  EXPECT_TRUE(ShownPalettes().empty());
  Edit()->clear();
  EXPECT_FALSE(none->isVisible());
  QTest::keyClicks(Edit(), QStringLiteral("thr"));
  EXPECT_FALSE(none->isVisible());
}

TEST_F(PaletteSearchTest, FiltersFoldersAndPalettesAsYouType) {
  WriteText("b.names", "Viridis\nmagma\nVIRIDIS dark\n");
  dir.WriteFolder("b.bmp", {4, 5, 6}, kWidth);
  OpenNamedA();
  ASSERT_NE(Edit(), nullptr);
  EXPECT_EQ(Edit()->placeholderText(), QStringLiteral("Search palettes"));
  QTest::keyClicks(Edit(), QStringLiteral("viri"));
  // The open folder has no match: the first folder with one opens, its first match chosen.
  EXPECT_FALSE(FolderShown("a"));
  EXPECT_TRUE(FolderShown("b"));
  EXPECT_EQ(form->FOpenFolder, &Folder("b"));
  EXPECT_EQ(ShownPalettes(), (std::vector<int>{0, 2}));
  EXPECT_EQ(form->SelectedPalettes(), std::vector<int>{0});
  QTest::keyClick(Edit(), Qt::Key_Down);
  EXPECT_EQ(form->SelectedPalettes(), std::vector<int>{2});
  // Commands act on shown palettes only: select all leaves hidden ones out.
  Private(form).ui.PalListView->selectAll();
  EXPECT_EQ(form->SelectedPalettes(), (std::vector<int>{0, 2}));

  // A folder's name matches all of its palettes.
  Edit()->setText(QStringLiteral("A"));
  EXPECT_TRUE(FolderShown("a"));
  EXPECT_TRUE(FolderShown("b"));  // "magma"
  form->SelectFolder(&Folder("a"));
  QCoreApplication::processEvents();
  ASSERT_GT(form->PalList->Count(), 0);
  EXPECT_EQ(ShownPalettes().size(), std::size_t(form->PalList->Count()));

  QTest::keyClick(Edit(), Qt::Key_Escape);
  EXPECT_TRUE(Edit()->text().isEmpty());
  EXPECT_EQ(ShownPalettes().size(), std::size_t(form->PalList->Count()));
  EXPECT_TRUE(FolderShown("a"));
}

TEST_F(PaletteSearchTest, PalettesComingAndGoingWhileSearchingKeepTheirPlaces) {
  WriteText("b.names", "red one\nblue\nred two\nred three\n");
  dir.WriteFolder("b.bmp", {4, 5, 6, 7}, kWidth);
  Open();
  form->SelectFolder(&Folder("b"));
  Deliver();
  Edit()->setText(QStringLiteral("red"));
  EXPECT_EQ(ShownPalettes(), (std::vector<int>{0, 2, 3}));
  Private(form).PalListSelection->clearSelection();
  form->SelectPalette(0, true);
  Private(form).ui.DoDelete->Execute();  // "red one" goes; "blue" moves up and stays hidden
  EXPECT_EQ(ShownPalettes(), (std::vector<int>{1, 2}));
  form->SelectPalette(1, true);
  Private(form).ui.DoDup->Execute();  // the copy of "red two" comes at the top
  Deliver();
  EXPECT_EQ(ShownPalettes(), (std::vector<int>{0, 2, 3}));
  Edit()->setText(QStringLiteral("red t"));
  EXPECT_EQ(ShownPalettes(), (std::vector<int>{0, 2, 3}));
  Edit()->clear();
  EXPECT_EQ(ShownPalettes().size(), 4u);
}

TEST_F(PaletteSearchTest, EnterConfirmsTheSelectedMatch) {
  OpenNamedA();
  // The steps run while the dialog is modal. Typing selects the match and Return closes the
  // dialog, so no palette is picked by hand.
  const int result = RunModal([&] {
    Edit()->setText(QStringLiteral("three"));
    QTest::keyClick(Edit(), Qt::Key_Return);
  });
  EXPECT_EQ(result, mrOk);
  // Confirming has also recorded the choice on top of Recent, with its name.
  EXPECT_EQ(form->PaletteName(form->FRecentFolder, 0), QStringLiteral("three"));
}

class DialogKeysTest : public NamedPalettes {};

TEST_F(DialogKeysTest, ListKeysRunTheDialogsCommands) {
  OpenNamedA({1});
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(Private(form).ui.PalListView, Qt::Key_C, Qt::ControlModifier);
  const QImage copied = QGuiApplication::clipboard()->image();
  ASSERT_FALSE(copied.isNull());  // the palette's picture, not the caption's text
  EXPECT_EQ(copied.size(), QSize(kWidth, 1));
  EXPECT_EQ(copied.pixel(0, 0) & 0xFFFFFFu, 2u);

  QTest::keyClick(Private(form).ui.PalListView, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(ListHeads(), (std::vector<std::uint32_t>{2, 1, 2, 3}));
  QTest::keyClick(Private(form).ui.PalListView, Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(ListHeads(), (std::vector<std::uint32_t>{1, 2, 2, 3}));
  QTest::keyClick(Private(form).ui.PalListView, Qt::Key_Delete);
  EXPECT_EQ(ListHeads(), (std::vector<std::uint32_t>{1, 2, 3}));
  QTest::keyClick(Private(form).ui.PalListView, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(ListHeads(), (std::vector<std::uint32_t>{2, 1, 2, 3}));
  EXPECT_EQ(Private(form).ui.DoFullPaste->Q()->shortcut(), QKeySequence(QKeySequence::Paste));
  EXPECT_TRUE(Private(form).ui.DoCopy->Q()->toolTip().contains(
      QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText)));
}

TEST_F(DialogKeysTest, EnterInThePaletteListConfirms) {
  OpenNamedA();
  const int result = RunModal([&] {
    form->SelectPalette(2, true);
    Deliver();
    QTest::keyClick(Private(form).ui.PalListView, Qt::Key_Return);
  });
  EXPECT_EQ(result, mrOk);
}

}  // namespace
}  // namespace tesmo::testing
