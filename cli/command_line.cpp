#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "cli/calculation.h"
#include "cli/colour_commands.h"
#include "cli/commands.h"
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
  std::string delimiter = ",";
  CLI::Option* delimiter_option = nullptr;
  bool decimal_comma = false;
};

std::string command_footer(const Command& command) {
  std::string footer;
  if (command.solvable > 0)
    footer =
        "Give all but one of " + solvable_options(command) + ": the one left out is computed.\n";
  footer +=
      "Prints the dialogue's result lines; --json prints one JSON object; --csv FILE (- for "
      "standard input) runs one calculation per row, with a header row naming the quantities.\n"
      "Exit status: 0 done, 1 output failed, 2 usage error, 3 a rule broken or a result "
      "undefined.\n";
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
  arguments.app->add_flag("--json", arguments.json, "print one JSON object on one line");
  arguments.csv_option = arguments.app->add_option(
      "--csv", arguments.csv,
      "read one calculation per row of this CSV file (- for standard input)");
  arguments.csv_option->type_name("FILE");
  arguments.delimiter_option = arguments.app->add_option(
      "--delimiter", arguments.delimiter,
      "with --csv: the separator of the fields, one character or tab (default ,)");
  arguments.delimiter_option->type_name("CHAR");
  arguments.app->add_flag("--decimal-comma", arguments.decimal_comma,
                          "with --csv: numbers are written with a decimal comma, 0,009");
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
void report_errors(const Command& command, const Outcome& outcome, bool json) {
  for (short Error_Code : outcome.errors) {
    if (json)
      print_error(json_error(command, Error_Code));
    else
      print_error("Error - " + std::string(error_message(Error_Code)));
  }
}

int run_one(const CommandArguments& arguments, const Given& given) {
  const Command& command = *arguments.command;
  if (std::optional<std::string> problem = check_given(command, given))
    return usage_error(command.name, *problem);
  Outcome outcome = calculate(command, given);
  if (!outcome.errors.empty()) {
    report_errors(command, outcome, arguments.json);
    return kRuleBroken;
  }
  if (arguments.json)
    print(json_result(command, given, outcome));
  else
    outcome.print_lines();
  return kDone;
}

int run_parsed(const CommandArguments& arguments) {
  const Command& command = *arguments.command;
  Given given;
  if (std::optional<std::string> problem = read_options(arguments, given))
    return usage_error(command.name, *problem);
  bool dialect_given = arguments.delimiter_option->count() > 0 || arguments.decimal_comma;
  if (arguments.csv_option->count() == 0 && dialect_given)
    return usage_error(command.name, "--delimiter and --decimal-comma go with --csv");
  if (arguments.csv_option->count() == 0)
    return run_one(arguments, given);
  if (arguments.json)
    return usage_error(command.name, "--json and --csv do not go together");
  CsvDialect dialect;
  dialect.decimal_comma = arguments.decimal_comma;
  if (std::optional<char> delimiter = delimiter_named(arguments.delimiter))
    dialect.delimiter = *delimiter;
  else
    return usage_error(command.name, "--delimiter: '" + arguments.delimiter +
                                         "' is not one character other than a quote, or tab");
  BatchResult batch = run_csv_batch(command, given, arguments.csv, dialect);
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
      "See 'prismel COMMAND --help' for the quantities of a command and their units.\n"
      "Exit status: 0 done, 1 output failed, 2 usage error, 3 a rule broken or a result "
      "undefined.\n");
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
