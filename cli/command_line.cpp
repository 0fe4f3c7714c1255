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
#include "commands/choice.h"
#include "commands/command_table.h"
#include "commands/commands.h"
#include "commands/json_output.h"
#include "commands/mineral_commands.h"
#include "commands/number.h"
#include "minerals/table.h"
#include "shell/console.h"
#include "shell/report_e.h"

namespace {

// `help` and `completion`, which run before the parser, are listed with the
// other commands and have help of their own.
void add_help_commands(CLI::App& app) {
  CLI::App* help = app.add_subcommand("help", "the program's help, or a command's");
  help->group("Commands");
  help->add_option(
          "command", [](const CLI::results_t&) { return true; }, "the command whose help to print")
      ->type_name("COMMAND");
  help->footer(exit_status_line({kDone, kOutputFailed, kUsage}));
  CLI::App* completion = app.add_subcommand(
      "completion", "the script that completes prismel's commands, options and values in a shell");
  completion->group("Commands");
  std::string shells;
  for (const std::string& shell : completed_shells())
    shells += (shells.empty() ? "" : "|") + shell;
  completion
      ->add_option(
          "shell", [](const CLI::results_t&) { return true; },
          "the shell: " + listed(completed_shells()))
      ->type_name(shells);
  completion->footer(
      "The Debian package installs the three scripts where each shell looks for them; in a "
      "build tree, 'source <(./build/prismel completion bash)' completes that program.\n" +
      exit_status_line({kDone, kOutputFailed, kUsage}));
}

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
  if (!batch.hint.empty() && batch.unusable_rows > 0)
    summary += " (" + batch.hint + ")";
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
  BatchResult batch = run_csv_batch(command, given, arguments.csv, dialect, arguments.json);
  if (batch.usage_problem)
    return usage_error(command.name, *batch.usage_problem);
  // The rows are written before what is said of them, so that a write that
  // fails is the one thing said.
  flush_output();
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

// Every name a command answers to ("colour" and "color").
std::vector<std::string> command_names(CLI::App& app) {
  std::vector<std::string> names;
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

// What completes the value of an option or an operand, from its type: a
// choice shows its words ("berek|ehringhaus", "common"), a file FILE, a
// mineral MINERAL and a command COMMAND; any other type is a number or a
// text of the user's own.
CompletedValue completed_value(const std::string& type) {
  if (type == "FILE")
    return {Completed::Files, {}};
  if (type == "MINERAL")
    return {Completed::Minerals, {}};
  if (type == "COMMAND")
    return {Completed::Commands, {}};
  bool words = !type.empty() && type.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789|-") ==
                                    std::string::npos;
  if (words)
    return {Completed::Words, CLI::detail::split(type, '|')};
  return {};
}

// The commands and options as the completion scripts need them.
CompletedProgram completed_program(CLI::App& app) {
  CompletedProgram program;
  for (CLI::App* command : every_command(app)) {
    CompletedCommand entry;
    entry.names.push_back(command->get_name());
    for (const std::string& alias : command->get_aliases())
      entry.names.push_back(alias);
    entry.help = command->get_description();
    for (const CLI::Option* option : command->get_options()) {
      if (option->get_positional()) {
        entry.operands = completed_value(option->get_type_name());
        continue;
      }
      CompletedOption completed{{},
                                option->get_description(),
                                option->get_expected_min() > 0,
                                completed_value(option->get_type_name())};
      for (const std::string& name : option->get_lnames())
        completed.names.push_back("--" + name);
      if (!completed.names.empty())
        entry.options.push_back(completed);
    }
    program.commands.push_back(entry);
  }
  for (const Mineral& mineral : builtin_minerals())
    program.minerals.push_back(mineral.name);
  return program;
}

bool asks_for_help(const std::vector<std::string>& given) {
  return std::any_of(given.begin() + 2, given.end(),
                     [](const std::string& word) { return word == "-h" || word == "--help"; });
}

// `prismel completion SHELL` writes the completion script; the package
// installs what it writes for each shell.
int run_completion(CLI::App& app, const HelpLayout& layout, const std::vector<std::string>& given) {
  CLI::App& completion = *app.get_subcommand("completion");
  if (asks_for_help(given)) {
    print(layout.wrapped(completion.help("prismel")));
    return kDone;
  }
  std::vector<std::string_view> shells(completed_shells().begin(), completed_shells().end());
  if (given.size() != 3)
    return usage_error("completion", "give one shell: " + listed(completed_shells()));
  std::optional<std::string_view> shell = chosen_word(given[2], shells);
  if (!shell)
    return usage_error("completion", not_a_choice("the shell", given[2], shells));
  print(*completion_script(std::string(*shell), completed_program(app)));
  return kDone;
}

// `prismel help` is the program's help, `prismel help COMMAND` the command's.
int run_help(CLI::App& app, const HelpLayout& layout, const std::vector<std::string>& given) {
  if (asks_for_help(given)) {
    print(layout.wrapped(app.get_subcommand("help")->help("prismel")));
    return kDone;
  }
  if (given.size() > 3)
    return usage_error("help", "unexpected argument '" + given[3] + "'");
  if (given.size() < 3) {
    print(layout.wrapped(app.help()));
    return kDone;
  }
  const std::string& name = given[2];
  for (CLI::App* command : every_command(app)) {
    if (command->check_name(name)) {
      print(layout.wrapped(command->help("prismel")));
      return kDone;
    }
  }
  return usage_error("", "unknown command '" + name + "'" + did_you_mean(name, command_names(app)));
}

// Options given before the command ("prismel --json retardation ...") are
// moved after it, where they belong; nothing when no command follows them.
std::optional<std::vector<std::string>> command_first(const std::vector<std::string>& arguments,
                                                      const std::vector<std::string>& names) {
  for (size_t i = 1; i < arguments.size(); ++i) {
    if (std::find(names.begin(), names.end(), arguments[i]) == names.end())
      continue;
    std::vector<std::string> moved = {arguments[0], arguments[i]};
    moved.insert(moved.end(), arguments.begin() + 1, arguments.begin() + i);
    moved.insert(moved.end(), arguments.begin() + i + 1, arguments.end());
    return moved;
  }
  return std::nullopt;
}

// After "--" every argument is an operand, as POSIX has it: the operands go
// after the options, in their order, where the parser takes them as the
// command's positional arguments.  Returns the problem with an operand the command cannot take.
std::optional<std::string> take_operands(CLI::App& command, std::vector<std::string>& arguments) {
  auto end_of_options = std::find(arguments.begin() + 2, arguments.end(), "--");
  if (end_of_options == arguments.end())
    return std::nullopt;
  std::vector<std::string> operands(end_of_options + 1, arguments.end());
  arguments.erase(end_of_options, arguments.end());
  bool takes_operands =
      !command.get_options([](const CLI::Option* option) { return option->get_positional(); })
           .empty();
  for (const std::string& operand : operands) {
    // An operand that begins with a dash would be read as an option again;
    // no name of a mineral and no retardation does.
    if (!takes_operands || operand.rfind('-', 0) == 0)
      return "unexpected argument '" + operand + "'" +
             (takes_operands ? "" : " (" + command.get_name() + " takes no operands)");
  }
  arguments.insert(arguments.end(), operands.begin(), operands.end());
  return std::nullopt;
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
  add_help_commands(app);

  for (CLI::App* command : every_command(app))
    command->allow_extras();
  // A script that asked for JSON reads its usage errors as JSON too.
  bool json = std::any_of(argv + 1, argv + argc, [](const char* argument) {
    return std::string_view(argument) == "--json";
  });
  format_usage_errors_with(json ? json_usage_error : nullptr);

  // The program's own options are few; anything else first must be a command,
  // or an option of the command that follows.
  std::vector<std::string> names = command_names(app);
  std::vector<std::string> given(argv, argv + argc);
  if (given.size() > 2 && given[1] == "--")
    given.erase(given.begin() + 1);
  std::string first = given.size() > 1 ? given[1] : "";
  bool own_option = first == "-h" || first == "--help" || first == "--version";
  if (!own_option && first.rfind('-', 0) == 0) {
    if (std::optional<std::vector<std::string>> moved = command_first(given, names)) {
      given = *moved;
      first = given[1];
    }
  }
  if (first == "--version" && given.size() > 2)
    return usage_error("",
                       "--version takes nothing after it, and '" + given[2] + "' came after it");
  if (!own_option && first.rfind('-', 0) == 0) {
    std::string meant = did_you_mean(first, {"--help", "--version"});
    return usage_error("", "unknown option '" + first + "'" +
                               (meant.empty() ? " (a command comes first)" : meant));
  }
  if (!own_option && std::find(names.begin(), names.end(), first) == names.end())
    return usage_error("", "unknown command '" + first + "'" + did_you_mean(first, names));
  if (first == "help")
    return run_help(app, layout, given);
  if (first == "completion")
    return run_completion(app, layout, given);
  if (!own_option) {
    CLI::App* command = app.get_subcommand(first);
    if (std::optional<std::string> problem = take_operands(*command, given))
      return usage_error(command->get_name(), *problem);
  }
  std::vector<const char*> parsed_argv;
  for (const std::string& argument : given)
    parsed_argv.push_back(argument.c_str());
  CLI::App* chosen = nullptr;
  try {
    app.parse(static_cast<int>(parsed_argv.size()), parsed_argv.data());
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
