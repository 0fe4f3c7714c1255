// Epsilon, Epsilon Prime, Omega and Theta of a uniaxial crystal: each solved
// from the other three, the cases where it does not exist, and the lines printed.
#include <gtest/gtest.h>

#include <cmath>

#include "optics/c_eepot.h"
#include "tests/in_process.h"
#include "tests/texts.h"
#include "tests/topic_f_texts.h"

namespace {

Outcome<UniaxialIndices> solve_eepot(double Epsilon, double Epsilon_P, double Omega, double Theta,
                                     char Fchoice) {
  constexpr Sought<UniaxialIndices> kSelections[] = {
      &UniaxialIndices::Epsilon, &UniaxialIndices::Epsilon_P, &UniaxialIndices::Omega,
      &UniaxialIndices::Theta};
  return Calculate_EEpOT({Epsilon, Epsilon_P, Omega, Theta}, kSelections[Fchoice - '1']);
}

std::string shown_eepot(double Epsilon, double Epsilon_P, double Omega, double Theta,
                        char Fchoice) {
  return shown(solve_eepot(Epsilon, Epsilon_P, Omega, Theta, Fchoice), eepot_lines());
}

// A calcite-like crystal: Epsilon below Omega.
const double kEpsilon = 1.49, kOmega = 1.66;

double epsilon_prime(double Theta) {
  return solve_eepot(kEpsilon, 2.0, kOmega, Theta, '2')->Epsilon_P;
}

TEST(EpsilonPrime, LiesBetweenTheIndicesAndMovesTowardOmega) {
  double at30 = epsilon_prime(30), at60 = epsilon_prime(60);
  double middle = (kEpsilon + kOmega) / 2;
  EXPECT_GT(at30, kEpsilon);
  EXPECT_LT(at30, middle);
  EXPECT_GT(at60, middle);
  EXPECT_LT(at60, kOmega);
  EXPECT_DOUBLE_EQ(epsilon_prime(0), kEpsilon);
  EXPECT_DOUBLE_EQ(epsilon_prime(90), kOmega);
}

TEST(EpsilonPrime, TheOtherSelectionsInvertIt) {
  for (double Theta : {10.0, 30.0, 60.0, 80.0}) {
    double Epsilon_P = epsilon_prime(Theta);
    EXPECT_NEAR(solve_eepot(2.0, Epsilon_P, kOmega, Theta, '1')->Epsilon, kEpsilon, 1e-12);
    EXPECT_NEAR(solve_eepot(kEpsilon, Epsilon_P, 2.0, Theta, '3')->Omega, kOmega, 1e-12);
    EXPECT_NEAR(solve_eepot(kEpsilon, Epsilon_P, kOmega, 2.0, '4')->Theta, Theta, 1e-6);
  }
  // Quartz-like too, with Epsilon above Omega.
  double Epsilon_P = solve_eepot(1.553, 2.0, 1.544, 60, '2')->Epsilon_P;
  EXPECT_NEAR(solve_eepot(1.553, Epsilon_P, 1.544, 2.0, '4')->Theta, 60, 1e-6);
}

TEST(EpsilonPrime, OnlyTheComputedQuantityChanges) {
  Outcome<UniaxialIndices> crystal = solve_eepot(kEpsilon, 2.0, kOmega, 30, '2');
  EXPECT_EQ(crystal->Epsilon, kEpsilon);
  EXPECT_EQ(crystal->Omega, kOmega);
  EXPECT_EQ(crystal->Theta, 30);
  EXPECT_EQ(crystal.error(), 0);
}

TEST(Uniaxial, QuantitiesThatDoNotExist) {
  struct Case {
    char Fchoice;
    double Epsilon, Epsilon_P, Omega, Theta;
    short Error_Code;
  };
  const Case cases[] = {
      {'1', 2.0, 2.5, 1.2, 60, 21},
      {'1', 2.0, 1.6, 1.6, 90, 21},  // the denominator is 0 at 90 degrees
      // Across c Epsilon plays no part, along c Omega none: at exactly 90 and
      // 0 degrees the index is undetermined, whatever rounding leaves.
      {'1', 2.0, 1.6579999999999997, 1.658, 90, 21},
      {'1', 2.0, 1.5, 1.6, 90, 21},
      {'3', 1.486, 1.4859, 2.0, 0, 22},
      {'3', 1.6, 1.5, 2.0, 0, 22},
      // An index no medium has.
      {'1', 2.0, 1.2, 2.9, 80, 21},
      {'3', 2.9, 1.2, 2.0, 10, 22},
      {'3', 1.49, 1.7, 2.0, 10, 22},
      {'3', 1.49, 1.49, 2.0, 0, 22},     // the denominator is exactly 0
      {'4', 1.49, 1.70, 1.66, 2.0, 23},  // beyond Omega: the squared cosine is negative
      {'4', 1.49, 1.45, 1.66, 2.0, 23},  // beyond Epsilon: the cosine exceeds 1
      {'4', 1.5, 1.6, 1.5, 2.0, 23},     // Omega equal to Epsilon
      {'4', 1.5, 1.5, 1.5, 2.0, 23},     // ... where the quotient would be 0 / 0
  };
  for (const Case& c : cases)
    EXPECT_EQ(solve_eepot(c.Epsilon, c.Epsilon_P, c.Omega, c.Theta, c.Fchoice).error(),
              c.Error_Code)
        << c.Fchoice << " " << c.Epsilon << " " << c.Epsilon_P << " " << c.Omega << " " << c.Theta;
}

TEST(Uniaxial, PrintsAllFourWhicheverIsComputed) {
  EXPECT_EQ(shown_eepot(1.49, 2.0, 1.66, 30, '2'),
            crystal_lines("1.4900", "1.5276", "1.6600", "30.00"));
  EXPECT_EQ(shown_eepot(1.49, 1.6121, 1.66, 2.0, '4'),
            crystal_lines("1.4900", "1.6121", "1.6600", "60.00"));
  // A zero sine factor leaves the index undetermined.
  EXPECT_EQ(shown_eepot(1.6, 1.5, 2.0, 0, '3'), error_report(22));
  EXPECT_EQ(shown_eepot(2.0, 1.5, 1.6, 90, '1'), error_report(21));
}

TEST(Uniaxial, AnErrorPrintsOnlyTheReportWithItsOneWait) {
  EXPECT_EQ(shown_eepot(2.0, 2.5, 1.2, 60, '1'), error_report(21));
  EXPECT_EQ(shown_eepot(1.49, 1.7, 2.0, 10, '3'), error_report(22));
  EXPECT_EQ(shown_eepot(1.5, 1.5, 1.5, 2.0, '4'), error_report(23));
}

TEST(Uniaxial, EveryAdmittedExtremeGivesANumberOrAnError) {
  // The screen admits indices strictly between 1 and 3 and angles from 0 to
  // 90; near-equal indices make the tiniest denominators.
  const double indices[] = {std::nextafter(1.0, 2.0), 1.0001, 1.5, 2.9999,
                            std::nextafter(3.0, 0.0)};
  const double angles[] = {0, 1e-300, 45, 90 - 1e-12, 90};
  for (double Epsilon : indices)
    for (double Epsilon_P : indices)
      for (double Omega : indices)
        for (double Theta : angles)
          for (char Fchoice : {'1', '2', '3', '4'}) {
            Outcome<UniaxialIndices> crystal =
                solve_eepot(Epsilon, Epsilon_P, Omega, Theta, Fchoice);
            if (crystal.error() != 0)
              continue;
            EXPECT_TRUE(std::isfinite(crystal->Epsilon) && std::isfinite(crystal->Epsilon_P) &&
                        std::isfinite(crystal->Omega) && std::isfinite(crystal->Theta))
                << Fchoice << " " << Epsilon << " " << Epsilon_P << " " << Omega << " " << Theta;
          }
}

}  // namespace
