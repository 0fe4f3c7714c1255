// Whole sessions through the built binary on a pipe: exact bytes in, exact
// bytes out.
#include <gtest/gtest.h>

#include "tests/run_binary.h"
#include "tests/texts.h"
#include "tests/topic_c_texts.h"
#include "tests/transcript.h"

namespace {

TEST(MainMenu, QuitsAtOnce) {
  expect_session("Q\n", kMainMenu + kQuit);
  expect_session("q\n", kMainMenu + kQuit);
}

TEST(MainMenu, InvalidSelectionsShowTheMenuAgain) {
  // An empty line is a line break read as the selection; ' A' is a blank.
  for (const char* typed : {"\n", " A\n", "K\n", "7\n", "Z\n"})
    expect_session(std::string(typed) + "Q\n", kMainMenu + kInvalidSelection + kMainMenu + kQuit);
}

TEST(MainMenu, LettersInEitherCaseOpenTheirScreen) {
  expect_session("C\nQ\nQ\n", in_topic_c(""));
  expect_session("c\nq\nQ\n", in_topic_c(""));
  // The rest of the line after the letter is discarded.
  expect_session("cx\nQ\nQ\n", in_topic_c(""));
}

TEST(MainMenu, LowerCaseOpensWhatUpperCaseOpens) {
  for (char letter = 'A'; letter <= 'J'; ++letter) {
    const std::string lower(1, static_cast<char>(letter - 'A' + 'a'));
    BinaryRun upper_run = run_binary(std::string(1, letter) + "\nQ\nQ\n");
    EXPECT_NE(upper_run.output.find(kBackToMainMenu), std::string::npos) << letter;
    EXPECT_EQ(run_binary(lower + "\nQ\nQ\n").output, upper_run.output) << letter;
  }
}

TEST(MainMenu, EveryLetterOpensItsTopic) {
  // Each letter once, upper and lower case in turn, each screen left with Q.
  BinaryRun run = run_binary("A\nQ\nb\nq\nC\nQ\nd\nQ\nE\nQ\nf\nQ\nG\nQ\nh\nQ\nI\nQ\nj\nQ\nQ\n");
  const char* headers[] = {
      "\tMenu A:  Alpha, Beta, Gamma, & 2V Calculations\n\n",
      "\tMenu B:  Compensator Plate Equations.\n\n",
      "\tMenu C:  Retardation/Birefringence Calculations\n\n",
      "\tMenu D:  Snell's, Brewster's, & Fresnel's Laws.\n\n",
      "\tMenu E:  Dispersion Equations.\n\n",
      "\tMenu F:  Epsilon, Epsilon Prime, Omega & Theta Calculations\n\n",
      "\tMenu G:  Random Refractive Index Calculations\n\n",
      "\tMenu H:  Kamb's Method.\n\n",
      "\tMenu I:  Stereographic Calculations.\n\n",
      "\tMenu J:  Temperature Corrections for Refractive Index Liquids.\n\n",
  };
  size_t at = 0;
  for (const char* header : headers) {
    size_t found = run.output.find(kBackToMainMenu + kMainMenu, run.output.find(header, at));
    ASSERT_NE(found, std::string::npos) << header;
    at = found + 1;
  }
  EXPECT_EQ(count_of(run.output, kMainMenu), 11);
  EXPECT_EQ(count_of(run.output, "\nError - "), 0);
  EXPECT_EQ(run.output.substr(run.output.size() - kQuit.size()), kQuit);
  EXPECT_EQ(run.exit_status, 0);
}

TEST(TopicC, ComputesEachQuantity) {
  expect_session("C\n1\n0.01\n30\n\nQ\nQ\n",
                 in_topic_c(kRetardationPrompts[0] + kRetardationPrompts[1] +
                            plate("300.0", "0.0100", "30.0") + kMenuC));
  expect_session("C\n2\n300\n30\n\nQ\nQ\n",
                 in_topic_c(kBirefringencePrompts[0] + kBirefringencePrompts[1] +
                            plate("300.0", "0.0100", "30.0") + kMenuC));
  expect_session("C\n3\n300\n0.01\n\nQ\nQ\n",
                 in_topic_c(kThicknessPrompts[0] + kThicknessPrompts[1] +
                            plate("300.0", "0.0100", "30.0") + kMenuC));
}

TEST(TopicC, ComputedThicknessIsNotHeldToTheRules) {
  expect_session("C\n3\n2000000\n0.0001\n\nQ\nQ\n",
                 in_topic_c(kThicknessPrompts[0] + kThicknessPrompts[1] +
                            plate("2000000.0", "0.0001", "20000000.0") + kMenuC));
}

TEST(TopicC, RangeRulesAtTheirBounds) {
  struct Case {
    const char* selection;
    const char* first;
    const char* second;
    bool accepted;
  };
  const Case cases[] = {
      {"2", "2000000", "1000", true}, {"2", "2000001", "30", false}, {"2", "0", "30", false},
      {"2", "300", "0", false},       {"2", "300", "1000.5", false}, {"1", "2", "30", true},
      {"1", "2.0001", "30", false},   {"1", "0", "30", false},       {"1", "-0.01", "30", false},
      {"3", "-5", "0.01", false},
  };
  for (const Case& c : cases) {
    BinaryRun run = run_binary(std::string("C\n") + c.selection + "\n" + c.first + "\n" + c.second +
                               "\n\nQ\nQ\n");
    EXPECT_EQ(count_of(run.output, error_report(6)), c.accepted ? 0 : 1)
        << c.selection << " " << c.first << " " << c.second;
    EXPECT_EQ(count_of(run.output, "\tRetardation    = "), c.accepted ? 1 : 0);
    EXPECT_EQ(count_of(run.output, kMenuC), 2);
  }
}

TEST(TopicC, OverflowingQuotientIsErrorThreeThenTheWait) {
  // A thickness typed as 1e-310 carries 300 / (1e-310 * 1000) past the largest
  // double: error 3, which does not pause, and then the closing wait.
  expect_session("C\n2\n300\n1e-310\n\nQ\nQ\n",
                 in_topic_c(kBirefringencePrompts[0] + kBirefringencePrompts[1] + kOverflow +
                            kPause + kMenuC));
  expect_session(
      "C\n3\n300\n1e-310\n\nQ\nQ\n",
      in_topic_c(kThicknessPrompts[0] + kThicknessPrompts[1] + kOverflow + kPause + kMenuC));
}

TEST(TopicC, RejectedNumberAsksTheSamePromptAgain) {
  expect_session("C\n1\n.5\n0.01\n30\n\nQ\nQ\n",
                 in_topic_c(kRetardationPrompts[0] + kBadNumber + kRetardationPrompts[0] +
                            kRetardationPrompts[1] + plate("300.0", "0.0100", "30.0") + kMenuC));
}

TEST(TopicC, OnlyTheFirstOfTwoNumbersOnALineIsUsed) {
  expect_session("C\n1\n0.01 0.5\n30\n\nQ\nQ\n",
                 in_topic_c(kRetardationPrompts[0] + kRetardationPrompts[1] +
                            plate("300.0", "0.0100", "30.0") + kMenuC));
}

TEST(TopicC, EmptyLinesAtANumberPromptAreSkipped) {
  expect_session("C\n1\n\n\n0.01\n30\n\nQ\nQ\n",
                 in_topic_c(kRetardationPrompts[0] + kRetardationPrompts[1] +
                            plate("300.0", "0.0100", "30.0") + kMenuC));
}

TEST(TopicC, ALongTokenIsCutAtTwentyBytes) {
  // The first 20 bytes form the entry; the last 5 are discarded.
  expect_session("C\n1\n0.010000000000000099999\n30\n\nQ\nQ\n",
                 in_topic_c(kRetardationPrompts[0] + kRetardationPrompts[1] +
                            plate("300.0", "0.0100", "30.0") + kMenuC));
}

TEST(TopicC, SelectionLineRestAndPauseKeystrokes) {
  // '1x' is option 1; 'abc' at the wait consumes the 'a', the rest is discarded.
  expect_session("C\n1x\n0.01\n30\nabc\nQ\nQ\n",
                 in_topic_c(kRetardationPrompts[0] + kRetardationPrompts[1] +
                            plate("300.0", "0.0100", "30.0") + kMenuC));
  // An empty line at the selection prompt is error 1.
  expect_session("C\n\nQ\nQ\n", in_topic_c(kInvalidSelection + kMenuC));
}

TEST(EndOfInput, EndsTheDialogueAtEveryKindOfRead) {
  const std::string end = "\n";
  // At the main menu, at a screen's selection, at a number, at the wait and at
  // an error's pause.
  expect_session("", kMainMenu + end);
  expect_session("C\n", kMainMenu + kMenuC + end);
  expect_session("C\n1\n", kMainMenu + kMenuC + kRetardationPrompts[0] + end);
  expect_session("C\n1\n0.01\n30\n", kMainMenu + kMenuC + kRetardationPrompts[0] +
                                         kRetardationPrompts[1] + plate("300.0", "0.0100", "30.0") +
                                         end);
  expect_session("C\n1\n5\n30\n", kMainMenu + kMenuC + kRetardationPrompts[0] +
                                      kRetardationPrompts[1] + error_report(6) + end);
}

TEST(EndOfInput, EndsTheMaterialQuestion) {
  // The material question has no way out but a valid answer, or the end.
  const std::string end = "\t(3) MAG.\n\n" + kSelectionPrompt + "\n";
  for (const char* input : {"B\n1\n", "B\n2\nQ\nx\n"}) {
    BinaryRun run = run_binary(input);
    EXPECT_EQ(run.exit_status, 0) << input;
    ASSERT_GE(run.output.size(), end.size());
    EXPECT_EQ(run.output.substr(run.output.size() - end.size()), end) << input;
  }
}

TEST(EndOfInput, ALastTokenWithoutLineBreakCounts) {
  expect_session("C\n1\n0.01\n30", kMainMenu + kMenuC + kRetardationPrompts[0] +
                                       kRetardationPrompts[1] + plate("300.0", "0.0100", "30.0") +
                                       "\n");
  // Without a line break after the letter as well.
  expect_session("C", kMainMenu + kMenuC + "\n");
}

}  // namespace
