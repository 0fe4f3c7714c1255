// The table of commands: one row per calculation that the command line, its
// JSON and CSV outputs and the Python module open to scripts.  Each row names
// its quantities and results and calls the same rule and formula as its
// screen, so the texts, the help and the batch columns all come from here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One quantity a command takes: an option "--theta-i" and a column "theta-i".
struct Quantity {
  std::string_view option;  // as the dialogue's prompt names it: lower case, hyphens
  std::string_view help;    // what it is and its unit
  // The words it may take when it is a choice ("berek", "ehringhaus"); empty
  // for a number.  A choice is passed on as the index of its word.
  std::vector<std::string_view> words = {};
};

// A result: a number, a whole number (an order), a text ("AB"), or nothing
// (no critical angle).
using ResultValue = std::variant<std::monostate, double, int, std::string>;

// What one calculation gives.
struct Outcome {
  // The error reports in the order the dialogue prints them; empty on success.
  std::vector<short> errors;
  // The results in the order of the command's |results|.
  std::vector<ResultValue> values;
  // Prints the result lines that the dialogue prints for this calculation.
  std::function<void()> print_lines;
};

// The values given for a command's quantities, in their order; the one left
// out to be computed, or any not given, is empty.
using Given = std::vector<std::optional<double>>;

struct Command {
  std::string_view name;
  std::string_view summary;
  std::vector<Quantity> quantities;
  // The first |solvable| quantities are tied by one relation: exactly one of
  // them is left out and computed.  0 when every quantity must be given.
  size_t solvable;
  // The names of the results, as JSON keys (underscores) and CSV columns.
  std::vector<std::string_view> results;
  Outcome (*run)(const Given& given);
  // Results that describe the others for a reader (the colour of a
  // retardation), given in JSON, the text and Python, but not in CSV
  // batches, which keep to the numbers and their speed.
  std::vector<std::string_view> described = {};
  std::vector<ResultValue> (*describe)(const Outcome& outcome) = nullptr;
};

// Every calculation, in the order of the dialogue's topics.
const std::vector<Command>& command_table();

// The command named |name|, or null.
const Command* find_command(std::string_view name);

// A quantity's key in JSON and Python: its option with underscores.
std::string quantity_key(std::string_view option);
