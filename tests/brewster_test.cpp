// Brewster's angle: the number, the printed lines, and the rules that the
// interface laws screen holds the two indices to.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "optics/c_brewst.h"
#include "screens/menu_d.h"
#include "tests/in_process.h"
#include "tests/texts.h"
#include "tests/topic_d_texts.h"

namespace {

std::string brewster(const char* ni, const char* nt, const char* angle) {
  return std::string("\n\tni = ") + ni + "\n" + "\tnt = " + nt + "\n" +
         "\tBrewster's angle = " + angle + "\n" + kPause;
}

TEST(BrewsterAngle, TangentOfTheIndexRatio) {
  const double Radian = 57.29577951;
  EXPECT_EQ(brewster_angle(1.5, 1.6), std::atan(1.6 / 1.5) * Radian);
  // Radian lies just below 180 / pi, so equal indices give a hair under 45.
  EXPECT_NEAR(brewster_angle(1.5, 1.5), 45.0, 1e-8);
  EXPECT_LT(brewster_angle(1.5, 1.5), 45.0);
}

TEST(CalculateBrewster, PrintsTheIndicesAndTheAngle) {
  struct Case {
    double ni, nt;
    std::string printed;
  };
  const Case cases[] = {
      {1.5, 1.5, brewster("1.5000", "1.5000", "45.00")},
      {1.5, 1.6, brewster("1.5000", "1.6000", "46.85")},
      // The screen would refuse this pair; the calculation itself tests nothing.
      {1.6, 1.5, brewster("1.6000", "1.5000", "43.15")},
      {1.23456, 2.5, brewster("1.2346", "2.5000", "63.72")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shown(Calculate_Brewster({c.ni, c.nt}), brewster_lines()), c.printed)
        << c.ni << " " << c.nt;
}

TEST(MenuDBrewster, RulesAtTheirBounds) {
  struct Rule {
    const char* ni;
    const char* nt;
    std::string outcome;
  };
  const Rule rules[] = {
      // Equal indices pass, although the printed rule reads "ni < nt".
      {"1.5", "1.5", brewster("1.5000", "1.5000", "45.00")},
      {"1.5", "1.6", brewster("1.5000", "1.6000", "46.85")},
      {"1.0001", "2.9999", brewster("1.0001", "2.9999", "71.56")},
      {"2.9999", "2.9999", brewster("2.9999", "2.9999", "45.00")},
      {"1.6", "1.5", error_report(8)},
      {"1.0", "1.5", error_report(8)},
      {"0.5", "1.5", error_report(8)},
      {"3.0", "3.0", error_report(8)},
      {"1.5", "1.0", error_report(8)},
      {"1.5", "3.0", error_report(8)},
  };
  for (const Rule& r : rules) {
    std::string printed =
        run_piece(std::string("2\n") + r.ni + "\n" + r.nt + "\n\nQ\n", [] { Menu_D(); });
    EXPECT_EQ(printed, kMenuD + kBrewsterPrompts + r.outcome + kMenuD + kBackToMainMenu)
        << r.ni << " " << r.nt;
  }
}

}  // namespace
