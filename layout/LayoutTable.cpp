// SPDX-License-Identifier: MIT
#include "layout/LayoutTable.h"

#include <string_view>

namespace tesmo {

std::uint8_t LayoutSlotOfLetter(char letter) {
  constexpr std::string_view kLetters = "VXYWH";
  const char upper =
      (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
  const auto at = kLetters.find(upper);
  if (at == std::string_view::npos) return kSlotTag;
  return static_cast<std::uint8_t>(at + 1);
}

std::int32_t& TLayoutEntry::Slot(int slot) {
  switch (slot) {
    case kSlotVisible:
      return visible;
    case kSlotX:
      return x;
    case kSlotY:
      return y;
    case kSlotW:
      return w;
    case kSlotH:
      return h;
    default:
      return tag;
  }
}

std::int32_t TLayoutEntry::Slot(int slot) const {
  return const_cast<TLayoutEntry&>(*this).Slot(slot);
}

void TLayoutTable::Clear() {
  count_ = 0;
  WriteEndMark();
}

bool TLayoutTable::Append(const TLayoutEntry& entry) {
  if (count_ >= kMaxEntries) return false;
  slots_[static_cast<std::size_t>(count_)] = entry;
  ++count_;
  return true;
}

void TLayoutTable::WriteEndMark() {
  slots_[static_cast<std::size_t>(count_)] = TLayoutEntry{};
}

void CopyLayout(const TLayoutTable& source, TLayoutTable& destination) {
  if (&source == &destination) {
    destination.WriteEndMark();
    return;
  }
  destination.Clear();
  for (int i = 1; i <= source.Count(); ++i) destination.Append(source.Entry(i));
  destination.WriteEndMark();
}

int FindEntry(const TLayoutTable& table, std::int32_t tag) {
  // The end mark always follows the last entry, so stopping at Count() only matters for a table
  // whose entries were added without marking the end; it keeps stale slots out of reach.
  for (int i = 1; i <= table.Count(); ++i) {
    const std::int32_t t = table.Entry(i).tag;
    if (t == kEndMarkTag) return 0;
    if (t == tag) return i;
  }
  return 0;
}

}  // namespace tesmo
