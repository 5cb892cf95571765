// SPDX-License-Identifier: MIT
#include "tools/Bands.h"

#include <gtest/gtest.h>

#include "support/SamplePalette.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <string_view>
#include <vector>

namespace tesmo {
namespace {

using Palette = std::vector<std::uint32_t>;
constexpr double kPi = std::numbers::pi;

Palette Sample(std::size_t n) {
  return testing::SamplePalette(n);
}

// Takes 64 bits so that a negative sum, or one built from an extreme amplitude, arrives intact and
// is cut to 0..255 here.
std::uint32_t Clamped(std::int64_t v) {
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(v, 0, 255));
}

// A tie goes to the even neighbour, so 0.5 gives 0 while 1.5 and 2.5 both give 2. The value near
// 2^52 is a tie too and goes up to the even number. NaN gives 0, and values too large for 64 bits
// stop at the nearest limit instead of overflowing.
TEST(Bands, RoundsHalvesToEven) {
  const struct {
    double v;
    std::int64_t expected;
  } cases[] = {
      {0.0, 0},
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {2.4999999, 2},
      {-97.42925629268768, -97},
      {4503599627370495.5, 4503599627370496},
      {std::nan(""), 0},
      {1e300, std::numeric_limits<std::int64_t>::max()},
      {-1e300, std::numeric_limits<std::int64_t>::min()},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.v), c.expected) << c.v;
}

// The divisor is size - 1, not size, so the last word lands on 2 pi itself: word 256 of 1024
// stands at 2 pi * 256 / 1023 = 1.5723.
TEST(Bands, PositionRunsFromZeroToTwoPi) {
  const struct {
    std::size_t index, size;
    double expected;
  } cases[] = {
      {0, 1024, 0.0},
      {1023, 1024, 2 * kPi},
      {256, 1024, 1.5723318070752434},
      {1, 2, 2 * kPi},
      // Fewer than two words have no length to spread over: the start of the wave.
      {0, 1, 0.0},
      {0, 0, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(BandsPosition(c.index, c.size), c.expected) << c.index << " of " << c.size;
  }
}

TEST(Bands, OffsetFollowsTheSineAlongTheDefaultPalette) {
  // w = pi (1000 units), t = 0, A = 100 over 1024 words.
  const BandsParameters params{100, BandsAngleFromUnits(1000), 0.0};
  // The offset is A * sin(w * x + t), rounded. Word 256 has x = 1.5723, so w * x = 4.9396, the
  // sine is -0.9743 and the offset -97. With w = pi the wave makes about 3.14 turns over the
  // palette, so it does not end where it began.
  const struct {
    std::size_t index;
    std::int64_t d;
  } cases[] = {{0, 0},     {1, 2},     {100, 94}, {256, -97},
               {511, -42}, {512, -44}, {767, 79}, {1023, 78}};
  for (const auto& c : cases) {
    EXPECT_EQ(BandsOffset(params, BandsPosition(c.index, 1024)), c.d) << "word " << c.index;
  }
}

TEST(Bands, RedOnlyWaveOverADefaultPalette) {
  constexpr std::size_t n = 1024;
  Palette saved = Sample(n);
  saved[256] = 0xFF805040;  // red 0x80 falls by 97
  saved[257] = 0x7F304050;  // red 0x30 falls below 0
  Palette p(n, 0xDEADBEEF);
  const BandsParameters params{100, BandsAngleFromUnits(1000), 0.0};
  EXPECT_EQ(BandsOffset(params, BandsPosition(256, n)), -97);

  ApplyBands(saved, p, 0xFF0000, params);
  EXPECT_EQ(p[0], saved[0] & 0xFFFFFFu);  // sin 0 = 0
  // 0x80 - 97 is 128 - 97 = 31, still positive, so the subtraction borrows nothing from the byte
  // above and the lower two channels stay as they were.
  EXPECT_EQ(p[256], 0x00805040u - (97u << 16));
  EXPECT_EQ(p[257], 0x00004050u);
  for (std::size_t i = 0; i < n; ++i) {
    const std::int64_t d = BandsOffset(params, BandsPosition(i, n));
    const std::uint32_t s = saved[i];
    // The lower two channels come straight from the saved word, and the top byte is gone whatever
    // it held.
    ASSERT_EQ(p[i], (Clamped(((s >> 16) & 0xFF) + d) << 16) | (s & 0xFFFFu)) << "word " << i;
  }
}

// Blue is the low byte, green the middle one and red the third. A mask with bits in the top byte
// alone chooses no channel.
TEST(Bands, OnlyTheChosenChannelsMove) {
  const struct {
    std::uint32_t mask;
    bool blue, green, red;
  } cases[] = {
      {0x000000, false, false, false}, {0x0000FF, true, false, false},
      {0x00FF00, false, true, false},  {0xFF0000, false, false, true},
      {0xFFFFFF, true, true, true},    {0xFF000000, false, false, false},
  };
  constexpr std::size_t n = 64;
  const Palette saved = Sample(n);
  const BandsParameters params{200, BandsAngleFromUnits(3000), BandsAngleFromUnits(500)};
  for (const auto& c : cases) {
    Palette p(n);
    ApplyBands(saved, p, c.mask, params);
    for (std::size_t i = 0; i < n; ++i) {
      const std::int64_t d = BandsOffset(params, BandsPosition(i, n));
      const auto channel = [&](int shift, bool chosen) {
        const std::uint32_t byte = (saved[i] >> shift) & 0xFFu;
        // The byte is unsigned but the offset is a signed 64-bit number, so their sum can go below
        // 0 and be clamped instead of wrapping to a large value.
        return (chosen ? Clamped(byte + d) : byte) << shift;
      };
      ASSERT_EQ(p[i], channel(0, c.blue) | channel(8, c.green) | channel(16, c.red))
          << "mask " << std::hex << c.mask << std::dec << " word " << i;
    }
  }
}

TEST(Bands, ZeroAmplitudeOnlyClearsTopBytes) {
  const std::uint32_t masks[] = {0, 0xFF, 0xFFFFFF};
  const Palette saved = Sample(100);
  for (const std::uint32_t mask : masks) {
    Palette p(saved.size(), 0x12345678);
    // The offset is 0 at any frequency and phase, so the mask makes no difference to the result.
    ApplyBands(saved, p, mask, {0, BandsAngleFromUnits(7000), BandsAngleFromUnits(1234)});
    for (std::size_t i = 0; i < p.size(); ++i) ASSERT_EQ(p[i], saved[i] & 0xFFFFFFu) << i;
  }
}

TEST(Bands, SumsAreClampedToAChannel) {
  // Phase pi/2 with no frequency: sin is 1 everywhere, so d = A on every word.
  const struct {
    // With A = 100 the bytes 200, 100 and 50 become 300, 200 and 150, stored as 0xFF, 0xC8 and
    // 0x96. The INT_MAX and INT_MIN rows need a sum wider than 32 bits, or it would wrap before
    // the clamp.
    std::int32_t amplitude;
    std::uint32_t saved, expected;
  } cases[] = {
      {100, 0xFFC86432, 0x00FFC896},     {-100, 0x00C86432, 0x00640000},
      {255, 0x00000000, 0x00FFFFFF},     {-255, 0x00FFFFFF, 0x00000000},
      {INT_MAX, 0x00010203, 0x00FFFFFF}, {INT_MIN, 0x00FDFEFF, 0x00000000},
  };
  for (const auto& c : cases) {
    const Palette saved{c.saved, c.saved};
    Palette p(2);
    ApplyBands(saved, p, 0xFFFFFF, {c.amplitude, 0.0, BandsAngleFromUnits(500)});
    EXPECT_EQ(p, (Palette{c.expected, c.expected})) << "A=" << c.amplitude;
  }
}

TEST(Bands, DegenerateLengthsStayInsideTheBuffers) {
  const BandsParameters params{100, BandsAngleFromUnits(1000), BandsAngleFromUnits(500)};
  // One word: it sits at x = 0, so d = round(100 sin(pi/2)) = 100.
  Palette one(1);
  // Each channel goes from 0x10 to 16 + 100 = 116 = 0x74.
  ApplyBands(Palette{0x01101010}, one, 0xFFFFFF, params);
  EXPECT_EQ(one[0], 0x00747474u);

  Palette none;
  ApplyBands(Palette{1, 2, 3}, none, 0xFFFFFF, params);
  EXPECT_TRUE(none.empty());

  // A short base copy: positions still spread over the palette, the rest is left alone.
  Palette p(4, 0xABABABAB);
  // The two words that have a saved counterpart become 0 + 100 = 0x64 per channel. The last two
  // keep even their top bytes, which shows that they were not written.
  ApplyBands(Palette{0, 0}, p, 0xFFFFFF, {100, 0.0, BandsAngleFromUnits(500)});
  EXPECT_EQ(p, (Palette{0x646464, 0x646464, 0xABABABAB, 0xABABABAB}));
}

TEST(Bands, CanActivateOnlyWithTwoWordsAndAChoice) {
  const struct {
    bool choice;
    int size;
    bool expected;
  } cases[] = {{true, 1024, true},
               {true, 2, true},
               {true, 1, false},
               {true, 0, false},
               {false, 1024, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(BandsCanActivate(c.choice, c.size), c.expected) << c.choice << " " << c.size;
  }
}

// Amplitude runs against its bar: 256 - 16 * position, held to 255 at position 0. Frequency is
// 1000 and phase 200 units per step, and both stop at position 10, so positions 10 to 16 give the
// same value.
TEST(Bands, TrackBarsGiveEditValues) {
  const struct {
    int position, amplitude, frequency, phase;
  } cases[] = {
      {0, 255, 0, 0},
      {1, 240, 1000, 200},
      {2, 224, 2000, 400},
      {3, 208, 3000, 600},
      {5, 176, 5000, 1000},
      {10, 96, 10000, 2000},
      {15, 16, 10000, 2000},
      {16, 0, 10000, 2000},
      // A bar never stands outside its range; if asked, the nearest end answers.
      {-1, 255, 0, 0},
      {99, 0, 10000, 2000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BandsAmplitudeFromBar(c.position), c.amplitude) << c.position;
    EXPECT_EQ(BandsFrequencyUnitsFromBar(c.position), c.frequency) << c.position;
    EXPECT_EQ(BandsPhaseUnitsFromBar(c.position), c.phase) << c.position;
  }
}

// The reverse direction rounds down to a whole step. Amplitude 50 gives (256 - 50) / 16 = 12, and
// 9999 frequency units give 9. Exact multiples such as 5000 must land on their own step although
// they pass through a floating-point angle. Values outside a bar's range go to its nearest end;
// for INT_MIN the difference 256 - A would not fit an int.
TEST(Bands, ParametersGiveTrackBarPositions) {
  const struct {
    std::int32_t amplitude;
    std::int64_t frequencyUnits, phaseUnits;
    BandsTrackPositions expected;
  } cases[] = {
      {50, 300, 1000, {12, 0, 5}},     {208, 5000, 0, {3, 5, 0}},
      {255, 10000, 2000, {0, 10, 10}}, {256, 9999, 1999, {0, 9, 9}},
      {0, 999, 199, {16, 0, 0}},       {100, 1000, 200, {9, 1, 1}},
      {257, 20000, 4000, {0, 10, 10}}, {-50, -5000, -1000, {16, 0, 0}},
      {INT_MIN, 0, 0, {16, 0, 0}},     {INT_MAX, INT_MAX, INT_MIN, {0, 10, 0}},
  };
  for (const auto& c : cases) {
    const BandsParameters p{c.amplitude, BandsAngleFromUnits(c.frequencyUnits),
                            BandsAngleFromUnits(c.phaseUnits)};
    EXPECT_EQ(BandsTrackBarPositions(p), c.expected)
        << "A=" << c.amplitude << " w=" << c.frequencyUnits << " t=" << c.phaseUnits;
  }
  // Angles that no edit field can produce still land on a bar.
  EXPECT_EQ(BandsTrackBarPositions({0, 1e300, -1e300}), (BandsTrackPositions{16, 10, 0}));
  // NaN has no nearest end; it gives position 0.
  EXPECT_EQ(BandsTrackBarPositions({0, std::nan(""), std::nan("")}),
            (BandsTrackPositions{16, 0, 0}));
}

// Rounding down must not lose a step: if 3000 units came back as slightly less than 3 pi, the bar
// would slip to 2. Amplitude position 0 survives because its capped value 255 gives (256 - 255) /
// 16 = 0.
TEST(Bands, EveryBarPositionSurvivesTheRoundTripThroughItsEdit) {
  for (int p = 0; p <= kBandsAmplitudeBarMax; ++p) {
    EXPECT_EQ(BandsTrackBarPositions({BandsAmplitudeFromBar(p), 0, 0}).amplitude, p) << p;
  }
  for (int p = 0; p <= kBandsFrequencyBarMax; ++p) {
    const double w = BandsAngleFromUnits(BandsFrequencyUnitsFromBar(p));
    EXPECT_EQ(BandsTrackBarPositions({0, w, 0}).frequency, p) << p;
  }
  for (int p = 0; p <= kBandsPhaseBarMax; ++p) {
    const double t = BandsAngleFromUnits(BandsPhaseUnitsFromBar(p));
    EXPECT_EQ(BandsTrackBarPositions({0, 0, t}).phase, p) << p;
  }
}

// An optional single sign and digits must make up the whole text; spaces, separators and prefixes
// are refused, not skipped. A number one past INT_MAX gives no value rather than a wrapped one.
TEST(Bands, ParsesSignedDecimalIntegersOnly) {
  const struct {
    std::string_view text;
    std::optional<std::int32_t> expected;
  } cases[] = {
      {"0", 0},
      {"50", 50},
      {"007", 7},
      {"-7", -7},
      {"+12", 12},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"2147483648", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"+-1", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"1,000", std::nullopt},
      {"1.5", std::nullopt},
      {"0x10", std::nullopt},
      {"abc", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseBandsInteger(c.text), c.expected) << c.text;
}

// Reading stops at the first bad field, numbered from 1, and gives the text to put there. With
// "50", "3e2" and "" the answer is field 2, although the third is bad as well, so several bad
// fields take several readings to clear.
TEST(Bands, EditFieldsAreReadInOrderAndResetToTheirDefaults) {
  const struct {
    std::string_view a, w, t;
    int invalid;
    std::string_view replacement;
  } cases[] = {
      {"", "", "", 1, "50"},       {"x", "300", "0", 1, "50"},  {"50", "", "0", 2, "300"},
      {"50", "3e2", "", 2, "300"}, {"50", "300", "pi", 3, "0"},
  };
  for (const auto& c : cases) {
    const BandsEditReading r = ReadBandsEdits(c.a, c.w, c.t);
    EXPECT_FALSE(r.parameters.has_value()) << c.a << "|" << c.w << "|" << c.t;
    EXPECT_EQ(r.invalidEdit, c.invalid) << c.a << "|" << c.w << "|" << c.t;
    EXPECT_EQ(r.replacement, c.replacement) << c.a << "|" << c.w << "|" << c.t;
  }

  // After an empty w field is reset, the effect runs with w = 0.3 pi.
  const BandsEditReading r = ReadBandsEdits("50", kBandsFrequencyDefault, "1000");
  // The checks below dereference the optional, so the test has to end here if it is empty.
  ASSERT_TRUE(r.parameters.has_value());
  EXPECT_EQ(r.invalidEdit, 0);
  EXPECT_EQ(r.parameters->amplitude, 50);
  // The default text "300" means 300 thousandths of pi.
  EXPECT_DOUBLE_EQ(r.parameters->frequency, 0.3 * kPi);
  EXPECT_DOUBLE_EQ(r.parameters->phase, kPi);
}

// The value is brought into range before the step and again after it. That is why 255 with -1 in
// 0..100 gives 99 and not 100, and why INT_MAX with +50 does not overflow: it first becomes 2000.
TEST(Bands, SpinButtonsStopAtTheEnds) {
  const struct {
    int value, delta, minimum, maximum, expected;
  } cases[] = {
      {0, 1, 0, 100, 1},
      {100, 1, 0, 100, 100},
      {0, -1, 0, 100, 0},
      {9950, 50, 0, 10000, 10000},
      {10000, 50, 0, 10000, 10000},
      {25, -50, 0, 2000, 0},
      // A typed value beyond the range is first brought to its end.
      {255, 1, 0, 100, 100},
      {255, -1, 0, 100, 99},
      {-40, 1, 0, 100, 1},
      {INT_MAX, 50, 0, 2000, 2000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SpinButtonStep(c.value, c.delta, c.minimum, c.maximum), c.expected)
        << c.value << " + " << c.delta;
  }
}

}  // namespace
}  // namespace tesmo
