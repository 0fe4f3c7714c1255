// The options of a CSV batch's dialect, --delimiter and --decimal-comma,
// which every command that reads --csv takes.
#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
class Option;
}  // namespace CLI
struct CsvDialect;

struct DialectOptions {
  std::string delimiter = ",";
  CLI::Option* delimiter_option = nullptr;
  bool decimal_comma = false;
};

void add_dialect_options(CLI::App& app, DialectOptions& options);

// The dialect the options give, or the problem with them; |csv| is whether
// --csv was given, without which they are a usage error.
std::optional<std::string> read_dialect(const DialectOptions& options, bool csv,
                                        CsvDialect& dialect);
