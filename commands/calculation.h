// What every way into a command shares, whatever carries its values (options,
// a CSV row, Python keywords): reading a value, checking that the right
// quantities are given, and running the calculation.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/commands.h"
#include "optics/birefringence_dispersion.h"
#include "optics/letter_case.h"

// How a way into a command names a quantity in its messages, from its option:
// "--theta-i" on the command line, "theta_i" in Python.
using QuantityName = std::string (*)(std::string_view option);

// The words of a choice and the names of CSV columns are matched in any
// case, through lower_case.

// A CSV column's name as it is compared: without the blanks around it, in
// lower case, with underscores for spaces and dashes ("Theta I" is theta_i).
std::string column_key(std::string_view name);

// The command line's name of a quantity: "--theta-i".
std::string option_name(std::string_view option);

// Reads |text| as the value of quantity |i|: a number, or one of a choice's
// words in any case.  Returns the problem when it is neither.
std::optional<std::string> read_value(const Command& command, size_t i, std::string_view text,
                                      Given& given, QuantityName name = option_name);

// Checks that every quantity that must be given is, and that exactly one of
// the solvable ones is left out.  Returns the problem otherwise.
std::optional<std::string> check_given(const Command& command, const Given& given,
                                       QuantityName name = option_name);

// Gives the birefringence of a dispersible command as one that changes with
// the wavelength: its value at the D line, birefringence_at_d, fills the
// quantity.  Returns the problem when the birefringence is given besides.
std::optional<std::string> give_dispersed(const Command& command,
                                          const SectionBirefringence& birefringence, Given& given,
                                          QuantityName name = option_name);

// Runs the command on values that passed check_given.  A result that is not
// a finite number is reported as error 3 (underflow or overflow), so no
// output ever shows nan or inf.  With the birefringence that give_dispersed
// gave, the result adds what the command's plate adds.
CommandResult calculate(const Command& command, const Given& given,
                        const SectionBirefringence* dispersed = nullptr);

// The same into |result|, whose room a CSV batch reuses row after row, and
// without the result lines, which a batch does not print.
void calculate_values(const Command& command, const Given& given, CommandResult& result);

// Every result by name: the command's results, those that describe them and
// those a dispersed birefringence adds.
std::vector<std::pair<std::string_view, ResultValue>> named_results(const Command& command,
                                                                    const CommandResult& result);

// The options that make up the solvable group, "--alpha, --beta, --gamma or
// --2vx", for messages and help.
std::string solvable_options(const Command& command, QuantityName name = option_name);

// The keys of a command's results, the same in JSON, CSV and Python, with
// their units: "retardation (as --retardation), ... critical_angle (degrees,
// or null when there is none)".
std::string result_keys(const Command& command);
