// CIELAB of the screen's colours and the CIEDE2000 difference, against
// published values.
#include "optics/cielab.h"

#include <gtest/gtest.h>

namespace {

// Pairs of Sharma, Wu and Dalal's test data for CIEDE2000 (2005), among them
// the ones that try the mean hue and the hue difference across 180 degrees.
TEST(Ciede2000, MatchesSharmasTestData) {
  struct Case {
    Lab first, second;
    double difference;
  };
  const Case cases[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
      {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
      {{50, 2.8361, -74.0200}, {50, 0, -82.7485}, 3.4412},
      {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
      {{50, 0, 0}, {50, -1, 2}, 2.3669},
      {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
      {{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
      {{50, -0.001, 2.49}, {50, 0.0009, -2.49}, 4.8045},
      {{50, -0.001, 2.49}, {50, 0.0011, -2.49}, 4.7461},
      {{50, 2.5, 0}, {50, 0, -2.5}, 4.3065},
      {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
      {{50, 2.5, 0}, {61, -5, 29}, 22.8977},
      {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
      {{50, 2.5, 0}, {58, 24, 15}, 19.4535},
      {{50, 2.5, 0}, {50, 3.1736, 0.5854}, 1.0000},
      {{84.25, 5.74, 96.0}, {84.46, 8.88, 96.49}, 1.6743},
      {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ciede2000(c.first, c.second), c.difference, 5e-5) << c.difference;
    EXPECT_NEAR(ciede2000(c.second, c.first), c.difference, 5e-5) << c.difference;
  }
  EXPECT_EQ(ciede2000({40, 10, -20}, {40, 10, -20}), 0);
}

TEST(Cielab, OfTheScreensPrimariesAndWhite) {
  Lab white = lab_of_srgb({1, 1, 1}), red = lab_of_srgb({1, 0, 0}), blue = lab_of_srgb({0, 0, 1});
  EXPECT_NEAR(white.lightness, 100, 0.01);
  EXPECT_NEAR(white.chroma(), 0, 0.02);  // the matrices have four digits
  EXPECT_NEAR(red.lightness, 53.24, 0.02);
  EXPECT_NEAR(red.a, 80.09, 0.05);
  EXPECT_NEAR(red.b, 67.20, 0.05);
  EXPECT_NEAR(blue.hue(), 306.3, 0.1);
  EXPECT_EQ(lab_of_srgb({0, 0, 0}).lightness, 0);
}

}  // namespace
