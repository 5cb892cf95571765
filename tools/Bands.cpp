// SPDX-License-Identifier: MIT
#include "tools/Bands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

namespace tesmo {
namespace {

constexpr double kPi = std::numbers::pi;

// The sum is 64-bit because d can be as large as a 32-bit amplitude, far beyond a byte, before the
// clamp.
std::int64_t ChannelPlus(std::uint32_t word, int shift, std::int64_t d) {
  return std::clamp<std::int64_t>(((word >> shift) & 0xFFu) + d, 0, 255);
}

// round(units) * barMax / spinMax with the product in 64 bits, held in 0..barMax.
int BarPosition(double units, int barMax, int spinMax) {
  // A huge typed angle rounds to nearly 2^63 units; it is held where the product cannot
  // leave the int64 range (any such value lands on a bar end anyway).
  const std::int64_t limit = std::numeric_limits<std::int64_t>::max() / barMax;
  // Rounding comes before the truncating division so that an angle converted back to 2999.9999
  // units still counts as 3000 and gives position 3 of 10, not 2.
  const std::int64_t rounded = std::clamp<std::int64_t>(RoundHalfEven(units), -limit, limit);
  return static_cast<int>(std::clamp<std::int64_t>(rounded * barMax / spinMax, 0, barMax));
}

}  // namespace

std::int64_t RoundHalfEven(double v) {
  // NaN fails every comparison below and would reach the integer cast, which is undefined for it.
  if (std::isnan(v)) return 0;
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  constexpr double kLimit = 9223372036854775808.0;
  if (v >= kLimit) return std::numeric_limits<std::int64_t>::max();
  // Strictly less, because -2^63 itself fits in the result type.
  if (v < -kLimit) return std::numeric_limits<std::int64_t>::min();
  double whole = std::floor(v);
  const double rest = v - whole;
  // floor leaves rest in 0..1 for negative values too: 2.5 stays 2, 3.5 becomes 4, and -2.5 starts
  // from -3, which is odd, and becomes -2.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  if (whole >= kLimit) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(whole);
}

double BandsPosition(std::size_t index, std::size_t size) {
  // Keeps size - 1 from being zero, or from wrapping around when size is 0.
  if (size < 2) return 0.0;
  return static_cast<double>(index) * (2.0 * kPi) / static_cast<double>(size - 1);
}

std::int64_t BandsOffset(const BandsParameters& p, double x) {
  return RoundHalfEven(std::sin(p.frequency * x + p.phase) * p.amplitude);
}

void ApplyBands(std::span<const std::uint32_t> saved, std::span<std::uint32_t> palette,
                std::uint32_t mask, const BandsParameters& p) {
  const std::size_t n = palette.size();
  const std::size_t count = std::min(n, saved.size());
  const bool blue = (mask & 0x0000FFu) != 0;
  const bool green = (mask & 0x00FF00u) != 0;
  const bool red = (mask & 0xFF0000u) != 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t s = saved[i];
    // The position uses n, not count, so a short saved span cuts the wave off instead of squeezing
    // it.
    const std::int64_t d = BandsOffset(p, BandsPosition(i, n));
    // Unchosen channels come from the saved word, not from palette, so a channel dropped from the
    // mask returns to its base value.
    const auto b = static_cast<std::uint32_t>(blue ? ChannelPlus(s, 0, d) : s & 0xFFu);
    const auto g = static_cast<std::uint32_t>(green ? ChannelPlus(s, 8, d) : (s >> 8) & 0xFFu);
    const auto r = static_cast<std::uint32_t>(red ? ChannelPlus(s, 16, d) : (s >> 16) & 0xFFu);
    palette[i] = b | g << 8 | r << 16;
  }
}

int BandsAmplitudeFromBar(int position) {
  const int p = std::clamp(position, 0, kBandsAmplitudeBarMax);
  // Position 0 would give 256, one past the top of a channel.
  return p == 0 ? 255 : (kBandsAmplitudeBarMax - p) * 16;
}

int BandsFrequencyUnitsFromBar(int position) {
  const int p = std::clamp(position, 0, kBandsFrequencyBarMax);
  // Multiplying before dividing keeps the integer result exact: position 3 gives 3 * 10000 / 10 =
  // 3000 units.
  return p * kBandsFrequencySpinMax / kBandsFrequencyBarMax;
}

int BandsPhaseUnitsFromBar(int position) {
  const int p = std::clamp(position, 0, kBandsPhaseBarMax);
  return p * kBandsPhaseSpinMax / kBandsPhaseBarMax;
}

double BandsAngleFromUnits(std::int64_t units) {
  return static_cast<double>(units) * kPi / 1000.0;
}

BandsTrackPositions BandsTrackBarPositions(const BandsParameters& p) {
  BandsTrackPositions positions;
  // Widened first, since 256 minus a very negative amplitude would overflow 32 bits. The division
  // truncates, so an amplitude of 50 shows at 206 / 16 = 12, although position 12 itself stands
  // for 64.
  positions.amplitude = static_cast<int>(
      std::clamp<std::int64_t>((256 - std::int64_t{p.amplitude}) / 16, 0, kBandsAmplitudeBarMax));
  positions.frequency =
      BarPosition(p.frequency * 1000.0 / kPi, kBandsFrequencyBarMax, kBandsFrequencySpinMax);
  positions.phase = BarPosition(p.phase * 1000.0 / kPi, kBandsPhaseBarMax, kBandsPhaseSpinMax);
  return positions;
}

std::optional<std::int32_t> ParseBandsInteger(std::string_view text) {
  // from_chars takes a minus sign but not a plus sign.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // Without this check "+-5" would be read as -5.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
  // A stop before the end rejects text such as "12a"; empty text, a lone sign and values out of
  // range set ec.
  if (ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

BandsEditReading ReadBandsEdits(std::string_view edit1, std::string_view edit2,
                                std::string_view edit3) {
  BandsEditReading reading;
  const auto a = ParseBandsInteger(edit1);
  // The first bad field ends the reading with parameters left empty. Each replacement is itself a
  // valid integer, so reading again gets past that field.
  if (!a) {
    reading.invalidEdit = 1;
    reading.replacement = kBandsAmplitudeDefault;
    return reading;
  }
  const auto w = ParseBandsInteger(edit2);
  if (!w) {
    reading.invalidEdit = 2;
    reading.replacement = kBandsFrequencyDefault;
    return reading;
  }
  const auto t = ParseBandsInteger(edit3);
  if (!t) {
    reading.invalidEdit = 3;
    reading.replacement = kBandsPhaseDefault;
    return reading;
  }
  reading.parameters = BandsParameters{*a, BandsAngleFromUnits(*w), BandsAngleFromUnits(*t)};
  return reading;
}

int SpinButtonStep(int value, int delta, int minimum, int maximum) {
  // std::clamp requires its lower bound not to exceed its upper one.
  if (maximum < minimum) return minimum;
  // Holding the value first makes a typed 150 in 0..100 step down to 99 rather than stop at 100.
  const std::int64_t held = std::clamp(value, minimum, maximum);
  return static_cast<int>(std::clamp<std::int64_t>(held + delta, minimum, maximum));
}

}  // namespace tesmo
