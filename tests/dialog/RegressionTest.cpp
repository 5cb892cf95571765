// SPDX-License-Identifier: MIT
// Faults found in review, each kept from coming back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm_p.h"
#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::uint32_t>;

class Regression : public FormFixture {};

TEST_F(Regression, ClosingTheDialogAfterABandsConfirmLeavesRecentIntact) {
  dir.WriteFolder("Recent.bmp", {0x111111u, 0x222222u, 0x333333u}, kWidth);
  Open();
  const int result = RunModal([this] {
    Choose("Recent", 2);
    Private(form).ui.ActivateBands->Execute();
    form->findChild<QLineEdit*>("Edit1")->setText("16");
    form->findChild<QCheckBox*>("BandsActiveCheckBox")->click();
    form->findChild<QPushButton*>("Button1")->click();
    form->findChild<QCheckBox*>("BandsActiveCheckBox")->setFocus();
    Private(form).ui.SelDone->Execute(Private(form).ui.Ok1);
  });
  ASSERT_EQ(result, mrOk);
  // The window losing the focus as it closes, and regaining it later, is no exit from or
  // entry into the bands panel.
  QWidget* inPanel = form->findChild<QCheckBox*>("BandsActiveCheckBox");
  emit qApp->focusChanged(inPanel, nullptr);
  emit qApp->focusChanged(nullptr, inPanel);
  const Words heads = Heads(Folder("Recent"));
  ASSERT_EQ(heads.size(), 4u);
  EXPECT_EQ(heads[1], 0x111111u);
  EXPECT_EQ(heads[2], 0x222222u);
  EXPECT_EQ(heads[0], heads[3]);  // the confirmed palette, recorded on top
  EXPECT_TRUE(form->findChild<QPushButton*>("Button1")->isHidden());
}

TEST_F(Regression, AStrayCloseOfTheHiddenFormRecordsNothing) {
  dir.WriteFolder("a.bmp", {1}, kWidth);
  Open();
  Choose("a", 0);
  // With no folder open and no dialog running, an accepting close has no palette to record, and
  // Recent must stay at zero rows.
  form->SelectFolder(nullptr);
  form->done(mrOk);
  EXPECT_EQ(Folder("Recent").Data->Bitmap.Height(), 0);
}

TEST_F(Regression, ACaseOnlyRenameNeverReplacesAnotherFile) {
  dir.WriteFolder("ABC.bmp", {1}, kWidth);
  dir.WriteFolder("abc.bmp", {2}, kWidth);  // a second file where cases differ
  Open();
  // Two files whose names differ only in case give one folder. Either of them may have supplied
  // it, so the test takes the other spelling from the caption instead of assuming one.
  ASSERT_EQ(form->CountFoldersNamed("abc"), 1);
  TFolderItem& folder = *form->FindFolder("abc");
  const QString other = folder.Caption == "ABC" ? "abc" : "ABC";
  // The rename must be refused, because its target name already belongs to the second file. The
  // contents of both are checked afterwards to show that neither was overwritten.
  EXPECT_FALSE(form->BmpList->SetCaption(folder, other));
  EXPECT_EQ(dir.RowHeads("ABC.bmp"), (Words{1}));
  EXPECT_EQ(dir.RowHeads("abc.bmp"), (Words{2}));
}

TEST_F(Regression, ToolSwitchesKeepTheirCaptionsAfterIdleUpdates) {
  Open();
  Private(form).ui.ActionList1->UpdateAll();
  EXPECT_EQ(form->findChild<QToolButton*>("SpeedButton3")->text(), "Edit");
  EXPECT_EQ(form->findChild<QToolButton*>("SpeedButton4")->text(), "Bands");
}

TEST_F(Regression, DoubleClickOnEmptyListSpaceConfirms) {
  dir.WriteFolder("a.bmp", {1}, kWidth);
  Open();
  const int result = RunModal([this] {
    Choose("a", 0);
    QTest::mouseDClick(Private(form).ui.PalListView->viewport(), Qt::LeftButton, {},
                       QPoint(100, 200));
  });
  EXPECT_EQ(result, mrOk);
}

}  // namespace
}  // namespace tesmo::testing
