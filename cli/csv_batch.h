// A batch of calculations from a CSV table: a header row that names the
// quantities, then one calculation per row.  Rows are read, computed and
// written one at a time, so memory stays flat for any number of rows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "cli/commands.h"

struct BatchResult {
  // A problem found before any row was computed (the file cannot be read, or
  // its header names something that is not a quantity).
  std::optional<std::string> usage_problem;
  // Rows that broke a rule or had an undefined result.
  size_t failed_rows = 0;
  // Rows that could not be computed at all: a value that is not a number, or
  // not the quantities the command needs.
  size_t unusable_rows = 0;
};

// Reads the table from |path| ("-" for standard input) and writes, as CSV,
// every quantity's column, every further result's column and an error column
// (empty, or the error's number and message).  |constants| holds the values
// given as options, which apply to every row.
BatchResult run_csv_batch(const Command& command, const Given& constants, const std::string& path);
