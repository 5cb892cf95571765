// SPDX-License-Identifier: MIT
// "Copy data as..." puts the export text of the selected palettes on the clipboard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>

#include "dialog/PalForm_p.h"
#include "dialog/UndoHistory.h"
#include "palette/BmpCodec.h"
#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

class ExportMenu : public FormFixture {};

TEST_F(ExportMenu, EachItemCopiesItsFormatAndTheChoiceIsKept) {
  dir.WriteFolder("a.bmp", {0x0A0B0Cu, 0x01000000u, 7}, kWidth);
  Open();
  form->SelectFolder(&Folder("a"));
  form->SelectPalette(0, true);
  form->SelectPalette(2, true);
  Deliver();
  QClipboard* clipboard = QGuiApplication::clipboard();
  struct Case {
    const char* item;
    int format;
    const char* contains;
  } cases[] = {{"mnuDoCopyAsText", 0, " 10 11 12\r\n"},
               {"mnuDoCopyAsCpp", 1, "{ // Palette \"a\\1\""},
               {"mnuDoCopyAsPas", 2, "$0A0B0C, "},
               {"mnuDoCopyAsPlainText", 3, "A0B0C A0B0C"}};
  for (const auto& c : cases) {
    clipboard->clear();
    Private(form).ui.PopupMenu5->findChild<QAction*>(c.item)->trigger();
    EXPECT_EQ(TPaletteForm::CopyAsFormat, c.format);
    const std::string text = clipboard->text().toStdString();
    EXPECT_EQ(text, form->ExportSelection(c.format)) << c.item;
    EXPECT_NE(text.find(c.contains), std::string::npos) << c.item << ": " << text;
  }
  // Later exports by other means keep the last format.
  Private(form).ui.DoCopyAsData->Execute();
  EXPECT_EQ(clipboard->text().toStdString(), form->ExportSelection(3));
  // Nothing selected: the clipboard keeps what it had.
  Private(form).PalListSelection->clearSelection();
  clipboard->setText("kept");
  Private(form).ui.DoCopyAsData->Execute();
  EXPECT_EQ(clipboard->text(), "kept");
}

// Every form pastes back as the palettes it was copied from, word for word.
TEST_F(ExportMenu, EveryFormPastesBackAsTheSamePalettes) {
  Bitmap rows(kWidth, 3);
  const std::vector<std::vector<std::uint32_t>> words = {
      {0x0B0000u, 0xFFu, 0, 0x123456u, 0xFFFFFFu, 1, 0xAu, 0xBu},
      // Bare, these read like a colour table's line of eight numbers.
      {0, 1, 2, 3, 4, 5, 6, 7},
      {0x808080u, 0x10u, 0x20u, 0x30u, 0x40u, 0x50u, 0x60u, 0x70u}};
  for (int r = 0; r < 3; ++r)
    std::copy(words[std::size_t(r)].begin(), words[std::size_t(r)].end(), rows.Row(r).begin());
  WriteFolderFile(dir.File("a.bmp"), rows);
  Open();
  form->SelectFolder(&Folder("a"));
  for (const char* item :
       {"mnuDoCopyAsText", "mnuDoCopyAsCpp", "mnuDoCopyAsPas", "mnuDoCopyAsPlainText"}) {
    for (const std::vector<int>& selected : {std::vector<int>{0, 1, 2}, std::vector<int>{1}}) {
      SCOPED_TRACE(std::string(item) + ", " + std::to_string(selected.size()));
      Private(form).PalListSelection->clearSelection();
      for (int row : selected) form->SelectPalette(row, true);
      Deliver();
      Private(form).ui.PopupMenu5->findChild<QAction*>(item)->trigger();
      Private(form).ui.DoFullPaste->Execute();
      Deliver();
      ASSERT_EQ(form->PalList->Count(), 3 + int(selected.size()));
      for (std::size_t i = 0; i < selected.size(); ++i) {
        const auto& pasted = form->PalList->Item(int(i))->Data;
        EXPECT_EQ(std::vector<std::uint32_t>(pasted.begin(), pasted.end()),
                  words[std::size_t(selected[i])])
            << i;
      }
      Private(form).History().UndoAction()->Execute();
      Deliver();
      ASSERT_EQ(form->PalList->Count(), 3);
    }
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ExportMenu, TheSubmenuHasAPicture) {
  Open();
  QAction* item = Private(form).ui.PopupMenu5->menuAction();
  ASSERT_TRUE(Private(form).ui.PopupMenu2->actions().contains(item));
  EXPECT_EQ(item->text(), "Copy data as...");
  const QImage picture = item->icon().pixmap(16, 16).toImage();
  ASSERT_FALSE(picture.isNull());
  // Something is drawn: more than one colour.
  const QRgb first = picture.pixel(0, 0);
  bool varies = false;
  for (int y = 0; y < picture.height() && !varies; ++y)
    for (int x = 0; x < picture.width() && !varies; ++x) varies = picture.pixel(x, y) != first;
  EXPECT_TRUE(varies);
}

}  // namespace
}  // namespace tesmo::testing
