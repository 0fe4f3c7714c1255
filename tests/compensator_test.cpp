// Topic B: the indices of the plate materials, the Berek and Ehringhaus
// retardations, their printed lines, and the screen's questions and rules.
#include <gtest/gtest.h>

#include <string>

#include "optics/c_compen.h"
#include "screens/menu_b.h"
#include "tests/in_process.h"
#include "tests/texts.h"
#include "tests/topic_b_texts.h"

namespace {

Outcome<CompensatorPlate> compensator_retardation(double Thick, double Lambda, double T_angle,
                                                  char Bchoice, char Mchoice) {
  return Calculate_Compensator({Thick, Lambda, T_angle, Bchoice, Mchoice});
}

std::string retardation_line(const char* delta, const char* lambda) {
  return std::string("\n\tRetardation = ") + delta + " nm at " + lambda + " lambda\n";
}

TEST(Compensator, IndicesOfTheThreeMaterials) {
  // Worked out apart from the program from the coefficient decimals.
  struct Case {
    char Mchoice;
    double Lambda, Omega, Epsilon;
  };
  const Case cases[] = {
      {'1', 300.5, 1.5779157062125269, 1.5881998542462505},
      {'1', 589.0, 1.5442644442684978, 1.553376221491807},
      {'1', 1199.5, 1.532459663391069, 1.541135723733464},
      {'2', 300.5, 1.7210562511540179, 1.5143837930082622},
      {'2', 589.0, 1.6583709134572791, 1.4864157032107204},
      {'2', 1199.5, 1.6398786886525125, 1.4788428482302625},
      {'3', 300.5, 1.392910497201185, 1.4053650028604743},
      {'3', 589.0, 1.3777226517929, 1.3895355859614298},
      {'3', 1199.5, 1.3724801762002641, 1.3840269627862058},
  };
  for (const Case& c : cases) {
    PlateIndices indices = plate_indices(c.Lambda, c.Mchoice);
    EXPECT_NEAR(indices.Omega, c.Omega, 1e-15) << c.Mchoice << " " << c.Lambda;
    EXPECT_NEAR(indices.Epsilon, c.Epsilon, 1e-15) << c.Mchoice << " " << c.Lambda;
  }
}

TEST(Compensator, OnlyCalciteHasOmegaAboveEpsilon) {
  for (double Lambda = 300.5; Lambda < 1200; Lambda += 50) {
    PlateIndices quartz = plate_indices(Lambda, '1');
    PlateIndices calcite = plate_indices(Lambda, '2');
    PlateIndices mag = plate_indices(Lambda, '3');
    EXPECT_GT(quartz.Epsilon, quartz.Omega) << Lambda;
    EXPECT_GT(calcite.Omega, calcite.Epsilon) << Lambda;
    EXPECT_GT(mag.Epsilon, mag.Omega) << Lambda;
  }
}

TEST(Compensator, EachPairAtOneMillimetre) {
  struct Case {
    char Bchoice, Mchoice;
    const char* delta;
    bool notice;
  };
  const Case cases[] = {
      {'1', '1', "454.2", true},  {'1', '2', "8845.9", true},  {'1', '3', "741.8", false},
      {'2', '1', "456.9", false}, {'2', '2', "7928.7", false}, {'2', '3', "748.1", true},
  };
  for (const Case& c : cases) {
    std::string output =
        shown(compensator_retardation(1.0, 589, 20, c.Bchoice, c.Mchoice), compensator_lines());
    EXPECT_EQ(output, retardation_line(c.delta, "589.0") + (c.notice ? kNotice : "") + kPause)
        << c.Bchoice << c.Mchoice;
  }
}

TEST(Compensator, RetardationIsProportionalToThickness) {
  for (char Bchoice : {'1', '2'}) {
    for (char Mchoice : {'1', '2', '3'}) {
      double one = compensator_retardation(1.0, 589, 20, Bchoice, Mchoice)->Delta;
      EXPECT_DOUBLE_EQ(compensator_retardation(2.0, 589, 20, Bchoice, Mchoice)->Delta, 2 * one);
      EXPECT_NEAR(compensator_retardation(3.7, 589, 20, Bchoice, Mchoice)->Delta, 3.7 * one,
                  1e-9 * one);
    }
  }
  // The printed lines round on their own: 454.24... and 908.48...
  EXPECT_EQ(shown(compensator_retardation(2.0, 589, 20, '1', '1'), compensator_lines()),
            retardation_line("908.5", "589.0") + kNotice + kPause);
}

TEST(Compensator, RetardationGrowsFromZeroWithTheTilt) {
  for (char Bchoice : {'1', '2'}) {
    for (char Mchoice : {'1', '2', '3'}) {
      double previous = 0;
      EXPECT_LT(compensator_retardation(1.0, 589, 0.01, Bchoice, Mchoice)->Delta, 0.05);
      for (double T_angle : {0.01, 1.0, 10.0, 30.0, 60.0, 89.99}) {
        double Delta = compensator_retardation(1.0, 589, T_angle, Bchoice, Mchoice)->Delta;
        EXPECT_GT(Delta, previous) << Bchoice << Mchoice << " " << T_angle;
        previous = Delta;
      }
    }
  }
}

TEST(Compensator, NegativeSquareRootIsErrorNineteenAlone) {
  // Far below the screen's wavelengths the dispersion formula gives indices
  // under 1 (about 0.70 at 50 nm), and a tilt of 60 degrees then leaves a
  // square root of a negative number in both formulas.
  for (char Bchoice : {'1', '2'}) {
    for (char Mchoice : {'1', '2', '3'}) {
      EXPECT_EQ(compensator_retardation(1.0, 50, 60, Bchoice, Mchoice).error(), 19);
      EXPECT_EQ(shown(compensator_retardation(1.0, 50, 60, Bchoice, Mchoice), compensator_lines()),
                error_report(19));
    }
  }
  EXPECT_EQ(compensator_retardation(1.0, 589, 89.99, '1', '1').error(), 0);
}

// The screen.
std::string pass(const std::string& type, const std::string& material, const std::string& fields) {
  return run_piece(type + "\n" + material + "\n" + fields + "\n\nQ\n", Menu_B);
}

TEST(MenuB, RangeRulesAtTheirBounds) {
  struct Case {
    const char* fields;
    bool accepted;
  };
  const Case cases[] = {
      {"5.0\n589\n20", false},
      {"5\n589\n20", false},
      {"4.99\n589\n20", true},
      {"0.1001\n589\n20", true},
      {"1e-1\n589\n20", false},
      {"0.09\n589\n20", false},
      // The zero-digit adjustment makes a typed 0.1 just more than 0.1.
      {"0.1\n589\n20", true},
      {"1\n300\n20", false},
      {"1\n300.5\n20", true},
      {"1\n1200\n20", false},
      {"1\n1199.9\n20", true},
      {"1\n589\n0", false},
      {"1\n589\n90", false},
      {"1\n589\n89.99", true},
      {"1\n589\n-20", false},
      {"1\n589\n0.001", true},
  };
  for (const Case& c : cases) {
    std::string output = pass("1", "1", c.fields);
    EXPECT_EQ(count_of(output, error_report(5)), c.accepted ? 0 : 1) << c.fields;
    EXPECT_EQ(count_of(output, "\n\tRetardation = "), c.accepted ? 1 : 0) << c.fields;
    EXPECT_EQ(count_of(output, kBackToMainMenu), 1) << c.fields;
  }
}

TEST(MenuB, TypeAndMaterialReachTheCalculation) {
  EXPECT_NE(pass("2", "2", "1\n589\n20").find(retardation_line("7928.7", "589.0") + kPause),
            std::string::npos);
  EXPECT_NE(pass("1", "3", "1\n589\n20").find(retardation_line("741.8", "589.0") + kPause),
            std::string::npos);
}

TEST(MenuB, MaterialIsAskedAgainUntilValid) {
  // Q is no way out of this question; neither is an empty line or a '4'.
  std::string output = pass("1", "Q\nq\n\n4\n0\n2", "1\n589\n20");
  std::string asked = kMaterialQuestion;
  for (int invalid = 0; invalid < 5; ++invalid)
    asked += kInvalidSelection + kMaterialQuestion;
  EXPECT_NE(output.find("\tEnter Selection and press 'Return':  " + asked + kThicknessPrompt +
                        kLambdaPrompt + kTiltPrompt + retardation_line("8845.9", "589.0") +
                        kNotice + kPause),
            std::string::npos);
  EXPECT_EQ(count_of(output, kInvalidSelection), 5);
  EXPECT_EQ(count_of(output, kBackToMainMenu), 1);
}

TEST(MenuB, RejectedThicknessAsksTheThicknessAgainOnly) {
  std::string output = pass("2", "1", ".5\n1\n589\n20");
  EXPECT_NE(output.find(kThicknessPrompt + kBadNumber + kThicknessPrompt + kLambdaPrompt +
                        kTiltPrompt + retardation_line("456.9", "589.0") + kPause),
            std::string::npos);
}

TEST(MenuB, InvalidTypeOrQuitReportsNoRangeError) {
  for (const char* input : {"3\nQ\n", "\nq\n", "Q\n", "q\n"}) {
    std::string output = run_piece(input, Menu_B);
    EXPECT_EQ(count_of(output, error_report(5)), 0) << input;
    EXPECT_EQ(count_of(output, kMaterialQuestion), 0) << input;
    EXPECT_EQ(count_of(output, kBackToMainMenu), 1) << input;
  }
}

}  // namespace
