// A CSV text split into rows of fields, each row with the line it ends on, so
// that a problem in a field can be named by file, line and column.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CsvRow {
  size_t line;  // 1 for the first line of the text
  std::vector<std::string> fields;
};

struct CsvRows {
  std::vector<CsvRow> rows;
  // Set when the text is not well-formed CSV (a stray quote), with its line.
  std::optional<std::string> problem;
  size_t problem_line = 0;
};

// Blank lines are skipped; a byte order mark before the first row is dropped.
CsvRows split_csv(std::string_view text);

// Appends |field| to |line| as one CSV field, quoted only when it must be.
void append_csv_field(std::string& line, std::string_view field);

// One CSV line of |fields|, ending in '\n'.
std::string csv_line(const std::vector<std::string>& fields);
