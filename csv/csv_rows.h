// CSV text split into rows of fields, each row with the line it ends on, so
// that a problem in a field can be named by file, line and column.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CsvRow {
  size_t line;  // 1 for the first line of the text
  std::vector<std::string> fields;
};

// No table of minerals and no batch of grains has more columns or longer
// fields than these: the bounds keep memory flat for any input (a line of a
// million commas, or /dev/zero).
constexpr size_t kCsvMostFields = 64;
constexpr size_t kCsvLongestField = 64 * 1024;

// Rows handed on one at a time as the bytes arrive.  Blank lines are skipped;
// a byte order mark before the first row is dropped.
class CsvStream {
 public:
  // Returns false to read no further.
  using RowHandler = std::function<bool(CsvRow&& row)>;
  // |delimiter| separates the fields: a comma, or as a spreadsheet's
  // dialect has it, a semicolon or a tab.
  explicit CsvStream(RowHandler on_row, char delimiter = ',');
  ~CsvStream();
  CsvStream(const CsvStream&) = delete;
  CsvStream& operator=(const CsvStream&) = delete;

  // Both return false once the text is not well-formed CSV (a stray quote,
  // a field or a row past the bounds) or the handler has asked to stop.
  bool feed(std::string_view bytes);
  bool finish();

  // Set when the text is not well-formed CSV, with its line.
  const std::optional<std::string>& problem() const;
  size_t problem_line() const;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

struct CsvRows {
  std::vector<CsvRow> rows;
  std::optional<std::string> problem;
  size_t problem_line = 0;
};

// The rows of a whole text.
CsvRows split_csv(std::string_view text);

// Appends |field| to |line| as one CSV field, quoted only when it must be:
// when it holds |delimiter|, a quote or a line break.
void append_csv_field(std::string& line, std::string_view field, char delimiter = ',');

// The same written at |out|, which has room for twice the field and two
// bytes more (every byte a quote, doubled, and the quotes around); returns
// the end.
char* write_csv_field(char* out, std::string_view field, char delimiter = ',');

// One CSV line of |fields|, ending in '\n'.
std::string csv_line(const std::vector<std::string>& fields, char delimiter = ',');
