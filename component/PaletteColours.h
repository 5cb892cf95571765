// SPDX-License-Identifier: MIT
#pragma once
// Colour words (0x00RRGGBB, byte 3 reserved and sometimes set) as Qt colours and back.
// QRgb keeps red, green and blue in the same bytes; its byte 3 is alpha, so a word's
// reserved byte must not leak into it.

#include <QList>
#include <QRgb>
#include <cstdint>
#include <span>
#include <vector>

#include "palette/ColourWord.h"

namespace tesmo {

constexpr QRgb WordToRgb(std::uint32_t word) {
  return 0xFF000000u | (word & kRgbMask);
}
constexpr std::uint32_t RgbToWord(QRgb rgb) {
  return rgb & kRgbMask;
}

inline QList<QRgb> WordsToRgbList(std::span<const std::uint32_t> words) {
  QList<QRgb> colours;
  colours.reserve(static_cast<qsizetype>(words.size()));
  for (std::uint32_t w : words) colours.push_back(WordToRgb(w));
  return colours;
}

inline std::vector<std::uint32_t> RgbListToWords(const QList<QRgb>& colours) {
  std::vector<std::uint32_t> words;
  words.reserve(static_cast<std::size_t>(colours.size()));
  for (QRgb c : colours) words.push_back(RgbToWord(c));
  return words;
}

}  // namespace tesmo
