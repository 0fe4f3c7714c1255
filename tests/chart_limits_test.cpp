// The chart over the extremes of its limits: every value either draws a
// chart in bounded time or is refused with a line that says why.  The harness's
// watchdog fails a run that does not end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/run_binary.h"

namespace {

struct Limits {
  const char* max_retardation;
  const char* max_thickness;
  bool drawn;
};

TEST(ChartLimits, EveryValueEndsAtOnceWithADrawingOrAnError) {
  const Limits cases[] = {
      {"2000", "5e-324", false},  // a tick step that once rounded to zero
      {"5e-324", "50", false},     {"1e-322", "1e-322", false},
      {"2000", "1.5e-322", false}, {"0.5", "50", false},
      {"2000", "0.05", false},     {"1e308", "1e308", false},
      {"20001", "50", false},      {"2000", "1000.5", false},
      {"1", "0.1", true},          {"1.0000000000000002", "0.10000000000000002", true},
      {"20000", "1000", true},     {"19999.999999999996", "999.9999999999999", true},
      {"550", "0.3", true},        {"1100", "7", true},
  };
  for (const Limits& limits : cases) {
    BinaryOptions options;
    options.arguments = {
        "chart",           "--output",          "-", "--max-retardation", limits.max_retardation,
        "--max-thickness", limits.max_thickness};
    options.input = [] { return std::string_view(); };
    options.watchdog_seconds = 30;
    BinaryRun run = run_binary(options);
    std::string where = std::string(limits.max_retardation) + " nm, " + limits.max_thickness;
    ASSERT_FALSE(run.hung) << where;
    if (limits.drawn) {
      EXPECT_EQ(run.exit_status, 0) << where;
      EXPECT_EQ(run.output.rfind("</svg>\n"), run.output.size() - 7) << where;
    } else {
      EXPECT_EQ(run.exit_status, 2) << where;
      EXPECT_EQ(run.output, "") << where;
      bool named =
          run.error_output.find("retardation (nm) must be 1 to 20000") != std::string::npos ||
          run.error_output.find("thickness (microns) must be 0.1 to 1000") != std::string::npos;
      EXPECT_TRUE(named) << where << ": " << run.error_output;
    }
  }
}

TEST(ChartLimits, HelpStatesTheSmallestAndLargestLimits) {
  Columns wide("1000");  // each option's text on one line
  BinaryRun run = run_command({"chart", "--help"});
  EXPECT_NE(run.output.find("(1 to 20000, default 2000)"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("(0.1 to 1000, default 50)"), std::string::npos) << run.output;
}

}  // namespace
