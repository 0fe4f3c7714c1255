// Topic A: the relation between Alpha, Beta, Gamma and 2Vx, its printed
// lines, and the screen's range rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "optics/c_abg2v.h"
#include "screens/menu_a.h"
#include "tests/in_process.h"
#include "tests/texts.h"
#include "tests/topic_a_texts.h"

namespace {

// The calculation for the screen's selection '1' Alpha, '2' Beta, '3' Gamma,
// '4' 2Vx.
Outcome<BiaxialCrystal> solve_abg2v(double Alpha, double Beta, double Gamma, double Two_Vx,
                                    char Achoice) {
  constexpr Sought<BiaxialCrystal> kSelections[] = {&BiaxialCrystal::Alpha, &BiaxialCrystal::Beta,
                                                    &BiaxialCrystal::Gamma,
                                                    &BiaxialCrystal::Two_Vx};
  return Calculate_ABG2V({Alpha, Beta, Gamma, Two_Vx}, kSelections[Achoice - '1']);
}

std::string shown_abg2v(double Alpha, double Beta, double Gamma, double Two_Vx, char Achoice) {
  return shown(solve_abg2v(Alpha, Beta, Gamma, Two_Vx, Achoice), abg2v_lines());
}

// cos^2(V) from the three indices, written straight from the relation.
double cos_squared_v(double Alpha, double Beta, double Gamma) {
  return (Gamma * Gamma * (Beta * Beta - Alpha * Alpha)) /
         (Beta * Beta * (Gamma * Gamma - Alpha * Alpha));
}

TEST(Abg2v, TwoVxFromTheThreeIndices) {
  // cos^2 V = 2.89 * 0.31 / (2.56 * 0.64): V = 42.31 degrees.
  EXPECT_EQ(shown_abg2v(1.5, 1.6, 1.7, 2.0, '4'),
            indices_and_two_v("1.5000", "1.6000", "1.7000", "84.63", "95.37") + kPause);
}

TEST(Abg2v, AlphaAndBetaInvertTheTwoVxTheyWereGiven) {
  // Fed the 2Vx that the three indices print, each case gives its index back.
  EXPECT_EQ(shown_abg2v(1.01, 1.6, 1.7, 84.63, '1'),
            indices_and_two_v("1.5000", "1.6000", "1.7000", "84.63", "95.37") + kPause);
  EXPECT_EQ(shown_abg2v(1.5, (1.5 + 1.7) / 2, 1.7, 84.63, '2'),
            indices_and_two_v("1.5000", "1.6000", "1.7000", "84.63", "95.37") + kPause);
  EXPECT_EQ(shown_abg2v(1.5, 1.6, 2.99, 84.63, '3'),
            indices_and_two_v("1.5000", "1.6000", "1.7000", "84.63", "95.37") + kPause);
}

TEST(Abg2v, EveryCaseSolvesTheSameRelation) {
  struct Crystal {
    double Alpha, Beta, Gamma;
  };
  const Crystal crystals[] = {
      {1.5, 1.6, 1.7}, {1.486, 1.658, 1.659}, {1.01, 1.02, 2.99}, {2.1, 2.5, 2.6}};
  const double Radian = 57.29577951;
  for (const Crystal& c : crystals) {
    BiaxialCrystal found = solve_abg2v(c.Alpha, c.Beta, c.Gamma, 2.0, '4').values();
    double V = found.Two_Vx / 2 / Radian;
    EXPECT_NEAR(std::cos(V) * std::cos(V), cos_squared_v(c.Alpha, c.Beta, c.Gamma), 1e-12);
    EXPECT_NEAR(solve_abg2v(1.01, c.Beta, c.Gamma, found.Two_Vx, '1')->Alpha, c.Alpha, 1e-9);
    EXPECT_NEAR(solve_abg2v(c.Alpha, 2.0, c.Gamma, found.Two_Vx, '2')->Beta, c.Beta, 1e-9);
    EXPECT_NEAR(solve_abg2v(c.Alpha, c.Beta, 2.99, found.Two_Vx, '3')->Gamma, c.Gamma, 1e-9);
  }
}

TEST(Abg2v, GammaGrowsWithTwoVx) {
  double previous = 1.6;
  for (double Two_Vx : {1.0, 20.0, 45.0, 90.0, 120.0, 130.0}) {
    Outcome<BiaxialCrystal> found = solve_abg2v(1.5, 1.6, 2.99, Two_Vx, '3');
    ASSERT_TRUE(found.ok()) << Two_Vx;
    EXPECT_GT(found->Gamma, previous) << Two_Vx;
    previous = found->Gamma;
  }
}

TEST(Abg2v, UndefinedGammaIsErrorTwentySevenAlone) {
  // With Alpha 1.5 and Beta 1.6, Gamma exists while cos^2 V > 1 - 2.25 / 2.56,
  // that is for 2Vx below about 139.3 degrees.
  EXPECT_EQ(shown_abg2v(1.5, 1.6, 2.99, 150, '3'), error_report(27));
  EXPECT_EQ(shown_abg2v(1.5, 1.6, 2.99, 140, '3'), error_report(27));
  // So close to 180 that the cosine is -1: a quotient by zero, not a Gamma.
  EXPECT_EQ(shown_abg2v(1.5, 1.6, 2.99, 179.9999999, '3'), error_report(27));
  EXPECT_EQ(shown_abg2v(2.1, std::nextafter(2.1, 3.0), 2.99, 179.9999999, '3'), error_report(27));
}

TEST(Abg2v, ComputedIndicesOutsideOneToThreeAreErrors) {
  // Rounding leaves the square root's argument just below 0 here: no Alpha.
  EXPECT_EQ(shown_abg2v(1.01, 1.8432, 2.4069, 1e-9, '1'), error_report(25));
  // A 2Vx so small that its cosine rounds to 1 leaves an Alpha of 0, and one
  // of 0.001 degrees an Alpha of 0.00004.
  EXPECT_EQ(shown_abg2v(1.01, 1.6, 1.7, 1e-8, '1'), error_report(25));
  EXPECT_EQ(shown_abg2v(1.01, 1.6, 1.7, 0.001, '1'), error_report(25));
  // Alpha 1.5 and Beta 1.6 at 2Vx 139 give a Gamma of 13.3.
  EXPECT_EQ(shown_abg2v(1.5, 1.6, 2.99, 139, '3'), error_report(27));
}

TEST(Abg2v, TypedValuesArePrintedBackUnchanged) {
  EXPECT_NE(shown_abg2v(1.01, 1.55557, 1.77777, 133.333, '1')
                .find("\tBeta  = 1.5556\n\tGamma = 1.7778\n\t2Vx   = 133.33\n\t2Vz   = 46.67\n"),
            std::string::npos);
  BiaxialCrystal found = solve_abg2v(1.5, 1.6, 1.7, 2.0, '4').values();
  EXPECT_EQ(found.Alpha, 1.5);
  EXPECT_EQ(found.Beta, 1.6);
  EXPECT_EQ(found.Gamma, 1.7);
}

// The screen: what typed values reach the calculation.
struct TypedIndices {
  const char* selection;
  const char* fields[3];
  bool accepted;
};

TEST(MenuA, RangeRulesAtTheirBounds) {
  const TypedIndices cases[] = {
      // An index of exactly 1 or 3.
      {"4", {"1", "1.6", "1.7"}, false},
      {"4", {"1.5", "1.6", "3"}, false},
      {"2", {"1", "1.7", "40"}, false},
      {"1", {"1.6", "3", "40"}, false},
      {"4", {"1.0001", "1.6", "2.9999"}, true},
      // 2Vx of 0 or 180, and just inside.
      {"1", {"1.6", "1.7", "0"}, false},
      {"1", {"1.6", "1.7", "180"}, false},
      {"1", {"1.6", "1.7", "-10"}, false},
      {"1", {"1.6", "1.7", "179.99"}, true},
      {"3", {"1.5", "1.6", "0.01"}, true},
      // The starting values stand in for the index computed (the angles
      // leave the computed one between 1 and 3).
      {"1", {"1.005", "1.7", "170"}, false},
      {"1", {"1.01", "1.7", "170"}, false},
      {"1", {"1.0101", "1.7", "170"}, true},
      {"3", {"1.5", "2.995", "5"}, false},
      {"3", {"1.5", "2.99", "5"}, false},
      {"3", {"1.5", "2.98", "5"}, true},
      // The ordering, strict.
      {"4", {"1.5", "1.5", "1.7"}, false},
      {"4", {"1.5", "1.7", "1.7"}, false},
      {"4", {"1.6", "1.5", "1.7"}, false},
      {"2", {"1.7", "1.5", "40"}, false},
      {"2", {"1.5", "1.5", "40"}, false},
      {"2", {"1.5", "1.5000000000000002", "40"}, false},
      {"2", {"1.5", "1.7", "40"}, true},
  };
  for (const TypedIndices& c : cases) {
    std::string input = std::string(c.selection) + "\n" + c.fields[0] + "\n" + c.fields[1] + "\n" +
                        c.fields[2] + "\n\nQ\n";
    std::string output = run_piece(input, Menu_A);
    std::string where =
        std::string(c.selection) + " " + c.fields[0] + " " + c.fields[1] + " " + c.fields[2];
    EXPECT_EQ(count_of(output, error_report(4)), c.accepted ? 0 : 1) << where;
    EXPECT_EQ(count_of(output, "\n\tAlpha = "), c.accepted ? 1 : 0) << where;
    EXPECT_EQ(count_of(output, kBackToMainMenu), 1) << where;
  }
}

TEST(MenuA, ProvisionalBetaLiesBetweenAlphaAndGamma) {
  // Beta is computed, so the printed Beta is the solution, not the midpoint.
  std::string output = run_piece("2\n1.5\n1.7\n84.63\n\nQ\n", Menu_A);
  EXPECT_NE(output.find(indices_and_two_v("1.5000", "1.6000", "1.7000", "84.63", "95.37") + kPause),
            std::string::npos);
}

TEST(MenuA, InvalidSelectionOrQuitReportsNoRangeError) {
  for (const char* input : {"x\nQ\n", "\nq\n", "5\nQ\n", "Q\n"}) {
    std::string output = run_piece(input, Menu_A);
    EXPECT_EQ(count_of(output, error_report(4)), 0) << input;
    EXPECT_EQ(count_of(output, "\n\tAlpha = "), 0) << input;
    EXPECT_EQ(count_of(output, kBackToMainMenu), 1) << input;
  }
}

}  // namespace
