// SPDX-License-Identifier: MIT
#pragma once
// Palettes whose verdicts between them say every phrase a verdict has, each with its verdict
// word for word as the command line's analyze writes it and the kinds of its phrases: the
// report's tests check the words, the perception panel's that it says the same, in English
// and translated.

#include <cstdint>
#include <vector>

#include "palette/ColourWord.h"
#include "tools/PerceptionReport.h"

namespace tesmo::testing {

// `n` words from `from` to `to`, each channel stepped in whole numbers.
inline std::vector<std::uint32_t> TwoColourRamp(std::uint32_t from, std::uint32_t to, int n) {
  std::vector<std::uint32_t> words;
  for (int i = 0; i < n; ++i) {
    const auto channel = [&](int shift) {
      const int a = int(from >> shift & 0xFF);
      const int b = int(to >> shift & 0xFF);
      return static_cast<std::uint8_t>(a + (b - a) * i / (n - 1));
    };
    words.push_back(MakeColourWord(channel(16), channel(8), channel(0)));
  }
  return words;
}

// Two flat bands of each colour: a set of two colours.
inline std::vector<std::uint32_t> Bands(std::uint32_t a, std::uint32_t b) {
  return {a, a, b, b};
}

struct VerdictCase {
  const char* what;
  std::vector<std::uint32_t> palette;
  const char* verdict;
  std::vector<VerdictPhraseKind> kinds;
};

inline std::vector<VerdictCase> VerdictCases() {
  using K = VerdictPhraseKind;
  std::vector<std::uint32_t> jump = TwoColourRamp(0x303030, 0x909090, 200);
  jump.resize(256, 0xFFFFFF);
  return {
      {"empty", {}, "empty palette", {K::EmptyPalette}},
      {"flat",
       std::vector<std::uint32_t>(16, 0x808080),
       "lightness constant",
       {K::LightnessConstant}},
      {"rising",
       TwoColourRamp(0x202020, 0xE0E0E0, 256),
       "lightness rises steadily",
       {K::LightnessRises}},
      {"falling",
       TwoColourRamp(0xE0E0E0, 0x202020, 256),
       "lightness falls steadily",
       {K::LightnessFalls}},
      {"diverging",
       {0x303030, 0x555555, 0x777777, 0x999999, 0xBBBBBB, 0x999999, 0x777777, 0x555555, 0x303030},
       "lightness reverses at 63%; uneven steps: largest 34.6x mean",
       {K::LightnessReverses, K::UnevenSteps}},
      {"jump",
       jump,
       "lightness rises steadily; uneven steps: largest 114.1x mean",
       {K::LightnessRises, K::UnevenSteps}},
      {"protan",
       TwoColourRamp(0x656342, 0xF8605D, 64),
       "lightness rises steadily; uneven steps: largest 8.9x mean; red-green confusion: parts "
       "indistinguishable with protanopia",
       {K::LightnessRises, K::UnevenSteps, K::RedGreenConfusion}},
      {"deutan",
       TwoColourRamp(0xF5384E, 0x84CF6C, 64),
       "lightness rises steadily; uneven steps: largest 8.3x mean; red-green confusion: parts "
       "indistinguishable with deuteranopia",
       {K::LightnessRises, K::UnevenSteps, K::RedGreenConfusion}},
      {"protan and deutan",
       TwoColourRamp(0x184328, 0xE92624, 64),
       "lightness rises steadily; uneven steps: largest 11.2x mean; red-green confusion: parts "
       "indistinguishable with protanopia and deuteranopia",
       {K::LightnessRises, K::UnevenSteps, K::RedGreenConfusion}},
      {"tritan",
       TwoColourRamp(0x092B4F, 0x263F1D, 64),
       "lightness rises steadily; uneven steps: largest 9.9x mean; blue-yellow confusion: parts "
       "indistinguishable with tritanopia",
       {K::LightnessRises, K::UnevenSteps, K::BlueYellowConfusion}},
      {"reversing, deutan and tritan",
       TwoColourRamp(0xFC6683, 0xAC9A0D, 64),
       "lightness reverses at 87%; uneven steps: largest 5.8x mean; red-green confusion: parts "
       "indistinguishable with deuteranopia; blue-yellow confusion: parts indistinguishable with "
       "tritanopia",
       {K::LightnessReverses, K::UnevenSteps, K::RedGreenConfusion, K::BlueYellowConfusion}},
      {"set",
       Bands(0xA8C219, 0xA829F6),
       "set of 2 colours, closest pair 89.9 apart",
       {K::SetOfColours}},
      {"set, close, protan",
       Bands(0xDA0E0A, 0xC30E07),
       "set of 2 colours, closest pair 4.7 apart; some colours hard to tell apart; red-green "
       "confusion: colours indistinguishable with protanopia",
       {K::SetOfColours, K::ColoursHardToTellApart, K::RedGreenConfusion}},
      {"set, deutan",
       Bands(0x0D97EA, 0xAD71EF),
       "set of 2 colours, closest pair 30.5 apart; red-green confusion: colours indistinguishable "
       "with deuteranopia",
       {K::SetOfColours, K::RedGreenConfusion}},
      {"four colours",
       {0xE41A1C, 0xE41A1C, 0x377EB8, 0x377EB8, 0x4DAF4A, 0x4DAF4A, 0x984EA3, 0x984EA3},
       "set of 4 colours, closest pair 32.3 apart; red-green confusion: colours indistinguishable "
       "with deuteranopia",
       {K::SetOfColours, K::RedGreenConfusion}},
      {"set, close, all three",
       Bands(0x4B54DB, 0x6051E1),
       "set of 2 colours, closest pair 3.3 apart; some colours hard to tell apart; red-green "
       "confusion: colours indistinguishable with protanopia and deuteranopia; blue-yellow "
       "confusion: colours indistinguishable with tritanopia",
       {K::SetOfColours, K::ColoursHardToTellApart, K::RedGreenConfusion, K::BlueYellowConfusion}},
  };
}

}  // namespace tesmo::testing
