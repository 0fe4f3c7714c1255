// Whole sessions of topic D through the built binary on a pipe: exact bytes
// in, exact bytes out.
#include <gtest/gtest.h>

#include <string>

#include "tests/run_binary.h"
#include "tests/texts.h"
#include "tests/topic_d_texts.h"
#include "tests/transcript.h"

namespace {

const std::string kThetaTPrompts = kPromptNi + kPromptNt + kPromptThetaI;

TEST(TopicD, LeavesAtOnceWithoutARangeCheck) {
  expect_session("D\nQ\nQ\n", in_topic(kMenuD, ""));
  expect_session("d\nq\nQ\n", in_topic(kMenuD, ""));
}

TEST(TopicD, InvalidSelectionIsErrorOneAndTheMenuAgain) {
  for (const char* typed : {"4\n", "\n", "x\n", "0\n"})
    expect_session(std::string("D\n") + typed + "Q\nQ\n",
                   in_topic(kMenuD, kInvalidSelection + kMenuD));
}

TEST(TopicD, QuitOnSnellsLawDrawsMenuDAgain) {
  expect_session("D\n1\nQ\nQ\nQ\n", in_topic(kMenuD, kSnellScreen + kBackToMenuD + kMenuD));
  expect_session("D\n1\nq\nQ\nQ\n", in_topic(kMenuD, kSnellScreen + kBackToMenuD + kMenuD));
}

TEST(TopicD, SnellsLawFromTheMainMenu) {
  expect_session("D\n1\n4\n1.5\n1.2\n45\n\nQ\nQ\nQ\n",
                 in_topic(kMenuD, kSnellScreen + kThetaTPrompts +
                                      "\n\tni             = 1.5000\n"
                                      "\tnt             = 1.2000\n"
                                      "\ttheta i        = 45.00\n"
                                      "\ttheta t        = 62.11 is past the critical angle\n"
                                      "\tcritical angle = 53.13\n" +
                                      kPause + kSnellScreen + kBackToMenuD + kMenuD));
}

TEST(TopicD, SnellsLawErrorsStayOnTheSubScreen) {
  // A rule broken (error 7), an invalid selection, then a theta i past the
  // limit (error 13): each draws the Snell's law screen again.
  expect_session("D\n1\n4\n1.0\n1.5\n30\n\n9\n4\n1.5\n1.2\n60\n\nQ\nQ\nQ\n",
                 in_topic(kMenuD, kSnellScreen + kThetaTPrompts + error_report(7) + kSnellScreen +
                                      kInvalidSelection + kSnellScreen + kThetaTPrompts +
                                      error_report(13) + kSnellScreen + kBackToMenuD + kMenuD));
}

TEST(TopicD, AComputedIndexNoMediumHasIsErrorSeven) {
  // ni = 1.5 sin(0) / sin(30) is 0, and 1.5 sin(80) / sin(10) is 8.5069:
  // neither is printed as a result.
  const std::string kNiPrompts = kPromptNtFirst + kPromptThetaI + kPromptThetaT;
  for (const char* typed : {"1.5\n30\n0\n", "1.5\n10\n80\n"})
    expect_session(std::string("D\n1\n1\n") + typed + "\nQ\nQ\nQ\n",
                   in_topic(kMenuD, kSnellScreen + kNiPrompts + error_report(7) + kSnellScreen +
                                        kBackToMenuD + kMenuD));
}

TEST(TopicD, BrewstersAngle) {
  expect_session("D\n2\n1.5\n1.6\n\nQ\nQ\n", in_topic(kMenuD, kBrewsterPrompts +
                                                                  "\n\tni = 1.5000\n"
                                                                  "\tnt = 1.6000\n"
                                                                  "\tBrewster's angle = 46.85\n" +
                                                                  kPause + kMenuD));
  expect_session("D\n2\n1.6\n1.5\n\nQ\nQ\n",
                 in_topic(kMenuD, kBrewsterPrompts + error_report(8) + kMenuD));
}

TEST(TopicD, FresnelsLaw) {
  expect_session("D\n3\n1.0\n1.5\n45\n45\n\nQ\nQ\n", in_topic(kMenuD, kFresnelPrompts +
                                                                          "\n\trp      = 0.092\n"
                                                                          "\trs      = -0.303\n"
                                                                          "\tl       = 5.02%\n" +
                                                                          kPause + kMenuD));
  expect_session("D\n3\n1.5\n2.5\n30\n0\n\nQ\nQ\n",
                 in_topic(kMenuD, kFresnelPrompts + error_report(9) + kMenuD));
  expect_session("D\n3\n-1.5\n-1.0\n60\n0\n\nQ\nQ\n",
                 in_topic(kMenuD, kFresnelPrompts + error_report(13) + kMenuD));
}

TEST(TopicD, RejectedNumberAsksTheSamePromptAgain) {
  expect_session("D\n2\n1.5\nx\n1.6\n\nQ\nQ\n",
                 in_topic(kMenuD, kBrewsterPrompts + kBadNumber + "\tEnter nt (n.nnnn) -> " +
                                      "\n\tni = 1.5000\n"
                                      "\tnt = 1.6000\n"
                                      "\tBrewster's angle = 46.85\n" +
                                      kPause + kMenuD));
}

TEST(TopicD, EndOfInputOnTheSubScreenEndsTheDialogue) {
  expect_session("D\n1\n", kMainMenu + kMenuD + kSnellScreen + "\n");
  expect_session("D\n1\n4\n1.5\n",
                 kMainMenu + kMenuD + kSnellScreen + kPromptNi + kPromptNt + "\n");
}

}  // namespace
