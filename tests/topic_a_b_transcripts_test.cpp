// Whole sessions in topics A and B through the built binary on a pipe: exact
// bytes in, exact bytes out.
#include <gtest/gtest.h>

#include "tests/run_binary.h"
#include "tests/texts.h"
#include "tests/topic_a_texts.h"
#include "tests/topic_b_texts.h"
#include "tests/transcript.h"

namespace {

const std::string kMenuA = line_breaks(11) +
                           "\tMenu A:  Alpha, Beta, Gamma, & 2V Calculations\n\n"
                           "\tWhich would you like to calculate?\n\n"
                           "\t(1) Alpha.\n\n"
                           "\t(2) Beta.\n\n"
                           "\t(3) Gamma.\n\n"
                           "\t(4) 2Vx.\n\n"
                           "\t(Q) Return to Main Menu.\n\n"
                           "\tEnter Selection and press 'Return':  ";

const std::string kMenuB = line_breaks(14) +
                           "\tMenu B:  Compensator Plate Equations.\n\n"
                           "\tWhich type would you like?\n\n"
                           "\t(1) Berek.\n\n"
                           "\t(2) Ehringhaus.\n\n"
                           "\t(Q) Return to Main Menu.\n\n"
                           "\tEnter Selection and press 'Return':  ";

const std::string kAlphaPrompt = "\tEnter Alpha (n.nnnn) -> ";
const std::string kBetaPrompt = "\tEnter Beta  (n.nnnn) -> ";
const std::string kGammaPrompt = "\tEnter Gamma (n.nnnn) -> ";
const std::string kTwoVxPrompt = "\tEnter 2Vx   (nnn.nn) -> ";

const std::string kCompensatorPrompts = kThicknessPrompt + kLambdaPrompt + kTiltPrompt;

TEST(TopicA, LeavesWithQOrQLowercase) {
  expect_session("A\nQ\nQ\n", in_topic(kMenuA, ""));
  expect_session("a\nq\nQ\n", in_topic(kMenuA, ""));
}

TEST(TopicA, ComputesTwoVxThenAlphaFromIt) {
  expect_session(
      "A\n4\n1.5\n1.6\n1.7\n\n1\n1.6\n1.7\n84.63\n\nq\nQ\n",
      in_topic(kMenuA, "\n" + kAlphaPrompt + kBetaPrompt + kGammaPrompt +
                           indices_and_two_v("1.5000", "1.6000", "1.7000", "84.63", "95.37") +
                           kPause + kMenuA + "\n" + kBetaPrompt + kGammaPrompt + kTwoVxPrompt +
                           indices_and_two_v("1.5000", "1.6000", "1.7000", "84.63", "95.37") +
                           kPause + kMenuA));
}

TEST(TopicA, BetaFromAlphaGammaAndTwoVx) {
  expect_session(
      "A\n2\n1.5\n1.7\n84.63\n\nQ\nQ\n",
      in_topic(kMenuA, "\n" + kAlphaPrompt + kGammaPrompt + kTwoVxPrompt +
                           indices_and_two_v("1.5000", "1.6000", "1.7000", "84.63", "95.37") +
                           kPause + kMenuA));
}

TEST(TopicA, UndefinedGammaPausesOnceAndPrintsNoResult) {
  expect_session("A\n3\n1.5\n1.6\n150\n\nQ\nQ\n",
                 in_topic(kMenuA, "\n" + kAlphaPrompt + kBetaPrompt + kTwoVxPrompt +
                                      error_report(27) + kMenuA));
}

TEST(TopicA, AComputedIndexOutsideOneToThreeIsAnError) {
  // A 2Vx of 0.001 degrees leaves an Alpha of 0.00004; 139 degrees a Gamma
  // of 13.3.
  expect_session("A\n1\n1.6\n1.7\n0.001\n\nQ\nQ\n",
                 in_topic(kMenuA, "\n" + kBetaPrompt + kGammaPrompt + kTwoVxPrompt +
                                      error_report(25) + kMenuA));
  expect_session("A\n3\n1.5\n1.6\n139\n\nQ\nQ\n",
                 in_topic(kMenuA, "\n" + kAlphaPrompt + kBetaPrompt + kTwoVxPrompt +
                                      error_report(27) + kMenuA));
}

TEST(TopicA, OutOfRangeThenQuitReportsNothingMore) {
  expect_session("A\n4\n1.5\n1.5\n1.7\n\nQ\nQ\n",
                 in_topic(kMenuA, "\n" + kAlphaPrompt + kBetaPrompt + kGammaPrompt +
                                      error_report(4) + kMenuA));
}

TEST(TopicA, InvalidSelectionShowsTheScreenAgain) {
  expect_session("A\n5\nQ\nQ\n", in_topic(kMenuA, kInvalidSelection + kMenuA));
}

TEST(TopicB, LeavesWithQOrQLowercase) {
  expect_session("B\nQ\nQ\n", in_topic(kMenuB, ""));
  expect_session("b\nq\nQ\n", in_topic(kMenuB, ""));
}

TEST(TopicB, BerekQuartzPrintsTheNotice) {
  expect_session("B\n1\n1\n1.0\n589\n20\n\nQ\nQ\n",
                 in_topic(kMenuB, kMaterialQuestion + kCompensatorPrompts +
                                      "\n\tRetardation = 454.2 nm at 589.0 lambda\n" + kNotice +
                                      kPause + kMenuB));
}

TEST(TopicB, EhringhausCalciteAfterAnInvalidMaterial) {
  expect_session(
      "B\n2\nQ\n2\n1.0\n589\n20\n\nq\nQ\n",
      in_topic(kMenuB, kMaterialQuestion + kInvalidSelection + kMaterialQuestion +
                           kCompensatorPrompts + "\n\tRetardation = 7928.7 nm at 589.0 lambda\n" +
                           kPause + kMenuB));
}

TEST(TopicB, OutOfRangeAndInvalidType) {
  expect_session("B\n1\n3\n1\n1200\n20\n\n3\nQ\nQ\n",
                 in_topic(kMenuB, kMaterialQuestion + kCompensatorPrompts + error_report(5) +
                                      kMenuB + kInvalidSelection + kMenuB));
}

}  // namespace
