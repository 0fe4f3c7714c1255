// Whole sessions of topics I and J through the built binary on a pipe: exact
// bytes in, exact bytes out.
#include <gtest/gtest.h>

#include <string>

#include "tests/run_binary.h"
#include "tests/texts.h"
#include "tests/transcript.h"

namespace {

const std::string kMenuI = line_breaks(16) +
                           "\tMenu I:  Stereographic Calculations.\n\n"
                           "\tWhich would you like?\n\n"
                           "\t(1) Enter spherical unit vector data.\n\n"
                           "\t(Q) Return to Main Menu.\n\n"
                           "\tEnter Selection and press 'Return':  ";

const std::string kDirectionPrompts =
    "\n\tEnter phi1 (nnn.n) -> "
    "\tEnter rho1 (nnn.n) -> "
    "\tEnter phi2 (nnn.n) -> "
    "\tEnter rho2 (nnn.n) -> ";

const std::string kMenuJ = line_breaks(16) +
                           "\tMenu J:  Temperature Corrections for Refractive Index Liquids.\n\n"
                           "\tWhich would you like?\n\n"
                           "\t(1) Enter refractive index liquid data.\n\n"
                           "\t(Q) Return to Main Menu.\n\n"
                           "\tEnter Selection and press 'Return':  ";

const std::string kBottleInstructions =
    "\n\tEnter the refractive index of the liquid, the\n"
    "\ttemperature at which the index was determined,\n"
    "\tthe change in index with temperature, (all three\n"
    "\tof these are printed on the bottle) and\n"
    "\troom temperature:\n";

const std::string kNoilPrompt = "\n\tEnter n_oil      (n.nnn) -> ";
const std::string kLiquidPrompts = kNoilPrompt +
                                   "\tEnter T_bot       (nn.n) -> "
                                   "\tEnter dndt_bot (n.nnnnn) -> "
                                   "\tEnter T_room      (nn.n) -> ";

TEST(TopicI, OnePassThenBackToTheMainMenu) {
  expect_session(
      "I\n1\n10\n20\n50\n70\n\nQ\nQ\n",
      in_topic(kMenuI, kDirectionPrompts + "\n\tThe angle between vector 1 and 2 is 55.4\n" +
                           kPause + kMenuI));
}

TEST(TopicI, IdenticalAndOppositeDirectionsHaveAnAngle) {
  expect_session(
      "i\n1\n0\n70\n0\n70\n\n1\n9\n90\n189\n90\n\nq\nQ\n",
      in_topic(kMenuI, kDirectionPrompts + "\n\tThe angle between vector 1 and 2 is 0.0\n" +
                           kPause + kMenuI + kDirectionPrompts +
                           "\n\tThe angle between vector 1 and 2 is 180.0\n" + kPause + kMenuI));
}

TEST(TopicI, LeavesWithQ) {
  expect_session("I\nQ\nQ\n", in_topic(kMenuI, ""));
  expect_session("I\nq\nQ\n", in_topic(kMenuI, ""));
}

TEST(TopicI, ABadFirstDirectionIsReportedAfterAllFourValues) {
  expect_session("I\n1\n400\n20\n50\n70\n\nQ\nQ\n",
                 in_topic(kMenuI, kDirectionPrompts + error_report(30) + kMenuI));
}

TEST(TopicJ, OnePassThenBackToTheMainMenu) {
  expect_session("J\n1\n1.54\n25\n0.001\n20\n\nQ\nQ\n",
                 in_topic(kMenuJ, kBottleInstructions + kLiquidPrompts +
                                      "\n\tUncorrected refractive index:  1.540 (at 25.0)\n"
                                      "\tRate of change of refractive index with temperature:  "
                                      "0.00100\n"
                                      "\tRoom temperature:              20.0\n\n"
                                      "\tCorrected refractive index:    1.5450\n" +
                                      kPause + kMenuJ));
}

TEST(TopicJ, LeavesWithQ) {
  expect_session("J\nQ\nQ\n", in_topic(kMenuJ, ""));
  expect_session("j\nq\nQ\n", in_topic(kMenuJ, ""));
}

TEST(TopicJ, ARejectedNumberRepeatsOnlyItsPrompt) {
  expect_session("J\n1\n1,54\n1.54\n25\n0.001\n25\n\nQ\nQ\n",
                 in_topic(kMenuJ, kBottleInstructions + kNoilPrompt + kBadNumber + kLiquidPrompts +
                                      "\n\tUncorrected refractive index:  1.540 (at 25.0)\n"
                                      "\tRate of change of refractive index with temperature:  "
                                      "0.00100\n"
                                      "\tRoom temperature:              25.0\n\n"
                                      "\tCorrected refractive index:    1.5400\n" +
                                      kPause + kMenuJ));
}

TEST(TopicJ, OutOfRangeIsErrorThirtyTwoAndTheScreenAgain) {
  expect_session(
      "J\n1\n1.54\n25\n1e-5\n20\n\nQ\nQ\n",
      in_topic(kMenuJ, kBottleInstructions + kLiquidPrompts + error_report(32) + kMenuJ));
}

}  // namespace
