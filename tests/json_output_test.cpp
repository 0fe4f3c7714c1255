// --json: one object per calculation on one line, every result at full
// precision; errors as JSON on standard error.
#include "commands/json_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "commands/finite.h"
#include "tests/run_binary.h"
#include "tests/texts.h"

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
  // Full precision: the numbers read back as exactly the doubles of Snell's
  // law, written here from the formula.
  const double Radian = 57.29577951;
  EXPECT_EQ(line["results"]["theta_t"].get<double>(),
            std::asin(1.5 * std::sin(30 / Radian) / 1.0003) * Radian);
  EXPECT_EQ(line["results"]["critical_angle"].get<double>(), std::asin(1.0003 / 1.5) * Radian);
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
  std::string message = error_message_text(28);
  message.pop_back();  // the closing line break
  EXPECT_EQ(line["error"]["message"], message);
}

// JSON writes a number that is not finite as null, where no reader would see
// it; the writer counts it, deep in the line, for the fuzzer to find.
TEST(JsonOutput, CountsANumberThatIsNotFinite) {
  size_t before = non_finite_numbers_written();
  json_line({{"results", {{"score", 1.5}, {"fits", {{"miss", 0.25}}}}}});
  EXPECT_EQ(non_finite_numbers_written(), before);
  json_line({{"results", {{"candidates", {{{"miss", HUGE_VAL}}, {{"miss", std::nan("")}}}}}}});
  EXPECT_EQ(non_finite_numbers_written(), before + 2);
}

}  // namespace
