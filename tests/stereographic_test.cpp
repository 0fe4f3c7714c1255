// The angle between two directions of a stereographic projection: the
// numbers, the rounding at the ends of the cosine's range, and the range rules
// of its screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "optics/c_stereo.h"
#include "screens/menu_i.h"
#include "tests/in_process.h"
#include "tests/texts.h"

namespace {

std::string angle_line(const char* printed) {
  return std::string("\n\tThe angle between vector 1 and 2 is ") + printed + "\n";
}

struct AngleCase {
  double phi1, rho1, phi2, rho2;
  const char* printed;
};

TEST(Stereographic, PrintsTheAngleAndWaits) {
  const AngleCase cases[] = {
      {10, 20, 50, 70, "55.4"},
      {0, 0, 0, 90, "90.0"},
      {0, 90, 90, 90, "90.0"},
      {0, 45, 180, 45, "90.0"},
      {-90, 60, 90, 60, "120.0"},
      {0, 90, 180, 90, "180.0"},
      // At the pole the azimuth does not matter.
      {0, 0, 123, 0, "0.0"},
      // Identical directions away from the pole, and opposite ones.
      {0, 70, 0, 70, "0.0"},
      {30, 40, 30, 40, "0.0"},
      {9, 90, 189, 90, "180.0"},
  };
  for (const AngleCase& c : cases) {
    std::string printed =
        shown(Calculate_Stereographic({c.phi1, c.rho1, c.phi2, c.rho2}), stereographic_lines());
    EXPECT_EQ(printed, angle_line(c.printed) + kPause)
        << c.phi1 << " " << c.rho1 << " " << c.phi2 << " " << c.rho2;
  }
}

TEST(Stereographic, RoundingPastOneIsTheAngleZeroOrStraight) {
  // As computed, these cosines lie one step of the double beyond 1 and -1.
  EXPECT_EQ(stereographic_cosine(0, 70, 0, 70), std::nextafter(1.0, 2.0));
  EXPECT_EQ(stereographic_cosine(9, 90, 189, 90), std::nextafter(-1.0, -2.0));
  EXPECT_EQ(angle_of_cosine(std::nextafter(1.0, 2.0)), angle_of_cosine(1.0));
  EXPECT_EQ(angle_of_cosine(std::nextafter(-1.0, -2.0)), angle_of_cosine(-1.0));
  EXPECT_EQ(angle_of_cosine(1 + 0.5e-12), angle_of_cosine(1.0));
  EXPECT_EQ(angle_of_cosine(-1 - 0.5e-12), angle_of_cosine(-1.0));
  EXPECT_EQ(*angle_of_cosine(1.0), 0.0);
}

TEST(Stereographic, CosineFurtherOutsideHasNoAngle) {
  EXPECT_FALSE(angle_of_cosine(1 + 2e-12).has_value());
  EXPECT_FALSE(angle_of_cosine(-1 - 2e-12).has_value());
  EXPECT_FALSE(angle_of_cosine(1.5).has_value());
}

TEST(Stereographic, EveryIdenticalOrOppositePairHasAnAngle) {
  // A whole-degree grid of the admitted directions: each paired with itself
  // prints as 0.0, each on the primitive circle paired with its opposite as
  // 180.0.
  for (int phi = -360; phi <= 360; ++phi) {
    for (int rho = 0; rho <= 90; ++rho) {
      std::optional<double> angle = angle_of_cosine(stereographic_cosine(phi, rho, phi, rho));
      ASSERT_TRUE(angle.has_value()) << phi << " " << rho;
      EXPECT_LT(*angle, 0.05) << phi << " " << rho;
    }
    int opposite = phi <= 0 ? phi + 180 : phi - 180;
    std::optional<double> angle = angle_of_cosine(stereographic_cosine(phi, 90, opposite, 90));
    ASSERT_TRUE(angle.has_value()) << phi;
    EXPECT_GE(*angle, 179.95) << phi;
  }
}

// The screen with four typed values: whether the range rules let the
// calculation run.
struct TypedAngles {
  const char* phi1;
  const char* rho1;
  const char* phi2;
  const char* rho2;
  bool accepted;
};

TEST(StereographicScreen, RangeRulesAreInclusive) {
  const TypedAngles cases[] = {
      {"-360", "0", "360", "90", true},   {"360", "90", "-360", "0", true},
      {"0", "0", "0", "0", true},         {"-360.1", "20", "50", "70", false},
      {"360.1", "20", "50", "70", false}, {"10", "-0.1", "50", "70", false},
      {"10", "90.1", "50", "70", false},  {"10", "20", "-360.5", "70", false},
      {"10", "20", "360.5", "70", false}, {"10", "20", "50", "-0.1", false},
      {"10", "20", "50", "90.1", false},
  };
  for (const TypedAngles& c : cases) {
    std::string input =
        std::string("1\n") + c.phi1 + "\n" + c.rho1 + "\n" + c.phi2 + "\n" + c.rho2 + "\n\nQ\n";
    std::string printed = run_piece(input, Menu_I);
    EXPECT_EQ(count_of(printed, error_report(30)), c.accepted ? 0 : 1) << input;
    EXPECT_EQ(count_of(printed, "\tThe angle between vector 1 and 2 is "), c.accepted ? 1 : 0)
        << input;
    EXPECT_EQ(count_of(printed, kBackToMainMenu), 1) << input;
  }
}

}  // namespace
