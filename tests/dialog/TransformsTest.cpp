// SPDX-License-Identifier: MIT
// The transform buttons of the tool area on the selected palettes.
#include <gtest/gtest.h>

#include <QToolButton>

#include "dialog/PalForm_p.h"
#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

using Words = std::vector<std::uint32_t>;

class Transforms : public FormFixture {
 protected:
  void Click(const char* button) {
    auto* b = form->findChild<QToolButton*>(button);
    ASSERT_NE(b, nullptr) << button;
    Private(form).ui.FuckActionList->UpdateAll();
    b->click();
    Deliver();
  }
};

TEST_F(Transforms, MasksChangeTheSelectedPalettesAndRedrawTheirThumbnails) {
  // Palette 1 is left out of the selection, so its 0x654321 must survive. The red mask keeps the
  // upper of the three bytes: 0x123456 becomes 0x120000.
  OpenFolderA({0x123456u, 0x654321u, 0xABCDEFu}, {0, 2});
  Click("FuckR");
  EXPECT_EQ(ListHeads(), (Words{0x120000u, 0x654321u, 0xAB0000u}));
  // The thumbnail is a separate image, so a change of the palette alone would leave it stale.
  EXPECT_EQ(form->PalImages.Row(form->PalList->Item(2)->ImageIndex)[0], 0xAB0000u);
  Click("FuckGray");
  EXPECT_EQ(ListHeads()[1], 0x654321u);
  const std::uint32_t g = ListHeads()[0] & 0xFFu;
  // A grey has three equal bytes, and multiplying one byte by 0x010101 repeats it in all three, so
  // 0x05 gives 0x050505. The test thus needs no fixed weight for red.
  EXPECT_EQ(ListHeads()[0], g * 0x010101u);
}

TEST_F(Transforms, MergeAndSplitInsertNewPalettesIntoTheChoiceFolder) {
  OpenFolderA({0x110000u, 0x002200u}, {0, 1});
  Click("FuckMerge");
  EXPECT_EQ(ListHeads(), (Words{0x112200u, 0x110000u, 0x002200u}));

  Private(form).PalListSelection->clearSelection();
  form->SelectPalette(0, true);
  Deliver();
  Click("FuckSplit");
  EXPECT_EQ(ListHeads(), (Words{0x110000u, 0x002200u, 0, 0x112200u, 0x110000u, 0x002200u}));
}

TEST_F(Transforms, SplitNeedsExactlyOneSelectedPalette) {
  OpenFolderA({1, 2}, {0, 1});
  Private(form).ui.FuckActionList->UpdateAll();
  EXPECT_FALSE(Private(form).ui.FuckActionList->Find("FuckSplit")->Enabled());
  EXPECT_TRUE(Private(form).ui.FuckActionList->Find("FuckFade")->Enabled());
}

}  // namespace
}  // namespace tesmo::testing
