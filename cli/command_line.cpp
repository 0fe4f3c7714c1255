#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/colour_commands.h"
#include "cli/completion.h"
#include "cli/csv_batch.h"
#include "cli/csv_table.h"
#include "cli/dialect_options.h"
#include "cli/mineral_options.h"
#include "cli/mineral_runs.h"
#include "cli/scope_command.h"
#include "cli/usage.h"
#include "commands/calculation.h"
#include "commands/command_table.h"
#include "commands/commands.h"
#include "commands/json_output.h"
#include "commands/mineral_commands.h"
#include "commands/number.h"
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
  DialectOptions dialect;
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
      "standard input) runs one calculation per row, with a header row naming the quantities.\n"
      "Keys of the results in JSON, CSV and Python: " +
      result_keys(command) + "; the inputs have the options' names with underscores.\n" +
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
    CLI::Option* option = arguments.app->add_option(option_names(quantity.option),
                                                    arguments.texts[i], std::string(quantity.help));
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
  add_dialect_options(*arguments.app, arguments.dialect);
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

// Prints each error report on standard error, as the dialogue words it after
// the command and the error's number: "prismel retardation: error 6: ...".
void report_errors(const Command& command, const CommandResult& result, bool json) {
  for (short Error_Code : result.errors) {
    if (json)
      print_error(json_error(command, Error_Code));
    else
      print_error("prismel " + std::string(command.name) + ": error " + std::to_string(Error_Code) +
                  ": " + std::string(error_message(Error_Code)));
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

// What went wrong in a batch, in one line; the error column has the details.
std::string batch_summary(const BatchResult& batch) {
  std::string summary;
  if (batch.unusable_rows > 0)
    summary = rows_summary(batch.unusable_rows, batch.rows, batch.first_unusable_line,
                           "could not be read");
  if (batch.failed_rows > 0) {
    if (!summary.empty())
      summary += "; ";
    summary += rows_summary(batch.failed_rows, batch.rows, batch.first_failed_line,
                            "broke a rule or had no result");
  }
  return summary;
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
  CsvDialect dialect;
  if (auto problem = read_dialect(arguments.dialect, arguments.csv_option->count() > 0, dialect))
    return usage_error(command.name, *problem);
  if (arguments.csv_option->count() == 0)
    return run_one(arguments, given, dispersion ? &*dispersion : nullptr);
  if (dispersion)
    return usage_error(command.name, "--csv takes no --birefringence-at or --material");
  if (arguments.json)
    return usage_error(command.name, "--json and --csv do not go together");
  BatchResult batch = run_csv_batch(command, given, arguments.csv, dialect);
  if (batch.usage_problem)
    return usage_error(command.name, *batch.usage_problem);
  if (batch.input_problem)
    return report_problem(command.name, *batch.input_problem, kOutputFailed);
  if (batch.unusable_rows == 0 && batch.failed_rows == 0)
    return kDone;
  return report_problem(command.name, batch_summary(batch),
                        batch.unusable_rows > 0 ? kUsage : kRuleBroken);
}

std::vector<CLI::App*> every_command(CLI::App& app) {
  return app.get_subcommands([](const CLI::App*) { return true; });
}

// Every name a command answers to ("colour" and "color"), and "help".
std::vector<std::string> command_names(CLI::App& app) {
  std::vector<std::string> names = {"help", "completion"};
  for (CLI::App* command : every_command(app)) {
    names.push_back(command->get_name());
    for (const std::string& alias : command->get_aliases())
      names.push_back(alias);
  }
  return names;
}

std::vector<std::string> option_names(const CLI::App& command) {
  std::vector<std::string> names;
  for (const CLI::Option* option : command.get_options()) {
    for (const std::string& name : option->get_lnames())
      names.push_back("--" + name);
  }
  return names;
}

// The help CLI11 writes, wrapped to the width of the terminal.
struct HelpLayout {
  size_t width = help_width();
  size_t column = std::min<size_t>(30, help_width() * 3 / 8);

  std::string wrapped(const std::string& help) const { return wrap_help(help, width, column); }
};

// The first argument a command did not expect, in plain words: an unknown
// option with the one it most likely meant, or an argument too many.
std::optional<std::string> unexpected_argument(const CLI::App& command) {
  std::vector<std::string> rest = command.remaining();
  if (rest.empty())
    return std::nullopt;
  const std::string& first = rest.front();
  if (first.rfind("-", 0) != 0 || parse_number(first))
    return "unexpected argument '" + first + "'";
  std::string name = first.substr(0, first.find('='));
  return "unknown option '" + name + "'" + did_you_mean(name, option_names(command));
}

// An option given more than once, in plain words.
std::optional<std::string> repeated_option(const CLI::App& command) {
  for (const CLI::Option* option : command.get_options()) {
    if (option->count() > 1 && !option->get_lnames().empty())
      return "--" + option->get_lnames().front() + " is given " + std::to_string(option->count()) +
             " times: give it once";
  }
  return std::nullopt;
}

// The commands and options as the completion script needs them.  A choice
// shows its words as its type ("berek|ehringhaus"), a file its type FILE.
std::vector<CompletedCommand> completed_commands(CLI::App& app) {
  std::vector<CompletedCommand> completed;
  for (CLI::App* command : every_command(app)) {
    CompletedCommand entry;
    entry.names.push_back(command->get_name());
    for (const std::string& alias : command->get_aliases())
      entry.names.push_back(alias);
    for (const CLI::Option* option : command->get_options()) {
      if (option->get_lnames().empty())
        continue;
      CompletedOption completed_option{
          "--" + option->get_lnames().front(), {}, false, option->get_expected_min() > 0};
      std::string type = option->get_type_name();
      if (type == "FILE")
        completed_option.takes_file = true;
      else if (type.find('|') != std::string::npos)
        completed_option.words = CLI::detail::split(type, '|');
      entry.options.push_back(completed_option);
    }
    completed.push_back(entry);
  }
  return completed;
}

// `prismel completion bash` writes the completion script; the package
// installs what it writes.
int run_completion(CLI::App& app, int argc, const char* const* argv) {
  if (argc != 3 || std::string(argv[2]) != "bash")
    return usage_error("completion", "the one shell it completes for is bash: 'completion bash'");
  print(bash_completion(completed_commands(app)));
  return kDone;
}

// `prismel help` is the program's help, `prismel help COMMAND` the command's.
int run_help(CLI::App& app, const HelpLayout& layout, int argc, const char* const* argv) {
  if (argc > 3)
    return usage_error("help", "unexpected argument '" + std::string(argv[3]) + "'");
  if (argc < 3) {
    print(layout.wrapped(app.help()));
    return kDone;
  }
  std::string name = argv[2];
  for (CLI::App* command : every_command(app)) {
    if (command->check_name(name)) {
      print(layout.wrapped(command->help("prismel")));
      return kDone;
    }
  }
  return usage_error("", "unknown command '" + name + "'" + did_you_mean(name, command_names(app)));
}

// The command being run, named in a line about output that failed.
std::string running_command;

int parse_and_run(int argc, const char* const* argv) {
  CLI::App app{"Prismel: the optics of crystals under the polarizing microscope.", "prismel"};
  app.set_version_flag("--version", "prismel " PRISMEL_VERSION);
  app.require_subcommand(1);
  app.footer(
      "With no arguments Prismel starts its dialogue of menus.\n"
      "See 'prismel help COMMAND' (or 'prismel COMMAND --help') for the quantities of a command "
      "and their units.\n" +
      exit_status_line({kDone, kOutputFailed, kUsage, kRuleBroken}));
  HelpLayout layout;
  app.get_formatter()->label("SUBCOMMAND", "COMMAND");
  app.get_formatter()->column_width(layout.column);
  std::vector<std::unique_ptr<CommandArguments>> commands;
  for (const Command& command : command_table()) {
    commands.push_back(std::make_unique<CommandArguments>());
    add_command(app, command, *commands.back());
  }
  ColourArguments colour;
  add_colour_command(app, colour);
  ChartArguments chart;
  add_chart_command(app, chart);
  IdentifyArguments identify;
  add_identify_command(app, identify);
  MineralArguments mineral;
  add_mineral_command(app, mineral);
  MineralsArguments minerals;
  add_minerals_command(app, minerals);
  ScopeArguments scope;
  add_scope_command(app, scope);

  for (CLI::App* command : every_command(app))
    command->allow_extras();
  // A script that asked for JSON reads its usage errors as JSON too.
  bool json = std::any_of(argv + 1, argv + argc, [](const char* argument) {
    return std::string_view(argument) == "--json";
  });
  format_usage_errors_with(json ? json_usage_error : nullptr);

  // The program's own options are few; anything else first must be a command.
  std::vector<std::string> names = command_names(app);
  std::string first = argc > 1 ? argv[1] : "";
  bool own_option = first == "-h" || first == "--help" || first == "--version";
  if (first == "--version" && argc > 2)
    return usage_error(
        "", "--version takes nothing after it, and '" + std::string(argv[2]) + "' came after it");
  if (!own_option && first.rfind('-', 0) == 0) {
    std::string meant = did_you_mean(first, {"--help", "--version"});
    return usage_error("", "unknown option '" + first + "'" +
                               (meant.empty() ? " (a command comes first)" : meant));
  }
  if (!own_option && std::find(names.begin(), names.end(), first) == names.end())
    return usage_error("", "unknown command '" + first + "'" + did_you_mean(first, names));
  if (first == "help")
    return run_help(app, layout, argc, argv);
  if (first == "completion")
    return run_completion(app, argc, argv);
  CLI::App* chosen = nullptr;
  try {
    app.parse(argc, argv);
    chosen = app.get_subcommands().front();
  } catch (const CLI::CallForHelp&) {
    print(layout.wrapped(app.help()));
    return kDone;
  } catch (const CLI::CallForAllHelp&) {
    print(layout.wrapped(app.help("", CLI::AppFormatMode::All)));
    return kDone;
  } catch (const CLI::CallForVersion& version) {
    print(std::string(version.what()) + "\n");
    return kDone;
  } catch (const CLI::ParseError& error) {
    std::vector<CLI::App*> parsed = app.get_subcommands();
    if (parsed.empty())
      return usage_error("", error.what());
    std::optional<std::string> problem = repeated_option(*parsed.front());
    return usage_error(parsed.front()->get_name(), problem ? *problem : error.what());
  }
  if (std::optional<std::string> problem = unexpected_argument(*chosen))
    return usage_error(chosen->get_name(), *problem);
  running_command = chosen->get_name();
  for (const std::unique_ptr<CommandArguments>& arguments : commands) {
    if (arguments->app->parsed())
      return run_parsed(*arguments);
  }
  if (colour.app->parsed())
    return run_colour(colour);
  if (chart.app->parsed())
    return run_chart(chart);
  if (identify.app->parsed())
    return run_identify(identify);
  if (mineral.app->parsed())
    return run_mineral(mineral);
  if (minerals.app->parsed())
    return run_minerals(minerals);
  if (scope.app->parsed())
    return run_scope(scope);
  return usage_error("", "no command given");
}

}  // namespace

int run_command_line(int argc, const char* const* argv) {
  int status;
  try {
    status = parse_and_run(argc, argv);
    flush_output();
  } catch (const OutputFailed& failed) {
    return report_problem(running_command,
                          std::string("writing standard output: ") + std::strerror(failed.error),
                          kOutputFailed);
  }
  return status;
}
