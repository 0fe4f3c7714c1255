// The command line's conventions: help and version on standard output with
// status 0; any usage error one line on standard error with status 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/command_table.h"
#include "commands/number.h"
#include "tests/run_binary.h"

namespace {

using Arguments = std::vector<std::string>;

// |text| with each run of blanks and line breaks as one blank: help is
// wrapped to the width of the terminal.
std::string single_spaced(const std::string& text) {
  std::string words;
  for (char c : text) {
    bool blank = c == ' ' || c == '\n';
    if (!blank || (!words.empty() && words.back() != ' '))
      words += blank ? ' ' : c;
  }
  return words;
}

TEST(CommandLineUsage, VersionComesFromTheProject) {
  BinaryRun run = run_command({"--version"});
  EXPECT_EQ(run.output, "prismel " PRISMEL_VERSION "\n");
  EXPECT_EQ(run.exit_status, 0);
}

TEST(CommandLineUsage, HelpListsEveryCommand) {
  for (const char* flag : {"--help", "-h"}) {
    BinaryRun run = run_command({flag});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.error_output, "");
    for (const Command& command : command_table())
      EXPECT_NE(run.output.find("\n  " + std::string(command.name) + " "), std::string::npos)
          << command.name;
  }
}

TEST(CommandLineUsage, CommandHelpGivesQuantitiesWithUnits) {
  BinaryRun run = run_command({"retardation", "--help"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_NE(run.output.find("--retardation NUMBER"), std::string::npos);
  EXPECT_NE(run.output.find("nanometres"), std::string::npos);
  EXPECT_NE(run.output.find("microns"), std::string::npos);
  EXPECT_NE(single_spaced(run.output).find("the one left out is computed"), std::string::npos);
}

struct UsageCase {
  Arguments arguments;
  const char* named;  // what the line must name
};

const UsageCase kUsageErrors[] = {
    {{"foo"}, "unknown command 'foo'"},
    {{"--version", "retardation", "--bogus"}, "--version takes nothing after it"},
    {{"--frobnicate"}, "--frobnicate"},
    {{"brewster", "--ni", "1.2", "--frobnicate", "2"}, "--frobnicate"},
    {{"brewster", "--ni", "1.2"}, "--nt is required"},
    {{"brewster", "--ni", "1.2", "--nt", "1.5", "extra"}, "extra"},
    {{"brewster", "--ni", "abc", "--nt", "1.5"}, "--ni: 'abc' is not a decimal number"},
    {{"brewster", "--ni", "0x1.8p0", "--nt", "1.5"}, "'0x1.8p0'"},
    {{"brewster", "--ni", "nan", "--nt", "1.5"}, "'nan'"},
    {{"brewster", "--ni", "inf", "--nt", "1.5"}, "'inf'"},
    {{"brewster", "--ni", "1e999", "--nt", "1.5"}, "'1e999'"},
    {{"brewster", "--ni", " 1.2", "--nt", "1.5"}, "' 1.2'"},
    {{"brewster", "--ni", "1.2x", "--nt", "1.5"}, "'1.2x'"},
    {{"brewster", "--ni", "", "--nt", "1.5"}, "''"},
    {{"indices", "--alpha", "1.5", "--beta", "1.6", "--gamma", "1.7", "--2vx", "80"},
     "--alpha, --beta, --gamma or --2vx (0 left out)"},
    {{"indices", "--alpha", "1.5", "--beta", "1.6"}, "(2 left out)"},
    {{"compensator", "--type", "nicol", "--material", "quartz", "--thickness", "1", "--lambda",
      "550", "--tilt", "20"},
     "'nicol' is not one of berek or ehringhaus"},
    {{"retardation", "--json", "--csv", "-", "--birefringence-at", "500:0.01"},
     "--csv takes no --birefringence-at or --material"},
};

TEST(CommandLineUsage, AUsageErrorIsOneLineOnStandardErrorWithStatus2) {
  for (const UsageCase& c : kUsageErrors) {
    BinaryRun run = run_command(c.arguments);
    EXPECT_EQ(run.exit_status, 2) << c.named;
    EXPECT_EQ(run.output, "") << c.named;
    EXPECT_NE(run.error_output.find(c.named), std::string::npos) << run.error_output;
    EXPECT_NE(run.error_output.find("--help"), std::string::npos) << run.error_output;
    ASSERT_FALSE(run.error_output.empty());
    EXPECT_EQ(run.error_output.find('\n'), run.error_output.size() - 1) << run.error_output;
  }
}

TEST(CommandLineUsage, NegativeNumbersAreValues) {
  BinaryRun run =
      run_command({"angle", "--phi1", "-30", "--rho1", "20", "--phi2", "-40", "--rho2", "50"});
  EXPECT_EQ(run.exit_status, 0) << run.error_output;
}

TEST(NumberParsing, TakesWholeDecimalNumbersExactly) {
  EXPECT_EQ(parse_number("1.5"), 1.5);
  EXPECT_EQ(parse_number("-30"), -30.0);
  EXPECT_EQ(parse_number("+.25"), 0.25);
  EXPECT_EQ(parse_number("2E-3"), 2e-3);
  // Exact, where the dialogue's entry would take 1.1 - 1.
  EXPECT_EQ(parse_number("0.1"), 0.1);
  // A denormal is kept; below the smallest, strtod gives a zero the number
  // did not mean, and it is refused as a number past the largest is.
  EXPECT_EQ(parse_number("4e-320"), 4e-320);
  EXPECT_EQ(parse_number("0e-400"), 0.0);
  for (const char* bad : {"", "-", ".", "e5", "1.5 ", "0x10", "nan", "inf", "1e400", "1e-400",
                          "-2.5e-999", "1,5", "+-1", "++1"})
    EXPECT_FALSE(parse_number(bad).has_value()) << bad;
}

TEST(NumberFormatting, IsTheShortestTextThatReadsBack) {
  EXPECT_EQ(format_number(0.1), "0.1");
  EXPECT_EQ(format_number(30), "30");
  EXPECT_EQ(format_number((0.009 * 30) * 1000), "269.99999999999994");
  EXPECT_EQ(format_number(-1e-300), "-1e-300");
}

}  // namespace
