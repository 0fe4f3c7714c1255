// A batch of calculations from a CSV table: a header row that names the
// quantities, then one calculation per row.  Rows are read, computed and
// written one at a time, so memory stays flat for any number of rows.  The
// table may be as a spreadsheet saves it: columns that name no quantity (a
// sample's label) are carried through, names match in any case and with
// spaces or dashes for underscores, empty rows and empty trailing columns are
// left out, and the separator and the decimal comma are the user's choice.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "commands/commands.h"

struct BatchResult {
  // A problem found before any row was computed (the file cannot be opened,
  // or its header names something that is not a quantity).
  std::optional<std::string> usage_problem;
  // Rows that broke a rule or had an undefined result.
  size_t failed_rows = 0;
  // Rows that could not be computed at all: a value that is not a number, or
  // not the quantities the command needs.
  size_t unusable_rows = 0;
  // A read error that cut the table short ("reading standard input:
  // Connection reset by peer"): the rows before it were written, the row it
  // cut was not computed.
  std::optional<std::string> input_problem;
  // The rows after the header, and the line the first of each kind of
  // problem row begins on (0 when there is none).
  size_t rows = 0;
  size_t first_failed_line = 0;
  size_t first_unusable_line = 0;
  // What the header suggests went wrong, for the summary: "the header looks
  // separated by ';': give --delimiter ';'".
  std::string hint;
};

// How the table is written: the separator of its fields, and whether its
// numbers have a decimal comma ("0,009").  The output is written the same way.
struct CsvDialect {
  char delimiter = ',';
  bool decimal_comma = false;

  // A number's field as the program reads it, with a decimal point: |text|
  // itself, or its copy in |room| with the comma made a point.  Inline, as
  // a batch asks for each number of each row.
  std::string_view number_read(std::string_view text, std::string& room) const {
    if (!decimal_comma)
      return text;
    room.assign(text);
    std::replace(room.begin(), room.end(), ',', '.');
    return room;
  }
  // Makes the decimal point of the number written in [first, last) a comma,
  // when the dialect has one.
  void number_written(char* first, char* last) const {
    if (decimal_comma)
      std::replace(first, last, '.', ',');
  }
};

// The delimiter a --delimiter value names: one character, or "tab"; nothing
// for a quote or a line break, which cannot separate fields.
std::optional<char> delimiter_named(const std::string& text);

// Reads the table from |path| ("-" for standard input) and writes, as CSV,
// every quantity's column, every further result's column and an error column
// (empty, or the error's number and message).  The columns carried through
// stand where they stood: those before the first quantity's column first, the
// others after the results.  |constants| holds the values given as options,
// which apply to every row.  Throws OutputFailed, as printing does, when the
// output cannot be written.
// With |json|, each row is written as one JSON object on a line instead, as
// --json writes one calculation, with its line and its carried columns.
BatchResult run_csv_batch(const Command& command, const Given& constants, const std::string& path,
                          const CsvDialect& dialect = {}, bool json = false);
