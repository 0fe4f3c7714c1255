#include "cli/colour_commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>

#include "chart/computed_chart.h"
#include "cli/colour_text.h"
#include "cli/json_output.h"
#include "cli/number.h"
#include "cli/usage.h"
#include "shell/console.h"

namespace {

// Adds --illuminant and --parallel, which both commands take.
void add_light_options(CLI::App& app, std::string& illuminant, bool& parallel) {
  std::string words;
  for (const std::string& word : illuminant_words())
    words += (words.empty() ? "" : "|") + word;
  app.add_option("--illuminant", illuminant, "the light: " + illuminant_choices())
      ->type_name(words);
  app.add_flag("--parallel", parallel, "between parallel polars instead of crossed ones");
}

std::string illuminant_problem(const std::string& name) {
  return "--illuminant: '" + name + "' is not one of " + listed(illuminant_words());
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

// One line of JSON in the envelope of every command: what was given, and
// the colour's fields.
std::string colour_json(const InterferenceColour& colour, bool parallel) {
  nlohmann::ordered_json results = nlohmann::ordered_json::object();
  for (const auto& [name, value] : colour_fields(colour))
    results[name] = json_value(value);
  nlohmann::ordered_json line = {{"command", "colour"},
                                 {"inputs",
                                  {{"retardation", colour.retardation_nm},
                                   {"illuminant", illuminant_word(colour.illuminant)},
                                   {"parallel", parallel}}},
                                 {"results", results}};
  return line.dump() + "\n";
}

}  // namespace

void add_colour_command(CLI::App& app, ColourArguments& arguments) {
  arguments.app = app.add_subcommand(
      "colour", "the interference colour of each retardation, computed from its spectrum");
  arguments.app->alias("color");
  arguments.app->group("Commands");
  arguments.app->add_option("retardation", arguments.retardations, "retardations, nanometres")
      ->type_name("R")
      ->required();
  add_light_options(*arguments.app, arguments.illuminant, arguments.parallel);
  arguments.app->add_flag("--json", arguments.json,
                          "print one JSON object per retardation, one a line");
  arguments.app->footer(
      "Prints a line for each retardation: the retardation, its order (floor(R / 550) + 1), "
      "the colour's name and its sRGB as #rrggbb.\n" +
      exit_status_line({kDone, kOutputFailed, kUsage}));
}

int run_colour(const ColourArguments& arguments) {
  std::optional<Illuminant> illuminant = illuminant_from_name(arguments.illuminant);
  if (!illuminant)
    return usage_error("colour", illuminant_problem(arguments.illuminant));
  std::vector<double> retardations;
  for (const std::string& text : arguments.retardations) {
    std::optional<double> value = parse_number(text);
    if (!value || *value < 0 || *value > kLargestRetardation_nm)
      return usage_error("colour",
                         "'" + text + "' is not a retardation (" + retardation_range() + ")");
    retardations.push_back(*value);
  }
  for (double retardation : retardations) {
    InterferenceColour colour = interference_colour(retardation, *illuminant, arguments.parallel);
    print(arguments.json ? colour_json(colour, arguments.parallel) : colour_line(colour));
  }
  return kDone;
}

void add_chart_command(CLI::App& app, ChartArguments& arguments) {
  arguments.app =
      app.add_subcommand("chart", "writes a Michel-Levy interference colour chart as SVG");
  arguments.app->group("Commands");
  CLI::App& chart = *arguments.app;
  chart.footer(
      "Writes the chart of the computed colours, with lines of constant birefringence and the "
      "order boundaries; --birefringence and --thickness together mark a plate.\n" +
      exit_status_line({kDone, kOutputFailed, kUsage}));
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
}

int run_chart(const ChartArguments& arguments) {
  ChartOptions options;
  std::optional<Illuminant> illuminant = illuminant_from_name(arguments.illuminant);
  if (!illuminant)
    return usage_error("chart", illuminant_problem(arguments.illuminant));
  options.illuminant = *illuminant;
  options.parallel = arguments.parallel;
  const CLI::App& chart = *arguments.app;
  std::optional<std::string> problem;
  if (!problem && chart.count("--max-retardation") > 0)
    problem =
        read_option("--max-retardation", arguments.max_retardation, options.max_retardation_nm);
  if (!problem && chart.count("--max-thickness") > 0)
    problem = read_option("--max-thickness", arguments.max_thickness, options.max_thickness_um);
  bool plate_given = chart.count("--birefringence") > 0 || chart.count("--thickness") > 0;
  if (!problem && plate_given) {
    if (chart.count("--birefringence") == 0 || chart.count("--thickness") == 0)
      problem = "a plate needs both --birefringence and --thickness";
    ChartPlate plate{};
    if (!problem)
      problem = read_option("--birefringence", arguments.birefringence, plate.birefringence);
    if (!problem)
      problem = read_option("--thickness", arguments.thickness, plate.thickness_um);
    options.plate = plate;
  }
  if (!problem)
    problem = chart_options_problem(options);
  if (problem)
    return usage_error("chart", *problem);
  if (std::optional<std::string> failed =
          write_file(arguments.output, michel_levy_chart(options))) {
    print_error("prismel chart: " + *failed + "\n");
    return kOutputFailed;
  }
  return kDone;
}
