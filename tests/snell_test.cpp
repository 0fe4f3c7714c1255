// Snell's law and the critical angle: the numbers, the printed lines, the
// undefined cases, and the rules of the Snell's law screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "optics/c_snell.h"
#include "screens/menu_sne.h"
#include "tests/in_process.h"
#include "tests/texts.h"
#include "tests/topic_d_texts.h"

namespace {

// The four quantities, then either the critical angle or its absence.
std::string result(const char* ni, const char* nt, const char* theta_i, const char* theta_t,
                   bool past, const char* critical) {
  std::string text = std::string("\n\tni             = ") + ni + "\n" + "\tnt             = " + nt +
                     "\n" + "\ttheta i        = " + theta_i + "\n" +
                     "\ttheta t        = " + theta_t +
                     (past ? " is past the critical angle\n" : "\n");
  if (critical == nullptr)
    text += "\t-> No critical angle. \n";
  else
    text += std::string("\tcritical angle = ") + critical + "\n";
  return text + kPause;
}

struct SnellCase {
  const char* what;
  char selection;
  double ni, nt, theta_i, theta_t;  // the computed one is passed as 1.0
  std::string printed;
};

Outcome<SnellLaw> solve_snell(double ni, double nt, double theta_i, double theta_t, char SNchoice) {
  constexpr Sought<SnellLaw> kSelections[] = {&SnellLaw::N_incd, &SnellLaw::N_tran,
                                              &SnellLaw::Theta_incd, &SnellLaw::Theta_tran};
  return Calculate_Snell({ni, nt, theta_i, theta_t}, kSelections[SNchoice - '1']);
}

std::string shown_snell(double ni, double nt, double theta_i, double theta_t, char SNchoice) {
  return shown(solve_snell(ni, nt, theta_i, theta_t, SNchoice), snell_lines());
}

TEST(CalculateSnell, EachDirectionEachErrorAndTheCriticalAngle) {
  const SnellCase cases[] = {
      {"theta t into a denser medium", '4', 1.0, 1.5, 30, 1.0,
       result("1.0000", "1.5000", "30.00", "19.47", false, nullptr)},
      {"theta t past the critical angle", '4', 1.5, 1.0, 30, 1.0,
       result("1.5000", "1.0000", "30.00", "48.59", true, "41.81")},
      {"theta i beyond the critical angle", '4', 1.5, 1.0, 45, 1.0, error_report(13)},
      {"theta i from a denser medium", '3', 1.5, 1.0, 1.0, 30,
       result("1.5000", "1.0000", "19.47", "30.00", false, "41.81")},
      {"theta t beyond the limit", '3', 1.0, 1.5, 1.0, 45, error_report(12)},
      {"ni just above 1", '1', 1.0, 1.5, 30, 20,
       result("1.0261", "1.5000", "30.00", "20.00", false, nullptr)},
      {"ni with theta i zero", '1', 1.0, 1.5, 0, 20, error_report(10)},
      // A computed index no medium has: 0, or far above 3.
      {"ni with theta t zero", '1', 1.0, 1.5, 30, 0, error_report(7)},
      {"ni far above 3", '1', 1.0, 1.5, 10, 80, error_report(7)},
      {"nt of zero", '2', 1.5, 1.0, 0, 10, error_report(7)},
      {"nt far above 3", '2', 2.9, 1.0, 80, 10, error_report(7)},
      {"ni above nt sets a critical angle", '1', 1.0, 1.5, 30, 40,
       result("1.9284", "1.5000", "30.00", "40.00", false, "51.07")},
      {"nt with theta t zero", '2', 1.5, 1.0, 30, 0, error_report(11)},
      // arcsine(1) in degrees falls just short of 90.
      {"equal indices, theta i 90", '4', 1.5, 1.5, 90, 1.0, error_report(13)},
      {"equal indices, theta t 90", '3', 1.5, 1.5, 1.0, 90, error_report(12)},
      {"equal indices, theta i 60", '4', 1.5, 1.5, 60, 1.0,
       result("1.5000", "1.5000", "60.00", "60.00", false, nullptr)},
      {"equal indices, theta t 60", '3', 1.5, 1.5, 1.0, 60,
       result("1.5000", "1.5000", "60.00", "60.00", false, nullptr)},
      {"equal indices, just inside the limit", '4', 1.5, 1.5, 89.99999999, 1.0,
       result("1.5000", "1.5000", "90.00", "90.00", false, nullptr)},
      // A sine that underflows leaves no finite quotient: x / 0 or 0 / 0.
      {"ni with a subnormal theta i", '1', 1.0, 1.5, 1e-320, 80, error_report(10)},
      {"ni with a theta i whose sine is 0", '1', 1.0, 1.5, 5e-324, 0, error_report(10)},
      {"nt with a subnormal theta t", '2', 1.5, 1.0, 80, 1e-320, error_report(11)},
      {"ni with subnormal theta i and theta t 0", '1', 1.0, 1.5, 1e-320, 0, error_report(7)},
  };
  for (const SnellCase& c : cases) {
    std::string printed = shown_snell(c.ni, c.nt, c.theta_i, c.theta_t, c.selection);
    EXPECT_EQ(printed, c.printed) << c.what;
  }
}

TEST(CalculateSnell, TheValueForTheComputedQuantityIsNotRead) {
  Outcome<SnellLaw> a = solve_snell(1.5, 1.0, 30, 1.0, '4');
  Outcome<SnellLaw> b = solve_snell(1.5, 1.0, 30, -123.0, '4');
  EXPECT_EQ(a->Theta_tran, b->Theta_tran);
  EXPECT_EQ(a->Theta_tran, std::asin(1.5 * std::sin(30 / Radian) / 1.0) * Radian);
  EXPECT_EQ(a->Theta_ca, std::asin(1.0 / 1.5) * Radian);
}

TEST(CalculateSnell, ComputedIndexSetsTheCriticalAngle) {
  Outcome<SnellLaw> s = solve_snell(1.0, 1.5, 30, 40, '1');
  ASSERT_TRUE(s.ok());
  EXPECT_EQ(s->N_incd, 1.5 * std::sin(40 / Radian) / std::sin(30 / Radian));
  EXPECT_EQ(s->Theta_ca, std::asin(1.5 / s->N_incd) * Radian);
  // Into a denser medium there is none.
  EXPECT_FALSE(solve_snell(1.0, 1.5, 30, 1.0, '4')->Theta_ca);
}

TEST(CalculateSnell, AnArgumentPastOneOnlyByRoundingMeetsTheLimit) {
  // At the limit itself, ni sin(theta i) / nt comes out one rounding above 1.
  const double ni = 1.026, nt = 1.006;
  const double limit = std::asin(nt / ni) * Radian;
  ASSERT_EQ(limit, 78.668511449362057);
  ASSERT_GT(ni * std::sin(limit / Radian) / nt, 1.0);
  EXPECT_EQ(shown_snell(ni, nt, limit, 1.0, '4'),
            result("1.0260", "1.0060", "78.67", "90.00", true, "78.67"));
  EXPECT_EQ(shown_snell(nt, ni, 1.0, limit, '3'),
            result("1.0060", "1.0260", "90.00", "78.67", false, nullptr));
}

// The Snell's law screen on its own.

const std::string kPrompts[] = {
    "",
    kPromptNtFirst + kPromptThetaI + kPromptThetaT,
    kPromptNi + kPromptThetaI + kPromptThetaT,
    kPromptNi + kPromptNt + kPromptThetaT,
    kPromptNi + kPromptNt + kPromptThetaI,
};

std::string snell_screen(const std::string& input) {
  return run_piece(input, [] { Menu_Snell(); });
}

TEST(MenuSnell, QuitReturnsToMenuD) {
  EXPECT_EQ(snell_screen("Q\n"), kSnellScreen + kBackToMenuD);
  EXPECT_EQ(snell_screen("q\n"), kSnellScreen + kBackToMenuD);
}

TEST(MenuSnell, InvalidSelectionIsErrorOneAndNothingElse) {
  EXPECT_EQ(snell_screen("5\nQ\n"), kSnellScreen + kInvalidSelection + kSnellScreen + kBackToMenuD);
  EXPECT_EQ(snell_screen("\nQ\n"), kSnellScreen + kInvalidSelection + kSnellScreen + kBackToMenuD);
}

TEST(MenuSnell, EachSelectionAsksItsThreeEntries) {
  struct Entry {
    char selection;
    const char* typed;
    std::string printed;
  };
  const Entry entries[] = {
      {'1', "1.5\n30\n20\n", result("1.0261", "1.5000", "30.00", "20.00", false, nullptr)},
      {'2', "1.5\n30\n20\n", result("1.5000", "2.1929", "30.00", "20.00", false, nullptr)},
      {'3', "1.5\n1.2\n30\n", result("1.5000", "1.2000", "23.58", "30.00", false, "53.13")},
      {'4', "1.5\n1.2\n30\n", result("1.5000", "1.2000", "30.00", "38.68", false, "53.13")},
  };
  for (const Entry& e : entries) {
    std::string input = std::string(1, e.selection) + "\n" + e.typed + "\nQ\n";
    EXPECT_EQ(snell_screen(input),
              kSnellScreen + kPrompts[e.selection - '0'] + e.printed + kSnellScreen + kBackToMenuD)
        << e.selection;
  }
}

TEST(MenuSnell, RangeRulesAtTheirBounds) {
  struct Rule {
    const char* typed;  // selection 4: ni, nt, theta i; selection 3: ni, nt, theta t
    char selection;
    bool accepted;
  };
  const Rule rules[] = {
      {"1.0 1.5 30", '4', false},    {"3.0 1.5 30", '4', false},      {"1.5 1.0 30", '4', false},
      {"1.5 3.0 30", '4', false},    {"1.0001 2.9999 30", '4', true}, {"1.5 1.2 0", '4', true},
      {"1.2 1.5 90", '4', true},     {"1.5 1.2 -0.01", '4', false},   {"1.5 1.2 90.01", '4', false},
      {"1.5 1.2 0", '3', true},      {"1.5 1.2 90", '3', true},       {"1.5 1.2 -0.01", '3', false},
      {"1.5 1.2 90.01", '3', false},
  };
  for (const Rule& r : rules) {
    std::string typed = r.typed;
    for (char& c : typed)
      if (c == ' ')
        c = '\n';
    std::string printed = snell_screen(std::string(1, r.selection) + "\n" + typed + "\n\nQ\n");
    EXPECT_EQ(count_of(printed, error_report(7)), r.accepted ? 0 : 1) << r.typed;
    EXPECT_EQ(count_of(printed, "\tni             = "), r.accepted ? 1 : 0) << r.typed;
    EXPECT_EQ(count_of(printed, kSnellScreen), 2) << r.typed;
  }
}

TEST(MenuSnell, AComputedIndexOutsideOneToThreeIsErrorSeven) {
  EXPECT_EQ(snell_screen("1\n1.5\n10\n80\n\nQ\n"),
            kSnellScreen + kPrompts[1] + error_report(7) + kSnellScreen + kBackToMenuD);
  EXPECT_EQ(snell_screen("1\n1.5\n30\n0\n\nQ\n"),
            kSnellScreen + kPrompts[1] + error_report(7) + kSnellScreen + kBackToMenuD);
}

TEST(MenuSnell, CalculationErrorsPauseOnceAndDrawTheScreenAgain) {
  EXPECT_EQ(snell_screen("4\n1.5\n1.5\n90\n\nQ\n"),
            kSnellScreen + kPrompts[4] + error_report(13) + kSnellScreen + kBackToMenuD);
  EXPECT_EQ(snell_screen("1\n1.5\n0\n20\n\nQ\n"),
            kSnellScreen + kPrompts[1] + error_report(10) + kSnellScreen + kBackToMenuD);
}

}  // namespace
