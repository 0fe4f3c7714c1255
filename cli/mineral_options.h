// The options of the table of minerals' commands, and of the chart's
// minerals, as CLI11 parses them, and what the commands read of the parsed
// options.  Apart from the commands themselves (cli/mineral_commands), so
// that the page, which runs them without arguments to parse, compiles none
// of CLI11.
#pragma once

#include <string>
#include <vector>

#include "cli/mineral_runs.h"

void add_identify_command(CLI::App& app, IdentifyArguments& arguments);
void add_mineral_command(CLI::App& app, MineralArguments& arguments);
void add_minerals_command(CLI::App& app, MineralsArguments& arguments);

// Runs identify on the observations the parsed options give.
int run_identify(const IdentifyArguments& arguments);
// Lists the table, as far as the parsed --optic and --sign let through.
int run_minerals(const MineralsArguments& arguments);

// The chart's --mineral NAME (repeatable) and --minerals common.
void add_chart_mineral_options(CLI::App& chart, std::vector<std::string>& names, std::string& set);
