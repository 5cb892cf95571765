// "Copy data as..." puts the export text of the selected palettes on the clipboard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>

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
    form->PopupMenu5->findChild<QAction*>(c.item)->trigger();
    EXPECT_EQ(TPaletteForm::CopyAsFormat, c.format);
    const std::string text = clipboard->text().toStdString();
    EXPECT_EQ(text, form->ExportSelection(c.format)) << c.item;
    EXPECT_NE(text.find(c.contains), std::string::npos) << c.item << ": " << text;
  }
  // Later exports by other means keep the last format.
  form->DoCopyAsData->Execute();
  EXPECT_EQ(clipboard->text().toStdString(), form->ExportSelection(3));
  // Nothing selected: the clipboard keeps what it had.
  form->PalListSelection->clearSelection();
  clipboard->setText("kept");
  form->DoCopyAsData->Execute();
  EXPECT_EQ(clipboard->text(), "kept");
}

TEST_F(ExportMenu, TheSubmenuHasAPicture) {
  Open();
  QAction* item = form->PopupMenu5->menuAction();
  ASSERT_TRUE(form->PopupMenu2->actions().contains(item));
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
