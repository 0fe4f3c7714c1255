// The habits of a command line: help that fits the terminal, a suggestion
// for a word mistyped, `prismel help COMMAND`, problems in plain words with
// the command in front, and choices in any case.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/run_binary.h"

namespace {

using Arguments = std::vector<std::string>;

size_t longest_line(const std::string& text) {
  std::istringstream lines(text);
  size_t longest = 0;
  for (std::string line; std::getline(lines, line);)
    longest = std::max(longest, line.size());
  return longest;
}

TEST(CommandLineHabits, HelpIsWrappedToColumnsOr80) {
  struct Case {
    const char* columns;
    size_t width;
  };
  for (Case c : {Case{nullptr, 80}, Case{"60", 60}, Case{"132", 132}, Case{"10", 40}}) {
    Columns columns(c.columns);
    for (Arguments arguments : {Arguments{"--help"}, Arguments{"compensator", "--help"},
                                Arguments{"help", "retardation"}, Arguments{"chart", "--help"}}) {
      BinaryRun run = run_command(arguments);
      EXPECT_EQ(run.exit_status, 0);
      EXPECT_LE(longest_line(run.output), c.width) << arguments[0] << "\n" << run.output;
      if (c.width > 80) {
        EXPECT_GT(longest_line(run.output), 80u) << arguments[0];
      }
    }
  }
}

TEST(CommandLineHabits, HelpCommandGivesTheCommandsHelp) {
  EXPECT_EQ(run_command({"help", "snell"}).output, run_command({"snell", "--help"}).output);
  EXPECT_EQ(run_command({"help", "color"}).output, run_command({"colour", "--help"}).output);
  EXPECT_EQ(run_command({"help"}).output, run_command({"--help"}).output);
}

struct ProblemCase {
  Arguments arguments;
  const char* line;  // the line on standard error, up to " (see"
};

const ProblemCase kProblems[] = {
    {{"retardaton"}, "prismel: unknown command 'retardaton' (did you mean 'retardation'?)"},
    {{"help", "snel"}, "prismel: unknown command 'snel' (did you mean 'snell'?)"},
    {{"--verison"}, "prismel: unknown option '--verison' (did you mean '--version'?)"},
    {{"retardation", "--bire", "0.009"},
     "prismel retardation: unknown option '--bire' (did you mean '--birefringence'?)"},
    {{"brewster", "--ni=1.2", "--tn", "1.5"},
     "prismel brewster: unknown option '--tn' (did you mean '--nt'?)"},
    {{"colour", "--iluminant", "a", "500"},
     "prismel colour: unknown option '--iluminant' (did you mean '--illuminant'?)"},
    {{"retardation", "0.009"}, "prismel retardation: unexpected argument '0.009'"},
    {{"retardation", "--thickness", "30", "--thickness", "20"},
     "prismel retardation: --thickness is given 2 times: give it once"},
};

TEST(CommandLineHabits, ProblemsInPlainWordsWithTheCommandFirst) {
  for (const ProblemCase& c : kProblems) {
    BinaryRun run = run_command(c.arguments);
    EXPECT_EQ(run.exit_status, 2) << c.line;
    EXPECT_EQ(run.error_output.substr(0, run.error_output.find(" (see")), c.line);
  }
}

TEST(CommandLineHabits, WithJsonAUsageErrorIsAJsonObjectToo) {
  BinaryRun run = run_command({"retardation", "--json", "--bire", "0.009"});
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(run.error_output,
            "{\"command\":\"retardation\",\"error\":{\"message\":\"unknown option '--bire' "
            "(did you mean '--birefringence'?)\",\"help\":\"prismel retardation --help\"}}\n");
}

// A byte that is not UTF-8 cannot go into JSON as it is: it is written as
// U+FFFD, and the error is still one JSON object.
TEST(CommandLineHabits, AUsageErrorQuotingAStrayByteIsStillJson) {
  BinaryRun run = run_command({"angle", "--phi1", "-30", "--rho1", "20", "--phi2",
                               "\xf7"
                               "0",
                               "--rho2", "50", "--json"});
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(run.error_output,
            "{\"command\":\"angle\",\"error\":{\"message\":\"--phi2: '\xef\xbf\xbd"
            "0' is not a "
            "decimal number\",\"help\":\"prismel angle --help\"}}\n");
}

TEST(CommandLineHabits, ChoicesMatchInAnyCase) {
  BinaryRun lower = run_command({"compensator", "--type", "berek", "--material", "quartz",
                                 "--thickness", "1.5", "--lambda", "550", "--tilt", "20"});
  BinaryRun mixed = run_command({"compensator", "--type", "Berek", "--material", "QUARTZ",
                                 "--thickness", "1.5", "--lambda", "550", "--tilt", "20"});
  EXPECT_EQ(mixed.exit_status, 0) << mixed.error_output;
  EXPECT_EQ(mixed.output, lower.output);
}

}  // namespace
