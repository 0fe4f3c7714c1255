// The commands of the interference colours: `colour` (also `color`), the
// colour of each retardation given, and `chart`, the Michel-Levy chart as SVG.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chart/michel_levy.h"

// Only the files that parse arguments include CLI11.
namespace CLI {
class App;
}

struct ColourArguments {
  CLI::App* app = nullptr;
  std::vector<std::string> retardations;
  std::string find, thickness, birefringence_at, material;
  std::string illuminant = "d65";
  bool parallel = false;
  bool json = false;
};

struct ChartArguments {
  CLI::App* app = nullptr;
  std::string output;
  std::string max_retardation, max_thickness, birefringence, thickness, birefringence_at, material;
  std::string illuminant = "d65";
  bool parallel = false;
};

void add_colour_command(CLI::App& app, ColourArguments& arguments);
void add_chart_command(CLI::App& app, ChartArguments& arguments);

// Run the parsed command; return the exit status.
int run_colour(const ColourArguments& arguments);
int run_chart(const ChartArguments& arguments);
