// SPDX-License-Identifier: MIT
#include "layout/LayoutControls.h"

#include <gtest/gtest.h>

#include <string>

#include "FakeLayoutControls.h"

namespace tesmo {
namespace {

using testing::FakeControl;
using testing::FakeLayoutControls;

// A form with `count` tagged children, tags 1 to count.
struct CrowdedForm {
  explicit CrowdedForm(int count) {
    form = &controls.Add("form", 1000, {0, 0, 800, 600});
    form->isForm = true;
    for (int tag = 1; tag <= count; ++tag) {
      controls.Add("child" + std::to_string(tag), tag, {tag, 0, 10, 10}, true, form);
    }
  }
  FakeLayoutControls controls;
  // Points to the control that Add made, so a copy of this struct would still refer to the
  // original's form.
  FakeControl* form = nullptr;
};

TEST(LayoutControls, CollectControlTakesOnlyPositiveTags) {
  FakeLayoutControls controls;
  FakeControl& shown = controls.Add("shown", 4, {1, 2, 3, 4}, true);
  FakeControl& hidden = controls.Add("hidden", 5, {-5, 6, 0, 8}, false);
  FakeControl& untagged = controls.Add("untagged", 0, {0, 0, 1, 1});
  FakeControl& negative = controls.Add("negative", -3, {0, 0, 1, 1});

  TLayoutTable table;
  EXPECT_TRUE(CollectControl(controls, table, &shown));
  EXPECT_TRUE(CollectControl(controls, table, &hidden));
  EXPECT_FALSE(CollectControl(controls, table, &untagged));
  EXPECT_FALSE(CollectControl(controls, table, &negative));
  ASSERT_EQ(table.Count(), 2);
  EXPECT_EQ(table.Entry(1), (TLayoutEntry{4, 1, 1, 2, 3, 4, &shown}));
  // A negative left and a zero width are taken over as they are; being hidden changes the visible
  // slot to 0 but does not keep a control out.
  EXPECT_EQ(table.Entry(2), (TLayoutEntry{5, 0, -5, 6, 0, 8, &hidden}));
}

TEST(LayoutControls, CollectChildrenKeepsTheChildOrderAndMarksTheEnd) {
  FakeLayoutControls controls;
  FakeControl& parent = controls.Add("parent", 9, {});
  controls.Add("a", 30, {}, true, &parent);
  // Sits between tagged children to show that a skipped child leaves no gap: tags 30, 10, 20 land
  // in entries 1 to 3, unsorted.
  controls.Add("untagged", 0, {}, true, &parent);
  controls.Add("b", 10, {}, true, &parent);
  controls.Add("c", 20, {}, false, &parent);

  TLayoutTable table;
  CollectChildren(controls, table, &parent);
  ASSERT_EQ(table.Count(), 3);
  EXPECT_EQ(table.Entry(1).tag, 30);
  EXPECT_EQ(table.Entry(2).tag, 10);
  EXPECT_EQ(table.Entry(3).tag, 20);
  EXPECT_EQ(table.Entry(3).visible, 0);
  EXPECT_EQ(table.Entry(4).tag, kEndMarkTag);
}

TEST(LayoutControls, CollectChildrenStopsOnceTheTableHolds31Entries) {
  CrowdedForm crowded(40);
  // The limit of 31 takes effect only after a child has been added. From 30 entries one child
  // makes 31 and collecting stops, but from 31 one more still goes in and makes 32. At 63 the
  // table is full, so nothing is added.
  struct Case {
    int already;  // entries in the table before the children are collected
    int count;
  } cases[] = {{0, 31}, {1, 31}, {30, 31}, {31, 32}, {40, 41}, {62, 63}, {63, 63}};
  for (const Case& c : cases) {
    TLayoutTable table;
    for (int i = 0; i < c.already; ++i) table.Append({500 + i, 1, 0, 0, 0, 0, nullptr});
    CollectChildren(crowded.controls, table, crowded.form);
    EXPECT_EQ(table.Count(), c.count) << c.already;
    EXPECT_EQ(table.Entry(c.count + 1).tag, kEndMarkTag) << c.already;
    if (c.count > c.already) {
      EXPECT_EQ(table.Entry(c.already + 1).tag, 1) << c.already;
    }
  }
}

TEST(LayoutControls, CollectControlNeverFillsTheEndMarksSlot) {
  CrowdedForm crowded(70);
  TLayoutTable table;
  int added = 0;
  // Calling CollectControl for each child goes around the stop at 31, so the table's own capacity
  // decides: of 70 children 63 are taken and 7 refused.
  const std::vector<LayoutControlRef> children = crowded.controls.Children(crowded.form);
  for (std::size_t i = 0; i < children.size(); ++i) {
    added += CollectControl(crowded.controls, table, children[i]) ? 1 : 0;
  }
  table.WriteEndMark();
  EXPECT_EQ(added, TLayoutTable::kMaxEntries);
  EXPECT_EQ(table.Count(), TLayoutTable::kMaxEntries);
  EXPECT_EQ(table.Entry(TLayoutTable::kSlotCount).tag, kEndMarkTag);
}

TEST(LayoutControls, ApplyLayoutGivesTheFormItsClientSizeOnly) {
  FakeLayoutControls controls;
  FakeControl& form = controls.Add("form", 1000, {100, 80, 638, 624}, true);
  form.isForm = true;
  TLayoutTable table;
  // Visible 0 and position 5, 6 must be ignored for a form. Its outer width stays 638 while the
  // client width becomes 486.
  table.Append({1000, 0, 5, 6, 486, 375, &form});
  table.WriteEndMark();
  ApplyLayout(controls, table);
  EXPECT_EQ(form.clientWidth, 486);
  EXPECT_EQ(form.clientHeight, 375);
  EXPECT_TRUE(form.visible);
  EXPECT_EQ(form.bounds.left, 100);
  EXPECT_EQ(form.bounds.top, 80);
  EXPECT_EQ(form.bounds.width, 638);
}

TEST(LayoutControls, ApplyLayoutSetsTagBoundsAndVisibilityOfControls) {
  FakeLayoutControls controls;
  FakeControl& a = controls.Add("a", 1, {0, 0, 1, 1}, false);
  FakeControl& b = controls.Add("b", 2, {0, 0, 1, 1}, true);
  FakeControl& c = controls.Add("c", 3, {0, 0, 1, 1}, true);
  TLayoutTable table;
  // The entry's tag 7 differs from the control's tag 1: the control is reached by its reference,
  // and its tag is then overwritten from the entry.
  table.Append({7, 1, 10, 20, 30, 40, &a});
  table.Append({2, 0, -1, -2, -3, -4, &b});
  table.Append({3, 2, 0, 0, 0, 0, &c});  // only 1 shows a control
  // An entry without a control must be passed over, not dereferenced.
  table.Append({4, 1, 0, 0, 0, 0, nullptr});
  table.WriteEndMark();
  ApplyLayout(controls, table);
  EXPECT_EQ(a.tag, 7);
  EXPECT_TRUE(a.visible);
  EXPECT_EQ(a.bounds.left, 10);
  EXPECT_EQ(a.bounds.top, 20);
  EXPECT_EQ(a.bounds.width, 30);
  EXPECT_EQ(a.bounds.height, 40);
  EXPECT_FALSE(b.visible);
  EXPECT_EQ(b.bounds.height, -4);
  EXPECT_FALSE(c.visible);
}

}  // namespace
}  // namespace tesmo
