// Whole sessions of the random section and Kamb's method screens through the
// built binary on a pipe: exact bytes in, exact bytes out.
#include <gtest/gtest.h>

#include "tests/run_binary.h"
#include "tests/texts.h"
#include "tests/topic_g_texts.h"
#include "tests/transcript.h"

namespace {

const std::string kMenuG = line_breaks(11) +
                           "\tMenu G:  Random Refractive Index Calculations\n\n"
                           "\tWhich would you like to calculate?\n\n"
                           "\t(1) Alpha.\n\n"
                           "\t(2) Beta.\n\n"
                           "\t(3) Gamma.\n\n"
                           "\t(4) n.\n\n"
                           "\t(Q) Return to Main Menu.\n\n"
                           "\tEnter Selection and press 'Return':  ";

const std::string kMenuH = line_breaks(16) +
                           "\tMenu H:  Kamb's Method.\n\n"
                           "\tWhich would you like?\n\n"
                           "\t(1) Enter Kamb's Method data.\n\n"
                           "\t(Q) Return to Main Menu.\n\n"
                           "\tEnter Selection and press 'Return':  ";

const std::string kSectionAlphaPrompt = "\tEnter Alpha   (n.nnnn) -> ";
const std::string kSectionBetaPrompt = "\tEnter Beta    (n.nnnn) -> ";
const std::string kSectionGammaPrompt = "\tEnter Gamma   (n.nnnn) -> ";
const std::string kNPrompt = "\tEnter n       (n.nnnn) -> ";
const std::string kAnglePrompts =
    "\n\tEnter Theta_x (nnn.nn) -> "
    "\tEnter Theta_y (nnn.nn) -> "
    "\tEnter Theta_z (nnn.nn) -> ";

const std::string kKambPrompts =
    "\n\tEnter NA     (0.nn) -> "
    "\tEnter Beta (n.nnnn) -> "
    "\tEnter SR     (nn.n) -> ";

TEST(TopicG, LeavesWithQOrQAskingNothing) {
  expect_session("G\nQ\nQ\n", in_topic(kMenuG, ""));
  expect_session("g\nq\nQ\n", in_topic(kMenuG, ""));
}

TEST(TopicG, ComputesNThenEachPrincipalIndex) {
  expect_session(
      "G\n4\n1.5\n1.6\n1.7\n60\n60\n45\n\nQ\nQ\n",
      in_topic(kMenuG, "\n" + kSectionAlphaPrompt + kSectionBetaPrompt + kSectionGammaPrompt +
                           kAnglePrompts + kIndices6060_45 + kMenuG));
  const std::string given_back =
      "\tBeta    = 1.6000\n\tGamma   = 1.7000\n\tn       = 1.6184\n"
      "\n\tTheta_x = 60.00\n\tTheta_y = 60.00\n\tTheta_z = 45.00\n" +
      kPause;
  expect_session(
      "G\n1\n1.6\n1.7\n1.61843\n60\n60\n45\n\nQ\nQ\n",
      in_topic(kMenuG, "\n" + kSectionBetaPrompt + kSectionGammaPrompt + kNPrompt + kAnglePrompts +
                           "\n\tAlpha   = 1.5000\n" + given_back + kMenuG));
}

TEST(TopicG, InvalidSelectionAsksNoAnglesAndBreaksNoRule) {
  expect_session("G\n5\nQ\nQ\n", in_topic(kMenuG, kInvalidSelection + kMenuG));
}

TEST(TopicG, ARuleBrokenIsErrorTwentyFourAndAFreshScreen) {
  expect_session(
      "G\n4\n1.5\n1.6\n1.7\n45\n45\n0\n\nQ\nQ\n",
      in_topic(kMenuG, "\n" + kSectionAlphaPrompt + kSectionBetaPrompt + kSectionGammaPrompt +
                           kAnglePrompts + error_report(24) + kMenuG));
}

TEST(TopicG, AnUndefinedIndexWaitsOnlyOnce) {
  expect_session("G\n1\n1.6\n1.7\n1.65\n90\n0\n90\n\nQ\nQ\n",
                 in_topic(kMenuG, "\n" + kSectionBetaPrompt + kSectionGammaPrompt + kNPrompt +
                                      kAnglePrompts + error_report(25) + kMenuG));
}

TEST(TopicG, AnIndexNoMediumHasOrThatTheDirectionLeavesUndeterminedIsAnError) {
  // Along a direction across Z Gamma plays no part (it came out as 1.67e-08).
  expect_session("G\n3\n1.635\n1.651\n1.6389\n30\n60\n90\n\nQ\nQ\n",
                 in_topic(kMenuG, "\n" + kSectionAlphaPrompt + kSectionBetaPrompt + kNPrompt +
                                      kAnglePrompts + error_report(27) + kMenuG));
  // Across X, Alpha plays none (it came out as 0.00802).
  expect_session("G\n1\n1.585\n1.59\n1.5849999999999997\n90\n0\n90\n\nQ\nQ\n",
                 in_topic(kMenuG, "\n" + kSectionBetaPrompt + kSectionGammaPrompt + kNPrompt +
                                      kAnglePrompts + error_report(25) + kMenuG));
  expect_session("G\n2\n1.5\n1.7\n1.62\n60\n90\n30\n\nQ\nQ\n",
                 in_topic(kMenuG, "\n" + kSectionAlphaPrompt + kSectionGammaPrompt + kNPrompt +
                                      kAnglePrompts + error_report(26) + kMenuG));
}

TEST(TopicG, AComputedIndexOutOfOrderIsAnError) {
  // Gamma would come out as 1.5524, below the typed Beta.
  expect_session("G\n3\n1.5\n1.6\n1.55\n60\n60\n45\n\nQ\nQ\n",
                 in_topic(kMenuG, "\n" + kSectionAlphaPrompt + kSectionBetaPrompt + kNPrompt +
                                      kAnglePrompts + error_report(27) + kMenuG));
}

TEST(TopicG, ARejectedAngleIsAskedAgain) {
  expect_session("G\n4\n1.5\n1.6\n1.7\n6O\n60\n60\n45\n\nQ\nQ\n",
                 in_topic(kMenuG, "\n" + kSectionAlphaPrompt + kSectionBetaPrompt +
                                      kSectionGammaPrompt + "\n\tEnter Theta_x (nnn.nn) -> " +
                                      kBadNumber + kAnglePrompts + kIndices6060_45 + kMenuG));
}

TEST(TopicH, LeavesWithQOrQ) {
  expect_session("H\nQ\nQ\n", in_topic(kMenuH, ""));
  expect_session("h\nq\nQ\n", in_topic(kMenuH, ""));
}

TEST(TopicH, ComputesTwoVAndTheFigure) {
  expect_session("H\n1\n0.85\n1.6\n45\n\nQ\nQ\n",
                 in_topic(kMenuH, kKambPrompts +
                                      "\n\tNA             = 0.85\n"
                                      "\tBeta           = 1.6000\n"
                                      "\tStage rotation = 45.0\n\n"
                                      "\t2V             = 64.2\n"
                                      "\tThe interference figure is  AB.\n" +
                                      kPause + kMenuH));
  expect_session("H\n1\n0.85\n2.9\n1\n\nQ\nQ\n",
                 in_topic(kMenuH, kKambPrompts +
                                      "\n\tNA             = 0.85\n"
                                      "\tBeta           = 2.9000\n"
                                      "\tStage rotation = 1.0\n\n"
                                      "\t2V is imaginary ( > 180 ).\n"
                                      "\tThe interference figure is  ON.\n" +
                                      kPause + kMenuH));
}

TEST(TopicH, InvalidSelectionAndBrokenRule) {
  expect_session("H\n2\nQ\nQ\n", in_topic(kMenuH, kInvalidSelection + kMenuH));
  expect_session("H\n1\n9e-1\n1.6\n45\n\nQ\nQ\n",
                 in_topic(kMenuH, kKambPrompts + error_report(28) + kMenuH));
}

}  // namespace
