// SPDX-License-Identifier: MIT
// The palette form driven through its controls, as a user drives it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "dialog/FolderListView.h"
#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm_p.h"
#include "dialog/PictureBox.h"
#include "palette/PaletteBuffers.h"
#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::uint32_t>;

class PaletteFormUi : public FormFixture {
 protected:
  void ClickFolder(const char* name, Qt::MouseButton button = Qt::LeftButton) {
    const QModelIndex index = form->BmpList->index(form->FolderIndexByName(name));
    QTest::mouseClick(Private(form).ui.BmpListView->viewport(), button, {},
                      Private(form).ui.BmpListView->visualRect(index).center());
  }
  QPoint PalettePoint(int row) const {
    return Private(form).ui.PalListView->visualRect(form->PalList->index(row)).center();
  }
  void ShowForm() {
    form->show();
    QApplication::processEvents();
  }
};

TEST_F(PaletteFormUi, ClickingAFolderAndAPaletteShowsTheChoiceAndDoubleClickConfirms) {
  dir.WriteFolder("a.bmp", {0x102030u, 0x405060u, 0x708090u}, kWidth);
  Open();
  const int result = RunModal([this] {
    ClickFolder("a");
    ASSERT_EQ(form->FOpenFolder, &Folder("a"));
    ASSERT_EQ(form->PalList->Count(), 3);
    QTest::mouseClick(Private(form).ui.PalListView->viewport(), Qt::LeftButton, {},
                      PalettePoint(1));
    Deliver();
    EXPECT_EQ(Private(form).ui.GroupBox1->title(), "Choice: a\\№1");
    // The strip is the palette stretched over the picture's width.
    EXPECT_EQ(Private(form).ui.Image1->Picture.Row(0)[0], 0x405060u);
    const Bitmap& strip = Private(form).ui.Image1->Picture;
    EXPECT_EQ(strip.Row(strip.Height() - 1)[strip.Width() - 1], 0x405060u);
    QTest::mouseDClick(Private(form).ui.PalListView->viewport(), Qt::LeftButton, {},
                       PalettePoint(1));
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(Heads(Folder("Recent")), (Words{0x405060u}));
  EXPECT_EQ(form->FOpenFolder, nullptr);
  EXPECT_EQ(form->FLastFolder, &Folder("a"));
}

TEST_F(PaletteFormUi, EveryWayOutWithoutConfirmingRecordsNothing) {
  dir.WriteFolder("a.bmp", {1, 2}, kWidth);
  Open();
  const std::vector<std::pair<const char*, std::function<void()>>> exits = {
      {"exit button", [this] { Private(form).ui.ToolButton1->click(); }},
      {"Exit menu item", [this] { Private(form).ui.Stop1->trigger(); }},
      {"window close button", [this] { form->close(); }},
  };
  for (const auto& [how, leave] : exits) {
    const int result = RunModal([&] {
      Choose("a", 1);
      ASSERT_TRUE(form->ChoiceIsValid());
      leave();
    });
    EXPECT_NE(result, mrOk) << how;
    EXPECT_EQ(Folder("Recent").Data->Bitmap.Height(), 0) << how;
  }
  // Confirming without a valid choice leaves the dialog open.
  const int result = RunModal([this] {
    form->SelectFolder(nullptr);
    Private(form).PalListSelection->clearSelection();
    form->FChoiceFolder = nullptr;
    Private(form).ui.Ok1->trigger();
    EXPECT_TRUE(form->isVisible());
  });
  EXPECT_EQ(result, mrCancel);
}

TEST_F(PaletteFormUi, HiddenChannelsAreZeroInTheStripAndDeselectingClearsTheChoice) {
  dir.WriteFolder("a.bmp", {0x112233u}, kWidth);
  Open();
  ShowForm();
  Choose("a", 0);
  Private(form).ui.ColorFilterList1->item(2)->setSelected(false);  // "Blue"
  Deliver();
  EXPECT_FALSE(Private(form).ui.ColorFilterList2->item(2)->isSelected());
  EXPECT_EQ(Private(form).ui.Image1->Picture.Row(0)[5], 0x112200u);
  Private(form).ui.ColorEditList->item(1)->setSelected(false);  // "Green"
  EXPECT_EQ(form->FChannelMask, 0xFF00FFu);

  Private(form).PalListSelection->clearSelection();
  Deliver();
  Private(form).ui.ActionList1->UpdateAll();
  EXPECT_EQ(Private(form).ui.GroupBox1->title(), "Choice: <null>");
  EXPECT_FALSE(Private(form).ui.SelDone->Enabled());
  EXPECT_FALSE(Private(form).ui.Ench1GroupBox->isEnabled());
  const std::uint32_t face = form->palette().color(QPalette::Button).rgb() & 0xFFFFFFu;
  EXPECT_EQ(Private(form).ui.Image1->Picture.Row(0)[0], face);
}

TEST_F(PaletteFormUi, FolderMenuFollowsTheFolderUnderTheMouse) {
  dir.WriteFolder("a.bmp", {1}, kWidth);
  Open();
  ShowForm();
  struct Case {
    const char* folder;  // nullptr: empty space
    bool deleted;
    const char* deleteCaption;
  } cases[] = {{nullptr, false, "Delete Folder"},
               {"a", false, "Delete Folder"},
               {"a", true, "Undelete Folder"}};
  for (const auto& c : cases) {
    if (c.folder != nullptr && Folder(c.folder).Cut != c.deleted)
      form->ToggleFolderDeleted(form->FolderIndexByName(c.folder));
    QPoint at = c.folder ? Private(form)
                               .ui.BmpListView
                               ->visualRect(form->BmpList->index(form->FolderIndexByName(c.folder)))
                               .center()
                         : QPoint(100, 280);
    QTest::mouseClick(Private(form).ui.BmpListView->viewport(), Qt::RightButton, {}, at);
    EXPECT_EQ(Private(form).ui.mnuDeleteFolder->text(), c.deleteCaption);
    EXPECT_EQ(Private(form).ui.mnuRenameFolder->isEnabled(), c.folder != nullptr);
    EXPECT_EQ(Private(form).ui.mnuDoClearFolder->isEnabled(), c.folder != nullptr);
    EXPECT_TRUE(Private(form).ui.Newfolder1->isEnabled());
    EXPECT_EQ(form->FMenuFolderName, c.folder ? QString(c.folder) : QString());
    Private(form).ui.FoldersMenu->hide();
  }
  // "Undelete Folder" unmarks the folder and sorts it back among the live ones.
  Private(form).ui.mnuDeleteFolder->trigger();
  EXPECT_FALSE(Folder("a").Cut);
  EXPECT_EQ(Names(), (std::vector<QString>{"a", "Recent"}));
  Private(form).ui.Newfolder1->trigger();
  Private(form).ui.Newfolder1->trigger();
  EXPECT_EQ(form->CountFoldersNamed("New Folder"), 1);
}

TEST_F(PaletteFormUi, RenamingInPlaceRenamesTheFile) {
  dir.WriteFolder("a.bmp", {1}, kWidth);
  Open();
  ShowForm();
  form->FMenuFolderName = "a";
  Private(form).ui.DoEditFolderName->Execute();
  auto* editor = Private(form).ui.BmpListView->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText("renamed");
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();  // the editor commits through a queued call
  EXPECT_EQ(form->BmpList->Item(0)->Caption, "renamed");
  EXPECT_TRUE(fs::exists(dir.File("renamed.bmp")));
  EXPECT_FALSE(fs::exists(dir.File("a.bmp")));
}

TEST_F(PaletteFormUi, AnEditLeftOpenIsTakenWhenTheDialogCloses) {
  dir.WriteFolder("a.bmp", {1}, kWidth);
  Open();
  const int result = RunModal([this] {
    form->FMenuFolderName = "a";
    Private(form).ui.DoEditFolderName->Execute();
    auto* editor = Private(form).ui.BmpListView->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("b");
    Private(form).ui.ToolButton1->click();
  });
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(Names(), (std::vector<QString>{"b", "Recent"}));
  EXPECT_TRUE(fs::exists(dir.File("b.bmp")));
  // An edit still open when the form goes must not touch a folder being released.
  form->FMenuFolderName = "b";
  Private(form).ui.DoEditFolderName->Execute();
  form.reset();
}

TEST_F(PaletteFormUi, LargeIconsCheckMarkAndViewAgree) {
  Open();
  for (int i = 0; i < 3; ++i) {
    const bool before = Private(form).ui.mnuLargeIcons->isChecked();
    Private(form).ui.mnuLargeIcons->trigger();
    EXPECT_NE(Private(form).ui.mnuLargeIcons->isChecked(), before);  // each use switches the view
    EXPECT_EQ(Private(form).ui.mnuLargeIcons->isChecked(),
              Private(form).ui.BmpListView->LargeIcons());
    EXPECT_EQ(Private(form).ui.BmpListView->viewMode() == QListView::IconMode,
              Private(form).ui.BmpListView->LargeIcons());
  }
}

TEST_F(PaletteFormUi, FailedSaveIsReportedAndLosesNoFile) {
  dir.WriteFolder("a.bmp", {1}, kWidth);
  dir.WriteFolder("b.bmp", {2}, kWidth);
  Open();
  form->InsertPalette(form->FolderIndexByName("a"), Palette(8));
  form->InsertPalette(form->FolderIndexByName("b"), Palette(9));
  // a.bmp turns into a directory behind the dialog's back: a's palettes cannot go there.
  fs::remove(dir.File("a.bmp"));
  fs::create_directory(dir.File("a.bmp"));
  Private(form).ui.ToolButton12->click();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("a.bmp"), std::string::npos) << errors[0];
  EXPECT_EQ(dir.RowHeads("b.bmp"), (Words{9, 2}));      // the save went on with b
  EXPECT_EQ(dir.RowHeads("a (2).bmp"), (Words{8, 1}));  // and a's palettes were kept
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    EXPECT_EQ(entry.path().extension(), ".bmp") << entry.path();  // no temporary file left
}

TEST_F(PaletteFormUi, ToolPanelsFitTheToolOptionsBox) {
  Open();
  struct Case {
    int w, h, expectW, expectH;
  } cases[] = {{339, 71, 331, 70}, {337, 75, 331, 70}, {200, 50, 200, 50}};
  for (const auto& c : cases) {
    auto* panel = new QWidget;
    panel->resize(c.w, c.h);
    form->AddToolPanel(panel, "Sample options");
    EXPECT_EQ(panel->geometry(), QRect(6, 12, c.expectW, c.expectH));
    EXPECT_EQ(Private(form).ui.ToolzOptBar->title(), "Sample options");
    EXPECT_FALSE(panel->isHidden());
  }
}

TEST_F(PaletteFormUi, SkipEraseCountSkipsExactlyTheNextErase) {
  Open();
  ShowForm();
  auto* view = Private(form).ui.PalListView;
  view->SkipEraseCount = 1;
  const int before = view->EraseCount;
  view->viewport()->repaint();
  EXPECT_EQ(view->EraseCount, before);
  EXPECT_EQ(view->SkipEraseCount, 0);
  view->viewport()->repaint();
  EXPECT_EQ(view->EraseCount, before + 1);
}

}  // namespace
}  // namespace tesmo::testing
