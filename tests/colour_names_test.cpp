// The names of the interference colours: one rule for the order, and no name
// that the colour it names contradicts.
#include "optics/colour_names.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "optics/cielab.h"
#include "optics/interference_colour.h"

namespace {

// What each colour word may look like in CIELAB, as colour-naming studies
// place the words: a hue range in degrees (from > to wraps through 0), a
// lightness range and a least chroma; the greys and whites a most chroma.
struct WordLooks {
  double hue_from, hue_to;
  double lightness_from, lightness_to;
  double chroma_from, chroma_to;
};

const std::map<std::string, WordLooks>& word_looks() {
  static const std::map<std::string, WordLooks> looks = {
      {"black", {0, 360, 0, 25, 0, 100}},
      {"grey", {0, 360, 20, 90, 0, 18}},
      {"white", {0, 360, 84, 100, 0, 20}},
      {"high-order white", {0, 360, 70, 100, 0, 8}},
      {"brown", {0, 90, 15, 62, 20, 200}},
      {"yellow", {65, 120, 55, 100, 10, 200}},
      {"orange", {30, 80, 45, 90, 20, 200}},
      // The microscopist's red that ends the first orders runs from
      // orange-red to the purplish red of the sensitive tint.
      {"red", {310, 50, 25, 80, 20, 200}},
      {"pink", {330, 55, 65, 100, 5, 80}},
      {"magenta", {310, 350, 40, 80, 40, 200}},
      {"violet", {285, 335, 25, 70, 20, 200}},
      {"indigo", {285, 310, 25, 60, 40, 200}},
      {"blue", {215, 300, 20, 90, 15, 200}},
      {"green", {120, 225, 50, 100, 5, 200}},
  };
  return looks;
}

bool hue_within(double hue, double from, double to) {
  return from <= to ? hue >= from && hue <= to : hue >= from || hue <= to;
}

void expect_looks_like(const std::string& word, const Lab& lab, const std::string& where) {
  auto found = word_looks().find(word);
  ASSERT_NE(found, word_looks().end()) << word;
  const WordLooks& looks = found->second;
  EXPECT_TRUE(hue_within(lab.hue(), looks.hue_from, looks.hue_to)) << where << " hue " << lab.hue();
  EXPECT_GE(lab.lightness, looks.lightness_from) << where;
  EXPECT_LE(lab.lightness, looks.lightness_to) << where;
  EXPECT_GE(lab.chroma(), looks.chroma_from) << where;
  EXPECT_LE(lab.chroma(), looks.chroma_to) << where;
}

Lab lab_at(double nm, bool parallel) {
  return lab_of_srgb(plate_srgb(nm, Illuminant::D65, parallel));
}

// The words of one polar setting, walked every nanometre.
void walk_names(bool parallel) {
  for (int nm = 0; nm <= 4000; ++nm) {
    std::string name = colour_name(nm, parallel), word = colour_word(nm, parallel);
    Lab lab = lab_at(nm, parallel);
    std::string where = std::to_string(nm) + " nm, " + name;
    expect_looks_like(word, lab, where);
    if (::testing::Test::HasFailure())
      return;  // one report, not a thousand
  }
}

TEST(ColourNames, EveryNameLooksLikeItsColourBetweenCrossedPolars) {
  walk_names(false);
}

TEST(ColourNames, EveryNameLooksLikeItsColourBetweenParallelPolars) {
  walk_names(true);
}

TEST(ColourNames, TheOrderInTheNameIsTheOrderPrinted) {
  for (int nm = 0; nm <= 4000; ++nm) {
    std::string name = colour_name(nm, false);
    if (name == kHighOrderWhite)
      continue;
    std::string ordinal = order_ordinal(interference_order(nm));
    EXPECT_EQ(name.rfind(ordinal + "-order ", 0), 0u) << nm << " nm: " << name;
  }
}

TEST(ColourNames, EachRangeLiesWithinOneOrder) {
  for (bool parallel : {false, true}) {
    auto table = colour_name_table(parallel);
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table.front().from_nm, 0);
    for (size_t i = 0; i < table.size(); ++i) {
      double to = i + 1 < table.size() ? table[i + 1].from_nm : high_order_white_from_nm(parallel);
      EXPECT_LT(table[i].from_nm, to) << table[i].word;
      if (!parallel) {
        EXPECT_EQ(interference_order(to), interference_order(table[i].from_nm + 0.001))
            << table[i].word << " from " << table[i].from_nm;
      }
    }
  }
}

TEST(ColourNames, BoundariesBelongToTheRangeTheyEnd) {
  struct Case {
    double nm;
    int order;
    const char* name;
  };
  const Case cases[] = {
      {0, 1, "first-order black"},       {250, 1, "first-order white"},
      {549.9, 1, "first-order red"},     {550, 1, "first-order red"},
      {550.1, 2, "second-order violet"}, {650, 2, "second-order blue"},
      {900, 2, "second-order yellow"},   {1100, 2, "second-order red"},
      {1100.1, 3, "third-order violet"}, {2400, 5, "fifth-order green"},
      {2700, 5, "fifth-order pink"},     {3000, 6, "sixth-order green"},
      {34750, 64, "high-order white"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(interference_order(c.nm), c.order) << c.nm;
    EXPECT_EQ(colour_name(c.nm, false), c.name) << c.nm;
  }
  EXPECT_EQ(interference_order(1e40), 1000000000);
}

// Beyond the named orders the chroma never comes back: walked to 20000 nm,
// and a few retardations far beyond.
TEST(ColourNames, HighOrderWhiteIsPaleForGood) {
  for (bool parallel : {false, true}) {
    double from = high_order_white_from_nm(parallel);
    EXPECT_GE(lab_at(from - 10, parallel).chroma(), 7) << "named as long as tinted";
    for (double nm = from + 1; nm <= 20000; nm += 1)
      ASSERT_LT(lab_at(nm, parallel).chroma(), 8) << nm << (parallel ? " parallel" : "");
    for (double nm : {34750.0, 100000.0, 2000000.0})
      EXPECT_LT(lab_at(nm, parallel).chroma(), 8) << nm;
  }
}

TEST(ColourNames, ParallelNamesHaveNoOrderAndDoNotFlicker) {
  std::string last, before_last;
  int last_change = 0;
  for (int nm = 0; nm <= 4000; ++nm) {
    std::string name = colour_name(nm, true);
    if (name != kHighOrderWhite) {
      EXPECT_EQ(name.find("-order"), std::string::npos) << nm;
    }
    if (lab_at(nm, true).lightness < 15) {
      EXPECT_EQ(name, "black") << nm;
    }
    if (name != last) {
      EXPECT_FALSE(name == before_last && nm - last_change < 30)
          << name << " returns at " << nm << " nm after " << last;
      before_last = last;
      last = name;
      last_change = nm;
    }
  }
}

}  // namespace
