// SPDX-License-Identifier: MIT
#include "layout/LayoutTable.h"

#include <gtest/gtest.h>

#include "LayoutPrinters.h"

namespace tesmo {
namespace {

// Append's result is not checked, so a list of more than 63 entries would lose the rest without
// notice.
TLayoutTable TableOf(std::initializer_list<TLayoutEntry> entries) {
  TLayoutTable table;
  for (const TLayoutEntry& e : entries) table.Append(e);
  table.WriteEndMark();
  return table;
}

TEST(LayoutTable, LettersNameSlotsByTheirPlaceInVXYWH) {
  struct Case {
    char letter;
    std::uint8_t slot;
  } cases[] = {{'V', kSlotVisible}, {'x', kSlotX},   {'Y', kSlotY},
               {'w', kSlotW},       {'H', kSlotH},   {'T', kSlotTag},
               {'q', kSlotTag},     {';', kSlotTag}, {'\0', kSlotTag}};
  // Letter case does not matter, and whatever is not one of the five letters gives the tag slot,
  // even a null character.
  for (const Case& c : cases) EXPECT_EQ(LayoutSlotOfLetter(c.letter), c.slot) << c.letter;
}

TEST(LayoutTable, SlotsAddressTheFieldsAndOutOfRangeNumbersTheTag) {
  // Each field after the tag holds its own slot number, from visible 1 to h 5, so a wrong mapping
  // shows at once.
  TLayoutEntry e{7, 1, 2, 3, 4, 5, nullptr};
  for (int slot = 0; slot <= 5; ++slot) EXPECT_EQ(e.Slot(slot), slot == 0 ? 7 : slot);
  EXPECT_EQ(e.Slot(6), 7);
  EXPECT_EQ(e.Slot(-1), 7);
  // Slot returns a reference, which is how a statement can write to a field chosen by number.
  e.Slot(kSlotW) = 40;
  EXPECT_EQ(e.w, 40);
}

TEST(LayoutTable, ANewTableIsEmptyAndEndsAtItsFirstSlot) {
  TLayoutTable table;
  EXPECT_EQ(table.Count(), 0);
  EXPECT_EQ(table.Entry(1).tag, kEndMarkTag);
  EXPECT_EQ(FindEntry(table, 1), 0);
}

TEST(LayoutTable, HoldsSixtyThreeEntriesAndKeepsTheLastSlotForTheEndMark) {
  TLayoutTable table;
  for (int tag = 1; tag <= TLayoutTable::kMaxEntries; ++tag) {
    ASSERT_TRUE(table.Append(TLayoutEntry{tag, 1, tag, 0, 0, 0, nullptr}));
  }
  // The 64th entry is refused although a slot is left, because that slot belongs to the end mark.
  EXPECT_FALSE(table.Append(TLayoutEntry{99, 1, 0, 0, 0, 0, nullptr}));
  table.WriteEndMark();
  EXPECT_EQ(table.Count(), 63);
  EXPECT_EQ(table.Entry(64).tag, kEndMarkTag);
  EXPECT_EQ(FindEntry(table, 63), 63);
  EXPECT_EQ(FindEntry(table, 99), 0);
  EXPECT_THROW(table.Entry(65), std::out_of_range);
}

TEST(LayoutTable, FindEntryTakesTheFirstMatchAndStopsAtAnEndMark) {
  TLayoutTable table = TableOf({{5, 1, 10, 0, 0, 0, nullptr},
                                {7, 1, 20, 0, 0, 0, nullptr},
                                {5, 1, 30, 0, 0, 0, nullptr},
                                {9, 1, 40, 0, 0, 0, nullptr}});
  // Tag 5 occurs in entries 1 and 3, and the lower number wins.
  EXPECT_EQ(FindEntry(table, 5), 1);
  EXPECT_EQ(FindEntry(table, 9), 4);
  EXPECT_EQ(FindEntry(table, 8), 0);
  EXPECT_EQ(FindEntry(table, kEndMarkTag), 0);
  EXPECT_EQ(FindEntry(table, 0), 0);

  // A script can turn an entry into an end mark; the entries after it are then out of reach.
  table.Entry(2).tag = kEndMarkTag;
  EXPECT_EQ(FindEntry(table, 5), 1);
  EXPECT_EQ(FindEntry(table, 9), 0);
}

TEST(LayoutTable, FindEntryNeverReachesStaleSlotsPastTheCount) {
  TLayoutTable table = TableOf({{1, 1, 0, 0, 0, 0, nullptr}, {2, 1, 0, 0, 0, 0, nullptr}});
  // One entry replaces two, so the end mark must land on slot 2, where tag 2 stood.
  CopyLayout(TableOf({{1, 1, 0, 0, 0, 0, nullptr}}), table);
  EXPECT_EQ(FindEntry(table, 2), 0);
  // Even when the end mark was overwritten behind the table's back.
  table.Entry(2) = TLayoutEntry{2, 1, 0, 0, 0, 0, nullptr};
  // The count is still 1, so slot 2 stays out of reach even with a matching tag in it.
  EXPECT_EQ(FindEntry(table, 2), 0);
}

TEST(LayoutTable, CopyLayoutCopiesTheEntriesAndMarksTheNewEnd) {
  // The table only stores control references as pointers, so the addresses of two ints will do.
  int a = 0, b = 0;
  const TLayoutTable source = TableOf({{3, 1, 1, 2, 3, 4, &a}, {4, 0, -5, 6, 7, 8, &b}});
  TLayoutTable destination = TableOf(
      {{9, 1, 0, 0, 0, 0, nullptr}, {8, 1, 0, 0, 0, 0, nullptr}, {7, 1, 0, 0, 0, 0, nullptr}});
  CopyLayout(source, destination);
  ASSERT_EQ(destination.Count(), 2);
  EXPECT_EQ(destination.Entry(1), source.Entry(1));
  EXPECT_EQ(destination.Entry(2), source.Entry(2));
  EXPECT_EQ(destination.Entry(3).tag, kEndMarkTag);
  EXPECT_EQ(FindEntry(destination, 7), 0);

  // Copying a table onto itself must leave its count and entries as they were.
  CopyLayout(destination, destination);
  EXPECT_EQ(destination.Count(), 2);
  EXPECT_EQ(destination.Entry(2), source.Entry(2));
}

}  // namespace
}  // namespace tesmo
