#include "cli/dialect_options.h"

#include <CLI/CLI.hpp>

#include "cli/csv_batch.h"

void add_dialect_options(CLI::App& app, DialectOptions& options) {
  options.delimiter_option =
      app.add_option("--delimiter", options.delimiter,
                     "with --csv: the separator of the fields, one character or tab (default ,)");
  options.delimiter_option->type_name("CHAR");
  app.add_flag("--decimal-comma", options.decimal_comma,
               "with --csv: numbers are written with a decimal comma, 0,009");
}

std::optional<std::string> read_dialect(const DialectOptions& options, bool csv,
                                        CsvDialect& dialect) {
  if (!csv) {
    if (options.delimiter_option->count() > 0 || options.decimal_comma)
      return "--delimiter and --decimal-comma go with --csv";
    return std::nullopt;
  }
  std::optional<char> delimiter = delimiter_named(options.delimiter);
  if (!delimiter)
    return "--delimiter: '" + options.delimiter +
           "' is not one character other than a quote, or tab";
  dialect = {*delimiter, options.decimal_comma};
  return std::nullopt;
}
