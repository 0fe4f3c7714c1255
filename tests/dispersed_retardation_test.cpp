// The retardation command with a birefringence that changes with the
// wavelength (--birefringence-at, --material): its value at 589.3 nm, and
// the plate's own colour, the same as the colour command's for that plate.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/run_binary.h"

namespace {

using nlohmann::json;
using Arguments = std::vector<std::string>;

Arguments joined(Arguments first, const Arguments& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// A birefringence falling to zero in the red: the "Berlin blue" of an
// anomalous chlorite, where the chart shows a dark grey.
const Arguments kBerlinBlue = {"--birefringence-at", "400:0.004,650:0,700:-0.0005"};

TEST(DispersedRetardation, PrintsThePlatesOwnColourAfterTheCharts) {
  BinaryRun run = run_command(joined({"retardation", "--thickness", "30"}, kBerlinBlue));
  EXPECT_EQ(run.exit_status, 0) << run.error_output;
  EXPECT_EQ(run.output,
            "\tRetardation    = 22.0 nm.\n"
            "\tBirefringence  = 0.0007\n"
            "\tThickness      = 30.0 microns.\n"
            "\tColour         = first-order black (#1c222b)\n"
            "\tOwn colour     = #003fa6 (of its birefringence at each wavelength)\n");
  EXPECT_EQ(run.error_output, "");
}

TEST(DispersedRetardation, JsonGivesTheOptionsTextAndTheOwnColour) {
  json line = json::parse(
      run_command(joined({"retardation", "--thickness", "30", "--json"}, kBerlinBlue)).output);
  EXPECT_EQ(line["inputs"], json::parse(R"({"thickness":30.0,
                                           "birefringence_at":"400:0.004,650:0,700:-0.0005"})"));
  EXPECT_EQ(line["results"]["own_srgb"], "#003fa6");
  EXPECT_EQ(line["results"]["srgb"], "#1c222b");
  json quartz = json::parse(
      run_command({"retardation", "--material", "quartz", "--retardation", "550", "--json"})
          .output);
  EXPECT_EQ(quartz["inputs"], json::parse(R"({"retardation":550.0,"material":"quartz"})"));
  // Quartz's Epsilon - Omega at the D line is about 0.0091: some 60 microns.
  EXPECT_NEAR(quartz["results"]["thickness"].get<double>(), 60.4, 0.1);
}

// The text of a JSON number, as the program reads it back exactly.
std::string number_text(const json& number) {
  return number.dump();
}

// Whichever of its quantities a plate is given by, the retardation command
// shows the colour command's colours for the plate of that thickness: its
// own as own_srgb, the chart's as its colour.
TEST(DispersedRetardation, AgreesWithTheColourCommandForTheSamePlate) {
  for (const Arguments& plate : std::vector<Arguments>{
           joined({"--thickness", "30"}, kBerlinBlue),
           {"--thickness", "30", "--birefringence-at", "450:0,700:0.004"},
           {"--thickness", "30", "--birefringence-at", "486.1:0.0012,589.3:0.0004,656.3:-0.0003"},
           {"--thickness", "30", "--material", "quartz"},
           {"--thickness", "30", "--material", "calcite"},
           {"--thickness", "12.5", "--material", "mag"},
           {"--retardation", "550", "--material", "quartz"},
           joined({"--retardation", "30"}, kBerlinBlue),
       }) {
    SCOPED_TRACE(plate[0] + " " + plate[1] + " " + plate[3]);
    BinaryRun text = run_command(joined({"retardation"}, plate));
    json results = json::parse(run_command(joined({"retardation", "--json"}, plate)).output);
    results = results["results"];
    Arguments dispersion(plate.begin() + 2, plate.end());
    BinaryRun colour_run = run_command(
        joined({"colour", "--thickness", number_text(results["thickness"]), "--json"}, dispersion));
    ASSERT_EQ(colour_run.exit_status, 0) << colour_run.error_output;
    json colour = json::parse(colour_run.output)["results"];
    EXPECT_EQ(results["own_srgb"], colour["srgb"]);
    EXPECT_EQ(results["srgb"], colour["normal_srgb"]);
    EXPECT_EQ(results["name"], colour["normal_name"]);
    EXPECT_DOUBLE_EQ(results["retardation"].get<double>(), colour["retardation"].get<double>());
    std::string own = colour["srgb"];
    EXPECT_NE(text.output.find("\tOwn colour     = " + own + " "), std::string::npos)
        << text.output;
  }
}

TEST(DispersedRetardation, RefusesTwoBirefringencesOrABatch) {
  for (const Arguments& bad : std::vector<Arguments>{
           {"--thickness", "30", "--birefringence", "0.01", "--material", "quartz"},
           {"--thickness", "30", "--material", "quartz", "--birefringence-at", "589.3:0.01"},
           {"--thickness", "30", "--material", "mica"},
           {"--thickness", "30", "--birefringence-at", "589.3"},
           {"--material", "quartz"},
           {"--material", "quartz", "--csv", "-"},
       }) {
    BinaryRun run = run_command(joined({"retardation"}, bad), "thickness\n30\n");
    EXPECT_EQ(run.exit_status, 2) << bad[1] << " " << bad.back();
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.error_output.rfind("prismel retardation: ", 0), 0u) << run.error_output;
  }
  EXPECT_EQ(run_command({"retardation", "--thickness", "30", "--birefringence", "0.01",
                         "--material", "quartz"})
                .error_output,
            "prismel retardation: give one of --birefringence, --birefringence-at or --material "
            "(see 'prismel retardation --help')\n");
}

// The plate's rules are the retardation's: a birefringence of zero at the D
// line, a thickness past 1000 microns, or a retardation past 2000000 nm at a
// visible wavelength other than the D line's.
TEST(DispersedRetardation, APlateOutsideTheRulesIsErrorSix) {
  for (const Arguments& broken : std::vector<Arguments>{
           {"--retardation", "100", "--birefringence-at", "400:0.004,589.3:0,700:-0.0005"},
           {"--thickness", "1001", "--material", "quartz"},
           {"--thickness", "1000", "--birefringence-at", "486.1:1,589.3:0.5,656.3:1"},
       }) {
    BinaryRun run = run_command(joined({"retardation", "--json"}, broken));
    EXPECT_EQ(run.exit_status, 3) << broken[1] << " " << broken.back();
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(json::parse(run.error_output)["error"]["number"], 6) << run.error_output;
  }
}

}  // namespace
