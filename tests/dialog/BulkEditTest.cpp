// SPDX-License-Identifier: MIT
// The palette list's commands on selections of every shape: delete, duplicate, move up and
// down (by Alt+arrow and by the held arrow buttons, to the top or the bottom), copy to
// Favourites, and the undo and redo of each. Every result is written out in full: which
// palettes end where with which names, the selection, the current row, the active palette and
// its caption, and the undo and redo entries' texts; the folder file saved at the end holds
// what the list shows.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <sstream>
#include <string>

#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm_p.h"
#include "dialog/UndoHistory.h"
#include "palette/BmpCodec.h"
#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

using Rows = std::vector<int>;

constexpr int kPalettes = 20;

// Palette r of folder a is all 10 + r; every third one is named after its word.
std::uint32_t Word(int row) {
  return std::uint32_t(10 + row);
}

Rows Range(int first, int last, int step = 1) {
  Rows rows;
  for (int r = first; r <= last; r += step) rows.push_back(r);
  return rows;
}

struct Selection {
  const char* name;
  Rows rows;
  int current;
};

const Selection kSelections[] = {
    {"single", {5}, 5},
    {"first row", {0}, 0},
    {"last row", {kPalettes - 1}, kPalettes - 1},
    {"contiguous", Range(4, 9), 9},
    {"contiguous at the top", Range(0, 3), 0},
    {"contiguous at the bottom", Range(16, 19), 16},
    {"scattered", {1, 2, 5, 9, 10, 11, 15, 18}, 10},
    {"every other row", Range(1, kPalettes - 1, 2), 7},
    {"every other row from the first", Range(0, kPalettes - 1, 2), 12},
    {"all", Range(0, kPalettes - 1), 3},
    {"current row unselected", {6, 7, 12}, 9},
};

class BulkEdit : public FormFixture {
 protected:
  void SetUpFolder(const Selection& s) {
    std::vector<std::uint32_t> words;
    std::string names;
    for (int r = 0; r < kPalettes; ++r) {
      words.push_back(Word(r));
      names += r % 3 == 0 ? "p" + std::to_string(Word(r)) + "\n" : "\n";
    }
    dir.WriteFolder("a.bmp", words, kWidth);
    std::ofstream(dir.File("a.names"), std::ios::binary) << names;
    dir.WriteFolder("b.bmp", {90, 91}, kWidth);
    Open();
    form->SelectFolder(&Folder("a"));
    QItemSelection selection;
    for (int r : s.rows) selection.select(form->PalList->index(r), form->PalList->index(r));
    Private(form).PalListSelection->select(selection, QItemSelectionModel::ClearAndSelect);
    Private(form).PalListSelection->setCurrentIndex(form->PalList->index(s.current),
                                                    QItemSelectionModel::NoUpdate);
    Deliver();
  }

  TUndoHistory& History() { return Private(form).History(); }

  void Key(int key) {
    QTest::keyClick(Private(form).ui.PalListView, Qt::Key(key), Qt::AltModifier);
  }
  // Holds an arrow button for ticks of its timer.
  void Hold(const char* button, int ticks) {
    auto* b = form->findChild<QToolButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr);
    form->ShiftLeftToolButtonMouseDown(b);
    for (int i = 0; i < ticks; ++i) form->ArrowTimerTimer();
    form->ShiftLeftToolButtonMouseUp();
  }
  void Run(const std::string& command) {
    if (command == "delete") Private(form).ui.DoDelete->Execute();
    if (command == "duplicate") Private(form).ui.DoDup->Execute();
    if (command == "favourites") Private(form).ui.DoFavorites->Execute();
    if (command == "alt+up") Key(Qt::Key_Up);
    if (command == "alt+down") Key(Qt::Key_Down);
    if (command == "hold up") Hold("ArrowUpToolButton", 12);
    if (command == "hold down") Hold("ArrowDownToolButton", 12);
    Deliver();
  }

  // A palette as its first word, with '*' when it carries the name it was given and '!' when
  // it carries another's.
  static std::string Palette(std::uint32_t word, const QString& name) {
    std::string s = std::to_string(word);
    if (!name.isEmpty()) s += name == QStringLiteral("p%1").arg(word) ? "*" : "!";
    return s;
  }

  // Everything the user sees of the commands' results, on one line.
  std::string State() {
    std::ostringstream s;
    s << (form->FOpenFolder ? form->FOpenFolder->Caption.toStdString() : "-") << ":";
    for (int r = 0; r < form->PalList->Count(); ++r) {
      const TPaletteItem* item = form->PalList->Item(r);
      s << " " << Palette(item->Data[0], item->Name);
      // A palette's words are all one word, and its thumbnail shows it.
      for (std::uint32_t w : item->Data)
        if (w != item->Data[0]) s << "(torn)";
      form->PalImages.Resolve(item->ImageIndex);
      if (form->PalImages.Row(item->ImageIndex)[0] != item->Data[0]) s << "(thumb)";
    }
    s << " | sel";
    for (const auto& [first, last] : RangesOf(form->SelectedPalettes())) {
      s << " " << first;
      if (last > first) s << "-" << last;
    }
    const QModelIndex current = Private(form).PalListSelection->currentIndex();
    s << " | cur " << (current.isValid() ? std::to_string(current.row()) : "-");
    s << " | choice " << (form->FChoiceFolder ? form->FChoiceFolder->Caption.toStdString() : "-")
      << "#" << form->FChoiceIndex << " '" << Private(form).ui.GroupBox1->title().toStdString()
      << "'";
    if (TFolderItem* f = form->FindFolder(QStringLiteral("Favourites"))) {
      s << " | fav" << (f->Cut ? "(cut)" : "") << ":";
      for (int r = 0; r < f->Data->Bitmap.Height(); ++r)
        s << " " << Palette(f->Data->Bitmap.Row(r)[0], form->PaletteName(f, r));
    }
    s << " | " << History().UndoAction()->Q()->text().toStdString() << " / "
      << History().RedoAction()->Q()->text().toStdString();
    return s.str();
  }

  // Folder a's file after a save: the rows and names the list shows.
  void ExpectSavedAsShown() {
    std::vector<std::uint32_t> heads;
    std::vector<QString> names;
    for (int r = 0; r < form->PalList->Count(); ++r) {
      heads.push_back(form->PalList->Item(r)->Data[0]);
      names.push_back(form->PalList->Item(r)->Name);
    }
    form->SaveAll();
    EXPECT_EQ(dir.RowHeads("a.bmp"), heads);
    std::ifstream in(dir.File("a.names"), std::ios::binary);
    std::string line;
    std::vector<QString> saved;
    while (std::getline(in, line)) saved.push_back(QString::fromStdString(line));
    saved.resize(names.size());
    EXPECT_EQ(saved, names);
  }
};

struct Expected {
  const char* selection;
  const char* command;
  const char* after;
  const char* undone;
  const char* redone;
};

// clang-format off
const Expected kExpected[] = {
    {"single", "delete",
     "a: 10* 11 12 13* 14 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 5 | cur 4 | choice a#5 'Choice: a\\№5 p16' | Undo Delete / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 5 | cur 5 | choice a#5 'Choice: a\\№5' | Undo / Redo Delete",
     "a: 10* 11 12 13* 14 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 5 | cur 5 | choice a#5 'Choice: a\\№5 p16' | Undo Delete / Redo"},
    {"single", "duplicate",
     "a: 15 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 6 | choice a#0 'Choice: a\\№0' | Undo Duplicate / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 5 | cur 5 | choice a#5 'Choice: a\\№5' | Undo / Redo Duplicate",
     "a: 15 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 0 | choice a#0 'Choice: a\\№0' | Undo Duplicate / Redo"},
    {"single", "alt+up",
     "a: 10* 11 12 13* 15 14 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 4 | cur 5 | choice a#4 'Choice: a\\№4' | Undo Move up / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 5 | cur 5 | choice a#5 'Choice: a\\№5' | Undo / Redo Move up",
     "a: 10* 11 12 13* 15 14 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 4 | cur 4 | choice a#4 'Choice: a\\№4' | Undo Move up / Redo"},
    {"single", "alt+down",
     "a: 10* 11 12 13* 14 16* 15 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 6 | cur 5 | choice a#6 'Choice: a\\№6' | Undo Move down / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 5 | cur 5 | choice a#5 'Choice: a\\№5' | Undo / Redo Move down",
     "a: 10* 11 12 13* 14 16* 15 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 6 | cur 6 | choice a#6 'Choice: a\\№6' | Undo Move down / Redo"},
    {"single", "hold up",
     "a: 15 10* 11 12 13* 14 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 5 | choice a#0 'Choice: a\\№0' | Undo Move up / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 5 | cur 5 | choice a#5 'Choice: a\\№5' | Undo / Redo Move up",
     "a: 15 10* 11 12 13* 14 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 0 | choice a#0 'Choice: a\\№0' | Undo Move up / Redo"},
    {"single", "hold down",
     "a: 10* 11 12 13* 14 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 15 | sel 19 | cur 5 | choice a#19 'Choice: a\\№19' | Undo Move down / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 5 | cur 5 | choice a#5 'Choice: a\\№5' | Undo / Redo Move down",
     "a: 10* 11 12 13* 14 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 15 | sel 19 | cur 19 | choice a#19 'Choice: a\\№19' | Undo Move down / Redo"},
    {"single", "favourites",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 5 | cur 5 | choice a#5 'Choice: a\\№5' | fav: 15 | Undo Copy to Favourites / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 5 | cur 5 | choice a#5 'Choice: a\\№5' | Undo / Redo Copy to Favourites",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 5 | cur 5 | choice a#5 'Choice: a\\№5' | fav: 15 | Undo Copy to Favourites / Redo"},
    {"first row", "delete",
     "a: 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 0 | choice a#0 'Choice: a\\№0' | Undo Delete / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 0 | choice a#0 'Choice: a\\№0 p10' | Undo / Redo Delete",
     "a: 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 0 | choice a#0 'Choice: a\\№0' | Undo Delete / Redo"},
    {"first row", "duplicate",
     "a: 10* 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 1 | choice a#0 'Choice: a\\№0 p10' | Undo Duplicate / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 0 | choice a#0 'Choice: a\\№0 p10' | Undo / Redo Duplicate",
     "a: 10* 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 0 | choice a#0 'Choice: a\\№0 p10' | Undo Duplicate / Redo"},
    {"first row", "alt+up",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 0 | choice a#0 'Choice: a\\№0 p10' | Undo / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 0 | choice a#0 'Choice: a\\№0 p10' | Undo / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 0 | choice a#0 'Choice: a\\№0 p10' | Undo / Redo"},
    {"first row", "alt+down",
     "a: 11 10* 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 1 | cur 0 | choice a#1 'Choice: a\\№1 p10' | Undo Move down / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 0 | choice a#0 'Choice: a\\№0 p10' | Undo / Redo Move down",
     "a: 11 10* 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 1 | cur 1 | choice a#1 'Choice: a\\№1 p10' | Undo Move down / Redo"},
    {"first row", "hold up",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 0 | choice a#0 'Choice: a\\№0 p10' | Undo / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 0 | choice a#0 'Choice: a\\№0 p10' | Undo / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 0 | choice a#0 'Choice: a\\№0 p10' | Undo / Redo"},
    {"first row", "hold down",
     "a: 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 10* 25* 26 27 28* 29 | sel 14 | cur 0 | choice a#14 'Choice: a\\№14 p10' | Undo Move down / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 0 | choice a#0 'Choice: a\\№0 p10' | Undo / Redo Move down",
     "a: 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 10* 25* 26 27 28* 29 | sel 14 | cur 14 | choice a#14 'Choice: a\\№14 p10' | Undo Move down / Redo"},
    {"first row", "favourites",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 0 | choice a#0 'Choice: a\\№0 p10' | fav: 10* | Undo Copy to Favourites / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 0 | choice a#0 'Choice: a\\№0 p10' | Undo / Redo Copy to Favourites",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 0 | choice a#0 'Choice: a\\№0 p10' | fav: 10* | Undo Copy to Favourites / Redo"},
    {"last row", "delete",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* | sel | cur 18 | choice -#19 'Choice: <null>' | Undo Delete / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 19 | cur 19 | choice a#19 'Choice: a\\№19' | Undo / Redo Delete",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* | sel | cur 18 | choice -#19 'Choice: <null>' | Undo Delete / Redo"},
    {"last row", "duplicate",
     "a: 29 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 20 | choice a#0 'Choice: a\\№0' | Undo Duplicate / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 19 | cur 19 | choice a#19 'Choice: a\\№19' | Undo / Redo Duplicate",
     "a: 29 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 0 | choice a#0 'Choice: a\\№0' | Undo Duplicate / Redo"},
    {"last row", "alt+up",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 29 28* | sel 18 | cur 19 | choice a#18 'Choice: a\\№18' | Undo Move up / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 19 | cur 19 | choice a#19 'Choice: a\\№19' | Undo / Redo Move up",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 29 28* | sel 18 | cur 18 | choice a#18 'Choice: a\\№18' | Undo Move up / Redo"},
    {"last row", "alt+down",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 19 | cur 19 | choice a#19 'Choice: a\\№19' | Undo / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 19 | cur 19 | choice a#19 'Choice: a\\№19' | Undo / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 19 | cur 19 | choice a#19 'Choice: a\\№19' | Undo / Redo"},
    {"last row", "hold up",
     "a: 10* 11 12 13* 14 29 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* | sel 5 | cur 19 | choice a#5 'Choice: a\\№5' | Undo Move up / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 19 | cur 19 | choice a#19 'Choice: a\\№19' | Undo / Redo Move up",
     "a: 10* 11 12 13* 14 29 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* | sel 5 | cur 5 | choice a#5 'Choice: a\\№5' | Undo Move up / Redo"},
    {"last row", "hold down",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 19 | cur 19 | choice a#19 'Choice: a\\№19' | Undo / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 19 | cur 19 | choice a#19 'Choice: a\\№19' | Undo / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 19 | cur 19 | choice a#19 'Choice: a\\№19' | Undo / Redo"},
    {"last row", "favourites",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 19 | cur 19 | choice a#19 'Choice: a\\№19' | fav: 29 | Undo Copy to Favourites / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 19 | cur 19 | choice a#19 'Choice: a\\№19' | Undo / Redo Copy to Favourites",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 19 | cur 19 | choice a#19 'Choice: a\\№19' | fav: 29 | Undo Copy to Favourites / Redo"},
    {"contiguous", "delete",
     "a: 10* 11 12 13* 20 21 22* 23 24 25* 26 27 28* 29 | sel 4 | cur 3 | choice a#4 'Choice: a\\№4' | Undo Delete / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 4-9 | cur 4 | choice a#9 'Choice: a\\№9 p19' | Undo / Redo Delete",
     "a: 10* 11 12 13* 20 21 22* 23 24 25* 26 27 28* 29 | sel 4 | cur 4 | choice a#4 'Choice: a\\№4' | Undo Delete / Redo"},
    {"contiguous", "duplicate",
     "a: 14 15 16* 17 18 19* 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-5 | cur 15 | choice a#0 'Choice: a\\№0' | Undo Duplicate / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 4-9 | cur 4 | choice a#9 'Choice: a\\№9 p19' | Undo / Redo Duplicate",
     "a: 14 15 16* 17 18 19* 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-5 | cur 0 | choice a#0 'Choice: a\\№0' | Undo Duplicate / Redo"},
    {"contiguous", "alt+up",
     "a: 10* 11 12 14 15 16* 17 18 19* 13* 20 21 22* 23 24 25* 26 27 28* 29 | sel 3-8 | cur 9 | choice a#8 'Choice: a\\№8 p19' | Undo Move up / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 4-9 | cur 4 | choice a#9 'Choice: a\\№9 p19' | Undo / Redo Move up",
     "a: 10* 11 12 14 15 16* 17 18 19* 13* 20 21 22* 23 24 25* 26 27 28* 29 | sel 3-8 | cur 3 | choice a#8 'Choice: a\\№8 p19' | Undo Move up / Redo"},
    {"contiguous", "alt+down",
     "a: 10* 11 12 13* 20 14 15 16* 17 18 19* 21 22* 23 24 25* 26 27 28* 29 | sel 5-10 | cur 9 | choice a#5 'Choice: a\\№5' | Undo Move down / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 4-9 | cur 4 | choice a#9 'Choice: a\\№9 p19' | Undo / Redo Move down",
     "a: 10* 11 12 13* 20 14 15 16* 17 18 19* 21 22* 23 24 25* 26 27 28* 29 | sel 5-10 | cur 5 | choice a#5 'Choice: a\\№5' | Undo Move down / Redo"},
    {"contiguous", "hold up",
     "a: 14 15 16* 17 18 19* 10* 11 12 13* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-5 | cur 9 | choice a#5 'Choice: a\\№5 p19' | Undo Move up / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 4-9 | cur 4 | choice a#9 'Choice: a\\№9 p19' | Undo / Redo Move up",
     "a: 14 15 16* 17 18 19* 10* 11 12 13* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-5 | cur 0 | choice a#5 'Choice: a\\№5 p19' | Undo Move up / Redo"},
    {"contiguous", "hold down",
     "a: 10* 11 12 13* 20 21 22* 23 24 25* 26 27 28* 29 14 15 16* 17 18 19* | sel 14-19 | cur 9 | choice a#14 'Choice: a\\№14' | Undo Move down / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 4-9 | cur 4 | choice a#9 'Choice: a\\№9 p19' | Undo / Redo Move down",
     "a: 10* 11 12 13* 20 21 22* 23 24 25* 26 27 28* 29 14 15 16* 17 18 19* | sel 14-19 | cur 14 | choice a#14 'Choice: a\\№14' | Undo Move down / Redo"},
    {"contiguous", "favourites",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 4-9 | cur 9 | choice a#9 'Choice: a\\№9 p19' | fav: 14 15 16* 17 18 19* | Undo Copy to Favourites / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 4-9 | cur 4 | choice a#9 'Choice: a\\№9 p19' | Undo / Redo Copy to Favourites",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 4-9 | cur 4 | choice a#9 'Choice: a\\№9 p19' | fav: 14 15 16* 17 18 19* | Undo Copy to Favourites / Redo"},
    {"contiguous at the top", "delete",
     "a: 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 0 | choice a#0 'Choice: a\\№0' | Undo Delete / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-3 | cur 0 | choice a#3 'Choice: a\\№3 p13' | Undo / Redo Delete",
     "a: 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 | cur 0 | choice a#0 'Choice: a\\№0' | Undo Delete / Redo"},
    {"contiguous at the top", "duplicate",
     "a: 10* 11 12 13* 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-3 | cur 4 | choice a#0 'Choice: a\\№0 p10' | Undo Duplicate / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-3 | cur 0 | choice a#3 'Choice: a\\№3 p13' | Undo / Redo Duplicate",
     "a: 10* 11 12 13* 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-3 | cur 0 | choice a#0 'Choice: a\\№0 p10' | Undo Duplicate / Redo"},
    {"contiguous at the top", "alt+up",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-3 | cur 0 | choice a#3 'Choice: a\\№3 p13' | Undo / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-3 | cur 0 | choice a#3 'Choice: a\\№3 p13' | Undo / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-3 | cur 0 | choice a#3 'Choice: a\\№3 p13' | Undo / Redo"},
    {"contiguous at the top", "alt+down",
     "a: 14 10* 11 12 13* 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 1-4 | cur 0 | choice a#1 'Choice: a\\№1 p10' | Undo Move down / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-3 | cur 0 | choice a#3 'Choice: a\\№3 p13' | Undo / Redo Move down",
     "a: 14 10* 11 12 13* 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 1-4 | cur 1 | choice a#1 'Choice: a\\№1 p10' | Undo Move down / Redo"},
    {"contiguous at the top", "hold up",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-3 | cur 0 | choice a#3 'Choice: a\\№3 p13' | Undo / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-3 | cur 0 | choice a#3 'Choice: a\\№3 p13' | Undo / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-3 | cur 0 | choice a#3 'Choice: a\\№3 p13' | Undo / Redo"},
    {"contiguous at the top", "hold down",
     "a: 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 10* 11 12 13* 28* 29 | sel 14-17 | cur 0 | choice a#14 'Choice: a\\№14 p10' | Undo Move down / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-3 | cur 0 | choice a#3 'Choice: a\\№3 p13' | Undo / Redo Move down",
     "a: 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 10* 11 12 13* 28* 29 | sel 14-17 | cur 14 | choice a#14 'Choice: a\\№14 p10' | Undo Move down / Redo"},
    {"contiguous at the top", "favourites",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-3 | cur 0 | choice a#3 'Choice: a\\№3 p13' | fav: 10* 11 12 13* | Undo Copy to Favourites / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-3 | cur 0 | choice a#3 'Choice: a\\№3 p13' | Undo / Redo Copy to Favourites",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-3 | cur 0 | choice a#3 'Choice: a\\№3 p13' | fav: 10* 11 12 13* | Undo Copy to Favourites / Redo"},
    {"contiguous at the bottom", "delete",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* | sel | cur 15 | choice -#16 'Choice: <null>' | Undo Delete / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 16-19 | cur 16 | choice a#19 'Choice: a\\№19' | Undo / Redo Delete",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* | sel | cur 15 | choice -#16 'Choice: <null>' | Undo Delete / Redo"},
    {"contiguous at the bottom", "duplicate",
     "a: 26 27 28* 29 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-3 | cur 20 | choice a#0 'Choice: a\\№0' | Undo Duplicate / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 16-19 | cur 16 | choice a#19 'Choice: a\\№19' | Undo / Redo Duplicate",
     "a: 26 27 28* 29 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-3 | cur 0 | choice a#0 'Choice: a\\№0' | Undo Duplicate / Redo"},
    {"contiguous at the bottom", "alt+up",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 26 27 28* 29 25* | sel 15-18 | cur 16 | choice a#18 'Choice: a\\№18' | Undo Move up / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 16-19 | cur 16 | choice a#19 'Choice: a\\№19' | Undo / Redo Move up",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 26 27 28* 29 25* | sel 15-18 | cur 15 | choice a#18 'Choice: a\\№18' | Undo Move up / Redo"},
    {"contiguous at the bottom", "alt+down",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 16-19 | cur 16 | choice a#19 'Choice: a\\№19' | Undo / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 16-19 | cur 16 | choice a#19 'Choice: a\\№19' | Undo / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 16-19 | cur 16 | choice a#19 'Choice: a\\№19' | Undo / Redo"},
    {"contiguous at the bottom", "hold up",
     "a: 10* 11 26 27 28* 29 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* | sel 2-5 | cur 16 | choice a#5 'Choice: a\\№5' | Undo Move up / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 16-19 | cur 16 | choice a#19 'Choice: a\\№19' | Undo / Redo Move up",
     "a: 10* 11 26 27 28* 29 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* | sel 2-5 | cur 2 | choice a#5 'Choice: a\\№5' | Undo Move up / Redo"},
    {"contiguous at the bottom", "hold down",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 16-19 | cur 16 | choice a#19 'Choice: a\\№19' | Undo / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 16-19 | cur 16 | choice a#19 'Choice: a\\№19' | Undo / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 16-19 | cur 16 | choice a#19 'Choice: a\\№19' | Undo / Redo"},
    {"contiguous at the bottom", "favourites",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 16-19 | cur 16 | choice a#19 'Choice: a\\№19' | fav: 26 27 28* 29 | Undo Copy to Favourites / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 16-19 | cur 16 | choice a#19 'Choice: a\\№19' | Undo / Redo Copy to Favourites",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 16-19 | cur 16 | choice a#19 'Choice: a\\№19' | fav: 26 27 28* 29 | Undo Copy to Favourites / Redo"},
    {"scattered", "delete",
     "a: 10* 13* 14 16* 17 18 22* 23 24 26 27 29 | sel 1 | cur 5 | choice a#1 'Choice: a\\№1 p13' | Undo Delete / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 1-2 5 9-11 15 18 | cur 1 | choice a#18 'Choice: a\\№18 p28' | Undo / Redo Delete",
     "a: 10* 13* 14 16* 17 18 22* 23 24 26 27 29 | sel 1 | cur 1 | choice a#1 'Choice: a\\№1 p13' | Undo Delete / Redo"},
    {"scattered", "duplicate",
     "a: 11 12 15 19* 20 21 25* 28* 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-7 | cur 18 | choice a#0 'Choice: a\\№0' | Undo Duplicate / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 1-2 5 9-11 15 18 | cur 1 | choice a#18 'Choice: a\\№18 p28' | Undo / Redo Duplicate",
     "a: 11 12 15 19* 20 21 25* 28* 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-7 | cur 0 | choice a#0 'Choice: a\\№0' | Undo Duplicate / Redo"},
    {"scattered", "alt+up",
     "a: 11 12 10* 13* 15 14 16* 17 19* 20 21 18 22* 23 25* 24 26 28* 27 29 | sel 0-1 4 8-10 14 17 | cur 10 | choice a#17 'Choice: a\\№17 p28' | Undo Move up / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 1-2 5 9-11 15 18 | cur 1 | choice a#18 'Choice: a\\№18 p28' | Undo / Redo Move up",
     "a: 11 12 10* 13* 15 14 16* 17 19* 20 21 18 22* 23 25* 24 26 28* 27 29 | sel 0-1 4 8-10 14 17 | cur 0 | choice a#17 'Choice: a\\№17 p28' | Undo Move up / Redo"},
    {"scattered", "alt+down",
     "a: 10* 13* 11 12 14 16* 15 17 18 22* 19* 20 21 23 24 26 25* 27 29 28* | sel 2-3 6 10-12 16 19 | cur 10 | choice a#2 'Choice: a\\№2' | Undo Move down / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 1-2 5 9-11 15 18 | cur 1 | choice a#18 'Choice: a\\№18 p28' | Undo / Redo Move down",
     "a: 10* 13* 11 12 14 16* 15 17 18 22* 19* 20 21 23 24 26 25* 27 29 28* | sel 2-3 6 10-12 16 19 | cur 2 | choice a#2 'Choice: a\\№2' | Undo Move down / Redo"},
    {"scattered", "hold up",
     "a: 11 12 15 19* 20 21 25* 28* 10* 13* 14 16* 17 18 22* 23 24 26 27 29 | sel 0-7 | cur 10 | choice a#7 'Choice: a\\№7 p28' | Undo Move up / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 1-2 5 9-11 15 18 | cur 1 | choice a#18 'Choice: a\\№18 p28' | Undo / Redo Move up",
     "a: 11 12 15 19* 20 21 25* 28* 10* 13* 14 16* 17 18 22* 23 24 26 27 29 | sel 0-7 | cur 0 | choice a#7 'Choice: a\\№7 p28' | Undo Move up / Redo"},
    {"scattered", "hold down",
     "a: 10* 13* 14 16* 17 18 22* 23 24 26 27 29 11 12 15 19* 20 21 25* 28* | sel 12-19 | cur 10 | choice a#12 'Choice: a\\№12' | Undo Move down / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 1-2 5 9-11 15 18 | cur 1 | choice a#18 'Choice: a\\№18 p28' | Undo / Redo Move down",
     "a: 10* 13* 14 16* 17 18 22* 23 24 26 27 29 11 12 15 19* 20 21 25* 28* | sel 12-19 | cur 12 | choice a#12 'Choice: a\\№12' | Undo Move down / Redo"},
    {"scattered", "favourites",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 1-2 5 9-11 15 18 | cur 10 | choice a#18 'Choice: a\\№18 p28' | fav: 11 12 15 19* 20 21 25* 28* | Undo Copy to Favourites / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 1-2 5 9-11 15 18 | cur 1 | choice a#18 'Choice: a\\№18 p28' | Undo / Redo Copy to Favourites",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 1-2 5 9-11 15 18 | cur 1 | choice a#18 'Choice: a\\№18 p28' | fav: 11 12 15 19* 20 21 25* 28* | Undo Copy to Favourites / Redo"},
    {"every other row", "delete",
     "a: 10* 12 14 16* 18 20 22* 24 26 28* | sel 1 | cur 3 | choice a#1 'Choice: a\\№1' | Undo Delete / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 1 3 5 7 9 11 13 15 17 19 | cur 1 | choice a#19 'Choice: a\\№19' | Undo / Redo Delete",
     "a: 10* 12 14 16* 18 20 22* 24 26 28* | sel 1 | cur 1 | choice a#1 'Choice: a\\№1' | Undo Delete / Redo"},
    {"every other row", "duplicate",
     "a: 11 13* 15 17 19* 21 23 25* 27 29 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-9 | cur 17 | choice a#0 'Choice: a\\№0' | Undo Duplicate / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 1 3 5 7 9 11 13 15 17 19 | cur 1 | choice a#19 'Choice: a\\№19' | Undo / Redo Duplicate",
     "a: 11 13* 15 17 19* 21 23 25* 27 29 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-9 | cur 0 | choice a#0 'Choice: a\\№0' | Undo Duplicate / Redo"},
    {"every other row", "alt+up",
     "a: 11 10* 13* 12 15 14 17 16* 19* 18 21 20 23 22* 25* 24 27 26 29 28* | sel 0 2 4 6 8 10 12 14 16 18 | cur 7 | choice a#18 'Choice: a\\№18' | Undo Move up / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 1 3 5 7 9 11 13 15 17 19 | cur 1 | choice a#19 'Choice: a\\№19' | Undo / Redo Move up",
     "a: 11 10* 13* 12 15 14 17 16* 19* 18 21 20 23 22* 25* 24 27 26 29 28* | sel 0 2 4 6 8 10 12 14 16 18 | cur 0 | choice a#18 'Choice: a\\№18' | Undo Move up / Redo"},
    {"every other row", "alt+down",
     "a: 10* 12 11 14 13* 16* 15 18 17 20 19* 22* 21 24 23 26 25* 28* 27 29 | sel 2 4 6 8 10 12 14 16 18-19 | cur 7 | choice a#2 'Choice: a\\№2' | Undo Move down / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 1 3 5 7 9 11 13 15 17 19 | cur 1 | choice a#19 'Choice: a\\№19' | Undo / Redo Move down",
     "a: 10* 12 11 14 13* 16* 15 18 17 20 19* 22* 21 24 23 26 25* 28* 27 29 | sel 2 4 6 8 10 12 14 16 18-19 | cur 2 | choice a#2 'Choice: a\\№2' | Undo Move down / Redo"},
    {"every other row", "hold up",
     "a: 11 13* 15 17 19* 21 23 25* 27 29 10* 12 14 16* 18 20 22* 24 26 28* | sel 0-9 | cur 7 | choice a#9 'Choice: a\\№9' | Undo Move up / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 1 3 5 7 9 11 13 15 17 19 | cur 1 | choice a#19 'Choice: a\\№19' | Undo / Redo Move up",
     "a: 11 13* 15 17 19* 21 23 25* 27 29 10* 12 14 16* 18 20 22* 24 26 28* | sel 0-9 | cur 0 | choice a#9 'Choice: a\\№9' | Undo Move up / Redo"},
    {"every other row", "hold down",
     "a: 10* 12 14 16* 18 20 22* 24 26 28* 11 13* 15 17 19* 21 23 25* 27 29 | sel 10-19 | cur 7 | choice a#10 'Choice: a\\№10' | Undo Move down / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 1 3 5 7 9 11 13 15 17 19 | cur 1 | choice a#19 'Choice: a\\№19' | Undo / Redo Move down",
     "a: 10* 12 14 16* 18 20 22* 24 26 28* 11 13* 15 17 19* 21 23 25* 27 29 | sel 10-19 | cur 10 | choice a#10 'Choice: a\\№10' | Undo Move down / Redo"},
    {"every other row", "favourites",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 1 3 5 7 9 11 13 15 17 19 | cur 7 | choice a#19 'Choice: a\\№19' | fav: 11 13* 15 17 19* 21 23 25* 27 29 | Undo Copy to Favourites / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 1 3 5 7 9 11 13 15 17 19 | cur 1 | choice a#19 'Choice: a\\№19' | Undo / Redo Copy to Favourites",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 1 3 5 7 9 11 13 15 17 19 | cur 1 | choice a#19 'Choice: a\\№19' | fav: 11 13* 15 17 19* 21 23 25* 27 29 | Undo Copy to Favourites / Redo"},
    {"every other row from the first", "delete",
     "a: 11 13* 15 17 19* 21 23 25* 27 29 | sel 0 | cur 5 | choice a#0 'Choice: a\\№0' | Undo Delete / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 2 4 6 8 10 12 14 16 18 | cur 0 | choice a#18 'Choice: a\\№18 p28' | Undo / Redo Delete",
     "a: 11 13* 15 17 19* 21 23 25* 27 29 | sel 0 | cur 0 | choice a#0 'Choice: a\\№0' | Undo Delete / Redo"},
    {"every other row from the first", "duplicate",
     "a: 10* 12 14 16* 18 20 22* 24 26 28* 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-9 | cur 22 | choice a#0 'Choice: a\\№0 p10' | Undo Duplicate / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 2 4 6 8 10 12 14 16 18 | cur 0 | choice a#18 'Choice: a\\№18 p28' | Undo / Redo Duplicate",
     "a: 10* 12 14 16* 18 20 22* 24 26 28* 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-9 | cur 0 | choice a#0 'Choice: a\\№0 p10' | Undo Duplicate / Redo"},
    {"every other row from the first", "alt+up",
     "a: 10* 12 11 14 13* 16* 15 18 17 20 19* 22* 21 24 23 26 25* 28* 27 29 | sel 0-1 3 5 7 9 11 13 15 17 | cur 12 | choice a#17 'Choice: a\\№17 p28' | Undo Move up / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 2 4 6 8 10 12 14 16 18 | cur 0 | choice a#18 'Choice: a\\№18 p28' | Undo / Redo Move up",
     "a: 10* 12 11 14 13* 16* 15 18 17 20 19* 22* 21 24 23 26 25* 28* 27 29 | sel 0-1 3 5 7 9 11 13 15 17 | cur 0 | choice a#17 'Choice: a\\№17 p28' | Undo Move up / Redo"},
    {"every other row from the first", "alt+down",
     "a: 11 10* 13* 12 15 14 17 16* 19* 18 21 20 23 22* 25* 24 27 26 29 28* | sel 1 3 5 7 9 11 13 15 17 19 | cur 12 | choice a#1 'Choice: a\\№1 p10' | Undo Move down / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 2 4 6 8 10 12 14 16 18 | cur 0 | choice a#18 'Choice: a\\№18 p28' | Undo / Redo Move down",
     "a: 11 10* 13* 12 15 14 17 16* 19* 18 21 20 23 22* 25* 24 27 26 29 28* | sel 1 3 5 7 9 11 13 15 17 19 | cur 1 | choice a#1 'Choice: a\\№1 p10' | Undo Move down / Redo"},
    {"every other row from the first", "hold up",
     "a: 10* 12 14 16* 18 20 22* 24 26 28* 11 13* 15 17 19* 21 23 25* 27 29 | sel 0-9 | cur 12 | choice a#9 'Choice: a\\№9 p28' | Undo Move up / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 2 4 6 8 10 12 14 16 18 | cur 0 | choice a#18 'Choice: a\\№18 p28' | Undo / Redo Move up",
     "a: 10* 12 14 16* 18 20 22* 24 26 28* 11 13* 15 17 19* 21 23 25* 27 29 | sel 0-9 | cur 0 | choice a#9 'Choice: a\\№9 p28' | Undo Move up / Redo"},
    {"every other row from the first", "hold down",
     "a: 11 13* 15 17 19* 21 23 25* 27 29 10* 12 14 16* 18 20 22* 24 26 28* | sel 10-19 | cur 12 | choice a#10 'Choice: a\\№10 p10' | Undo Move down / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 2 4 6 8 10 12 14 16 18 | cur 0 | choice a#18 'Choice: a\\№18 p28' | Undo / Redo Move down",
     "a: 11 13* 15 17 19* 21 23 25* 27 29 10* 12 14 16* 18 20 22* 24 26 28* | sel 10-19 | cur 10 | choice a#10 'Choice: a\\№10 p10' | Undo Move down / Redo"},
    {"every other row from the first", "favourites",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 2 4 6 8 10 12 14 16 18 | cur 12 | choice a#18 'Choice: a\\№18 p28' | fav: 10* 12 14 16* 18 20 22* 24 26 28* | Undo Copy to Favourites / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 2 4 6 8 10 12 14 16 18 | cur 0 | choice a#18 'Choice: a\\№18 p28' | Undo / Redo Copy to Favourites",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0 2 4 6 8 10 12 14 16 18 | cur 0 | choice a#18 'Choice: a\\№18 p28' | fav: 10* 12 14 16* 18 20 22* 24 26 28* | Undo Copy to Favourites / Redo"},
    {"all", "delete",
     "a: | sel | cur - | choice -#0 'Choice: <null>' | Undo Delete / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-19 | cur 0 | choice a#19 'Choice: a\\№19' | Undo / Redo Delete",
     "a: | sel | cur - | choice -#0 'Choice: <null>' | Undo Delete / Redo"},
    {"all", "duplicate",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-19 | cur 23 | choice a#0 'Choice: a\\№0 p10' | Undo Duplicate / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-19 | cur 0 | choice a#19 'Choice: a\\№19' | Undo / Redo Duplicate",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-19 | cur 0 | choice a#0 'Choice: a\\№0 p10' | Undo Duplicate / Redo"},
    {"all", "alt+up",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-19 | cur 3 | choice a#19 'Choice: a\\№19' | Undo / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-19 | cur 3 | choice a#19 'Choice: a\\№19' | Undo / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-19 | cur 3 | choice a#19 'Choice: a\\№19' | Undo / Redo"},
    {"all", "alt+down",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-19 | cur 3 | choice a#19 'Choice: a\\№19' | Undo / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-19 | cur 3 | choice a#19 'Choice: a\\№19' | Undo / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-19 | cur 3 | choice a#19 'Choice: a\\№19' | Undo / Redo"},
    {"all", "hold up",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-19 | cur 3 | choice a#19 'Choice: a\\№19' | Undo / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-19 | cur 3 | choice a#19 'Choice: a\\№19' | Undo / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-19 | cur 3 | choice a#19 'Choice: a\\№19' | Undo / Redo"},
    {"all", "hold down",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-19 | cur 3 | choice a#19 'Choice: a\\№19' | Undo / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-19 | cur 3 | choice a#19 'Choice: a\\№19' | Undo / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-19 | cur 3 | choice a#19 'Choice: a\\№19' | Undo / Redo"},
    {"all", "favourites",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-19 | cur 3 | choice a#19 'Choice: a\\№19' | fav: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | Undo Copy to Favourites / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-19 | cur 0 | choice a#19 'Choice: a\\№19' | Undo / Redo Copy to Favourites",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-19 | cur 0 | choice a#19 'Choice: a\\№19' | fav: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | Undo Copy to Favourites / Redo"},
    {"current row unselected", "delete",
     "a: 10* 11 12 13* 14 15 18 19* 20 21 23 24 25* 26 27 28* 29 | sel 6 | cur 7 | choice a#6 'Choice: a\\№6' | Undo Delete / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 6-7 12 | cur 6 | choice a#12 'Choice: a\\№12 p22' | Undo / Redo Delete",
     "a: 10* 11 12 13* 14 15 18 19* 20 21 23 24 25* 26 27 28* 29 | sel 6 | cur 6 | choice a#6 'Choice: a\\№6' | Undo Delete / Redo"},
    {"current row unselected", "duplicate",
     "a: 16* 17 22* 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-2 | cur 12 | choice a#0 'Choice: a\\№0 p16' | Undo Duplicate / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 6-7 12 | cur 6 | choice a#12 'Choice: a\\№12 p22' | Undo / Redo Duplicate",
     "a: 16* 17 22* 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 0-2 | cur 0 | choice a#0 'Choice: a\\№0 p16' | Undo Duplicate / Redo"},
    {"current row unselected", "alt+up",
     "a: 10* 11 12 13* 14 16* 17 15 18 19* 20 22* 21 23 24 25* 26 27 28* 29 | sel 5-6 11 | cur 9 | choice a#11 'Choice: a\\№11 p22' | Undo Move up / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 6-7 12 | cur 6 | choice a#12 'Choice: a\\№12 p22' | Undo / Redo Move up",
     "a: 10* 11 12 13* 14 16* 17 15 18 19* 20 22* 21 23 24 25* 26 27 28* 29 | sel 5-6 11 | cur 5 | choice a#11 'Choice: a\\№11 p22' | Undo Move up / Redo"},
    {"current row unselected", "alt+down",
     "a: 10* 11 12 13* 14 15 18 16* 17 19* 20 21 23 22* 24 25* 26 27 28* 29 | sel 7-8 13 | cur 9 | choice a#7 'Choice: a\\№7 p16' | Undo Move down / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 6-7 12 | cur 6 | choice a#12 'Choice: a\\№12 p22' | Undo / Redo Move down",
     "a: 10* 11 12 13* 14 15 18 16* 17 19* 20 21 23 22* 24 25* 26 27 28* 29 | sel 7-8 13 | cur 7 | choice a#7 'Choice: a\\№7 p16' | Undo Move down / Redo"},
    {"current row unselected", "hold up",
     "a: 16* 17 22* 10* 11 12 13* 14 15 18 19* 20 21 23 24 25* 26 27 28* 29 | sel 0-2 | cur 9 | choice a#2 'Choice: a\\№2 p22' | Undo Move up / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 6-7 12 | cur 6 | choice a#12 'Choice: a\\№12 p22' | Undo / Redo Move up",
     "a: 16* 17 22* 10* 11 12 13* 14 15 18 19* 20 21 23 24 25* 26 27 28* 29 | sel 0-2 | cur 0 | choice a#2 'Choice: a\\№2 p22' | Undo Move up / Redo"},
    {"current row unselected", "hold down",
     "a: 10* 11 12 13* 14 15 18 19* 20 21 23 24 25* 26 27 28* 29 16* 17 22* | sel 17-19 | cur 9 | choice a#17 'Choice: a\\№17 p16' | Undo Move down / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 6-7 12 | cur 6 | choice a#12 'Choice: a\\№12 p22' | Undo / Redo Move down",
     "a: 10* 11 12 13* 14 15 18 19* 20 21 23 24 25* 26 27 28* 29 16* 17 22* | sel 17-19 | cur 17 | choice a#17 'Choice: a\\№17 p16' | Undo Move down / Redo"},
    {"current row unselected", "favourites",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 6-7 12 | cur 9 | choice a#12 'Choice: a\\№12 p22' | fav: 16* 17 22* | Undo Copy to Favourites / Redo",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 6-7 12 | cur 6 | choice a#12 'Choice: a\\№12 p22' | Undo / Redo Copy to Favourites",
     "a: 10* 11 12 13* 14 15 16* 17 18 19* 20 21 22* 23 24 25* 26 27 28* 29 | sel 6-7 12 | cur 6 | choice a#12 'Choice: a\\№12 p22' | fav: 16* 17 22* | Undo Copy to Favourites / Redo"},
};
// clang-format on

TEST_F(BulkEdit, EachCommandOnEachSelectionUndoesAndRedoesAsBefore) {
  const bool print = qEnvironmentVariableIsSet("TESMO_PRINT_BULK");
  const char* commands[] = {"delete",  "duplicate", "alt+up",    "alt+down",
                            "hold up", "hold down", "favourites"};
  std::size_t next = 0;
  for (const Selection& s : kSelections) {
    for (const char* command : commands) {
      SCOPED_TRACE(std::string(s.name) + ", " + command);
      form.reset();
      dir.~PaletteDir();
      new (&dir) PaletteDir;
      SetUpFolder(s);
      Run(command);
      const std::string after = State();
      History().UndoAction()->Execute();
      Deliver();
      const std::string undone = State();
      History().RedoAction()->Execute();
      Deliver();
      const std::string redone = State();
      if (print) {
        std::printf("    {\"%s\", \"%s\",\n     \"%s\",\n     \"%s\",\n     \"%s\"},\n", s.name,
                    command, after.c_str(), undone.c_str(), redone.c_str());
        continue;
      }
      ASSERT_LT(next, std::size(kExpected));
      const Expected& e = kExpected[next++];
      ASSERT_EQ(std::string(e.selection) + e.command, std::string(s.name) + command);
      EXPECT_EQ(after, e.after);
      EXPECT_EQ(undone, e.undone);
      EXPECT_EQ(redone, e.redone);
      ExpectSavedAsShown();
      EXPECT_TRUE(errors.empty()) << errors.front();
    }
  }
}

// What the views and the selection's watchers hear of one command on many palettes: one
// removal or insertion per run of rows, or one reset when the runs are many, and one
// selection change; row by row, a command on thousands of palettes took minutes.
TEST_F(BulkEdit, ACommandOnManyPalettesTellsTheViewsOncePerRunAndTheSelectionOnce) {
  constexpr int kMany = 300;
  struct Case {
    const char* name;
    Rows selected;
    const char* command;  // the command, or "undo <command>"
    int removals;
    int insertions;
    int resets;
  } cases[] = {
      {"delete a run", Range(10, 209), "delete", 1, 0, 0},
      {"delete every other row", Range(1, kMany - 1, 2), "delete", 0, 0, 1},
      {"undo that delete", Range(1, kMany - 1, 2), "undo delete", 0, 0, 1},
      {"undo a delete of a few runs", {3, 4, 9, 20, 21, 22}, "undo delete", 0, 3, 0},
      {"duplicate every other row", Range(0, kMany - 1, 2), "duplicate", 0, 1, 0},
      {"undo that duplicate", Range(0, kMany - 1, 2), "undo duplicate", 1, 0, 0},
      {"move every other row up", Range(1, kMany - 1, 2), "alt+up", 0, 0, 0},
      {"undo that move", Range(1, kMany - 1, 2), "undo alt+up", 0, 0, 0},
      {"move a run down", Range(0, 149), "alt+down", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.reset();
    std::vector<std::uint32_t> words(kMany);
    for (int r = 0; r < kMany; ++r) words[std::size_t(r)] = Word(r);
    dir.WriteFolder("a.bmp", words, kWidth);
    Open();
    form->SelectFolder(&Folder("a"));
    QItemSelection selection;
    for (int r : c.selected) selection.select(form->PalList->index(r), form->PalList->index(r));
    Private(form).PalListSelection->select(selection, QItemSelectionModel::ClearAndSelect);
    Deliver();
    const std::string command = c.command;
    const bool undo = command.rfind("undo ", 0) == 0;
    if (undo) Run(command.substr(5));
    QSignalSpy removed(form->PalList, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(form->PalList, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(form->PalList, &QAbstractItemModel::modelReset);
    QSignalSpy moved(form->PalList, &QAbstractItemModel::rowsMoved);
    // Qt's selection model tells of an insertion with a change that names no row.
    int selectionChanges = 0;
    const QMetaObject::Connection counting =
        QObject::connect(Private(form).PalListSelection, &QItemSelectionModel::selectionChanged,
                         [&](const QItemSelection& in, const QItemSelection& out) {
                           selectionChanges += !in.isEmpty() || !out.isEmpty();
                         });
    if (undo) {
      History().UndoAction()->Execute();
      Deliver();
    } else {
      Run(command);
    }
    EXPECT_EQ(removed.count(), c.removals);
    EXPECT_EQ(inserted.count(), c.insertions);
    EXPECT_EQ(reset.count(), c.resets);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(selectionChanges, 1);
    QObject::disconnect(counting);
  }
}

// While the search hides palettes, a delete of many runs tells the views run by run: a reset
// would show the hidden palettes again.
TEST_F(BulkEdit, ADeleteOfManyRunsKeepsWhatTheSearchHides) {
  // Every third palette of 60 is named, and the search for "p" shows those only.
  std::vector<std::uint32_t> words;
  std::string names;
  for (int r = 0; r < 60; ++r) {
    words.push_back(Word(r));
    names += r % 3 == 0 ? "p" + std::to_string(Word(r)) + "\n" : "\n";
  }
  dir.WriteFolder("a.bmp", words, kWidth);
  std::ofstream(dir.File("a.names"), std::ios::binary) << names;
  Open();
  form->SelectFolder(&Folder("a"));
  form->findChild<QLineEdit*>(QStringLiteral("PaletteSearchEdit"))->setText(QStringLiteral("p"));
  Deliver();
  // Every other one shown: ten runs of one row.
  QItemSelection selection;
  for (int r = 0; r < 60; r += 6)
    selection.select(form->PalList->index(r), form->PalList->index(r));
  Private(form).PalListSelection->select(selection, QItemSelectionModel::ClearAndSelect);
  Deliver();
  ASSERT_EQ(form->SelectedPalettes().size(), 10u);
  QSignalSpy reset(form->PalList, &QAbstractItemModel::modelReset);
  Private(form).ui.DoDelete->Execute();
  Deliver();
  EXPECT_EQ(reset.count(), 0);
  ASSERT_EQ(form->PalList->Count(), 50);
  for (int r = 0; r < form->PalList->Count(); ++r)
    EXPECT_EQ(Private(form).ui.PalListView->isRowHidden(r), form->PalList->Item(r)->Name.isEmpty())
        << r;
}

}  // namespace
}  // namespace tesmo::testing
