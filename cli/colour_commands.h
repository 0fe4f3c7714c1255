// The commands of the interference colours: `colour` (also `color`), the
// colour of each retardation given, and `chart`, the Michel-Levy chart as SVG.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_file.h"
#include "chart/michel_levy.h"
#include "commands/colour_text.h"

// Only the files that parse arguments include CLI11.
namespace CLI {
class App;
}

struct ColourArguments {
  CLI::App* app = nullptr;
  std::vector<std::string> retardations;
  std::string find, thickness, birefringence_at, material, mineral;
  std::string illuminant = "d65";
  bool parallel = false;
  bool json = false;
};

// What draws a chart as PNG or PDF: the command line's module hands in
// librsvg's (image/svg_image); without one, only SVG is written.
void set_svg_drawer(SvgDrawer drawer);

struct ChartArguments {
  CLI::App* app = nullptr;
  std::string output;
  std::string width, dpi;  // a PNG's or PDF's size
  std::string max_retardation, max_thickness, birefringence, thickness, birefringence_at, material;
  std::string illuminant = "d65";
  bool parallel = false;
  // Minerals to name along the edges: each --mineral, and --minerals common.
  std::vector<std::string> minerals;
  std::string mineral_set;
};

// Adds --birefringence-at and --material, a birefringence that changes with
// the wavelength, to a command that takes it in place of a constant one.
void add_dispersion_options(CLI::App& app, std::string& birefringence_at, std::string& material);

// What those options gave: nothing when neither was given, else the
// birefringence or the problem with it (both given, or either unreadable).
std::optional<ReadDispersion> parsed_dispersion(const CLI::App& app,
                                                const std::string& birefringence_at,
                                                const std::string& material);

// Writes |text| to |path|, or to standard output for "-".  Returns the
// problem when the file cannot be written.
std::optional<std::string> write_output(const std::string& path, const std::string& text);

// The keys of colour's results with their units, as its help lists them.
std::string colour_result_keys();

void add_colour_command(CLI::App& app, ColourArguments& arguments);
void add_chart_command(CLI::App& app, ChartArguments& arguments);

// Run the parsed command; return the exit status.
int run_colour(const ColourArguments& arguments);
int run_chart(const ChartArguments& arguments);
