// The interference colours from the command line: `colour` for retardations,
// the colour line of `retardation`, and `chart`.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "optics/interference_colour.h"
#include "tests/rendered_svg.h"
#include "tests/run_binary.h"
#include "tests/source_files.h"
#include "tests/srgb_text.h"
#include "tests/test_tools.h"

namespace {

using nlohmann::json;

// The hex of the colour's channels, written by the test rather than by the
// program's own hex function.
std::string hex_of(double retardation_nm, Illuminant illuminant = Illuminant::D65) {
  return srgb_text(interference_colour(retardation_nm, illuminant));
}

TEST(ColourCommand, NamesTheLandmarksWithTheirOrderAndSrgb) {
  BinaryRun run = run_command({"colour", "0", "250", "550", "650", "900"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output, "0 nm\torder 1\tfirst-order black\t" + hex_of(0) +
                            "\n"
                            "250 nm\torder 1\tfirst-order white\t" +
                            hex_of(250) +
                            "\n"
                            "550 nm\torder 1\tfirst-order red\t" +
                            hex_of(550) +
                            "\n"
                            "650 nm\torder 2\tsecond-order blue\t" +
                            hex_of(650) +
                            "\n"
                            "900 nm\torder 2\tsecond-order yellow\t" +
                            hex_of(900) + "\n");
}

TEST(ColourCommand, PrintsRetardationsAsPlainDecimals) {
  BinaryRun run = run_command({"colour", "100000", "549.9", "2000000"});
  EXPECT_EQ(run.output, "100000 nm\torder 182\thigh-order white\t" + hex_of(100000) +
                            "\n549.9 nm\torder 1\tfirst-order red\t" + hex_of(549.9) +
                            "\n2000000 nm\torder 3637\thigh-order white\t" + hex_of(2000000) +
                            "\n");
}

TEST(ColourCommand, IsAlsoSpelledColor) {
  EXPECT_EQ(run_command({"color", "650"}).output, run_command({"colour", "650"}).output);
}

TEST(ColourCommand, JsonGivesOneObjectPerRetardation) {
  BinaryRun run = run_command({"colour", "650", "1800", "--illuminant", "a", "--json"});
  EXPECT_EQ(run.exit_status, 0);
  std::istringstream lines(run.output);
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  json line = json::parse(first);
  EXPECT_EQ(line["command"], "colour");
  EXPECT_EQ(line["inputs"],
            json::parse(R"({"retardation":650,"illuminant":"a","parallel":false})"));
  json blue = line["results"];
  EXPECT_EQ(blue["retardation"], 650.0);
  EXPECT_EQ(blue["order"], 2);
  EXPECT_EQ(blue["name"], "second-order blue");
  EXPECT_EQ(blue["srgb"], hex_of(650, Illuminant::A));
  EXPECT_EQ(blue["illuminant"], "a");
  EXPECT_EQ(json::parse(second)["results"]["order"], 4);
}

TEST(ColourCommand, ParallelPolarsGiveTheOtherColour) {
  BinaryRun run = run_command({"colour", "0", "--parallel", "--json"});
  EXPECT_EQ(json::parse(run.output)["results"]["srgb"], "#ffffff");
}

TEST(ColourCommand, RefusesWhatIsNoRetardation) {
  for (const char* bad : {"-5", "abc", "nan", "2000001", "1e40"}) {
    BinaryRun run = run_command({"colour", bad});
    EXPECT_EQ(run.exit_status, 2) << bad;
    EXPECT_EQ(run.output, "");
  }
  EXPECT_EQ(run_command({"colour"}).exit_status, 2);
  EXPECT_EQ(run_command({"colour", "500", "--illuminant", "f2"}).exit_status, 2);
}

TEST(ColourFind, ANameGivesItsRetardationsAndBirefringences) {
  BinaryRun run = run_command({"colour", "--find", "second-order blue", "--thickness", "30"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output, "616 to 737 nm\tsecond-order blue\tbirefringence 0.0205 to 0.0246\n");
  json line = json::parse(
      run_command({"colour", "--find", "second-order blue", "--thickness", "30", "--json"}).output);
  EXPECT_EQ(line["command"], "colour");
  EXPECT_EQ(line["inputs"], json::parse(R"({"find": "second-order blue", "thickness": 30.0,
                                            "illuminant": "d65", "parallel": false})"));
  json range = line["results"];
  EXPECT_LT(range["birefringence_from"], 0.022);
  EXPECT_GT(range["birefringence_to"], 0.022);
  EXPECT_EQ(range["retardation_from"], 616.0);
  EXPECT_EQ(range["retardation_to"], 737.0);
}

TEST(ColourFind, AColourSeenGivesTheNearestRetardationsFirst) {
  BinaryRun run = run_command({"colour", "--find", "#009fff", "--json"});
  EXPECT_EQ(run.exit_status, 0);
  std::istringstream lines(run.output);
  std::vector<json> found;
  for (std::string line; std::getline(lines, line);)
    found.push_back(json::parse(line)["results"]);
  ASSERT_GE(found.size(), 2u);
  EXPECT_NEAR(found[0]["retardation"].get<double>(), 650, 3);
  EXPECT_EQ(found[0]["name"], "second-order blue");
  EXPECT_LE(found[0]["difference"].get<double>(), found[1]["difference"].get<double>());
  EXPECT_EQ(run_command({"colour", "--find", "#009fff"}).output.rfind("650 nm\torder 2\t", 0), 0u);
}

TEST(ColourFind, RefusesWhatItCannotFind) {
  for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
           {"colour", "--find", "sky blue"},
           {"colour", "--find", "blue", "650"},
           {"colour", "--find", "blue", "--thickness", "0"},
           {"colour", "650", "--thickness", "30"},
       }) {
    BinaryRun run = run_command(bad);
    EXPECT_EQ(run.exit_status, 2) << bad[2];
    EXPECT_EQ(run.output, "");
  }
}

TEST(ColourOfADispersedPlate, ShowsTheNormalColourBeside) {
  const std::string points = "486.1:0.0012,589.3:0.0004,656.3:-0.0003";
  BinaryRun run = run_command({"colour", "--thickness", "30", "--birefringence-at", points});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output.rfind("12 nm at 589.3 nm\t#", 0), 0u) << run.output;
  EXPECT_NE(run.output.find("\tconstant birefringence: first-order black " + hex_of(12) + "\n"),
            std::string::npos)
      << run.output;
  json line = json::parse(
      run_command({"colour", "--thickness", "30", "--birefringence-at", points, "--json"}).output);
  EXPECT_EQ(line["inputs"]["birefringence_at"], points);
  json plate = line["results"];
  EXPECT_NEAR(plate["retardation"].get<double>(), 12, 1e-6);
  EXPECT_EQ(plate["normal_srgb"], hex_of(12));
  EXPECT_NE(plate["srgb"], plate["normal_srgb"]);
  EXPECT_EQ(plate["thickness"], 30.0);
  json quartz = json::parse(
      run_command({"colour", "--thickness", "30", "--material", "Quartz", "--json"}).output);
  EXPECT_EQ(quartz["inputs"]["material"], "quartz");
  quartz = quartz["results"];
  EXPECT_NEAR(quartz["retardation"].get<double>(), 273, 1);
}

TEST(ColourOfADispersedPlate, RefusesWhatIsNoPlate) {
  for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
           {"colour", "--birefringence-at", "589.3:0.01"},
           {"colour", "--thickness", "30", "--birefringence-at", "589.3"},
           {"colour", "--thickness", "30", "--birefringence-at", "589.3:0.01,589.3:0.02"},
           {"colour", "--thickness", "30", "--birefringence-at", "100:0.01"},
           {"colour", "--thickness", "30", "--birefringence-at", "589.3:0.01,"},
           {"colour", "--thickness", "30", "--material", "mica"},
           {"colour", "--thickness", "30", "--material", "quartz", "--birefringence-at", "500:0"},
           {"colour", "--thickness", "100000", "--birefringence-at", "589.3:0.5"},
           {"colour", "650", "--thickness", "30", "--material", "quartz"},
       }) {
    BinaryRun run = run_command(bad);
    EXPECT_EQ(run.exit_status, 2) << bad[2] << " " << bad.back();
    EXPECT_EQ(run.output, "");
  }
}

TEST(RetardationCommand, AddsTheColourOfItsRetardation) {
  BinaryRun run = run_command({"retardation", "--retardation", "650", "--thickness", "30"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_NE(run.output.find("\tColour         = second-order blue (" + hex_of(650) + ")\n"),
            std::string::npos)
      << run.output;
  json line = json::parse(
      run_command({"retardation", "--retardation", "650", "--thickness", "30", "--json"}).output);
  json colour = json::parse(run_command({"colour", "650", "--json"}).output)["results"];
  for (const char* key : {"order", "name", "srgb", "illuminant"})
    EXPECT_EQ(line["results"][key], colour[key]) << key;
}

TEST(ChartCommand, WritesAValidSvgWithThePlateMarked) {
  std::string path = scratch_file("chart.svg").string();
  BinaryRun run =
      run_command({"chart", "--output", path, "--birefringence", "0.009", "--thickness", "30"});
  EXPECT_EQ(run.exit_status, 0) << run.error_output;
  std::string svg = read_file(path);
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("270 nm"), std::string::npos);
  if (kXmllint.found()) {
    EXPECT_EQ(xmllint_status(path), 0);
  }
  std::remove(path.c_str());
}

TEST(ChartCommand, WritesToStandardOutputForADash) {
  BinaryRun run = run_command({"chart", "--output", "-", "--illuminant", "a"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output.rfind("<?xml", 0), 0u);
}

TEST(ChartCommand, MarksADispersedPlateWithItsOwnColours) {
  BinaryRun run = run_command({"chart", "--output", "-", "--thickness", "30", "--birefringence-at",
                               "400:0.004,650:0,700:-0.0005"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_NE(run.output.find("its own colour #003fa6"), std::string::npos);
  EXPECT_NE(run.output.find(">plate</text>"), std::string::npos);
  BinaryRun quartz =
      run_command({"chart", "--output", "-", "--thickness", "30", "--material", "quartz"});
  EXPECT_EQ(quartz.exit_status, 0);
  EXPECT_NE(quartz.output.find("Plate: birefringence 0.0091 at 589.3 nm"), std::string::npos);
}

TEST(ChartCommand, RefusesAHalfPlateOrLimitsOutOfRange) {
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"chart", "--output", "-", "--thickness", "30"},
           {"chart", "--output", "-", "--max-retardation", "0"},
           {"chart", "--output", "-", "--max-thickness", "5000"},
           {"chart", "--output", "-", "--max-retardation", "lots"},
           {"chart", "--output", "-", "--thickness", "30", "--birefringence", "0.01", "--material",
            "quartz"},
           {"chart", "--output", "-", "--thickness", "30", "--birefringence-at", "589.3"},
           {"chart", "--output", "-", "--material", "quartz"},
           {"chart", "--output", "-", "--max-thickness", "1000", "--thickness", "1",
            "--birefringence-at", "400:1,550:-1,700:1"},
           {"chart"}}) {
    BinaryRun run = run_command(arguments);
    EXPECT_EQ(run.exit_status, 2) << arguments.back();
    EXPECT_EQ(run.output, "");
  }
}

TEST(ChartCommand, ALimitBrokenIsNamedWithItsBound) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  const Case cases[] = {
      {{"--birefringence", "1.5", "--thickness", "30"},
       "a plate's birefringence must be above 0 and at most 1"},
      {{"--birefringence", "0.01", "--thickness", "200000"},
       "a plate's thickness (microns) must be above 0 and at most 100000"},
      {{"--max-retardation", "30000"}, "the largest retardation (nm) must be 1 to 20000"},
      {{"--max-thickness", "-1"}, "the largest thickness (microns) must be 0.1 to 1000"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"chart", "--output", "-"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    BinaryRun run = run_command(arguments);
    EXPECT_EQ(run.exit_status, 2) << c.message;
    EXPECT_NE(run.error_output.find(c.message), std::string::npos) << run.error_output;
  }
}

TEST(ChartCommand, AFileThatCannotBeWrittenIsAnOutputFailure) {
  BinaryRun run = run_command({"chart", "--output", "/nonexistent/chart.svg"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.error_output.find("cannot write '/nonexistent/chart.svg'"), std::string::npos);
}

}  // namespace
