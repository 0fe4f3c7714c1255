// The page's CSV reader: the built-in table's rows, split when the page was
// built by the command line's own reader (web/table_rows.cpp), and nothing
// else.  A laboratory's table and batches of grains are the command line's.
// The table's text comes with its rows, as the reader stands below the table
// and knows nothing of it.
#include <string_view>

#include "csv/csv_rows.h"

std::string_view prepared_table_text();
CsvRows prepared_table_rows();

CsvRows split_csv(std::string_view text) {
  if (text == prepared_table_text())
    return prepared_table_rows();
  return {{}, "the page reads only the built-in table", 1};
}
