// The index of a random direction in a biaxial crystal: the solved index, the
// printed lines, the undefined cases, and the rules of the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "optics/c_ref_in.h"
#include "screens/menu_g.h"
#include "tests/in_process.h"
#include "tests/texts.h"
#include "tests/topic_g_texts.h"

namespace {

std::string four_decimals(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

Outcome<SectionIndices> solve_ref_index(double Alpha, double Beta, double Gamma, double N,
                                        double Theta_x, double Theta_y, double Theta_z,
                                        char Gchoice) {
  constexpr Sought<SectionIndices> kSelections[] = {&SectionIndices::Alpha, &SectionIndices::Beta,
                                                    &SectionIndices::Gamma, &SectionIndices::N};
  return Calculate__Ref_Index({Alpha, Beta, Gamma, N, Theta_x, Theta_y, Theta_z},
                              kSelections[Gchoice - '1']);
}

std::string shown_ref_index(double Alpha, double Beta, double Gamma, double N, double Theta_x,
                            double Theta_y, double Theta_z, char Gchoice,
                            const char* typed = "\n") {
  return shown(solve_ref_index(Alpha, Beta, Gamma, N, Theta_x, Theta_y, Theta_z, Gchoice),
               ref_index_lines(), typed);
}

struct Direction {
  double Theta_x, Theta_y, Theta_z;
};

TEST(RandomSectionIndex, AlongEachAxisNIsThatAxisIndex) {
  struct Case {
    Direction along;
    const char* n;
  };
  const Case cases[] = {{{0, 90, 90}, "1.5000"}, {{90, 0, 90}, "1.6000"}, {{90, 90, 0}, "1.7000"}};
  for (const Case& c : cases) {
    Outcome<SectionIndices> s =
        solve_ref_index(1.5, 1.6, 1.7, 2.0, c.along.Theta_x, c.along.Theta_y, c.along.Theta_z, '4');
    EXPECT_EQ(s.error(), 0);
    EXPECT_EQ(four_decimals(s->N), c.n) << c.along.Theta_x << " " << c.along.Theta_y;
  }
}

TEST(RandomSectionIndex, OffTheAxesNLiesBetweenTheIndices) {
  Outcome<SectionIndices> s = solve_ref_index(1.5, 1.6, 1.7, 2.0, 60, 60, 45, '4');
  EXPECT_GT(s->N, 1.6);
  EXPECT_LT(s->N, 1.7);
  EXPECT_EQ(four_decimals(s->N), "1.6184");
}

TEST(RandomSectionIndex, EachPrincipalIndexIsGivenBackFromN) {
  // n as selection '4' computes it for 60, 60, 45, typed to five decimals.
  const double n = 1.61843;
  Outcome<SectionIndices> alpha = solve_ref_index(1.00001, 1.6, 1.7, n, 60, 60, 45, '1');
  Outcome<SectionIndices> beta = solve_ref_index(1.5, 1.6, 1.7, n, 60, 60, 45, '2');
  Outcome<SectionIndices> gamma = solve_ref_index(1.5, 1.6, 2.999999, n, 60, 60, 45, '3');
  EXPECT_EQ(four_decimals(alpha->Alpha), "1.5000");
  EXPECT_EQ(four_decimals(beta->Beta), "1.6000");
  EXPECT_EQ(four_decimals(gamma->Gamma), "1.7000");
  // The given indices come back untouched.
  EXPECT_EQ(alpha->Beta, 1.6);
  EXPECT_EQ(alpha->Gamma, 1.7);
  EXPECT_EQ(alpha->N, n);
  EXPECT_EQ(gamma->Alpha, 1.5);
}

TEST(RandomSectionIndex, PrintsFourIndicesAndThreeAnglesThenWaits) {
  std::string printed = shown_ref_index(1.5, 1.6, 1.7, 1.6, 60, 60, 45, '4');
  EXPECT_EQ(printed, kIndices6060_45);
}

TEST(RandomSectionIndex, NoIndexForTheDirectionIsReportedAndWaitedForOnce) {
  struct Case {
    char choice;
    double Alpha, Beta, Gamma, N;
    Direction along;
    short code;
  };
  const Case cases[] = {
      {'1', 1.00001, 1.6, 1.7, 1.65, {90, 0, 90}, 25},
      {'2', 1.5, 1.6, 1.7, 1.6, {0, 90, 90}, 26},
      // n equal to Alpha along X leaves nothing for Beta.
      {'2', 1.5, 1.6, 1.7, 1.5, {0, 90, 90}, 26},
      {'3', 1.5, 1.6, 2.999999, 1.6, {0, 90, 90}, 27},
  };
  for (const Case& c : cases) {
    Outcome<SectionIndices> s = solve_ref_index(c.Alpha, c.Beta, c.Gamma, c.N, c.along.Theta_x,
                                                c.along.Theta_y, c.along.Theta_z, c.choice);
    EXPECT_EQ(s.error(), c.code);
    std::string printed = shown_ref_index(c.Alpha, c.Beta, c.Gamma, c.N, c.along.Theta_x,
                                          c.along.Theta_y, c.along.Theta_z, c.choice, "\n\n");
    EXPECT_EQ(printed, error_report(c.code)) << c.choice << " n " << c.N;
  }
}

TEST(RandomSectionIndex, AnIndexTheDirectionLeavesUndeterminedIsAnError) {
  // Across an axis its index plays no part in n: whatever the formula gives
  // is rounding.
  EXPECT_EQ(shown_ref_index(1.00001, 1.6, 1.7, 1.62, 90, 60, 30, '1'), error_report(25));
  EXPECT_EQ(shown_ref_index(1.5, 1.6, 1.7, 1.62, 60, 90, 30, '2'), error_report(26));
  EXPECT_EQ(shown_ref_index(1.5, 1.6, 2.999999, 1.62, 60, 30, 90, '3'), error_report(27));
}

TEST(RandomSectionIndex, AComputedIndexOutsideOneToThreeIsAnError) {
  // The case: Gamma comes out as 1.67e-08.
  EXPECT_EQ(shown_ref_index(1.635, 1.651, 2.999999, 1.6389, 30, 60, 90, '3'), error_report(27));
  // Beta 1.585, Gamma 1.59, n just below Beta along Y: Alpha 0.00802.
  EXPECT_EQ(shown_ref_index(1.00001, 1.585, 1.59, 1.5849999999999997, 90, 0, 90, '1'),
            error_report(25));
}

TEST(RandomSectionIndex, AComputedIndexOutOfOrderWithTheGivenOnesIsAnError) {
  struct Case {
    char choice;
    double Alpha, Beta, Gamma, N;
    short code;
  };
  // Along 60, 60, 45; the computed index is in the comment.
  const Case cases[] = {
      {'3', 1.5, 1.6, 2.999999, 1.55, 27},  // Gamma 1.5524, below Beta
      {'3', 1.5, 1.6, 2.999999, 1.51, 27},  // Gamma 1.4750, below Alpha too
      {'2', 1.5, 1.69, 1.7, 1.69, 26},      // Beta 1.9462, above Gamma
      {'2', 1.5, 1.53, 1.7, 1.53, 26},      // Beta 1.3219, below Alpha
      {'1', 1.00001, 1.6, 1.7, 1.67, 25},   // Alpha 1.6865, above Beta
  };
  for (const Case& c : cases)
    EXPECT_EQ(solve_ref_index(c.Alpha, c.Beta, c.Gamma, c.N, 60, 60, 45, c.choice).error(), c.code)
        << c.choice << " n " << c.N;
}

TEST(RandomSectionIndex, AComputedIndexEqualToAGivenOneIsInOrder) {
  // An isotropic crystal: the conversion of the angles leaves the computed
  // index some 1e-10 off the typed ones, on either side.
  for (char choice : {'1', '2', '3'})
    for (Direction along : {Direction{60, 60, 45}, Direction{30, 60, 90}, Direction{0, 90, 90}}) {
      if ((choice == '1' && along.Theta_x == 90) || (choice == '2' && along.Theta_y == 90) ||
          (choice == '3' && along.Theta_z == 90))
        continue;
      Outcome<SectionIndices> s =
          solve_ref_index(1.6, 1.6, 1.6, 1.6, along.Theta_x, along.Theta_y, along.Theta_z, choice);
      EXPECT_EQ(s.error(), 0) << choice << " " << along.Theta_x << " " << along.Theta_y;
    }
  // A uniaxial crystal, Beta equal to Alpha, given back from its n.
  Outcome<SectionIndices> n = solve_ref_index(1.544, 1.544, 1.553, 2.0, 60, 60, 45, '4');
  Outcome<SectionIndices> beta = solve_ref_index(1.544, 2.0, 1.553, n->N, 60, 60, 45, '2');
  EXPECT_EQ(beta.error(), 0);
  EXPECT_EQ(four_decimals(beta->Beta), "1.5440");
}

TEST(RandomSectionIndex, EveryInputTheScreenAdmitsGivesAFiniteIndexOrAnError) {
  const double Radian = 57.29577951;
  const double indices[] = {1.0000001, 1.2, 1.5, 1.6, 1.7, 2.5, 2.9999999};
  for (double Theta_x = 0; Theta_x <= 90; Theta_x += 7.5)
    for (double Theta_y = 0; Theta_y <= 90; Theta_y += 7.5) {
      double rest = 1 - std::cos(Theta_x / Radian) * std::cos(Theta_x / Radian) -
                    std::cos(Theta_y / Radian) * std::cos(Theta_y / Radian);
      if (rest < 0)
        continue;
      double Theta_z = Radian * std::acos(std::sqrt(rest));
      for (double a : indices)
        for (double b : indices)
          for (double g : indices)
            for (double n : indices) {
              if (!(a <= b && b <= g && a <= n && n <= g))
                continue;
              for (char choice : {'1', '2', '3', '4'}) {
                Outcome<SectionIndices> s =
                    solve_ref_index(a, b, g, n, Theta_x, Theta_y, Theta_z, choice);
                ASSERT_TRUE(s.error() != 0 || (std::isfinite(s->Alpha) && std::isfinite(s->Beta) &&
                                               std::isfinite(s->Gamma) && std::isfinite(s->N)))
                    << choice << " " << a << " " << b << " " << g << " " << n << " " << Theta_x
                    << " " << Theta_y;
              }
            }
    }
}

// One pass of the screen with |typed| as its lines, then Return for whichever
// wait comes, and Q.
std::string screen_pass(const std::string& typed) {
  return run_piece(typed + "\nQ\n", Menu_G);
}

std::string pass_with(const char* choice, const char* first, const char* second, const char* third,
                      const char* tx, const char* ty, const char* tz) {
  return screen_pass(std::string(choice) + "\n" + first + "\n" + second + "\n" + third + "\n" + tx +
                     "\n" + ty + "\n" + tz + "\n");
}

TEST(RandomSectionScreen, DirectionRuleAllowsASumWithin0001OfOne) {
  struct Case {
    const char *tx, *ty, *tz;
    bool passes;
  };
  const Case cases[] = {
      {"54.72", "54.72", "54.72", true},
      {"54.75", "54.75", "54.75", true},
      {"54.71", "54.71", "54.71", false},
      {"54.76", "54.76", "54.76", false},
      {"60", "60", "45", true},
      {"30", "60", "90", true},
      {"0", "90", "90", true},
      {"45", "45", "0", false},
      {"-0.01", "90", "90", false},
      {"90.01", "90", "0", false},
      {"90", "-0.01", "90", false},
      {"90", "90.01", "0", false},
      {"0", "90", "-0.01", false},
      {"0", "90", "90.01", false},
  };
  for (const Case& c : cases) {
    std::string printed = pass_with("4", "1.5", "1.6", "1.7", c.tx, c.ty, c.tz);
    EXPECT_EQ(count_of(printed, error_report(24)), c.passes ? 0 : 1)
        << c.tx << " " << c.ty << " " << c.tz;
    EXPECT_EQ(count_of(printed, "\tn       = "), c.passes ? 1 : 0);
  }
}

TEST(RandomSectionScreen, IndexRulesWithTheProvisionalValues) {
  struct Case {
    const char *choice, *first, *second, *third;
    bool passes;
  };
  const Case cases[] = {
      // The provisional Alpha of 1.00001 must not exceed the typed Beta and n.
      {"1", "1.000005", "1.7", "1.6", false},
      {"1", "1.00001", "1.7", "1.00001", true},
      {"1", "1.6", "1.7", "1.000005", false},
      // The provisional Gamma of 2.999999 must not fall below them.
      {"3", "1.5", "1.6", "2.9999995", false},
      {"3", "1.5", "2.999999", "2.999999", true},
      {"3", "1.5", "2.9999995", "1.6", false},
      // The midpoint lies below an Alpha typed above Gamma.
      {"2", "1.7", "1.6", "1.65", false},
      {"4", "1.7", "1.65", "1.6", false},
      {"2", "1.5", "1.7", "1.6", true},
      // Equal indices pass; n may lie above Beta.
      {"1", "1.6", "1.6", "1.6", true},
      {"1", "1.6", "1.7", "1.65", true},
      {"4", "1.6", "1.6", "1.6", true},
      {"4", "1.5", "1.7", "1.6", false},
      // Both ends of the range of the indices are excluded.
      {"4", "1.0", "1.6", "1.7", false},
      {"4", "1.5", "1.6", "3.0", false},
      {"2", "1.5", "1.7", "1.0", false},
      {"1", "1.6", "1.7", "3.0", false},
      {"4", "1.0001", "1.6", "2.9999", true},
  };
  for (const Case& c : cases) {
    std::string printed = pass_with(c.choice, c.first, c.second, c.third, "60", "60", "45");
    EXPECT_EQ(count_of(printed, error_report(24)), c.passes ? 0 : 1)
        << c.choice << " " << c.first << " " << c.second << " " << c.third;
  }
}

}  // namespace
