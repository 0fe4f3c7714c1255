// Sessions in topics E and F through the built binary on a pipe: exact bytes
// in, exact bytes out.
#include <gtest/gtest.h>

#include "tests/run_binary.h"
#include "tests/texts.h"
#include "tests/topic_e_texts.h"
#include "tests/topic_f_texts.h"
#include "tests/transcript.h"

namespace {

// ---- Topic E

const std::string kMenuE = line_breaks(12) +
                           "\tMenu E:  Dispersion Equations.\n\n"
                           "\tWhich would you like to use?\n\n"
                           "\t(1) Cauchy.\n\n"
                           "\t(2) Gunter.\n\n"
                           "\t(3) Linearized Sellmeier.\n\n"
                           "\t(Q) Return to Main Menu.\n\n"
                           "\tEnter Selection and press 'Return':  ";

const std::string kCauchyLambda = "\tEnter lambda (microns) (nnn.nn) -> ";
const std::string kCauchyFields =
    "\n\tYou have selected the Cauchy equation:\n"
    "\n\tEnter C1           (n.nnnnnnnn) -> "
    "\tEnter C2          (n.nnnnnnE-n) -> "
    "\tEnter C3           (n.nnnnnnnn) -> " +
    kCauchyLambda;
const std::string kGunterFields =
    "\n\tYou have selected the Gunter equation:\n"
    "\n\tEnter b0      (n.nnnnnnnn) -> "
    "\tEnter b1     (n.nnnnnnE-n) -> "
    "\tEnter b2      (n.nnnnnnnn) -> "
    "\tEnter b3      (nnnn.nnnnn) -> "
    "\tEnter lambda (nm) (nnn.nn) -> ";
const std::string kSellmeierFields =
    "\n\tYou have selected the Linearized Sellmeier equation:\n"
    "\n\tEnter a0        (n.nnnnnn) -> "
    "\tEnter a1         (nnnn.nn) -> "
    "\tEnter lambda (nm) (nnn.nn) -> ";

TEST(TopicE, EachEquationFromItsAnnouncementToItsResult) {
  expect_session(
      "E\n1\n1.5\n0.01\n0\n0.5\n\nQ\nQ\n",
      in_topic(kMenuE, kCauchyFields + index_lines("1.5400", "0.5000 microns") + kMenuE));
  // The ordinary index of the compensator's quartz and calcite at 589 nm.
  expect_session("E\n2\n0.71966632\n1.7111015e-05\n7.64024834\n-7134.65530769\n589\n\nQ\nQ\n",
                 in_topic(kMenuE, kGunterFields + index_lines("1.54426", "589.00 nm") + kMenuE));
  expect_session("E\n2\n0.56943676\n1.6530905e-05\n10.87078737\n-9111.7430608\n589\n\nQ\nQ\n",
                 in_topic(kMenuE, kGunterFields + index_lines("1.65837", "589.00 nm") + kMenuE));
  expect_session("E\n3\n0.125\n0\n500\n\nQ\nQ\n",
                 in_topic(kMenuE, kSellmeierFields + index_lines("3.0000", "500.00 nm") + kMenuE));
  expect_session("E\n3\n1\n0\n589\n\nQ\nQ\n",
                 in_topic(kMenuE, kSellmeierFields + index_lines("1.4142", "589.00 nm") + kMenuE));
}

TEST(TopicE, QuitAndInvalidSelectionsMeetNoRule) {
  expect_session("E\nQ\nQ\n", in_topic(kMenuE, ""));
  expect_session("E\nq\nQ\n", in_topic(kMenuE, ""));
  expect_session("E\n4\nQ\nQ\n", in_topic(kMenuE, kInvalidSelection + kMenuE));
  expect_session("E\n\nQ\nQ\n", in_topic(kMenuE, kInvalidSelection + kMenuE));
}

TEST(TopicE, WavelengthRuleOfEachEquation) {
  struct Case {
    const char* fields;  // the coefficients and the wavelength as typed
    bool accepted;
  };
  const Case cases[] = {
      // Cauchy, typed in microns: both ends pass.
      {"1\n1.5\n0\n0\n0.3\n", true},
      {"1\n1.5\n0\n0\n1.05\n", true},
      {"1\n1.5\n0\n0\n0.29\n", false},
      {"1\n1.5\n0\n0\n1.06\n", false},
      {"1\n1.5\n0\n0\n589\n", false},  // nanometres taken as microns
      {"1\n1.5\n0\n0\n-0.5\n", false},
      // Gunter: both ends pass.
      {"2\n1\n0\n0\n0\n300\n", true},
      {"2\n1\n0\n0\n0\n1050\n", true},
      {"2\n1\n0\n0\n0\n299.99\n", false},
      {"2\n1\n0\n0\n0\n1050.01\n", false},
      // Sellmeier: both ends fail.
      {"3\n1\n0\n300\n", false},
      {"3\n1\n0\n1050\n", false},
      {"3\n1\n0\n300.01\n", true},
      {"3\n1\n0\n1049.99\n", true},
  };
  for (const Case& c : cases) {
    BinaryRun run = run_binary(std::string("E\n") + c.fields + "\nQ\nQ\n");
    EXPECT_EQ(count_of(run.output, error_report(16)), c.accepted ? 0 : 1) << c.fields;
    EXPECT_EQ(count_of(run.output, "\tThe refractive index (n) = "), c.accepted ? 1 : 0)
        << c.fields;
    EXPECT_EQ(count_of(run.output, kMenuE), 2) << c.fields;
  }
}

TEST(TopicE, WavelengthLinesAtTheEnds) {
  expect_session(
      "E\n1\n1.5\n0\n0\n0.3\n\nQ\nQ\n",
      in_topic(kMenuE, kCauchyFields + index_lines("1.5000", "0.3000 microns") + kMenuE));
  expect_session(
      "E\n1\n1.5\n0\n0\n1.05\n\nQ\nQ\n",
      in_topic(kMenuE, kCauchyFields + index_lines("1.5000", "1.0500 microns") + kMenuE));
  expect_session("E\n3\n1\n0\n300.01\n\nQ\nQ\n",
                 in_topic(kMenuE, kSellmeierFields + index_lines("1.4142", "300.01 nm") + kMenuE));
  expect_session("E\n1\n1.5\n0\n0\n589\n\nQ\nQ\n",
                 in_topic(kMenuE, kCauchyFields + error_report(16) + kMenuE));
}

TEST(TopicE, RejectedWavelengthAsksOnlyTheWavelengthAgain) {
  expect_session("E\n1\n1.5\n0.01\n0\nabc\n0.5\n\nQ\nQ\n",
                 in_topic(kMenuE, kCauchyFields + kBadNumber + kCauchyLambda +
                                      index_lines("1.5400", "0.5000 microns") + kMenuE));
  // An overflowing entry is rejected before it could be multiplied.
  expect_session("E\n1\n1.5\n0.01\n0\n1e400\n0.5\n\nQ\nQ\n",
                 in_topic(kMenuE, kCauchyFields + kOverflow + kCauchyLambda +
                                      index_lines("1.5400", "0.5000 microns") + kMenuE));
}

TEST(TopicE, IndexErrors) {
  expect_session("E\n1\n3.5\n0\n0\n0.5\n\nQ\nQ\n",
                 in_topic(kMenuE, kCauchyFields + error_report(17) + kMenuE));
  // An infinity minus an infinity is no index.
  expect_session("E\n1\n1.5\n1e308\n-1e308\n0.5\n\nQ\nQ\n",
                 in_topic(kMenuE, kCauchyFields + error_report(18) + kMenuE));
  expect_session("E\n2\n0\n0\n0\n0\n589\n\nQ\nQ\n",
                 in_topic(kMenuE, kGunterFields + error_report(18) + kMenuE));
  expect_session("E\n3\n0.1\n0\n500\n\nQ\nQ\n",
                 in_topic(kMenuE, kSellmeierFields + error_report(17) + kMenuE));
  expect_session("E\n3\n-0.5\n0\n500\n\nQ\nQ\n",
                 in_topic(kMenuE, kSellmeierFields + error_report(18) + kMenuE));
  expect_session("E\n3\n-2\n0\n500\n\nQ\nQ\n",
                 in_topic(kMenuE, kSellmeierFields + error_report(17) + kMenuE));
}

TEST(TopicE, HugeCoefficientsGiveAnIndexOrAnErrorNeverNanOrInf) {
  const char* fields[] = {
      "1\n1e308\n1e308\n1e308\n0.3\n",
      "1\n-1e308\n1e308\n-1e308\n1.05\n",
      "1\n1e308\n-1e308\n0\n0.5\n",
      "1\n1.5\n1e308\n-1e308\n0.5\n",
      "1\n0\n-1e308\n1e308\n0.3\n",
      "2\n1e308\n1e308\n1e308\n1e308\n300\n",
      "2\n-1e308\n1e308\n-1e308\n-1e308\n1050\n",
      "2\n1e308\n-1e308\n1e308\n-1e308\n589\n",
      "2\n-1e308\n-1e308\n-1e308\n-1e308\n589\n",
      "2\n1e-310\n0\n0\n0\n589\n",
      "2\n-1e-310\n0\n0\n0\n589\n",
      "3\n1e308\n1e308\n300.01\n",
      "3\n-1e308\n1e308\n589\n",
      "3\n1e308\n-1e308\n1049.99\n",
      "3\n1e-310\n0\n589\n",
      "3\n-1e-310\n0\n589\n",
      "3\n0\n-1e-300\n589\n",
  };
  for (const char* typed : fields) {
    BinaryRun run = run_binary(std::string("E\n") + typed + "\nQ\nQ\n");
    int results = count_of(run.output, "\tThe refractive index (n) = ");
    int errors = count_of(run.output, error_report(17)) + count_of(run.output, error_report(18));
    EXPECT_EQ(results + errors, 1) << typed;
    EXPECT_EQ(count_of(run.output, "nan"), 0) << typed;
    EXPECT_EQ(count_of(run.output, "inf"), 0) << typed;
  }
}

// ---- Topic F

const std::string kMenuF = line_breaks(11) +
                           "\tMenu F:  Epsilon, Epsilon Prime, Omega & Theta Calculations\n\n"
                           "\tWhich would you like to calculate?\n\n"
                           "\t(1) Epsilon.\n\n"
                           "\t(2) Epsilon Prime.\n\n"
                           "\t(3) Omega.\n\n"
                           "\t(4) Theta.\n\n"
                           "\t(Q) Return to Main Menu.\n\n"
                           "\tEnter Selection and press 'Return':  ";

const std::string kEpsilonFields =
    "\n\tEnter Epsilon Prime (n.nnnn) -> "
    "\tEnter Omega         (n.nnnn) -> "
    "\tEnter Theta          (nn.nn) -> ";
const std::string kEpsilonPrimeOmega = "\tEnter Omega   (n.nnnn) -> ";
const std::string kEpsilonPrimeFields =
    "\n\tEnter Epsilon (n.nnnn) -> " + kEpsilonPrimeOmega + "\tEnter Theta    (nn.nn) -> ";
const std::string kOmegaFields =
    "\n\tEnter Epsilon       (n.nnnn) -> "
    "\tEnter Epsilon Prime (n.nnnn) -> "
    "\tEnter Theta          (nn.nn) -> ";
const std::string kThetaFields =
    "\n\tEnter Epsilon       (n.nnnn) -> "
    "\tEnter Epsilon Prime (n.nnnn) -> "
    "\tEnter Omega         (n.nnnn) -> ";

TEST(TopicF, EachSelectionAsksTheOtherThreeAndPrintsAllFour) {
  expect_session(
      "F\n2\n1.49\n1.66\n30\n\nQ\nQ\n",
      in_topic(kMenuF, kEpsilonPrimeFields + crystal_lines("1.4900", "1.5276", "1.6600", "30.00") +
                           kMenuF));
  expect_session(
      "F\n1\n1.5276\n1.66\n30\n\nQ\nQ\n",
      in_topic(kMenuF,
               kEpsilonFields + crystal_lines("1.4900", "1.5276", "1.6600", "30.00") + kMenuF));
  expect_session(
      "F\n3\n1.49\n1.5276\n30\n\nQ\nQ\n",
      in_topic(kMenuF,
               kOmegaFields + crystal_lines("1.4900", "1.5276", "1.6602", "30.00") + kMenuF));
  // The inverse of selection 2 at 60 degrees, from the Epsilon Prime it printed.
  expect_session(
      "F\n2\n1.49\n1.66\n60\n\nQ\nQ\n",
      in_topic(kMenuF, kEpsilonPrimeFields + crystal_lines("1.4900", "1.6121", "1.6600", "60.00") +
                           kMenuF));
  expect_session(
      "F\n4\n1.49\n1.6121\n1.66\n\nQ\nQ\n",
      in_topic(kMenuF,
               kThetaFields + crystal_lines("1.4900", "1.6121", "1.6600", "60.00") + kMenuF));
}

TEST(TopicF, EpsilonPrimeAtZeroAndNinetyDegrees) {
  expect_session(
      "F\n2\n1.49\n1.66\n0\n\nQ\nQ\n",
      in_topic(kMenuF,
               kEpsilonPrimeFields + crystal_lines("1.4900", "1.4900", "1.6600", "0.00") + kMenuF));
  expect_session(
      "F\n2\n1.49\n1.66\n90\n\nQ\nQ\n",
      in_topic(kMenuF, kEpsilonPrimeFields + crystal_lines("1.4900", "1.6600", "1.6600", "90.00") +
                           kMenuF));
}

TEST(TopicF, QuantitiesThatDoNotExist) {
  expect_session("F\n1\n2.5\n1.2\n60\n\nQ\nQ\n",
                 in_topic(kMenuF, kEpsilonFields + error_report(21) + kMenuF));
  expect_session("F\n3\n1.49\n1.7\n10\n\nQ\nQ\n",
                 in_topic(kMenuF, kOmegaFields + error_report(22) + kMenuF));
  expect_session("F\n3\n1.49\n1.49\n0\n\nQ\nQ\n",
                 in_topic(kMenuF, kOmegaFields + error_report(22) + kMenuF));
  for (const char* indices :
       {"1.49\n1.70\n1.66\n", "1.49\n1.45\n1.66\n", "1.5\n1.6\n1.5\n", "1.5\n1.5\n1.5\n"})
    expect_session(std::string("F\n4\n") + indices + "\nQ\nQ\n",
                   in_topic(kMenuF, kThetaFields + error_report(23) + kMenuF));
}

TEST(TopicF, AnIndexNoMediumHasOrThatThetaLeavesUndeterminedIsAnError) {
  // Omega along c (Theta 0) and Epsilon across it (Theta 90) play no part.
  expect_session("F\n3\n1.486\n1.4859\n0\n\nQ\nQ\n",
                 in_topic(kMenuF, kOmegaFields + error_report(22) + kMenuF));
  expect_session("F\n1\n1.6579999999999997\n1.658\n90\n\nQ\nQ\n",
                 in_topic(kMenuF, kEpsilonFields + error_report(21) + kMenuF));
  // An Epsilon of 0.2282 and an Omega of 0.2282.
  expect_session("F\n1\n1.2\n2.9\n80\n\nQ\nQ\n",
                 in_topic(kMenuF, kEpsilonFields + error_report(21) + kMenuF));
  expect_session("F\n3\n2.9\n1.2\n10\n\nQ\nQ\n",
                 in_topic(kMenuF, kOmegaFields + error_report(22) + kMenuF));
}

TEST(TopicF, RangeRulesAtTheirBounds) {
  struct Case {
    const char* typed;  // the selection and its three fields
    bool accepted;
  };
  const Case cases[] = {
      {"2\n1.0\n1.66\n30\n", false},     {"2\n3.0\n1.66\n30\n", false},
      {"2\n1.0001\n1.66\n30\n", true},   {"2\n2.9999\n1.66\n30\n", true},
      {"2\n1.49\n1.0\n30\n", false},     {"2\n1.49\n3\n30\n", false},
      {"3\n1.49\n1\n30\n", false},       {"3\n1.49\n3.0\n30\n", false},
      {"2\n1.49\n1.66\n0\n", true},      {"2\n1.49\n1.66\n90\n", true},
      {"2\n1.49\n1.66\n-0.01\n", false}, {"2\n1.49\n1.66\n90.01\n", false},
  };
  for (const Case& c : cases) {
    BinaryRun run = run_binary(std::string("F\n") + c.typed + "\nQ\nQ\n");
    EXPECT_EQ(count_of(run.output, error_report(20)), c.accepted ? 0 : 1) << c.typed;
    EXPECT_EQ(count_of(run.output, "\tEpsilon Prime  = "), c.accepted ? 1 : 0) << c.typed;
    EXPECT_EQ(count_of(run.output, kMenuF), 2) << c.typed;
  }
}

TEST(TopicF, QuitAndInvalidSelectionsPassTheStartingValues) {
  expect_session("F\nQ\nQ\n", in_topic(kMenuF, ""));
  expect_session("F\nq\nQ\n", in_topic(kMenuF, ""));
  expect_session("F\n5\nQ\nQ\n", in_topic(kMenuF, kInvalidSelection + kMenuF));
}

TEST(TopicF, RejectedOmegaAsksOnlyOmegaAgain) {
  expect_session(
      "F\n2\n1.49\n1,66\n1.66\n30\n\nQ\nQ\n",
      in_topic(kMenuF, "\n\tEnter Epsilon (n.nnnn) -> " + kEpsilonPrimeOmega + kBadNumber +
                           kEpsilonPrimeOmega + "\tEnter Theta    (nn.nn) -> " +
                           crystal_lines("1.4900", "1.5276", "1.6600", "30.00") + kMenuF));
}

}  // namespace
