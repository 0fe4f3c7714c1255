// The interference colour of a retardation: its landmarks, its white and
// black, its order and its name.
#include "optics/interference_colour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/srgb_text.h"

namespace {

// Hue in degrees and lightness in [0, 1], worked out here from the channels
// so that the landmarks do not lean on the program's own naming.
struct HueLightness {
  double hue, lightness, chroma;
};

HueLightness hue_lightness(const InterferenceColour& c) {
  double high = std::max({c.red, c.green, c.blue}), low = std::min({c.red, c.green, c.blue});
  double hue = std::atan2(std::sqrt(3.0) * (c.green - c.blue), 2 * c.red - c.green - c.blue);
  hue = std::fmod(hue * 180 / M_PI + 360, 360);
  return {hue, (high + low) / 2, high - low};
}

const Illuminant kBothLights[] = {Illuminant::D65, Illuminant::A};

TEST(InterferenceColour, LandmarksBetweenCrossedPolars) {
  struct Case {
    double retardation_nm;
    const char* name;
    double hue_from, hue_to;  // degrees
    double lightness_from, lightness_to;
  };
  const Case cases[] = {
      {250, "white", 0, 360, 0.9, 1.0},   // hue aside: chroma checked below
      {400, "yellow", 35, 60, 0.5, 0.8},  // a warm, bright yellow
      {535, "red", 265, 320, 0.2, 0.45}, {550, "red", 260, 300, 0.2, 0.45},  // the sensitive tint
      {650, "blue", 190, 225, 0.4, 0.6}, {900, "yellow", 45, 65, 0.4, 0.6},
  };
  for (Illuminant light : kBothLights) {
    for (const Case& c : cases) {
      InterferenceColour colour = interference_colour(c.retardation_nm, light);
      HueLightness seen = hue_lightness(colour);
      SCOPED_TRACE(std::string(illuminant_name(light)) + " " + std::to_string(c.retardation_nm) +
                   " nm " + colour.srgb);
      EXPECT_EQ(colour.name, c.name);
      EXPECT_GE(seen.hue, c.hue_from);
      EXPECT_LE(seen.hue, c.hue_to);
      EXPECT_GE(seen.lightness, c.lightness_from);
      EXPECT_LE(seen.lightness, c.lightness_to);
    }
    EXPECT_LT(hue_lightness(interference_colour(250, light)).chroma, 0.1);
  }
}

TEST(InterferenceColour, NoRetardationIsBlackAndFullTransmissionIsWhite) {
  for (Illuminant light : kBothLights) {
    InterferenceColour dark = interference_colour(0, light);
    EXPECT_EQ(dark.srgb, "#000000");
    EXPECT_EQ(dark.name, "black");
    // Between parallel polars no retardation passes every wavelength whole.
    InterferenceColour open = interference_colour(0, light, true);
    EXPECT_EQ(open.srgb, "#ffffff") << illuminant_name(light);
    EXPECT_NEAR(open.red, 1, 1e-3);
    EXPECT_NEAR(open.green, 1, 1e-3);
    EXPECT_NEAR(open.blue, 1, 1e-3);
    EXPECT_EQ(open.name, "white");
  }
}

TEST(InterferenceColour, ParallelPolarsShowTheComplement) {
  // The sensitive tint's violet becomes a yellowish green, first-order
  // white becomes dark.
  InterferenceColour tint = interference_colour(550, Illuminant::D65, true);
  EXPECT_FALSE(tint.crossed);
  EXPECT_EQ(tint.name, "green") << tint.srgb;
  EXPECT_GT(tint.green, tint.blue);
  InterferenceColour dark = interference_colour(275, Illuminant::D65, true);
  EXPECT_LT(hue_lightness(dark).lightness, 0.25) << dark.srgb;
}

TEST(InterferenceColour, TheLampChangesTheColour) {
  InterferenceColour daylight = interference_colour(500, Illuminant::D65);
  InterferenceColour tungsten = interference_colour(500, Illuminant::A);
  EXPECT_NE(daylight.srgb, tungsten.srgb);
  EXPECT_EQ(tungsten.illuminant, Illuminant::A);
  EXPECT_TRUE(tungsten.crossed);
}

TEST(InterferenceColour, HexMatchesTheChannels) {
  InterferenceColour colour = interference_colour(650);
  EXPECT_EQ(colour.srgb, srgb_text(colour));
  EXPECT_EQ(srgb_hex(1, 0, 0.5), "#ff0080");
  EXPECT_EQ(srgb_hex(0.0019, 0.002, 1), "#0001ff");
}

TEST(InterferenceColour, DescribedWithTheOrderBetweenCrossedPolarsOnly) {
  InterferenceColour tint = interference_colour(550);
  EXPECT_EQ(tint.order, 1);
  EXPECT_EQ(tint.name, "red");
  EXPECT_EQ(described_colour(tint), "first-order red");
  EXPECT_EQ(described_colour(interference_colour(650)), "second-order blue");
  EXPECT_EQ(described_colour(interference_colour(650, Illuminant::D65, true)), "yellow");
  EXPECT_EQ(described_colour(interference_colour(34750)), "high-order white");
}

TEST(Illuminants, NamesBothWays) {
  EXPECT_STREQ(illuminant_name(Illuminant::D65), "D65");
  EXPECT_STREQ(illuminant_name(Illuminant::A), "A");
  EXPECT_EQ(illuminant_from_name("d65"), Illuminant::D65);
  EXPECT_EQ(illuminant_from_name("D65"), Illuminant::D65);
  EXPECT_EQ(illuminant_from_name("a"), Illuminant::A);
  EXPECT_EQ(illuminant_from_name("A"), Illuminant::A);
  EXPECT_EQ(illuminant_from_name("b"), std::nullopt);
  EXPECT_EQ(illuminant_from_name(""), std::nullopt);
  EXPECT_EQ(illuminant_from_name("d6"), std::nullopt);
}

}  // namespace
