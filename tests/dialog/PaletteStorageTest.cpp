// SPDX-License-Identifier: MIT
// Where the open folder's palettes live: rows of the folder's bitmap that the list shares,
// words of palettes added while it is open, and thumbnails written when first needed. What
// hosts, the folder and the screen see must be what they would see if every item held a copy.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QRadioButton>
#include <random>
#include <string>

#include "dialog/PalForm_p.h"
#include "palette/ArrangeRows.h"
#include "palette/PaletteWords.h"
#include "palette/ThumbnailStore.h"
#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

using Words = std::vector<std::uint32_t>;
constexpr std::uint32_t kWhite = 0x00FFFFFFu;

TEST(PaletteWords, ReadAndWriteLikeAVectorOfWordsWhereverTheyLive) {
  Words row = {1, 2, 3, 4};
  PaletteWords view = PaletteWords::View(row);
  view[1] = 20;
  for (auto& w : view) w += 1;
  EXPECT_EQ(row, (Words{2, 21, 4, 5}));
  EXPECT_EQ(view.data(), row.data());
  EXPECT_EQ(view.size(), 4u);
  auto change = [](std::span<std::uint32_t> s) { s[0] = 9; };
  change(view);
  auto count = [](std::span<const std::uint32_t> s) { return s.size(); };
  EXPECT_EQ(count(view), 4u);
  EXPECT_EQ(row[0], 9u);

  // Copies own their words.
  const Words asVector = view;
  PaletteWords copy = view;
  copy[0] = 7;
  EXPECT_EQ(asVector, row);
  EXPECT_EQ(row[0], 9u);
  EXPECT_FALSE(copy.IsView());

  // The same length is written where the palette lives; another length moves it out.
  view.assign(4, 5u);
  EXPECT_EQ(row, (Words{5, 5, 5, 5}));
  view = Words{1, 2, 3, 4};
  EXPECT_EQ(row, (Words{1, 2, 3, 4}));
  view.assign(2, 6u);
  EXPECT_EQ(view, (Words{6, 6}));
  EXPECT_EQ(row, (Words{1, 2, 3, 4}));
  view.resize(3, 8u);
  EXPECT_EQ(view, (Words{6, 6, 8}));
  EXPECT_EQ(PaletteWords(3), (Words{0, 0, 0}));

  // Rows of a shared block stay while any palette uses them.
  auto block = std::make_shared<std::uint32_t[]>(4);
  PaletteWords inBlock = PaletteWords::InBlock(block, {block.get() + 2, 2});
  block.reset();
  inBlock[1] = 3;
  EXPECT_EQ(inBlock, (Words{0, 3}));
}

struct ArrangeCase {
  const char* name;
  int height;
  std::vector<int> rows;  // the old row each new row takes; -1: words from elsewhere
};

TEST(ArrangeRows, EveryRowEndsUpWhereTheListSays) {
  const ArrangeCase cases[] = {
      {"unchanged", 4, {0, 1, 2, 3}},
      {"last ones deleted", 4, {0, 1}},
      {"middle deleted", 4, {0, 2, 3}},
      {"two exchanged", 4, {1, 0, 2, 3}},
      {"rotated", 4, {1, 2, 3, 0}},
      {"reversed", 5, {4, 3, 2, 1, 0}},
      {"two cycles", 4, {1, 0, 3, 2}},
      {"inserted on top, last dropped", 4, {-1, 0, 1, 2}},
      {"inserted on top", 4, {-1, 0, 1, 2, 3}},
      {"mixed", 5, {3, -1, 0}},
      {"moved and inserted", 6, {5, -1, 1, 0, -1, 2}},
      {"all gone", 3, {}},
      {"into an empty folder", 0, {-1, -1}},
  };
  constexpr int kWords = 3;
  for (const ArrangeCase& c : cases) {
    Bitmap b(kWords, c.height);
    for (int r = 0; r < c.height; ++r)
      for (auto& w : b.Row(r)) w = 100u + std::uint32_t(r);
    std::vector<Words> elsewhere;
    std::vector<Words> expected;
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      elsewhere.push_back(Words(kWords, 900u + std::uint32_t(i)));
      expected.push_back(c.rows[i] >= 0 ? Words(kWords, 100u + std::uint32_t(c.rows[i]))
                                        : elsewhere.back());
    }
    std::vector<RowSource> sources;
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      sources.push_back(c.rows[i] >= 0 ? RowSource{c.rows[i], {}} : RowSource{-1, elsewhere[i]});
    const bool moved = ArrangeRows(b, sources);
    ASSERT_EQ(b.Height(), int(c.rows.size())) << c.name;
    for (int r = 0; r < b.Height(); ++r)
      EXPECT_EQ(Words(b.Row(r).begin(), b.Row(r).end()), expected[std::size_t(r)])
          << c.name << ", row " << r;
    const bool inPlace = std::string(c.name) == "unchanged" ||
                         std::string(c.name) == "last ones deleted" ||
                         std::string(c.name) == "all gone";
    EXPECT_EQ(moved, !inPlace) << c.name;
  }
}

TEST(ThumbnailStore, ImagesAreWrittenWhenFirstNeededAndShowWhatTheyWouldHaveShown) {
  std::vector<Words> palettes = {Words(4, 0x10u), Words(4, 0x20u)};
  ThumbnailStore store;
  store.SetSource([&](int image) {
    return image < int(palettes.size())
               ? std::span<const std::uint32_t>(palettes[std::size_t(image)])
               : std::span<const std::uint32_t>();
  });
  const int a = store.AppendBlank();
  const int b = store.AppendBlank();
  EXPECT_EQ(store.Row(a)[0], kWhite);

  // A waiting image shows its palette as it is when the image is read.
  store.MarkPending(a);
  store.MarkPending(b);
  EXPECT_EQ(store.PendingCount(), 2);
  palettes[0][0] = 0x11u;
  EXPECT_EQ(store.Row(a)[0], 0x11u);
  EXPECT_EQ(store.PendingCount(), 1);
  // A preview drawn meanwhile is not overdrawn by the wait.
  const Words preview(4, 0x99u);
  store.Draw(b, preview);
  EXPECT_FALSE(store.DrawPending(10));
  EXPECT_EQ(store.Row(b)[255], 0x99u);

  // A new blank leaves the images that show the old one as they are.
  const int c = store.AppendBlank();
  Bitmap grey(kThumbWidth, 1);
  std::fill(grey.Row(0).begin(), grey.Row(0).end(), 0x808080u);
  store.SetBlank(grey);
  const int d = store.AppendBlank();
  EXPECT_EQ(store.Row(c)[0], kWhite);
  EXPECT_EQ(store.Row(d)[0], 0x808080u);
  palettes.push_back(Words(4, 0x30u));
  store.MarkPending(c);
  EXPECT_FALSE(store.DrawPending(1));
  EXPECT_EQ(store.Row(c)[0], 0x30u);
  EXPECT_EQ(store.Row(d)[0], 0x808080u);
}

class PaletteStorage : public FormFixture {
 protected:
  static Words Row(const Bitmap& b, int r) { return {b.Row(r).begin(), b.Row(r).end()}; }
  std::vector<Words> ListPalettes() const {
    std::vector<Words> palettes;
    for (int i = 0; i < form->PalList->Count(); ++i)
      palettes.push_back(form->PalList->Item(i)->Data);
    return palettes;
  }
  std::vector<Words> FolderPalettes(const TFolderItem& f) const {
    std::vector<Words> palettes;
    for (int r = 0; r < f.Data->Bitmap.Height(); ++r) palettes.push_back(Row(f.Data->Bitmap, r));
    return palettes;
  }
  static void PutRows(const std::vector<Words>& rows) {
    QImage image(kWidth, int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < kWidth; ++x)
        image.setPixel(x, y, 0xFF000000u | rows[std::size_t(y)][std::size_t(x)]);
    QGuiApplication::clipboard()->setImage(image);
  }
  // Runs the idle work until no thumbnail waits any more.
  void DrawWaiting() {
    for (int i = 0; i < 1000 && form->PalImages.PendingCount() > 0; ++i)
      QCoreApplication::processEvents();
  }
};

TEST_F(PaletteStorage, OpeningAFolderInsertsItsRowsOneByOneAsFarAsEventsGo) {
  dir.WriteFolder("a.bmp", {1, 2, 3}, kWidth);
  Open();
  std::vector<std::string> events;
  auto insert = form->PalList->OnInsert;
  auto change = form->PalList->OnChange;
  form->PalList->OnInsert = [&, insert](TPaletteItem& item, int i) {
    events.push_back("insert " + std::to_string(i));
    insert(item, i);
  };
  form->PalList->OnChange = [&, change](TPaletteItem& item, int i) {
    events.push_back("change " + std::to_string(i));
    change(item, i);
  };
  form->SelectFolder(&Folder("a"));
  // Each row: its insertion, which marks it, gives it its thumbnail and numbers it; then the
  // whole list is numbered.
  const std::vector<std::string> expected = {"insert 0", "change 0", "change 0", "change 0",
                                             "insert 1", "change 1", "change 1", "change 1",
                                             "insert 2", "change 2", "change 2", "change 2",
                                             "change 0", "change 1", "change 2"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(form->FDirtyCount, 12);
  EXPECT_EQ(form->FInsertCount, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(form->PalList->Item(i)->Checked);
    EXPECT_EQ(form->PalImages.Row(form->PalList->Item(i)->ImageIndex)[0], kWhite);
  }
  Deliver();
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(form->PalList->Item(i)->Checked);
    EXPECT_EQ(form->PalImages.Row(form->PalList->Item(i)->ImageIndex)[0], std::uint32_t(i + 1));
  }
}

TEST_F(PaletteStorage, ThumbnailsNobodyLookedAtAreDrawnInIdleTime) {
  Words rows;
  for (std::uint32_t r = 0; r < 300; ++r) rows.push_back(r * 0x0101u);
  dir.WriteFolder("a.bmp", rows, kWidth);
  Open();
  form->SelectFolder(&Folder("a"));
  Deliver();
  DrawWaiting();
  EXPECT_EQ(form->PalImages.PendingCount(), 0);
  for (int i = 0; i < 300; ++i)
    EXPECT_EQ(form->PalImages.Row(form->PalList->Item(i)->ImageIndex)[200], rows[std::size_t(i)]);
}

// Moves, deletions, insertions, pastes and edits in place, with stores in between (as Save all
// makes while the folder stays open): the list and, once stored, the folder hold exactly the
// palettes a list of copies would hold.
TEST_F(PaletteStorage, StoringPutsEveryPaletteBackInListOrder) {
  for (unsigned seed = 1; seed <= 25; ++seed) {
    Words heads;
    for (std::uint32_t r = 0; r < 12; ++r) heads.push_back(0x100u + r);
    dir.WriteFolder("a.bmp", heads, kWidth);
    Open();
    form->SelectFolder(&Folder("a"));
    std::vector<Words> model;
    for (std::uint32_t h : heads) model.push_back(Palette(h));
    std::mt19937 random(seed);
    auto pick = [&](int n) { return int(random() % unsigned(std::max(n, 1))); };
    std::uint32_t fresh = 0x1000u;
    for (int step = 0; step < 40; ++step) {
      const int n = int(model.size());
      switch (pick(7)) {
        case 0:
          if (n > 1) {
            const int i = pick(n), j = pick(n);
            form->PalList->Exchange(i, j);
            std::swap(model[std::size_t(i)], model[std::size_t(j)]);
          }
          break;
        case 1:
          if (n > 0) {
            const int i = pick(n);
            form->PalList->Delete(i);
            model.erase(model.begin() + i);
          }
          break;
        case 2: {
          const Words p = Palette(++fresh);
          form->InsertPalette(form->FolderIndexByName("a"), p);
          model.insert(model.begin(), p);
          break;
        }
        case 3: {
          const std::vector<Words> rows = {Palette(++fresh), Palette(++fresh)};
          PutRows(rows);
          Private(form).ui.DoFullPaste->Execute();
          model.insert(model.begin(), rows.begin(), rows.end());
          break;
        }
        case 4:
          if (n > 0) {
            const int i = pick(n);
            form->PalList->Item(i)->Data[std::size_t(pick(kWidth))] = ++fresh;
            model[std::size_t(i)] = form->PalList->Item(i)->Data;
          }
          break;
        case 5:
          form->StoreOpenFolder();
          ASSERT_EQ(FolderPalettes(Folder("a")), model) << "seed " << seed << ", step " << step;
          break;
        default:
          Deliver();
          break;
      }
      ASSERT_EQ(ListPalettes(), model) << "seed " << seed << ", step " << step;
    }
    form->SelectFolder(nullptr);
    ASSERT_EQ(FolderPalettes(Folder("a")), model) << "seed " << seed;
    form.reset();
  }
}

TEST_F(PaletteStorage, UndoFindsTheEditedPaletteAfterItMovedAndTheFolderWasStored) {
  OpenFolderA({1, 2, 3}, {});
  Choose("a", 2);
  Private(form).ui.ActivateEdit->Execute();
  form->findChild<QRadioButton*>("RadioGroup1Points")->setChecked(true);
  form->Image2MouseDown({0, 0});
  auto edited = form->ChoicePalette();
  std::fill(edited.begin(), edited.end(), 0x55u);
  form->Image2MouseUp();
  form->PalList->Exchange(0, 2);
  form->SaveAll();
  form->PalList->Exchange(0, 1);
  form->PPUndoButtonClick();
  EXPECT_EQ(ListPalettes(), (std::vector<Words>{Palette(2), Palette(3), Palette(1)}));
}

TEST_F(PaletteStorage, AnOpenFolderWhoseBitmapChangesKeepsItsListAsItWas) {
  dir.WriteFolder("Recent.bmp", {7, 8}, kWidth);
  dir.WriteFolder("a.bmp", {1, 2}, kWidth);
  Open(2);
  // Recording a choice while Recent is open changes Recent's bitmap under the list; the list
  // keeps what it shows and is what the folder holds once stored.
  Choose("a", 0);
  form->SelectFolder(&Folder("Recent"));
  form->RecordChoice();
  EXPECT_EQ(ListPalettes(), (std::vector<Words>{Palette(7), Palette(8)}));
  form->PalList->Item(1)->Data[0] = 9;
  form->SelectFolder(nullptr);
  EXPECT_EQ(Heads(Folder("Recent")), (Words{7, 9}));

  // An open folder marked deleted goes at Save all, closed before its bitmap goes.
  form->ToggleFolderDeleted(form->FolderIndexByName("a"));
  form->SelectFolder(&Folder("a"));
  form->SaveAll();
  EXPECT_EQ(form->FindFolder("a"), nullptr);
  EXPECT_EQ(form->FOpenFolder, nullptr);
  EXPECT_EQ(form->PalList->Count(), 0);
}

}  // namespace
}  // namespace tesmo::testing
