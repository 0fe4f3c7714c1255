// The table of commands: one row per calculation that the command line, its
// JSON and CSV outputs and the Python module open to scripts.  Each row names
// its quantities and results and runs the same steps as its screen, so the
// texts, the help and the batch columns all come from here.
#pragma once

#include <string_view>
#include <vector>

#include "commands/commands.h"

// Every calculation, in the order of the dialogue's topics.
const std::vector<Command>& command_table();

// The command named |name|, or null.
const Command* find_command(std::string_view name);
