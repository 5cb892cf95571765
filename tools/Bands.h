// SPDX-License-Identifier: MIT
#pragma once
// The bands effect: a sine wave added to the chosen channels of a palette,
// c' = c + A sin(w x + t), with x running from 0 at the first word to 2 pi at the last, so
// the wave makes w periods along the palette. The effect is always computed from a saved
// base copy, so a new set of parameters replaces the previous result instead of piling up.
//
// The panel shows A, w and t twice: on three track bars and in three edit fields, where
// w and t are typed in units of pi/1000. The mappings between the two views are here, so
// the panel's change handlers only move numbers between controls.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "tools/ToolsExport.h"

namespace tesmo {

// Ranges of the panel's controls. The amplitude bar runs from 255 (position 0) down to 0
// (position 16); the spin buttons step by 1 for A and by 50 for w and t, never wrapping.
inline constexpr int kBandsAmplitudeBarMax = 16;
inline constexpr int kBandsFrequencyBarMax = 10;
inline constexpr int kBandsPhaseBarMax = 10;
inline constexpr int kBandsAmplitudeSpinMax = 100;
inline constexpr int kBandsFrequencySpinMax = 10000;
inline constexpr int kBandsPhaseSpinMax = 2000;
inline constexpr int kBandsAmplitudeSpinStep = 1;
inline constexpr int kBandsAngleSpinStep = 50;

// What an edit field is reset to when its text is not an integer.
inline constexpr std::string_view kBandsAmplitudeDefault = "50";
inline constexpr std::string_view kBandsFrequencyDefault = "300";
inline constexpr std::string_view kBandsPhaseDefault = "0";

struct BandsParameters {
  std::int32_t amplitude = 0;  // A, in channel levels
  double frequency = 0;        // w, radians per radian of x
  double phase = 0;            // t, radians
};

// The effect needs an active palette, and at least two words so that x can run from 0 to
// 2 pi; with one word the "Active" box must not stay checked.
constexpr bool BandsCanActivate(bool hasActivePalette, int paletteSize) {
  return hasActivePalette && paletteSize > 1;
}

// Nearest integer, halves to the even neighbour, whatever the FPU's rounding mode. Values
// beyond the int64 range are clamped to it, NaN gives 0.
std::int64_t RoundHalfEven(double v);

// x of word `index` in a palette of `size` words: index * 2 pi / (size - 1). A palette of
// fewer than two words has only the start of the wave, x = 0.
double BandsPosition(std::size_t index, std::size_t size);

// d = sin(w x + t) * A rounded half to even.
std::int64_t BandsOffset(const BandsParameters& p, double x);

// palette[i] = saved[i] with d added to each byte (blue, green, red) whose byte in mask is
// non-zero, each sum clamped to 0..255; the other bytes are kept and the top byte becomes
// 0. N = palette.size() sets the positions; words beyond saved.size() are left alone.
// A = 0 copies the saved words with their top bytes cleared.
TESMO_TOOLS_EXPORT void ApplyBands(std::span<const std::uint32_t> saved,
                                   std::span<std::uint32_t> palette, std::uint32_t mask,
                                   const BandsParameters& p);

// Edit field values for a track bar position (the position is first held in the bar's
// range): A is 255 at 0, else (16 - p) * 16; w units p * 10000 / 10; t units p * 2000 / 10.
TESMO_TOOLS_EXPORT int BandsAmplitudeFromBar(int position);
TESMO_TOOLS_EXPORT int BandsFrequencyUnitsFromBar(int position);
TESMO_TOOLS_EXPORT int BandsPhaseUnitsFromBar(int position);

// units * pi / 1000, the meaning of the w and t edit fields.
double BandsAngleFromUnits(std::int64_t units);

// Track bar positions that show the parameters, each held in its bar's range:
// A: (256 - A) / 16; w: round(w * 1000 / pi) * 10 / 10000; t: round(t * 1000 / pi) * 10 /
// 2000, with 64-bit products and truncating divisions.
struct BandsTrackPositions {
  int amplitude = 0;
  int frequency = 0;
  int phase = 0;
  friend constexpr bool operator==(const BandsTrackPositions&,
                                   const BandsTrackPositions&) = default;
};
TESMO_TOOLS_EXPORT BandsTrackPositions BandsTrackBarPositions(const BandsParameters& p);

// An edit field's text as an integer: an optional sign and one or more decimal digits,
// nothing else (no spaces, no separators), within the 32-bit range.
TESMO_TOOLS_EXPORT std::optional<std::int32_t> ParseBandsInteger(std::string_view text);

// The three edit fields read in order A, w, t. Either all are integers and `parameters`
// holds them converted (w and t through BandsAngleFromUnits), or `invalidEdit` names the
// first field that is not (1, 2 or 3) and `replacement` is the text to put into it;
// putting it there fires that field's change again, which then reads the replacement.
struct BandsEditReading {
  std::optional<BandsParameters> parameters;
  int invalidEdit = 0;
  std::string_view replacement;
};
TESMO_TOOLS_EXPORT BandsEditReading ReadBandsEdits(std::string_view edit1, std::string_view edit2,
                                                   std::string_view edit3);

// One click of a spin button: the field's value held in minimum..maximum, then moved by
// delta and held there again, so the buttons never wrap around.
TESMO_TOOLS_EXPORT int SpinButtonStep(int value, int delta, int minimum, int maximum);

}  // namespace tesmo
