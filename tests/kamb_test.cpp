// 2V by Kamb's method: the optic angle and the kind of interference figure,
// the undefined case, and the rules of the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "optics/c_kamb.h"
#include "screens/menu_h.h"
#include "tests/in_process.h"
#include "tests/texts.h"

namespace {

const std::string kImaginary =
    "\t2V is imaginary ( > 180 ).\n"
    "\tThe interference figure is  ON.\n";

std::string two_v(const char* degrees, const char* figure) {
  return std::string("\t2V             = ") + degrees + "\n\tThe interference figure is  " +
         figure + ".\n";
}

TEST(Kamb, TwoVAndTheFigureForEachKindOfCase) {
  struct Case {
    double NA, Beta, SR;
    const char* inputs;
    std::string result;
  };
  const Case cases[] = {
      {0.85, 1.6, 45, "0.85\n\tBeta           = 1.6000\n\tStage rotation = 45.0",
       two_v("64.2", "AB")},
      {0.85, 1.6, 46, "0.85\n\tBeta           = 1.6000\n\tStage rotation = 46.0",
       two_v("64.2", "AB")},
      {0.85, 1.6, 20, "0.85\n\tBeta           = 1.6000\n\tStage rotation = 20.0",
       two_v("79.3", "AB")},
      {0.85, 1.6, 10, "0.85\n\tBeta           = 1.6000\n\tStage rotation = 10.0",
       two_v("107.3", "OB")},
      {0.85, 1.6, 2, "0.85\n\tBeta           = 1.6000\n\tStage rotation = 2.0", kImaginary},
      {0.25, 1.6, 45, "0.25\n\tBeta           = 1.6000\n\tStage rotation = 45.0",
       two_v("18.0", "AB")},
      {0.85, 2.9, 1, "0.85\n\tBeta           = 2.9000\n\tStage rotation = 1.0", kImaginary},
  };
  for (const Case& c : cases) {
    std::string printed = shown(Calculate_Kamb({c.NA, c.Beta, c.SR}), kamb_lines());
    EXPECT_EQ(printed, std::string("\n\tNA             = ") + c.inputs + "\n\n" + c.result + kPause)
        << c.NA << " " << c.Beta << " " << c.SR;
  }
}

TEST(Kamb, AtFortyFiveDegreesSinVIsNAOverBeta) {
  const double Radian = 57.29577951;
  Outcome<KambMethod> kamb = Calculate_Kamb({0.6, 1.5, 45});
  ASSERT_TRUE(kamb.ok());
  ASSERT_TRUE(kamb->Two_V);
  EXPECT_NEAR(*kamb->Two_V, 2 * Radian * std::asin(0.6 / 1.5), 1e-9);
  // An imaginary 2V has no value.
  EXPECT_FALSE(Calculate_Kamb({0.85, 1.6, 2})->Two_V);
}

TEST(Kamb, NonPositiveTIsErrorTwentyNineWithOneWait) {
  // A stage rotation of 100 degrees turns the sine of 2 SR negative.
  EXPECT_EQ(Calculate_Kamb({0.85, 1.6, 100}).error(), 29);
  std::string printed = shown(Calculate_Kamb({0.85, 1.6, 100}), kamb_lines(), "\n\n");
  EXPECT_EQ(printed, error_report(29));
}

TEST(Kamb, EveryInputTheScreenAdmitsHasAFiniteTwoV) {
  for (double NA = 0.2001; NA < 0.9; NA += 0.0233)
    for (double Beta = 1.2001; Beta < 3.0; Beta += 0.0599)
      for (double SR = 1.0; SR <= 46.0; SR += 0.5) {
        Outcome<KambMethod> kamb = Calculate_Kamb({NA, Beta, SR});
        ASSERT_TRUE(kamb.ok()) << NA << " " << Beta << " " << SR;
        ASSERT_TRUE(!kamb->Two_V || (*kamb->Two_V >= 0 && *kamb->Two_V <= 180))
            << NA << " " << Beta << " " << SR;
      }
}

TEST(KambScreen, RangeRulesAtTheirBounds) {
  struct Case {
    const char *NA, *Beta, *SR;
    bool passes;
  };
  const Case cases[] = {
      {"0.2", "1.6", "45", false},
      // Typed as 0.9 the number entry check gives 1.9 - 1, just below 0.9.
      {"0.9", "1.6", "45", true},
      {"9e-1", "1.6", "45", false},
      {"0.85", "1.2", "45", false},
      {"0.85", "3.0", "45", false},
      {"0.85", "1.6", "1.0", true},
      {"0.85", "1.6", "46.0", true},
      {"0.85", "1.6", "0.9", false},
      {"0.85", "1.6", "46.1", false},
  };
  for (const Case& c : cases) {
    std::string printed =
        run_piece(std::string("1\n") + c.NA + "\n" + c.Beta + "\n" + c.SR + "\n\nQ\n", Menu_H);
    EXPECT_EQ(count_of(printed, error_report(28)), c.passes ? 0 : 1)
        << c.NA << " " << c.Beta << " " << c.SR;
    EXPECT_EQ(count_of(printed, "\tStage rotation = "), c.passes ? 1 : 0);
  }
}

}  // namespace
