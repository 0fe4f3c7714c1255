#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "cli/calculation.h"
#include "cli/colour_commands.h"
#include "cli/command_table.h"
#include "cli/csv_batch.h"
#include "cli/json_output.h"
#include "cli/usage.h"
#include "shell/console.h"
#include "shell/report_e.h"

namespace {

// What the parser fills in for one command.
struct CommandArguments {
  const Command* command = nullptr;
  CLI::App* app = nullptr;
  std::vector<std::string> texts;
  std::vector<CLI::Option*> options;
  bool json = false;
  std::string csv;
  CLI::Option* csv_option = nullptr;
  std::string birefringence_at, material;  // a dispersible command's
};

std::string command_footer(const Command& command) {
  std::string footer;
  if (command.solvable > 0)
    footer =
        "Give all but one of " + solvable_options(command) + ": the one left out is computed.\n";
  if (command.dispersible)
    footer +=
        "--birefringence-at or --material gives a birefringence that changes with the "
        "wavelength: its value at 589.3 nm, and the plate's own colour after the chart's.\n";
  footer +=
      "Prints the dialogue's result lines; --json prints one JSON object; --csv FILE (- for "
      "standard input) runs one calculation per row, with a header row naming the quantities.\n" +
      exit_status_line({kDone, kOutputFailed, kUsage, kRuleBroken});
  return footer;
}

// "berek|ehringhaus"
std::string words_of(const Quantity& quantity) {
  std::string words;
  for (std::string_view word : quantity.words) {
    if (!words.empty())
      words += '|';
    words += word;
  }
  return words;
}

void add_command(CLI::App& app, const Command& command, CommandArguments& arguments) {
  arguments.command = &command;
  arguments.app = app.add_subcommand(std::string(command.name), std::string(command.summary));
  arguments.app->footer(command_footer(command));
  arguments.app->group("Commands");
  arguments.texts.resize(command.quantities.size());
  for (size_t i = 0; i < command.quantities.size(); ++i) {
    const Quantity& quantity = command.quantities[i];
    std::string name = "--" + std::string(quantity.option);
    CLI::Option* option =
        arguments.app->add_option(name, arguments.texts[i], std::string(quantity.help));
    option->type_name(quantity.words.empty() ? "NUMBER" : words_of(quantity));
    arguments.options.push_back(option);
  }
  if (command.dispersible)
    add_dispersion_options(*arguments.app, arguments.birefringence_at, arguments.material);
  arguments.app->add_flag("--json", arguments.json, "print one JSON object on one line");
  arguments.csv_option = arguments.app->add_option(
      "--csv", arguments.csv,
      "read one calculation per row of this CSV file (- for standard input)");
  arguments.csv_option->type_name("FILE");
}

// The values given as options; returns the problem with the first that is
// not a value of its quantity.
std::optional<std::string> read_options(const CommandArguments& arguments, Given& given) {
  const Command& command = *arguments.command;
  given.assign(command.quantities.size(), std::nullopt);
  for (size_t i = 0; i < command.quantities.size(); ++i) {
    if (arguments.options[i]->count() == 0)
      continue;
    if (std::optional<std::string> problem = read_value(command, i, arguments.texts[i], given))
      return problem;
  }
  return std::nullopt;
}

// Prints each error report as the dialogue words it, on standard error.
void report_errors(const Command& command, const CommandResult& result, bool json) {
  for (short Error_Code : result.errors) {
    if (json)
      print_error(json_error(command, Error_Code));
    else
      print_error("Error - " + std::string(error_message(Error_Code)));
  }
}

// A birefringence that changes with the wavelength, as --birefringence-at or
// --material gave it: the JSON's inputs hold the option's text.
struct GivenDispersion {
  SectionBirefringence birefringence;
  GivenText text;
};

int run_one(const CommandArguments& arguments, const Given& typed,
            const GivenDispersion* dispersion) {
  const Command& command = *arguments.command;
  Given given = typed;
  std::optional<std::string> problem;
  if (dispersion != nullptr)
    problem = give_dispersed(command, dispersion->birefringence, given);
  if (!problem)
    problem = check_given(command, given);
  if (problem)
    return usage_error(command.name, *problem);
  CommandResult result =
      calculate(command, given, dispersion != nullptr ? &dispersion->birefringence : nullptr);
  if (!result.errors.empty()) {
    report_errors(command, result, arguments.json);
    return kRuleBroken;
  }
  if (arguments.json) {
    std::vector<GivenText> texts;
    if (dispersion != nullptr)
      texts.push_back(dispersion->text);
    print(json_result(command, typed, result, texts));
  } else {
    result.print_lines();
  }
  return kDone;
}

// The dispersion a dispersible command was given, if any, or the problem
// with it.
std::optional<std::string> read_dispersion(const CommandArguments& arguments,
                                           std::optional<GivenDispersion>& dispersion) {
  if (!arguments.command->dispersible)
    return std::nullopt;
  const CLI::App& app = *arguments.app;
  std::optional<ReadDispersion> read =
      parsed_dispersion(app, arguments.birefringence_at, arguments.material);
  if (!read)
    return std::nullopt;
  if (!read->birefringence)
    return read->problem;
  GivenText text = app.count("--material") > 0
                       ? GivenText{"material", arguments.material}
                       : GivenText{"birefringence_at", arguments.birefringence_at};
  dispersion = GivenDispersion{*read->birefringence, text};
  return std::nullopt;
}

int run_parsed(const CommandArguments& arguments) {
  const Command& command = *arguments.command;
  Given given;
  std::optional<GivenDispersion> dispersion;
  std::optional<std::string> problem = read_options(arguments, given);
  if (!problem)
    problem = read_dispersion(arguments, dispersion);
  if (problem)
    return usage_error(command.name, *problem);
  if (arguments.csv_option->count() == 0)
    return run_one(arguments, given, dispersion ? &*dispersion : nullptr);
  if (dispersion)
    return usage_error(command.name, "--csv takes no --birefringence-at or --material");
  if (arguments.json)
    return usage_error(command.name, "--json and --csv do not go together");
  BatchResult batch = run_csv_batch(command, given, arguments.csv);
  if (batch.usage_problem)
    return usage_error(command.name, *batch.usage_problem);
  if (batch.unusable_rows > 0)
    return kUsage;
  return batch.failed_rows > 0 ? kRuleBroken : kDone;
}

bool names_a_command(std::string_view word) {
  return find_command(word) != nullptr || word == "colour" || word == "color" || word == "chart";
}

int parse_and_run(int argc, const char* const* argv) {
  CLI::App app{"Prismel: the optics of crystals under the polarizing microscope.", "prismel"};
  app.set_version_flag("--version", "prismel " PRISMEL_VERSION);
  app.require_subcommand(1);
  app.footer(
      "With no arguments Prismel starts its dialogue of menus.\n"
      "See 'prismel COMMAND --help' for the quantities of a command and their units.\n" +
      exit_status_line({kDone, kOutputFailed, kUsage, kRuleBroken}));
  app.get_formatter()->label("SUBCOMMAND", "COMMAND");
  std::vector<std::unique_ptr<CommandArguments>> commands;
  for (const Command& command : command_table()) {
    commands.push_back(std::make_unique<CommandArguments>());
    add_command(app, command, *commands.back());
  }
  ColourArguments colour;
  add_colour_command(app, colour);
  ChartArguments chart;
  add_chart_command(app, chart);

  // The program's own options are few; anything else first must be a command.
  std::string first = argc > 1 ? argv[1] : "";
  bool own_option = first == "-h" || first == "--help" || first == "--version";
  if (!own_option && first.rfind('-', 0) == 0)
    return usage_error("", "unknown option '" + first + "' (a command comes first)");
  if (!own_option && !names_a_command(first))
    return usage_error("", "unknown command '" + first + "'");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    print(app.help());
    return kDone;
  } catch (const CLI::CallForAllHelp&) {
    print(app.help("", CLI::AppFormatMode::All));
    return kDone;
  } catch (const CLI::CallForVersion& version) {
    print(std::string(version.what()) + "\n");
    return kDone;
  } catch (const CLI::ParseError& error) {
    std::vector<CLI::App*> chosen = app.get_subcommands();
    return usage_error(chosen.empty() ? "" : chosen.front()->get_name(), error.what());
  }
  for (const std::unique_ptr<CommandArguments>& arguments : commands) {
    if (arguments->app->parsed())
      return run_parsed(*arguments);
  }
  if (colour.app->parsed())
    return run_colour(colour);
  if (chart.app->parsed())
    return run_chart(chart);
  return usage_error("", "no command given");
}

}  // namespace

int run_command_line(int argc, const char* const* argv) {
  int status;
  try {
    status = parse_and_run(argc, argv);
    flush_output();
  } catch (const OutputFailed&) {
    return kOutputFailed;
  }
  return status;
}
