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
#include "optics/birefringence_dispersion.h"
#include "optics/interference_colour.h"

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

// The colour's fields by name, as `colour --json` gives them: retardation_nm,
// order, name, srgb and illuminant.
std::vector<std::pair<std::string, ResultValue>> colour_fields(const InterferenceColour& colour);

using ColourFields = std::vector<std::pair<std::string, ResultValue>>;

// What `colour --find` finds for |target|: for a colour's name, each range of
// retardations that carries it (name, from_nm, to_nm and, for a section
// |thickness_um| thick, birefringence_from and birefringence_to); for
// "#rrggbb", the retardations whose colour is nearest, best first (the
// colour's fields, difference by CIEDE2000 and, with a thickness,
// birefringence).  Nothing when no colour has that name.
std::vector<ColourFields> found_colours(const std::string& target,
                                        std::optional<double> thickness_um, Illuminant illuminant,
                                        bool parallel);

// A birefringence that changes with the wavelength, from the text of
// --birefringence-at ("486.1:0.0012,589.3:0.0004,656.3:-0.0003") or of
// --material ("quartz", "calcite", "mag"); or the problem with the text.
struct ReadDispersion {
  std::optional<SectionBirefringence> birefringence;
  std::string problem;
};
ReadDispersion dispersion_from_points(const std::string& text);
ReadDispersion dispersion_from_values(const std::vector<BirefringenceAt>& points);
ReadDispersion dispersion_of_material(const std::string& name);

// The fields of a dispersed plate's colour, as `colour --json` gives them:
// thickness_um, retardation_nm (at the D line), srgb, normal_name,
// normal_srgb and illuminant.
ColourFields dispersed_fields(const DispersedColour& colour, double thickness_um);

// Why a chart cannot be drawn with |options|, if it cannot.
std::optional<std::string> chart_problem(const ChartOptions& options);

// The line the retardation command adds to the dialogue's result lines:
// "\tColour         = first-order white (#f2fefb)".
std::string retardation_colour_line(const InterferenceColour& colour);

// The line of one colour: "650 nm<TAB>order 2<TAB>second-order blue<TAB>#009fff".
std::string colour_line(const InterferenceColour& colour);
