// The commands of the interference colours: `colour` (also `color`), the
// colour of each retardation given, and `chart`, the Michel-Levy chart as SVG.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chart/michel_levy.h"
#include "cli/commands.h"
#include "optics/interference_colour.h"

struct ColourArguments {
  CLI::App* app = nullptr;
  std::vector<std::string> retardations;
  std::string illuminant = "d65";
  bool parallel = false;
  bool json = false;
};

struct ChartArguments {
  CLI::App* app = nullptr;
  std::string output;
  std::string max_retardation, max_thickness, birefringence, thickness;
  std::string illuminant = "d65";
  bool parallel = false;
  // Minerals to name along the edges: each --mineral, and --minerals common.
  std::vector<std::string> minerals;
  std::string mineral_set;
};

void add_colour_command(CLI::App& app, ColourArguments& arguments);
void add_chart_command(CLI::App& app, ChartArguments& arguments);

// Run the parsed command; return the exit status.
int run_colour(const ColourArguments& arguments);
int run_chart(const ChartArguments& arguments);

// The colour's fields by name, as `colour --json` gives them: retardation_nm,
// order, name, srgb and illuminant.
std::vector<std::pair<std::string, ResultValue>> colour_fields(const InterferenceColour& colour);

// Why a chart cannot be drawn with |options|, if it cannot.
std::optional<std::string> chart_problem(const ChartOptions& options);

// The line the retardation command adds to the dialogue's result lines:
// "\tColour         = first-order white (#f2fefb)".
std::string retardation_colour_line(const InterferenceColour& colour);

// The line of one colour: "650 nm<TAB>order 2<TAB>second-order blue<TAB>#009fff".
std::string colour_line(const InterferenceColour& colour);
