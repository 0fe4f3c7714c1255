// Numbers as the command line and CSV batches take them and give them back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// A whole decimal number as strtod reads it in the C locale, with nothing
// before or after it: "1.5", "-30", ".25", "2e-3".  Hexadecimal, nan, inf,
// blanks, a value past the largest double and a value other than 0 nearer 0
// than the least one ("1e-400", which strtod reads as 0) give nothing.  The conversion is
// exact: the dialogue's zero-digit adjustment is not applied here.  "-0" is
// read as 0, as the command line never shows a negative zero.
std::optional<double> parse_number(std::string_view text);

// Why parse_number gives nothing for |text|, after it in quotes: "'x' is not
// a decimal number", or that it is beyond the largest or nearer 0 than the
// least number a double holds.
std::string number_problem(std::string_view text);

// The shortest text that reads back as exactly |value|; "0" for either zero.
std::string format_number(double value);

// The same text written into [first, last), which holds at least 32 bytes,
// for a writer that keeps its own line; returns the end.
char* write_number(char* first, char* last, double value);
