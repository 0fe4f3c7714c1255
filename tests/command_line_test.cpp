// Every calculation from the command line gives what the dialogue gives for
// the same values: the same result lines, the same error reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/run_binary.h"
#include "tests/texts.h"

namespace {

using Arguments = std::vector<std::string>;

// The result lines of the dialogue's last calculation: what it printed after
// the last prompt's line break and before the closing wait.
std::string dialogue_result_lines(const std::string& input) {
  std::string output = run_binary(input).output;
  size_t pause = output.rfind(kPause);
  size_t prompt = output.rfind("-> \n", pause);
  if (pause == std::string::npos || prompt == std::string::npos)
    return "no result in: " + output;
  size_t start = prompt + 4;
  return output.substr(start, pause - start);
}

struct SameResult {
  Arguments arguments;
  const char* dialogue;  // the same values typed into the dialogue
};

const SameResult kSameResults[] = {
    {{"indices", "--beta", "1.6", "--gamma", "1.7", "--2vx", "80"}, "a\n1\n1.6\n1.7\n80\n"},
    {{"indices", "--alpha", "1.5", "--gamma", "1.7", "--2vx", "80"}, "a\n2\n1.5\n1.7\n80\n"},
    {{"indices", "--alpha", "1.5", "--beta", "1.6", "--2vx", "80"}, "a\n3\n1.5\n1.6\n80\n"},
    {{"indices", "--alpha", "1.5", "--beta", "1.6", "--gamma", "1.7"}, "a\n4\n1.5\n1.6\n1.7\n"},
    {{"compensator", "--type", "berek", "--material", "quartz", "--thickness", "1.5", "--lambda",
      "550", "--tilt", "20"},
     "b\n1\n1\n1.5\n550\n20\n"},
    {{"compensator", "--type", "ehringhaus", "--material", "mag", "--thickness", "1.2", "--lambda",
      "589", "--tilt", "35"},
     "b\n2\n3\n1.2\n589\n35\n"},
    {{"compensator", "--type", "ehringhaus", "--material", "calcite", "--thickness", "0.5",
      "--lambda", "650", "--tilt", "10"},
     "b\n2\n2\n0.5\n650\n10\n"},
    {{"retardation", "--birefringence", "0.009", "--thickness", "30"}, "c\n1\n0.009\n30\n"},
    {{"retardation", "--retardation", "550", "--thickness", "30"}, "c\n2\n550\n30\n"},
    {{"retardation", "--retardation", "550", "--birefringence", "0.018"}, "c\n3\n550\n0.018\n"},
    {{"snell", "--nt", "1.5", "--theta-i", "25", "--theta-t", "40"}, "d\n1\n1\n1.5\n25\n40\n"},
    {{"snell", "--ni", "1.5", "--theta-i", "40", "--theta-t", "25"}, "d\n1\n2\n1.5\n40\n25\n"},
    {{"snell", "--ni", "1.2", "--nt", "1.5", "--theta-t", "30"}, "d\n1\n3\n1.2\n1.5\n30\n"},
    {{"snell", "--ni", "1.5", "--nt", "1.0003", "--theta-i", "30"}, "d\n1\n4\n1.5\n1.0003\n30\n"},
    {{"brewster", "--ni", "1.0003", "--nt", "1.54"}, "d\n2\n1.0003\n1.54\n"},
    {{"fresnel", "--ni", "1.0003", "--nt", "1.54", "--theta-i", "45", "--alpha", "30"},
     "d\n3\n1.0003\n1.54\n45\n30\n"},
    {{"cauchy", "--c1", "1.5", "--c2", "0.004", "--c3", "0.0001", "--lambda", "0.589"},
     "e\n1\n1.5\n0.004\n0.0001\n0.589\n"},
    {{"gunter", "--b0", "0.7", "--b1", "1.7e-05", "--b2", "7.6", "--b3", "-7100", "--lambda",
      "589"},
     "e\n2\n0.7\n1.7e-05\n7.6\n-7100\n589\n"},
    {{"sellmeier", "--a0", "0.75", "--a1", "-3000", "--lambda", "589"}, "e\n3\n0.75\n-3000\n589\n"},
    {{"uniaxial", "--epsilon-prime", "1.6", "--omega", "1.65", "--theta", "30"},
     "f\n1\n1.6\n1.65\n30\n"},
    {{"uniaxial", "--epsilon", "1.55", "--omega", "1.65", "--theta", "30"},
     "f\n2\n1.55\n1.65\n30\n"},
    {{"uniaxial", "--epsilon", "1.55", "--epsilon-prime", "1.6", "--theta", "30"},
     "f\n3\n1.55\n1.6\n30\n"},
    {{"uniaxial", "--epsilon", "1.55", "--epsilon-prime", "1.6", "--omega", "1.65"},
     "f\n4\n1.55\n1.6\n1.65\n"},
    {{"section", "--alpha", "1.5", "--beta", "1.6", "--gamma", "1.7", "--theta-x", "60",
      "--theta-y", "60", "--theta-z", "45"},
     "g\n4\n1.5\n1.6\n1.7\n60\n60\n45\n"},
    {{"section", "--beta", "1.6", "--gamma", "1.7", "--n", "1.62", "--theta-x", "60", "--theta-y",
      "60", "--theta-z", "45"},
     "g\n1\n1.6\n1.7\n1.62\n60\n60\n45\n"},
    {{"kamb", "--na", "0.85", "--beta", "1.6", "--sr", "30"}, "h\n1\n0.85\n1.6\n30\n"},
    {{"kamb", "--na", "0.3", "--beta", "1.6", "--sr", "40"}, "h\n1\n0.3\n1.6\n40\n"},
    {{"angle", "--phi1", "-30", "--rho1", "20", "--phi2", "40", "--rho2", "50"},
     "i\n1\n-30\n20\n40\n50\n"},
    {{"liquid", "--n-oil", "1.54", "--t-bot", "25", "--dndt-bot", "0.0004", "--t-room", "21"},
     "j\n1\n1.54\n25\n0.0004\n21\n"},
};

// The command's output without the colour line that the retardation command
// adds to the dialogue's lines.
std::string without_colour_line(std::string output) {
  size_t colour = output.find("\tColour         = ");
  if (colour != std::string::npos && output.find('\n', colour) == output.size() - 1)
    output.erase(colour);
  return output;
}

TEST(CommandLine, PrintsTheDialoguesResultLines) {
  for (const SameResult& c : kSameResults) {
    BinaryRun run = run_command(c.arguments);
    EXPECT_EQ(without_colour_line(run.output), dialogue_result_lines(c.dialogue))
        << c.arguments[0] << " " << c.dialogue;
    EXPECT_EQ(run.error_output, "");
    EXPECT_EQ(run.exit_status, 0);
  }
}

struct RuleCase {
  Arguments arguments;
  int error;
  const char* dialogue;
};

const RuleCase kRulesBroken[] = {
    {{"indices", "--alpha", "1.7", "--beta", "1.6", "--2vx", "80"}, 4, "a\n3\n1.7\n1.6\n80\n"},
    {{"indices", "--alpha", "1.5", "--beta", "1.6", "--2vx", "179.9999999"},
     27,
     "a\n3\n1.5\n1.6\n179.9999999\n"},
    {{"compensator", "--type", "berek", "--material", "quartz", "--thickness", "6", "--lambda",
      "550", "--tilt", "20"},
     5,
     "b\n1\n1\n6\n550\n20\n"},
    {{"retardation", "--birefringence", "3", "--thickness", "30"}, 6, "c\n1\n3\n30\n"},
    {{"snell", "--ni", "1.5", "--nt", "3.5", "--theta-i", "30"}, 7, "d\n1\n4\n1.5\n3.5\n30\n"},
    {{"snell", "--nt", "1.5", "--theta-i", "0", "--theta-t", "20"}, 10, "d\n1\n1\n1.5\n0\n20\n"},
    {{"snell", "--ni", "1.5", "--nt", "1.2", "--theta-i", "70"}, 13, "d\n1\n4\n1.5\n1.2\n70\n"},
    {{"brewster", "--ni", "1.6", "--nt", "1.5"}, 8, "d\n2\n1.6\n1.5\n"},
    {{"fresnel", "--ni", "2", "--nt", "2", "--theta-i", "45", "--alpha", "30"},
     9,
     "d\n3\n2\n2\n45\n30\n"},
    {{"fresnel", "--ni", "9.19296176071217e-06", "--nt", "108788", "--theta-i", "90", "--alpha",
      "0"},
     14,
     "d\n3\n9.19296176071217e-06\n108788\n90\n0\n"},
    {{"cauchy", "--c1", "1.5", "--c2", "0.004", "--c3", "0", "--lambda", "2"},
     16,
     "e\n1\n1.5\n0.004\n0\n2\n"},
    {{"gunter", "--b0", "0", "--b1", "0", "--b2", "0", "--b3", "0", "--lambda", "589"},
     18,
     "e\n2\n0\n0\n0\n0\n589\n"},
    {{"sellmeier", "--a0", "0.75", "--a1", "-3000", "--lambda", "300"},
     16,
     "e\n3\n0.75\n-3000\n300\n"},
    {{"uniaxial", "--epsilon", "1.55", "--epsilon-prime", "1.6", "--theta", "95"},
     20,
     "f\n3\n1.55\n1.6\n95\n"},
    {{"section", "--alpha", "1.5", "--beta", "1.6", "--gamma", "1.7", "--theta-x", "10",
      "--theta-y", "10", "--theta-z", "10"},
     24,
     "g\n4\n1.5\n1.6\n1.7\n10\n10\n10\n"},
    {{"kamb", "--na", "0.95", "--beta", "1.6", "--sr", "30"}, 28, "h\n1\n0.95\n1.6\n30\n"},
    {{"angle", "--phi1", "400", "--rho1", "20", "--phi2", "40", "--rho2", "50"},
     30,
     "i\n1\n400\n20\n40\n50\n"},
    {{"liquid", "--n-oil", "1.54", "--t-bot", "25", "--dndt-bot", "0.5", "--t-room", "21"},
     32,
     "j\n1\n1.54\n25\n0.5\n21\n"},
    // A computed index no medium has, outside 1.0 to 3.0.
    {{"indices", "--beta", "1.6", "--gamma", "1.7", "--2vx", "0.001"},
     25,
     "a\n1\n1.6\n1.7\n0.001\n"},
    {{"indices", "--alpha", "1.5", "--beta", "1.6", "--2vx", "139"}, 27, "a\n3\n1.5\n1.6\n139\n"},
    {{"snell", "--nt", "1.5", "--theta-i", "30", "--theta-t", "0"}, 7, "d\n1\n1\n1.5\n30\n0\n"},
    {{"snell", "--nt", "1.5", "--theta-i", "10", "--theta-t", "80"}, 7, "d\n1\n1\n1.5\n10\n80\n"},
    {{"snell", "--ni", "1.5", "--theta-i", "0", "--theta-t", "10"}, 7, "d\n1\n2\n1.5\n0\n10\n"},
    {{"uniaxial", "--epsilon-prime", "1.2", "--omega", "2.9", "--theta", "80"},
     21,
     "f\n1\n1.2\n2.9\n80\n"},
    {{"uniaxial", "--epsilon", "2.9", "--epsilon-prime", "1.2", "--theta", "10"},
     22,
     "f\n3\n2.9\n1.2\n10\n"},
    {{"section", "--beta", "1.585", "--gamma", "1.59", "--n", "1.5849999999999997", "--theta-x",
      "90", "--theta-y", "0", "--theta-z", "90"},
     25,
     "g\n1\n1.585\n1.59\n1.5849999999999997\n90\n0\n90\n"},
    // An index the typed values leave undetermined: its factor vanishes.
    {{"uniaxial", "--epsilon-prime", "1.6579999999999997", "--omega", "1.658", "--theta", "90"},
     21,
     "f\n1\n1.6579999999999997\n1.658\n90\n"},
    {{"uniaxial", "--epsilon", "1.486", "--epsilon-prime", "1.4859", "--theta", "0"},
     22,
     "f\n3\n1.486\n1.4859\n0\n"},
    {{"section", "--alpha", "1.5", "--gamma", "1.7", "--n", "1.62", "--theta-x", "60", "--theta-y",
      "90", "--theta-z", "30"},
     26,
     "g\n2\n1.5\n1.7\n1.62\n60\n90\n30\n"},
    {{"section", "--alpha", "1.635", "--beta", "1.651", "--n", "1.6389", "--theta-x", "30",
      "--theta-y", "60", "--theta-z", "90"},
     27,
     "g\n3\n1.635\n1.651\n1.6389\n30\n60\n90\n"},
    // A computed index out of order with the given ones.
    {{"section", "--n", "1.55", "--alpha", "1.5", "--beta", "1.6", "--theta-x", "60", "--theta-y",
      "60", "--theta-z", "45"},
     27,
     "g\n3\n1.5\n1.6\n1.55\n60\n60\n45\n"},
    {{"section", "--n", "1.51", "--alpha", "1.5", "--beta", "1.6", "--theta-x", "60", "--theta-y",
      "60", "--theta-z", "45"},
     27,
     "g\n3\n1.5\n1.6\n1.51\n60\n60\n45\n"},
    {{"section", "--n", "1.69", "--alpha", "1.5", "--gamma", "1.7", "--theta-x", "60", "--theta-y",
      "60", "--theta-z", "45"},
     26,
     "g\n2\n1.5\n1.7\n1.69\n60\n60\n45\n"},
};

// The report as the dialogue prints it, without the line break before it and
// the closing wait after it.
std::string report_text(int error) {
  std::string report = error_report(error).substr(1);
  if (error >= 4)
    report.resize(report.size() - kPause.size());
  return report;
}

// On standard error the report follows the command and the error's number:
// "prismel retardation: error 6: Variable out of range ...".
TEST(CommandLine, ReportsABrokenRuleAsTheDialogueDoesWithStatus3) {
  const std::string kDialoguePrefix = "Error - ";
  for (const RuleCase& c : kRulesBroken) {
    BinaryRun run = run_command(c.arguments);
    std::string report = report_text(c.error);
    ASSERT_EQ(report.rfind(kDialoguePrefix, 0), 0u);
    EXPECT_EQ(run.error_output, "prismel " + c.arguments[0] + ": error " + std::to_string(c.error) +
                                    ": " + report.substr(kDialoguePrefix.size()))
        << c.arguments[0];
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.exit_status, 3);
    EXPECT_NE(run_binary(c.dialogue).output.find("\n" + report_text(c.error)), std::string::npos)
        << "the dialogue reports error " << c.error << " for " << c.dialogue;
  }
}

// "-0" is zero to the command line: no line, JSON field or CSV cell it
// prints shows a negative zero.  (The dialogue's own bytes are its own.)
TEST(CommandLine, ShowsANegativeZeroAsZero) {
  BinaryRun lines = run_command({"snell", "--ni", "1.5", "--nt", "1.4", "--theta-i", "-0"});
  EXPECT_EQ(lines.exit_status, 0);
  EXPECT_NE(lines.output.find("\ttheta i        = 0.00\n"), std::string::npos) << lines.output;
  EXPECT_NE(lines.output.find("\ttheta t        = 0.00\n"), std::string::npos) << lines.output;
  BinaryRun json =
      run_command({"snell", "--ni", "1.5", "--nt", "1.4", "--theta-i", "-0", "--json"});
  EXPECT_EQ(json.output.find("-0"), std::string::npos) << json.output;
  EXPECT_EQ(run_command({"colour", "-0"}).output.rfind("0 nm\t", 0), 0u);
  BinaryRun batch = run_command({"snell", "--csv", "-"}, "ni,nt,theta_i,theta_t\n1.5,1.4,,-0\n");
  // theta i computed is 0; the row's own cell is echoed as it was written.
  EXPECT_EQ(batch.output.rfind("ni,nt,theta_i,theta_t,critical_angle,error\n1.5,1.4,0,-0,68.96", 0),
            0u)
      << batch.output;
}

}  // namespace
