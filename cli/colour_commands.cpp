#include "cli/colour_commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>

#include "chart/computed_chart.h"
#include "cli/json_output.h"
#include "cli/number.h"
#include "cli/usage.h"
#include "optics/colour_search.h"
#include "shell/console.h"

namespace {

// Adds --illuminant and --parallel, which both commands take.
void add_light_options(CLI::App& app, std::string& illuminant, bool& parallel) {
  app.add_option("--illuminant", illuminant,
                 "the light: d65 (daylight, the default) or a (a tungsten-halogen lamp)")
      ->type_name("d65|a");
  app.add_flag("--parallel", parallel, "between parallel polars instead of crossed ones");
}

// Reads an optional number option; returns the problem, if any.
std::optional<std::string> read_option(const std::string& name, const std::string& text,
                                       double& value) {
  if (std::optional<double> number = parse_number(text)) {
    value = *number;
    return std::nullopt;
  }
  return name + ": '" + text + "' is not a decimal number";
}

// Writes |text| to |path|, or to standard output for "-".  Returns the
// problem when the file cannot be written.
std::optional<std::string> write_file(const std::string& path, const std::string& text) {
  if (path == "-") {
    print(text);
    return std::nullopt;
  }
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    return "cannot write '" + path + "': " + std::strerror(errno);
  std::string_view rest = text;
  while (!rest.empty()) {
    ssize_t written = write(fd, rest.data(), rest.size());
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0) {
      std::string problem = "cannot write '" + path + "': " + std::strerror(errno);
      close(fd);
      return problem;
    }
    rest.remove_prefix(static_cast<size_t>(written));
  }
  if (close(fd) != 0)
    return "cannot write '" + path + "': " + std::strerror(errno);
  return std::nullopt;
}

// The shortest decimal that reads back as |value|, never with an exponent:
// "100000", "549.9".
std::string plain_decimal(double value) {
  char buffer[400];
  std::to_chars_result written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, written.ptr);
}

std::string colour_json(const InterferenceColour& colour) {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  for (const auto& [name, value] : colour_fields(colour))
    line[name] = json_value(value);
  return line.dump() + "\n";
}

// Birefringences print as the dialogue prints them, to four places.
std::string birefringence_text(double birefringence) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", birefringence);
  return text;
}

// The line of one found range or match, from its fields.
std::string found_line(const ColourFields& fields) {
  auto field = [&](const char* name) -> const ResultValue& {
    for (const auto& [key, value] : fields)
      if (key == name)
        return value;
    static const ResultValue kNone;
    return kNone;
  };
  auto number = [&](const char* name) { return std::get<double>(field(name)); };
  std::string line;
  if (std::holds_alternative<double>(field("from_nm"))) {
    line = plain_decimal(number("from_nm")) + " to " + plain_decimal(number("to_nm")) + " nm\t" +
           std::get<std::string>(field("name"));
    if (std::holds_alternative<double>(field("birefringence_from")))
      line += "\tbirefringence " + birefringence_text(number("birefringence_from")) + " to " +
              birefringence_text(number("birefringence_to"));
  } else {
    char difference[64];
    std::snprintf(difference, sizeof difference, "%.2f", number("difference"));
    line = plain_decimal(number("retardation_nm")) + " nm\torder " +
           std::to_string(std::get<int>(field("order"))) + "\t" +
           std::get<std::string>(field("name")) + "\t" + std::get<std::string>(field("srgb")) +
           "\tdifference " + difference;
    if (std::holds_alternative<double>(field("birefringence")))
      line += "\tbirefringence " + birefringence_text(number("birefringence"));
  }
  return line + "\n";
}

std::string fields_json(const ColourFields& fields) {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  for (const auto& [name, value] : fields)
    line[name] = json_value(value);
  return line.dump() + "\n";
}

// The largest thickness of a plate, as the chart holds it.
constexpr double kThickestPlate_um = 100000;

std::optional<double> read_thickness(const std::string& text) {
  std::optional<double> thickness = parse_number(text);
  if (!thickness || !(*thickness > 0) || !(*thickness <= kThickestPlate_um))
    return std::nullopt;
  return thickness;
}

int run_find(const ColourArguments& arguments, Illuminant illuminant) {
  if (!arguments.retardations.empty())
    return usage_error("colour", "--find takes no retardations");
  std::optional<double> thickness;
  if (arguments.app->count("--thickness") > 0) {
    thickness = read_thickness(arguments.thickness);
    if (!thickness)
      return usage_error("colour", "--thickness: '" + arguments.thickness +
                                       "' is not a thickness above 0 and at most 100000 microns");
  }
  std::vector<ColourFields> found =
      found_colours(arguments.find, thickness, illuminant, arguments.parallel);
  if (found.empty())
    return usage_error("colour", "--find: no interference colour is named '" + arguments.find +
                                     "' (a name such as 'second-order blue', or #rrggbb)");
  for (const ColourFields& fields : found)
    print(arguments.json ? fields_json(fields) : found_line(fields));
  return kDone;
}

// --birefringence-at or --material, with --thickness: the colour of that
// plate beside the colour of a constant birefringence.
int run_dispersed(const ColourArguments& arguments, Illuminant illuminant) {
  const CLI::App& app = *arguments.app;
  bool by_points = app.count("--birefringence-at") > 0, by_material = app.count("--material") > 0;
  if (by_points && by_material)
    return usage_error("colour", "give --birefringence-at or --material, not both");
  if (!arguments.retardations.empty() || app.count("--find") > 0)
    return usage_error("colour", "a dispersed plate takes neither retardations nor --find");
  if (app.count("--thickness") == 0)
    return usage_error("colour", "a dispersed plate needs --thickness");
  std::optional<double> thickness = read_thickness(arguments.thickness);
  if (!thickness)
    return usage_error("colour", "--thickness: '" + arguments.thickness +
                                     "' is not a thickness above 0 and at most 100000 microns");
  ReadDispersion read = by_points ? dispersion_from_points(arguments.birefringence_at)
                                  : dispersion_of_material(arguments.material);
  if (!read.birefringence)
    return usage_error("colour", read.problem);
  if (!(largest_retardation_nm(*read.birefringence, *thickness) <= kLargestRetardation_nm))
    return usage_error("colour", "the plate's retardation passes 2000000 nm in the visible");
  DispersedColour colour =
      dispersed_colour(*read.birefringence, *thickness, illuminant, arguments.parallel);
  if (arguments.json) {
    print(fields_json(dispersed_fields(colour, *thickness)));
    return kDone;
  }
  // To a hundredth of a nanometre, as the fit leaves the last digits astray.
  print(plain_decimal(std::round(colour.retardation_nm * 100) / 100) + " nm at 589.3 nm\t" +
        srgb_hex(colour.srgb.red, colour.srgb.green, colour.srgb.blue) +
        "\tconstant birefringence: " + described_colour(colour.normal) + " " + colour.normal.srgb +
        "\n");
  return kDone;
}

}  // namespace

namespace {

constexpr const char* kPointsRule =
    "WAVELENGTH:BIREFRINGENCE pairs separated by commas (at most 20; wavelengths 200 to 2000 "
    "nm, birefringences -1 to 1, each wavelength once)";

}  // namespace

ReadDispersion dispersion_from_values(const std::vector<BirefringenceAt>& points) {
  constexpr size_t kMostPoints = 20;
  bool within = !points.empty() && points.size() <= kMostPoints;
  for (const BirefringenceAt& point : points)
    within = within && point.wavelength_nm >= 200 && point.wavelength_nm <= 2000 &&
             std::abs(point.birefringence) <= 1;
  std::optional<BirefringenceDispersion> dispersion;
  if (within)
    dispersion = dispersion_through(points);
  if (!dispersion)
    return {std::nullopt, std::string("the birefringences are to be ") + kPointsRule};
  return {fitted_birefringence(*dispersion), ""};
}

ReadDispersion dispersion_from_points(const std::string& text) {
  std::vector<BirefringenceAt> points;
  size_t start = 0;
  bool readable = true;
  while (readable && start <= text.size()) {
    size_t comma = std::min(text.find(',', start), text.size());
    std::string pair = text.substr(start, comma - start);
    size_t colon = pair.find(':');
    std::optional<double> nm, birefringence;
    if (colon != std::string::npos) {
      nm = parse_number(pair.substr(0, colon));
      birefringence = parse_number(pair.substr(colon + 1));
    }
    readable = nm && birefringence;
    if (readable)
      points.push_back({*nm, *birefringence});
    start = comma + 1;
  }
  ReadDispersion read = readable ? dispersion_from_values(points) : ReadDispersion{};
  if (!read.birefringence)
    read.problem = "--birefringence-at: '" + text + "' is not " + kPointsRule;
  return read;
}

ReadDispersion dispersion_of_material(const std::string& name) {
  std::optional<char> material = plate_material_from_name(name);
  if (!material)
    return {std::nullopt, "--material: '" + name + "' is not one of quartz, calcite or mag"};
  return {material_birefringence(*material), ""};
}

ColourFields dispersed_fields(const DispersedColour& colour, double thickness_um) {
  return {{"thickness_um", thickness_um},
          {"retardation_nm", colour.retardation_nm},
          {"srgb", srgb_hex(colour.srgb.red, colour.srgb.green, colour.srgb.blue)},
          {"normal_name", described_colour(colour.normal)},
          {"normal_srgb", colour.normal.srgb},
          {"illuminant", std::string(illuminant_name(colour.normal.illuminant))}};
}

std::vector<ColourFields> found_colours(const std::string& target,
                                        std::optional<double> thickness_um, Illuminant illuminant,
                                        bool parallel) {
  std::vector<ColourFields> found;
  double section_nm = thickness_um ? *thickness_um * 1000 : 0;
  if (std::optional<Srgb> seen = srgb_from_hex(target)) {
    for (const ColourMatch& match : retardations_like(*seen, illuminant, parallel)) {
      ColourFields fields =
          colour_fields(interference_colour(match.retardation_nm, illuminant, parallel));
      fields.emplace_back("difference", match.difference);
      if (thickness_um)
        fields.emplace_back("birefringence", match.retardation_nm / section_nm);
      found.push_back(fields);
    }
    return found;
  }
  for (const RetardationRange& range : retardations_named(target, parallel)) {
    ColourFields fields = {
        {"name", range.name}, {"from_nm", range.from_nm}, {"to_nm", range.to_nm}};
    if (thickness_um) {
      fields.emplace_back("birefringence_from", range.from_nm / section_nm);
      fields.emplace_back("birefringence_to", range.to_nm / section_nm);
    }
    found.push_back(fields);
  }
  return found;
}

std::vector<std::pair<std::string, ResultValue>> colour_fields(const InterferenceColour& colour) {
  return {{"retardation_nm", colour.retardation_nm},
          {"order", colour.order},
          {"name", described_colour(colour)},
          {"srgb", colour.srgb},
          {"illuminant", std::string(illuminant_name(colour.illuminant))}};
}

std::optional<std::string> chart_problem(const ChartOptions& options) {
  if (chart_options_valid(options))
    return std::nullopt;
  return "the chart needs limits above 0 and at most 20000 nm and 1000 microns, and a plate of "
         "positive birefringence and thickness";
}

void add_colour_command(CLI::App& app, ColourArguments& arguments) {
  arguments.app = app.add_subcommand(
      "colour", "the interference colour of each retardation, computed from its spectrum");
  arguments.app->alias("color");
  arguments.app->group("Commands");
  arguments.app->add_option("retardation", arguments.retardations, "retardations, nanometres")
      ->type_name("R");
  arguments.app
      ->add_option("--find", arguments.find,
                   "the chart read backwards: the retardations of a colour's name "
                   "('second-order blue') or nearest to a colour seen ('#rrggbb')")
      ->type_name("NAME|#RRGGBB");
  arguments.app
      ->add_option("--thickness", arguments.thickness,
                   "the section's thickness, microns: with --find gives the birefringences, "
                   "with --birefringence-at or --material the plate")
      ->type_name("T");
  arguments.app
      ->add_option("--birefringence-at", arguments.birefringence_at,
                   "a birefringence that changes with the wavelength, given at wavelengths in "
                   "nm: A + B / lambda^2 + C / lambda^4 is laid through them")
      ->type_name("L1:B1,L2:B2,...");
  arguments.app
      ->add_option("--material", arguments.material,
                   "the birefringence Epsilon - Omega of a compensator plate's material")
      ->type_name("quartz|calcite|mag");
  add_light_options(*arguments.app, arguments.illuminant, arguments.parallel);
  arguments.app->add_flag("--json", arguments.json, "print one JSON object per retardation");
  arguments.app->footer(
      "Prints a line for each retardation: the retardation, its order (ceil(R / 550), 1 at 0), "
      "the colour's name and its sRGB as #rrggbb.\n"
      "--find NAME prints each range of retardations that carries the name; --find '#rrggbb' "
      "the retardations within the named orders whose colour is nearest to it (CIEDE2000), "
      "best first, with the difference; with --thickness, the birefringences too.\n"
      "--thickness T with --birefringence-at or --material prints the colour of that plate "
      "and its retardation at 589.3 nm, beside the colour of a constant birefringence of that "
      "retardation.\n"
      "Exit status: 0 done, 1 output failed, 2 usage error.\n");
}

int run_colour(const ColourArguments& arguments) {
  std::optional<Illuminant> illuminant = illuminant_from_name(arguments.illuminant);
  if (!illuminant)
    return usage_error("colour",
                       "--illuminant: '" + arguments.illuminant + "' is not one of d65 or a");
  if (arguments.app->count("--birefringence-at") > 0 || arguments.app->count("--material") > 0)
    return run_dispersed(arguments, *illuminant);
  if (arguments.app->count("--find") > 0)
    return run_find(arguments, *illuminant);
  if (arguments.retardations.empty())
    return usage_error("colour", "give retardations, or --find");
  if (arguments.app->count("--thickness") > 0)
    return usage_error("colour", "--thickness goes with --find, --birefringence-at or --material");
  std::vector<double> retardations;
  for (const std::string& text : arguments.retardations) {
    std::optional<double> value = parse_number(text);
    if (!value || *value < 0 || *value > kLargestRetardation_nm)
      return usage_error("colour", "'" + text + "' is not a retardation (0 to 2000000 nanometres)");
    retardations.push_back(*value);
  }
  for (double retardation : retardations) {
    InterferenceColour colour = interference_colour(retardation, *illuminant, arguments.parallel);
    print(arguments.json ? colour_json(colour) : colour_line(colour));
  }
  return kDone;
}

std::string retardation_colour_line(const InterferenceColour& colour) {
  return "\tColour         = " + described_colour(colour) + " (" + colour.srgb + ")\n";
}

std::string colour_line(const InterferenceColour& colour) {
  return plain_decimal(colour.retardation_nm) + " nm\torder " + std::to_string(colour.order) +
         "\t" + described_colour(colour) + "\t" + colour.srgb + "\n";
}

void add_chart_command(CLI::App& app, ChartArguments& arguments) {
  arguments.app =
      app.add_subcommand("chart", "writes a Michel-Levy interference colour chart as SVG");
  arguments.app->group("Commands");
  CLI::App& chart = *arguments.app;
  chart.footer(
      "Writes the chart of the computed colours, with lines of constant birefringence and the "
      "order boundaries; --birefringence and --thickness together mark a plate. A plate of "
      "--birefringence-at or --material is marked at its retardation at 589.3 nm, and two "
      "bands beside the chart show its own colours and the chart's, from thickness 0 to the "
      "top.\n"
      "Exit status: 0 done, 1 the file could not be written, 2 usage error.\n");
  chart.add_option("--output", arguments.output, "the SVG file to write (- for standard output)")
      ->type_name("FILE")
      ->required();
  chart
      .add_option("--max-retardation", arguments.max_retardation,
                  "the retardation at the right edge, nanometres (default 2000)")
      ->type_name("NUMBER");
  chart
      .add_option("--max-thickness", arguments.max_thickness,
                  "the thickness at the top, microns (default 50)")
      ->type_name("NUMBER");
  add_light_options(chart, arguments.illuminant, arguments.parallel);
  chart
      .add_option("--birefringence", arguments.birefringence, "a plate to mark: its birefringence")
      ->type_name("NUMBER");
  chart.add_option("--thickness", arguments.thickness, "a plate to mark: its thickness, microns")
      ->type_name("NUMBER");
  chart
      .add_option("--birefringence-at", arguments.birefringence_at,
                  "a plate to mark whose birefringence changes with the wavelength, given at "
                  "wavelengths in nm; a band beside the chart shows its own colours")
      ->type_name("L1:B1,L2:B2,...");
  chart
      .add_option("--material", arguments.material,
                  "a plate to mark of a compensator's material, with its own colours beside")
      ->type_name("quartz|calcite|mag");
}

namespace {

// A dispersed plate on the chart: its dispersion, and its birefringence at
// the D line to mark it by.
std::optional<std::string> read_chart_dispersion(const ChartArguments& arguments,
                                                 ChartPlate& plate) {
  ReadDispersion read = arguments.app->count("--material") > 0
                            ? dispersion_of_material(arguments.material)
                            : dispersion_from_points(arguments.birefringence_at);
  if (!read.birefringence)
    return read.problem;
  plate.dispersion = read.birefringence;
  plate.birefringence = std::abs(read.birefringence->at(kSodiumD_nm));
  if (std::isfinite(plate.thickness_um) &&
      !(largest_retardation_nm(*read.birefringence, plate.thickness_um) <= kLargestRetardation_nm))
    return "the plate's retardation passes 2000000 nm in the visible";
  return std::nullopt;
}

}  // namespace

int run_chart(const ChartArguments& arguments) {
  ChartOptions options;
  std::optional<Illuminant> illuminant = illuminant_from_name(arguments.illuminant);
  if (!illuminant)
    return usage_error("chart",
                       "--illuminant: '" + arguments.illuminant + "' is not one of d65 or a");
  options.illuminant = *illuminant;
  options.parallel = arguments.parallel;
  const CLI::App& chart = *arguments.app;
  std::optional<std::string> problem;
  if (!problem && chart.count("--max-retardation") > 0)
    problem =
        read_option("--max-retardation", arguments.max_retardation, options.max_retardation_nm);
  if (!problem && chart.count("--max-thickness") > 0)
    problem = read_option("--max-thickness", arguments.max_thickness, options.max_thickness_um);
  int birefringences = static_cast<int>(chart.count("--birefringence") > 0) +
                       static_cast<int>(chart.count("--birefringence-at") > 0) +
                       static_cast<int>(chart.count("--material") > 0);
  bool plate_given = birefringences > 0 || chart.count("--thickness") > 0;
  if (!problem && plate_given) {
    if (birefringences != 1 || chart.count("--thickness") == 0)
      problem =
          "a plate needs --thickness and one of --birefringence, --birefringence-at or --material";
    ChartPlate plate{};
    if (!problem)
      problem = read_option("--thickness", arguments.thickness, plate.thickness_um);
    if (!problem && chart.count("--birefringence") > 0)
      problem = read_option("--birefringence", arguments.birefringence, plate.birefringence);
    else if (!problem)
      problem = read_chart_dispersion(arguments, plate);
    options.plate = plate;
  }
  if (!problem)
    problem = chart_problem(options);
  if (problem)
    return usage_error("chart", *problem);
  if (std::optional<std::string> failed =
          write_file(arguments.output, michel_levy_chart(options))) {
    print_error("prismel chart: " + *failed + "\n");
    return kOutputFailed;
  }
  return kDone;
}
