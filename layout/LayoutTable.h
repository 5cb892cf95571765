// SPDX-License-Identifier: MIT
#pragma once
// Geometry tables of the tagged controls. The layout scripts work on these tables only; the
// controls themselves are read once and written back by LayoutControls.h.

#include <array>
#include <cstdint>

namespace tesmo {

// Names a control for ILayoutControls (LayoutControls.h). The engine stores and passes it on
// and never looks behind it; a Qt form hands in its QWidget pointers.
using LayoutControlRef = void*;

// Slots of an entry as the scripts address them: the letters of "VXYWH" name 1 to 5, every
// other letter names the tag.
enum LayoutSlot : std::uint8_t {
  kSlotTag = 0,
  kSlotVisible = 1,
  kSlotX = 2,
  kSlotY = 3,
  kSlotW = 4,
  kSlotH = 5,
};

// The slot a property letter names; the letter is compared in upper case.
std::uint8_t LayoutSlotOfLetter(char letter);

inline constexpr std::int32_t kEndMarkTag = -1;

// One tagged control's geometry. A default entry is an end mark.
struct TLayoutEntry {
  std::int32_t tag = kEndMarkTag;
  std::int32_t visible = 0;  // 1 = visible; anything else hides the control
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t w = 0;
  std::int32_t h = 0;
  LayoutControlRef control = nullptr;  // not owned

  // The field that a slot number names; numbers outside 1..5 name the tag, as letters do.
  std::int32_t& Slot(int slot);
  std::int32_t Slot(int slot) const;

  friend bool operator==(const TLayoutEntry&, const TLayoutEntry&) = default;
};

// Up to 63 entries numbered from 1, always followed by an end mark in the slot after the last
// one; 64 slots in all.
class TLayoutTable {
 public:
  static constexpr int kSlotCount = 64;
  static constexpr int kMaxEntries = kSlotCount - 1;

  int Count() const { return count_; }

  // Slot `number`, 1 to kSlotCount. Entries are 1 to Count(); Count() + 1 is the end mark.
  TLayoutEntry& Entry(int number) { return slots_.at(static_cast<std::size_t>(number - 1)); }
  const TLayoutEntry& Entry(int number) const {
    return slots_.at(static_cast<std::size_t>(number - 1));
  }

  // Empties the table and marks its end.
  void Clear();

  // Adds an entry after the last one without marking the new end. False when the table is full,
  // which leaves the last slot for the end mark.
  bool Append(const TLayoutEntry& entry);

  // Writes the end mark into the slot after the last entry.
  void WriteEndMark();

 private:
  std::array<TLayoutEntry, kSlotCount> slots_{};
  int count_ = 0;
};

// Copies the entries of `source` into `destination` and marks the new end.
void CopyLayout(const TLayoutTable& source, TLayoutTable& destination);

// Number of the first entry with `tag`, or 0 when an end mark comes first. Scripts may write an
// end mark's tag into an entry; the entries after it are then out of reach.
int FindEntry(const TLayoutTable& table, std::int32_t tag);

}  // namespace tesmo
