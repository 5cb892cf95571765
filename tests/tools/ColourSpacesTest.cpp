// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "palette/ColourWord.h"
#include "tools/ColourSpaces.h"
#include "tools/Colourimetry.h"
#include "tools/StopPalette.h"

namespace tesmo {
namespace {

// Ottosson, "A perceptual color space for image processing" (2020): his table of XYZ (D65)
// colours and their Oklab coordinates, printed to three decimals.
TEST(ColourSpacesTest, OklabMatchesOttossonsReferenceValues) {
  const struct {
    std::array<double, 3> xyz;
    Oklab want;
  } rows[] = {
      {{0.950, 1.000, 1.089}, {1.000, 0.000, 0.000}},
      {{1.000, 0.000, 0.000}, {0.450, 1.236, -0.019}},
      {{0.000, 1.000, 0.000}, {0.922, -0.671, 0.263}},
      {{0.000, 0.000, 1.000}, {0.153, -1.415, -0.449}},
  };
  for (const auto& row : rows) {
    const Oklab got = XyzToOklab(row.xyz);
    EXPECT_NEAR(got.L, row.want.L, 0.5e-3) << row.xyz[0] << " " << row.xyz[1];
    EXPECT_NEAR(got.a, row.want.a, 0.5e-3) << row.xyz[0] << " " << row.xyz[1];
    EXPECT_NEAR(got.b, row.want.b, 0.5e-3) << row.xyz[0] << " " << row.xyz[1];
  }
  // The sRGB primaries as CSS Color 4 prints them, through the linear-sRGB matrices.
  const struct {
    TColourWord word;
    Oklab want;
  } primaries[] = {
      {0xFF0000, {0.627955, 0.224863, 0.125846}},
      {0x00FF00, {0.866440, -0.233888, 0.179498}},
      {0x0000FF, {0.452014, -0.032457, -0.311528}},
      {0xFFFFFF, {1.0, 0.0, 0.0}},
  };
  for (const auto& p : primaries) {
    const Oklab got = LinearToOklab(WordToLinear(p.word));
    EXPECT_NEAR(got.L, p.want.L, 1e-5) << std::hex << p.word;
    EXPECT_NEAR(got.a, p.want.a, 1e-5) << std::hex << p.word;
    EXPECT_NEAR(got.b, p.want.b, 1e-5) << std::hex << p.word;
  }
}

// Every space turns a stop's colour into its coordinates and back without changing the word.
TEST(ColourSpacesTest, EverySpaceGivesBackTheStopsOwnWords) {
  for (ColourSpace space : kColourSpaces) {
    for (std::uint32_t w = 0; w < 0x1000000; w += 0x010307) {
      const ColourStop stops[] = {{0, w}, {1, w ^ 0x804020}};
      // Moreland turns the hue of an end with little saturation (but some) towards the other
      // end, so there such an end moves a little.
      const auto faint = [](TColourWord c) {
        const double s = LabToMsh(WordToLab(c)).s;
        return s > 0 && s < 0.05;
      };
      if (space == ColourSpace::Diverging && (faint(w) || faint(w ^ 0x804020))) continue;
      EXPECT_EQ(SrgbToWord(StopsColourAt(stops, space, 0)), w) << ColourSpaceName(space);
      EXPECT_EQ(SrgbToWord(StopsColourAt(stops, space, 1)), w ^ 0x804020) << ColourSpaceName(space);
    }
  }
}

TEST(ColourSpacesTest, InversesUndoTheirConversions) {
  for (std::uint32_t w : {0x000000u, 0xFFFFFFu, 0x3B4CC0u, 0xB40426u, 0x808080u, 0x12FE7Au}) {
    const LinearRgb rgb = WordToLinear(w);
    const LinearRgb viaLab = LabToLinear(LinearToLab(rgb));
    const LinearRgb viaOklab = OklabToLinear(LinearToOklab(rgb));
    const Lab lab = WordToLab(w);
    const Lab viaLch = LchToLab(LabToLch(lab));
    const Lab viaMsh = MshToLab(LabToMsh(lab));
    const SrgbColour viaHsv = HsvToSrgb(SrgbToHsv(WordToSrgb(w)));
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(viaLab[i], rgb[i], 1e-12);
      EXPECT_NEAR(viaOklab[i], rgb[i], 1e-6);  // his matrices carry ten digits
      EXPECT_NEAR(viaHsv[i], WordToSrgb(w)[i], 1e-12);
    }
    EXPECT_NEAR(viaLch.a, lab.a, 1e-9);
    EXPECT_NEAR(viaLch.b, lab.b, 1e-9);
    EXPECT_NEAR(viaMsh.L, lab.L, 1e-9);
    EXPECT_NEAR(viaMsh.a, lab.a, 1e-9);
    EXPECT_NEAR(viaMsh.b, lab.b, 1e-9);
  }
  const Hsv cyan = SrgbToHsv(WordToSrgb(0x00FFFF));
  EXPECT_DOUBLE_EQ(cyan.h, 180);
  EXPECT_DOUBLE_EQ(cyan.s, 1);
  EXPECT_EQ(SrgbToWord(HsvToSrgb({420, 1, 1})), 0xFFFF00u);  // 420 degrees is 60
}

TEST(ColourSpacesTest, FastEncodingRoundsExactlyAsThePowerDoes) {
  for (int i = -100; i <= 2'000'100; ++i) {
    const double linear = i / 2'000'000.0;
    ASSERT_EQ(FastLinearToSrgb8(linear), LinearToSrgb8(linear)) << linear;
  }
  EXPECT_EQ(FastLinearToSrgb8(std::nan("")), 0);
  EXPECT_EQ(FastLinearToSrgb8(1e300), 255);
}

TEST(ColourSpacesTest, NamesReadBack) {
  for (ColourSpace space : kColourSpaces) {
    EXPECT_EQ(ColourSpaceFromName(ColourSpaceName(space)), space);
    EXPECT_FALSE(ColourSpaceCaption(space).empty());
  }
  EXPECT_EQ(ColourSpaceFromName("OKLAB"), std::nullopt);
  EXPECT_EQ(ColourSpaceFromName(""), std::nullopt);
}

}  // namespace
}  // namespace tesmo
