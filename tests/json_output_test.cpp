// --json: one object per calculation on one line, every result at full
// precision; errors as JSON on standard error.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "optics/c_snell.h"
#include "shell/report_e.h"
#include "tests/run_binary.h"

namespace {

using nlohmann::json;

TEST(JsonOutput, HoldsTheCommandTheInputsAndEveryResult) {
  BinaryRun run =
      run_command({"snell", "--ni", "1.5", "--nt", "1.0003", "--theta-i", "30", "--json"});
  ASSERT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output.find('\n'), run.output.size() - 1);
  json line = json::parse(run.output);
  EXPECT_EQ(line["command"], "snell");
  EXPECT_EQ(line["inputs"], json({{"ni", 1.5}, {"nt", 1.0003}, {"theta_i", 30.0}}));
  SnellSolution s = solve_snell(1.5, 1.0003, 30, 1.0, '4');
  // Full precision: the numbers read back as exactly the computed doubles.
  EXPECT_EQ(line["results"]["theta_t"].get<double>(), s.Theta_tran);
  EXPECT_EQ(line["results"]["critical_angle"].get<double>(), s.Theta_ca);
}

TEST(JsonOutput, NoCriticalAngleIsNull) {
  BinaryRun run = run_command({"snell", "--ni", "1.2", "--nt", "1.5", "--theta-i", "30", "--json"});
  json line = json::parse(run.output);
  EXPECT_TRUE(line["results"]["critical_angle"].is_null());
}

TEST(JsonOutput, ChoicesAreTheirWords) {
  BinaryRun run = run_command({"compensator", "--type", "ehringhaus", "--material", "mag",
                               "--thickness", "1.2", "--lambda", "589", "--tilt", "35", "--json"});
  json line = json::parse(run.output);
  EXPECT_EQ(line["inputs"]["type"], "ehringhaus");
  EXPECT_EQ(line["inputs"]["material"], "mag");
  EXPECT_TRUE(line["results"]["retardation"].is_number());
}

TEST(JsonOutput, AnErrorIsAnObjectOnStandardError) {
  BinaryRun run = run_command({"kamb", "--na", "0.95", "--beta", "1.6", "--sr", "30", "--json"});
  EXPECT_EQ(run.exit_status, 3);
  EXPECT_EQ(run.output, "");
  json line = json::parse(run.error_output);
  EXPECT_EQ(line["command"], "kamb");
  EXPECT_EQ(line["error"]["number"], 28);
  std::string message(error_message(28));
  message.pop_back();  // the closing line break
  EXPECT_EQ(line["error"]["message"], message);
}

}  // namespace
