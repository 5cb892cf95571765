// SPDX-License-Identifier: MIT
// The search's matches from every folder in one list, each with its folder, and what
// choosing one of them does.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <fstream>
#include <string>
#include <vector>

#include "dialog/ChoiceOptions.h"
#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm_p.h"
#include "dialog/PaletteSearch.h"
#include "dialog/PictureBox.h"
#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

class SearchAllFolders : public FormFixture {
 protected:
  // Folder `name`: one palette of the word `first + r` per line of names.
  void WriteNamed(const std::string& name, std::uint32_t first, const std::string& names) {
    std::vector<std::uint32_t> rows;
    for (std::size_t at = 0; at < names.size(); at = names.find('\n', at) + 1)
      rows.push_back(first + std::uint32_t(rows.size()));
    dir.WriteFolder(name + ".bmp", rows, kWidth);
    std::ofstream(dir.File(name + ".names"), std::ios::binary) << names;
  }
  // Folders a, b and c, with a open and shown.
  void OpenThree() {
    WriteNamed("a", 0x10, "one\n\nthree\n");
    WriteNamed("b", 0x20, "Viridis\nmagma\nVIRIDIS dark\n");
    WriteNamed("c", 0x30, "cividis\nviridis light\n");
    Open();
    form->SelectFolder(&Folder("a"));
    form->show();
    QApplication::processEvents();
  }
  QLineEdit* Edit() const {
    return form->findChild<QLineEdit*>(QStringLiteral("PaletteSearchEdit"));
  }
  QListView* Results() const {
    return form->findChild<QListView*>(QStringLiteral("PaletteSearchResults"));
  }
  std::vector<QString> Texts(int role = Qt::DisplayRole) const {
    std::vector<QString> texts;
    const QAbstractItemModel* model = Results()->model();
    for (int i = 0; i < model->rowCount(); ++i)
      texts.push_back(model->index(i, 0).data(role).toString());
    return texts;
  }
  // The chosen palette as the list, the choice, the preview and the matches have it.
  void ExpectChosen(const char* folder, int row, const char* match) {
    Deliver();
    EXPECT_EQ(form->FOpenFolder, &Folder(folder));
    EXPECT_EQ(form->SelectedPalettes(), std::vector<int>{row});
    EXPECT_EQ(form->FChoiceFolder, &Folder(folder));
    EXPECT_EQ(form->FChoiceIndex, row);
    ASSERT_NE(form->PalList->Item(row), nullptr);
    const Bitmap& preview = Private(form).ui.Image1->Picture;
    ASSERT_GT(preview.Height(), 0);
    EXPECT_EQ(preview.Row(preview.Height() / 2)[std::size_t(preview.Width() / 2)],
              form->PalList->Item(row)->Data[0]);
    EXPECT_EQ(Results()->currentIndex().data().toString(), QString::fromUtf8(match));
    EXPECT_EQ(Results()->selectionModel()->selectedIndexes(),
              QModelIndexList{Results()->currentIndex()});
  }
};

TEST_F(SearchAllFolders, MatchesOfEveryFolderShowInOneListWithTheirFolder) {
  OpenThree();
  ASSERT_NE(Results(), nullptr);
  EXPECT_FALSE(Results()->isVisible());
  using Texts_ = std::vector<QString>;
  const struct {
    const char* text;
    Texts_ shown;
    Texts_ spoken;
  } cases[] = {
      {"viri",
       {"Viridis — b", "VIRIDIS dark — b", "viridis light — c"},
       {"Viridis, in folder b", "VIRIDIS dark, in folder b", "viridis light, in folder c"}},
      // A folder's name matches all of its palettes; one without a name shows its number.
      {"a", {"one — a", "№1 — a", "three — a", "magma — b", "VIRIDIS dark — b"}, {}},
      {"dis", {"Viridis — b", "VIRIDIS dark — b", "cividis — c", "viridis light — c"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Edit()->setText(QString::fromUtf8(c.text));
    QApplication::processEvents();
    EXPECT_TRUE(Results()->isVisible());
    EXPECT_EQ(Texts(), c.shown);
    if (!c.spoken.empty()) {
      EXPECT_EQ(Texts(Qt::AccessibleTextRole), c.spoken);
    }
    // It lies over the palette list, below the field.
    const QRect list(Private(form).ui.PalListView->mapTo(form.get(), QPoint(0, 0)),
                     Private(form).ui.PalListView->size());
    const QRect over(Results()->mapTo(form.get(), QPoint(0, 0)), Results()->size());
    EXPECT_TRUE(list.contains(over));
    EXPECT_GE(over.top(), Edit()->mapTo(form.get(), QPoint(0, Edit()->height())).y());
  }
  // Without a match, the list says so; without a search, the open folder's list shows.
  Edit()->setText(QStringLiteral("nowhere"));
  EXPECT_FALSE(Results()->isVisible());
  Edit()->clear();
  EXPECT_FALSE(Results()->isVisible());
  EXPECT_TRUE(Texts().empty());
}

TEST_F(SearchAllFolders, ChoosingAMatchOpensItInItsFolder) {
  OpenThree();
  ASSERT_NE(Results(), nullptr);
  QTest::keyClicks(Edit(), QStringLiteral("viri"));
  // The open folder has none: the first match is chosen where it lies.
  ExpectChosen("b", 0, "Viridis — b");
  // A click on a match of another folder.
  const QRect at = Results()->visualRect(Results()->model()->index(2, 0));
  QTest::mouseClick(Results()->viewport(), Qt::LeftButton, {}, at.center());
  Deliver();
  ExpectChosen("c", 1, "viridis light — c");
  // The arrow keys in the field go through the matches of every folder.
  QTest::keyClick(Edit(), Qt::Key_Up);
  ExpectChosen("b", 2, "VIRIDIS dark — b");
  QTest::keyClick(Edit(), Qt::Key_Up);
  ExpectChosen("b", 0, "Viridis — b");
  QTest::keyClick(Edit(), Qt::Key_Down);
  QTest::keyClick(Edit(), Qt::Key_Down);
  ExpectChosen("c", 1, "viridis light — c");
  // And in the list of matches itself.
  Results()->setFocus();
  QTest::keyClick(Results(), Qt::Key_Up);
  ExpectChosen("b", 2, "VIRIDIS dark — b");
  QTest::keyClick(Results(), Qt::Key_Down);
  ExpectChosen("c", 1, "viridis light — c");

  // Clearing the search shows the open folder whole, the choice kept.
  QTest::keyClick(Edit(), Qt::Key_Escape);
  EXPECT_FALSE(Results()->isVisible());
  EXPECT_EQ(form->FOpenFolder, &Folder("c"));
  for (int row = 0; row < form->PalList->Count(); ++row)
    EXPECT_FALSE(Private(form).ui.PalListView->isRowHidden(row)) << row;
  EXPECT_EQ(form->SelectedPalettes(), std::vector<int>{1});
  EXPECT_EQ(form->FChoiceFolder, &Folder("c"));
}

TEST_F(SearchAllFolders, ConfirmGivesTheMatchChosen) {
  OpenThree();
  ASSERT_NE(Results(), nullptr);
  const int result = RunModal([&] {
    Edit()->setText(QStringLiteral("light"));
    const QRect at = Results()->visualRect(Results()->model()->index(0, 0));
    QTest::mouseDClick(Results()->viewport(), Qt::LeftButton, {}, at.center());
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(form->PaletteName(form->FRecentFolder, 0), QStringLiteral("viridis light"));
  EXPECT_EQ(form->FRecentFolder->Data->Bitmap.Row(0)[0], 0x31u);
}

// The matches' thumbnails follow Reverse, as the list's do.
TEST_F(SearchAllFolders, TheMatchesShowPalettesAsTheHostGetsThem) {
  OpenThree();
  ASSERT_NE(Results(), nullptr);
  Edit()->setText(QStringLiteral("viri"));
  QApplication::processEvents();
  const auto leftmost = [&](int match) {
    QImage shot(Results()->viewport()->size(), QImage::Format_RGB32);
    Results()->viewport()->render(&shot);
    const QRect cell = Results()->visualRect(Results()->model()->index(match, 0));
    return shot.pixel(cell.left() + 3, cell.center().y()) & 0xFFFFFFu;
  };
  // Palettes of one word repeated: a ramp shows which end comes first.
  TFolderItem& c = Folder("c");
  // Read, so that its palette can be changed here.
  ASSERT_TRUE(Private(form).folderFiles_.Open(&c, form->FPaletteSize));
  for (int i = 0; i < kWidth; ++i) c.Data->Bitmap.Row(1)[i] = std::uint32_t(i) * 0x101010u;
  Results()->viewport()->update();
  EXPECT_EQ(leftmost(2), 0u);
  Private(form).ChoiceOptions()->ReverseCheck()->setChecked(true);
  QApplication::processEvents();
  EXPECT_EQ(leftmost(2), std::uint32_t(kWidth - 1) * 0x101010u);
  EXPECT_EQ(c.Data->Bitmap.Row(1)[0], 0u);
}

// With matches shown, the list of them is the next stop after the field, before the folder's
// own palette list beneath it, and Shift+Tab goes back to the field.
TEST_F(SearchAllFolders, TabGoesFromTheFieldToTheMatchesAndBack) {
  OpenThree();
  ASSERT_NE(Results(), nullptr);
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClicks(Edit(), QStringLiteral("viri"));
  QApplication::processEvents();
  ASSERT_TRUE(Results()->isVisible());
  const auto name = [](const QWidget* w) {
    return w == nullptr ? std::string("(none)") : w->objectName().toStdString();
  };
  Edit()->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), Edit());
  QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
  EXPECT_EQ(name(QApplication::focusWidget()), "PaletteSearchResults");
  Results()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(name(QApplication::focusWidget()), "PaletteSearchEdit");
  // Moving the focus picks nothing: the match chosen first stays the choice.
  ExpectChosen("b", 0, "Viridis — b");
}

// A folder that goes while its palettes are among the matches takes them along.
TEST_F(SearchAllFolders, AFolderThatGoesLeavesTheMatches) {
  OpenThree();
  ASSERT_NE(Results(), nullptr);
  Edit()->setText(QStringLiteral("viri"));
  QApplication::processEvents();
  ASSERT_EQ(Texts().size(), 3u);
  form->BmpList->Delete(form->FolderIndexByName(QStringLiteral("c")));
  QApplication::processEvents();
  Deliver();
  QApplication::processEvents();
  EXPECT_EQ(Texts(), (std::vector<QString>{"Viridis — b", "VIRIDIS dark — b"}));
  Results()->viewport()->repaint();
}

}  // namespace
}  // namespace tesmo::testing
