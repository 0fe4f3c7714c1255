// The page's CSV reader: the built-in tables' rows, split when the page was
// built by the command line's own reader (web/table_rows.cpp), and nothing
// else.  A laboratory's table and batches of grains are the command line's.
// The table's text comes with its rows, as the reader stands below the table
// and knows nothing of it.
#include <string_view>
#include <utility>
#include <vector>

#include "csv/csv_rows.h"

// The built-in texts (the table, its sources, series and other names), each
// with its rows.
std::vector<std::pair<std::string_view, CsvRows>> prepared_tables();

CsvRows split_csv(std::string_view text) {
  static const std::vector<std::pair<std::string_view, CsvRows>> tables = prepared_tables();
  for (const auto& [prepared, rows] : tables) {
    if (text == prepared)
      return rows;
  }
  return {{}, "the page reads only the built-in table", 1};
}

// A stream of any other text, a laboratory's table, fails at once.
struct CsvStream::State {
  std::optional<std::string> problem = std::string("the page reads only the built-in table");
};

CsvStream::CsvStream(RowHandler, char) : state_(std::make_unique<State>()) {}
CsvStream::~CsvStream() = default;

bool CsvStream::feed(std::string_view) {
  return false;
}

bool CsvStream::finish() {
  return false;
}

const std::optional<std::string>& CsvStream::problem() const {
  return state_->problem;
}

size_t CsvStream::problem_line() const {
  return 1;
}
