// SPDX-License-Identifier: MIT
// Deleting, moving, duplicating and collecting palettes of the open folder.
#include <gtest/gtest.h>

#include <QTimer>

#include "dialog/PalForm_p.h"
#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

using Words = std::vector<std::uint32_t>;
using Rows = std::vector<int>;

// Runs the palette commands through their actions on a real folder file and compares the list
// afterwards. OpenWithSelection() writes the file, opens the form on it and selects rows. Each
// test then executes an action and reads back the first word of every palette, which names it
// whatever row it has reached. Deliver() comes before the checks on the active choice, since a
// selection does not reach it at once.
class PaletteCommands : public FormFixture {
 protected:
  // Opens folder a holding palettes 10, 11, ... and selects the given rows.
  void OpenWithSelection(int count, const Rows& selected) {
    Words rows;
    for (int i = 0; i < count; ++i) rows.push_back(std::uint32_t(10 + i));
    dir.WriteFolder("a.bmp", rows, kWidth);
    Open();
    form->SelectFolder(&Folder("a"));
    for (int row : selected) form->SelectPalette(row, true);
    Deliver();
  }
  Rows Selected() const { return form->SelectedPalettes(); }
};

TEST_F(PaletteCommands, DeleteRemovesTheSelectionAndSelectsWhatTookItsPlace) {
  OpenWithSelection(6, {2, 3});
  Private(form).ui.DoDelete->Execute();
  Deliver();
  EXPECT_EQ(ListHeads(), (Words{10, 11, 14, 15}));
  EXPECT_EQ(Selected(), (Rows{2}));
  EXPECT_EQ(form->FChoiceIndex, 2);
  EXPECT_EQ(Private(form).ui.GroupBox1->title(), "Choice: a\\№2");
  EXPECT_TRUE(Private(form).ui.Timer1->isActive());

  Private(form).PalListSelection->clearSelection();
  form->SelectPalette(2, true);
  form->SelectPalette(3, true);
  Private(form).ui.DoDelete->Execute();  // the last two: nothing is left to select
  EXPECT_EQ(ListHeads(), (Words{10, 11}));
  EXPECT_TRUE(Selected().empty());
}

TEST_F(PaletteCommands, MovesShiftSelectedBlocksByOnePlace) {
  struct Case {
    int count;
    Rows selected;
    bool up;
    Words after;
    Rows selectedAfter;
  } cases[] = {
      {5, {1, 2}, true, {11, 12, 10, 13, 14}, {0, 1}},
      {5, {0, 1}, true, {10, 11, 12, 13, 14}, {0, 1}},  // already first: nothing moves
      {5, {0, 4}, false, {11, 10, 12, 13, 14}, {1, 4}},
      {3, {2}, false, {10, 11, 12}, {2}},
  };
  for (const auto& c : cases) {
    form.reset();
    OpenWithSelection(c.count, c.selected);
    (c.up ? Private(form).ui.MoveUp : Private(form).ui.MoveDown)->Execute();
    EXPECT_EQ(ListHeads(), c.after) << c.count << (c.up ? " up" : " down");
    EXPECT_EQ(Selected(), c.selectedAfter) << c.count << (c.up ? " up" : " down");
    EXPECT_EQ(form->FValidateCount, 0);
    // Thumbnails travel with their palettes: no redraw is needed.
    for (int i = 0; i < form->PalList->Count(); ++i)
      EXPECT_EQ(form->PalImages.Row(form->PalList->Item(i)->ImageIndex)[0], ListHeads()[i]);
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directories(dir.Path());
  }
}

TEST_F(PaletteCommands, DuplicatesGoToTheTopInOrderAndBecomeTheSelection) {
  OpenWithSelection(6, {3, 5});
  Private(form).ui.DoDup->Execute();
  Deliver();
  EXPECT_EQ(ListHeads(), (Words{13, 15, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(Selected(), (Rows{0, 1}));
  EXPECT_EQ(form->FChoiceIndex, 0);
}

TEST_F(PaletteCommands, DuplicatingWithoutAnActivePaletteInsertsNothing) {
  OpenWithSelection(4, {});
  form->ToggleFolderDeleted(form->FolderIndexByName("a"));
  form->SelectFolder(&Folder("a"));  // a folder marked deleted can be opened...
  form->SelectPalette(2, true);      // ...but gives no active palette
  Deliver();
  Private(form).ui.DoDup->Execute();
  EXPECT_EQ(ListHeads(), (Words{10, 11, 12, 13}));
  EXPECT_EQ(Selected(), (Rows{0}));
}

TEST_F(PaletteCommands, CopiesToFavouritesCreateTheFolderWhenMissing) {
  OpenWithSelection(4, {1, 3});
  Private(form).ui.DoFavorites->Execute();
  EXPECT_EQ(Heads(Folder("Favourites")), (Words{11, 13}));
  EXPECT_EQ(form->BmpList->Item(0)->Caption, "Favourites");
  Private(form).ui.DoFavorites->Execute();
  EXPECT_EQ(Heads(Folder("Favourites")), (Words{11, 13, 11, 13}));
  EXPECT_EQ(ListHeads(), (Words{10, 11, 12, 13}));  // the open folder is untouched
}

TEST_F(PaletteCommands, CommandsNeedAnOpenFolderAndASelection) {
  OpenWithSelection(3, {});
  for (TAction* a : {Private(form).ui.DoDelete, Private(form).ui.MoveUp, Private(form).ui.DoDup,
                     Private(form).ui.DoFavorites}) {
    a->Update();
    EXPECT_FALSE(a->Enabled()) << a->objectName().toStdString();
  }
  form->SelectPalette(0, true);
  for (TAction* a : {Private(form).ui.DoDelete, Private(form).ui.MoveUp, Private(form).ui.DoDup,
                     Private(form).ui.DoFavorites}) {
    a->Update();
    EXPECT_TRUE(a->Enabled()) << a->objectName().toStdString();
  }
  EXPECT_TRUE(Private(form).ui.MoveDown->Enabled());
}

}  // namespace
}  // namespace tesmo::testing
