// Whole sessions at the main menu, and sessions cut short by the end of the
// input, through the built binary on a pipe: exact bytes in, exact bytes out.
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
  expect_session("C\nQ\nQ\n", in_topic(kMenuC, ""));
  expect_session("c\nq\nQ\n", in_topic(kMenuC, ""));
  // The rest of the line after the letter is discarded.
  expect_session("cx\nQ\nQ\n", in_topic(kMenuC, ""));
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
