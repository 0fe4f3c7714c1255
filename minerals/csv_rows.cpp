#include "minerals/csv_rows.h"

#include <csv.h>

namespace {

struct Splitter {
  CsvRows result;
  std::vector<std::string> fields;
  size_t line = 1;
  size_t last_row_line = 0;
};

void end_field(void* text, size_t length, void* data) {
  auto* splitter = static_cast<Splitter*>(data);
  splitter->fields.emplace_back(static_cast<const char*>(text), length);
}

void end_row(int, void* data) {
  auto* splitter = static_cast<Splitter*>(data);
  splitter->result.rows.push_back({splitter->line, std::move(splitter->fields)});
  splitter->last_row_line = splitter->line;
  splitter->fields.clear();
}

}  // namespace

CsvRows split_csv(std::string_view text) {
  if (text.rfind("\xEF\xBB\xBF", 0) == 0)
    text.remove_prefix(3);
  Splitter splitter;
  csv_parser parser;
  csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
  // Fed a line at a time, so that each callback knows the line it is on.
  while (!text.empty() && !splitter.result.problem) {
    size_t end = text.find('\n');
    size_t length = end == std::string_view::npos ? text.size() : end + 1;
    if (csv_parse(&parser, text.data(), length, end_field, end_row, &splitter) != length) {
      splitter.result.problem = "a quote inside a field that is not quoted";
      splitter.result.problem_line = splitter.line;
    }
    text.remove_prefix(length);
    if (end != std::string_view::npos)
      ++splitter.line;
  }
  // Only an open quote is left to fail at the end: it began on the line after
  // the last whole row.
  if (!splitter.result.problem && csv_fini(&parser, end_field, end_row, &splitter) != 0) {
    splitter.result.problem = "a quoted field is not closed";
    splitter.result.problem_line = splitter.last_row_line + 1;
  }
  csv_free(&parser);
  return std::move(splitter.result);
}

void append_csv_field(std::string& line, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    line += field;
    return;
  }
  line += '"';
  for (char c : field) {
    if (c == '"')
      line += '"';
    line += c;
  }
  line += '"';
}

std::string csv_line(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0)
      line += ',';
    append_csv_field(line, fields[i]);
  }
  return line + "\n";
}
