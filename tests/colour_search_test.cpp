// The chart read backwards: from a name to its retardations, from a colour
// seen to the retardations that show it.
#include "optics/colour_search.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RetardationsNamed, AWholeNameGivesItsRange) {
  struct Case {
    const char* name;
    double from_nm, to_nm;
  };
  const Case cases[] = {
      {"second-order blue", 616, 737},
      {"first-order red", 483, 550},
      {"Second-Order BLUE", 616, 737},
      {"high-order white", 3323, 2000000},
  };
  for (const Case& c : cases) {
    std::vector<RetardationRange> ranges = retardations_named(c.name, Illuminant::D65, false);
    ASSERT_EQ(ranges.size(), 1u) << c.name;
    EXPECT_EQ(ranges[0].from_nm, c.from_nm) << c.name;
    EXPECT_EQ(ranges[0].to_nm, c.to_nm) << c.name;
    EXPECT_EQ(ranges[0].name, colour_name(c.to_nm, Illuminant::D65, false));
  }
  // A section 30 microns thick: the second-order blue is a birefringence of
  // 0.0200 to 0.0237.
  RetardationRange blue = retardations_named("second-order blue", Illuminant::D65, false)[0];
  EXPECT_LT(blue.from_nm / 30000, 0.022);
  EXPECT_GT(blue.to_nm / 30000, 0.022);
}

TEST(RetardationsNamed, EachRangeCarriesItsNameToItsEnd) {
  for (Illuminant light : {Illuminant::D65, Illuminant::A})
    for (bool parallel : {false, true}) {
      for (const ColourNameRange& entry : colour_name_table(light, parallel)) {
        std::string name = colour_name(entry.from_nm + 0.5, light, parallel);
        for (const RetardationRange& range : retardations_named(name, light, parallel)) {
          if (range.open_ended)
            continue;  // "white" finds high-order white too
          EXPECT_EQ(colour_name(range.to_nm, light, parallel), name);
          if (range.from_nm > 0) {  // the first range holds 0 itself
            EXPECT_NE(colour_name(range.from_nm, light, parallel), name)
                << name << " " << range.from_nm;
          }
        }
      }
    }
}

TEST(RetardationsNamed, AWordAloneGivesEveryOrdersRange) {
  std::vector<RetardationRange> blues = retardations_named("blue", Illuminant::D65, false);
  ASSERT_EQ(blues.size(), 4u);
  EXPECT_EQ(blues[0].from_nm, 616);
  EXPECT_EQ(blues[1].from_nm, 1152);
  EXPECT_EQ(blues[2].from_nm, 1695);
  EXPECT_EQ(blues[3].name, "sixth-order blue");
  EXPECT_EQ(blues[2].name, "fourth-order blue");
  EXPECT_TRUE(retardations_named("sky blue", Illuminant::D65, false).empty());
  EXPECT_TRUE(retardations_named("", Illuminant::D65, false).empty());
  EXPECT_TRUE(retardations_named("first-order red", Illuminant::D65, true)
                  .empty());  // no orders when parallel
  EXPECT_FALSE(retardations_named("black", Illuminant::D65, true).empty());
}

TEST(RetardationsLike, ASecondOrderBlueIsFoundAtItsRetardation) {
  std::vector<ColourMatch> matches =
      retardations_like(*srgb_from_hex("#009fff"), Illuminant::D65, false);
  ASSERT_FALSE(matches.empty());
  EXPECT_NEAR(matches[0].retardation_nm, 650, 3);
  EXPECT_LT(matches[0].difference, 1);
  EXPECT_LE(matches.size(), 5u);
  for (size_t i = 1; i < matches.size(); ++i)
    EXPECT_LE(matches[i - 1].difference, matches[i].difference);
}

TEST(RetardationsNamed, WhiteIsHighOrderWhiteTooWhichIsOpenEnded) {
  for (bool parallel : {false, true}) {
    std::vector<RetardationRange> whites = retardations_named("white", Illuminant::A, parallel);
    ASSERT_FALSE(whites.empty());
    EXPECT_TRUE(whites.back().open_ended);
    EXPECT_EQ(whites.back().name, "high-order white");
    EXPECT_EQ(whites.back().from_nm, high_order_white_from_nm(Illuminant::A, parallel));
    EXPECT_EQ(whites.back().to_nm, 2000000);
  }
  EXPECT_FALSE(retardations_named("second-order blue", Illuminant::D65, false)[0].open_ended);
}

// The grey far beyond the orders, and black at no retardation, are found as
// any colour is.
TEST(RetardationsLike, HighOrderWhiteAndBlackAreCandidates) {
  std::vector<ColourMatch> grey =
      retardations_like(plate_srgb(1000000, Illuminant::D65, false), Illuminant::D65, false);
  ASSERT_FALSE(grey.empty());
  EXPECT_TRUE(grey[0].open_ended);
  EXPECT_EQ(grey[0].retardation_nm, high_order_white_from_nm(Illuminant::D65, false));
  EXPECT_LT(grey[0].difference, 0.5);
  std::vector<ColourMatch> black =
      retardations_like(*srgb_from_hex("#000000"), Illuminant::A, false);
  ASSERT_FALSE(black.empty());
  EXPECT_EQ(black[0].retardation_nm, 0);
  EXPECT_FALSE(black[0].open_ended);
}

TEST(RetardationsLike, EveryComputedColourIsFoundBack) {
  for (bool parallel : {false, true})
    for (double nm : {120.0, 430.0, 1234.0, 1800.0}) {
      std::vector<ColourMatch> matches =
          retardations_like(plate_srgb(nm, Illuminant::A, parallel), Illuminant::A, parallel, 3);
      ASSERT_FALSE(matches.empty());
      EXPECT_NEAR(matches[0].retardation_nm, nm, 1) << nm;
      EXPECT_LT(matches[0].difference, 0.5) << nm;
    }
}

TEST(SrgbFromHex, ReadsSixHexDigitsAfterAHash) {
  std::optional<Srgb> colour = srgb_from_hex("#00A0fF");
  ASSERT_TRUE(colour);
  EXPECT_EQ(colour->red, 0);
  EXPECT_EQ(colour->green, 160 / 255.0);
  EXPECT_EQ(colour->blue, 1);
  for (const char* bad : {"009fff", "#009ff", "#009fffa", "#00gfff", "", "#"})
    EXPECT_FALSE(srgb_from_hex(bad)) << bad;
}

}  // namespace
