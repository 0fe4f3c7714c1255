// Whole sessions in topic C through the built binary on a pipe: exact bytes
// in, exact bytes out.
#include <gtest/gtest.h>

#include <string>

#include "tests/run_binary.h"
#include "tests/texts.h"
#include "tests/topic_c_texts.h"
#include "tests/transcript.h"

namespace {

TEST(TopicC, ComputesEachQuantity) {
  expect_session("C\n1\n0.01\n30\n\nQ\nQ\n",
                 in_topic(kMenuC, kRetardationPrompts[0] + kRetardationPrompts[1] +
                                      plate("300.0", "0.0100", "30.0") + kMenuC));
  expect_session("C\n2\n300\n30\n\nQ\nQ\n",
                 in_topic(kMenuC, kBirefringencePrompts[0] + kBirefringencePrompts[1] +
                                      plate("300.0", "0.0100", "30.0") + kMenuC));
  expect_session("C\n3\n300\n0.01\n\nQ\nQ\n",
                 in_topic(kMenuC, kThicknessPrompts[0] + kThicknessPrompts[1] +
                                      plate("300.0", "0.0100", "30.0") + kMenuC));
}

TEST(TopicC, ComputedThicknessIsNotHeldToTheRules) {
  expect_session("C\n3\n2000000\n0.0001\n\nQ\nQ\n",
                 in_topic(kMenuC, kThicknessPrompts[0] + kThicknessPrompts[1] +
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
                 in_topic(kMenuC, kBirefringencePrompts[0] + kBirefringencePrompts[1] + kOverflow +
                                      kPause + kMenuC));
  expect_session(
      "C\n3\n300\n1e-310\n\nQ\nQ\n",
      in_topic(kMenuC, kThicknessPrompts[0] + kThicknessPrompts[1] + kOverflow + kPause + kMenuC));
}

TEST(TopicC, RejectedNumberAsksTheSamePromptAgain) {
  expect_session(
      "C\n1\n.5\n0.01\n30\n\nQ\nQ\n",
      in_topic(kMenuC, kRetardationPrompts[0] + kBadNumber + kRetardationPrompts[0] +
                           kRetardationPrompts[1] + plate("300.0", "0.0100", "30.0") + kMenuC));
}

TEST(TopicC, TheEntryIsTheFirstTokenOfAtMostTwentyBytes) {
  struct Case {
    const char* what;
    const char* session;
  };
  const Case cases[] = {
      {"only the first of two numbers on a line is used", "C\n1\n0.01 0.5\n30\n\nQ\nQ\n"},
      {"empty lines at a number prompt are skipped", "C\n1\n\n\n0.01\n30\n\nQ\nQ\n"},
      // The first 20 bytes form the entry; the last 5 are discarded.
      {"a long token is cut at twenty bytes", "C\n1\n0.010000000000000099999\n30\n\nQ\nQ\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_session(c.session, in_topic(kMenuC, kRetardationPrompts[0] + kRetardationPrompts[1] +
                                                   plate("300.0", "0.0100", "30.0") + kMenuC));
  }
}

TEST(TopicC, SelectionLineRestAndPauseKeystrokes) {
  // '1x' is option 1; 'abc' at the wait consumes the 'a', the rest is discarded.
  expect_session("C\n1x\n0.01\n30\nabc\nQ\nQ\n",
                 in_topic(kMenuC, kRetardationPrompts[0] + kRetardationPrompts[1] +
                                      plate("300.0", "0.0100", "30.0") + kMenuC));
  // An empty line at the selection prompt is error 1.
  expect_session("C\n\nQ\nQ\n", in_topic(kMenuC, kInvalidSelection + kMenuC));
}

}  // namespace
