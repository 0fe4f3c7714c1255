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
    // A literal that is not 0 but reads as 0 is refused as one too large is.
    {{"retardation", "--thickness", "1e-400", "--birefringence", "0.009"},
     "prismel retardation: --thickness: '1e-400' is nearer 0 than the least number Prismel "
     "holds (about 5e-324)"},
    {{"retardation", "--thickness", "1e400", "--birefringence", "0.009"},
     "prismel retardation: --thickness: '1e400' is beyond the largest number Prismel holds "
     "(about 1.8e308)"},
    // After "--" every argument is an operand, in its order.
    {{"retardation", "--", "--birefringence", "0.009"},
     "prismel retardation: unexpected argument '--birefringence' (retardation takes no "
     "operands)"},
    {{"colour", "--", "-5"}, "prismel colour: unexpected argument '-5'"},
    {{"--json", "retardaton"},
     "{\"command\":\"\",\"error\":{\"message\":\"unknown option "
     "'--json' (a command comes first)\",\"help\":\"prismel --help\"}}\n"},
};

TEST(CommandLineHabits, ProblemsInPlainWordsWithTheCommandFirst) {
  for (const ProblemCase& c : kProblems) {
    BinaryRun run = run_command(c.arguments);
    EXPECT_EQ(run.exit_status, 2) << c.line;
    EXPECT_EQ(run.error_output.substr(0, run.error_output.find(" (see")), c.line);
  }
}

// Options before the command are the command's; "--" ends the options.
TEST(CommandLineHabits, OptionsMayComeBeforeTheCommandAndOperandsAfterDashDash) {
  struct Case {
    Arguments arguments, same_as;
  };
  const Case kCases[] = {
      {{"--json", "retardation", "--birefringence", "0.009", "--thickness", "30"},
       {"retardation", "--birefringence", "0.009", "--thickness", "30", "--json"}},
      {{"--thickness", "30", "retardation", "--birefringence", "0.009"},
       {"retardation", "--thickness", "30", "--birefringence", "0.009"}},
      {{"--", "snell", "--ni", "1.5", "--nt", "1.2", "--theta-i", "30"},
       {"snell", "--ni", "1.5", "--nt", "1.2", "--theta-i", "30"}},
      {{"colour", "500", "--", "550"}, {"colour", "500", "550"}},
      {{"colour", "--illuminant", "a", "--", "550", "600"},
       {"colour", "550", "600", "--illuminant", "a"}},
      {{"mineral", "--", "quartz"}, {"mineral", "quartz"}},
  };
  for (const Case& c : kCases) {
    BinaryRun expected = run_command(c.same_as);
    ASSERT_EQ(expected.exit_status, 0) << c.same_as[0] << expected.error_output;
    BinaryRun run = run_command(c.arguments);
    EXPECT_EQ(run.exit_status, 0) << c.arguments[0] << " " << c.arguments[1] << run.error_output;
    EXPECT_EQ(run.output, expected.output) << c.arguments[0] << " " << c.arguments[1];
  }
  BinaryRun json = run_command({"--json", "retardation", "--birefringence", "x"});
  EXPECT_EQ(json.error_output.rfind("{\"command\":\"retardation\"", 0), 0u) << json.error_output;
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
