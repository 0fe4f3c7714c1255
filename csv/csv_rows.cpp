#include "csv/csv_rows.h"

#include <csv.h>

struct CsvStream::State {
  RowHandler on_row;
  csv_parser parser;
  std::vector<std::string> fields;
  size_t line = 1;
  size_t last_row_line = 0;
  bool at_start = true;
  bool after_cr = false;  // the last byte was a CR, which an LF may follow
  bool stopped = false;
  std::optional<std::string> problem;
  size_t problem_line = 0;

  void fail(std::string message, size_t where) {
    if (stopped)
      return;
    problem = std::move(message);
    problem_line = where;
    stopped = true;
  }
};

namespace {

void end_field(void* text, size_t length, void* data) {
  auto* state = static_cast<CsvStream::State*>(data);
  if (state->stopped)
    return;
  if (state->fields.size() == kCsvMostFields) {
    state->fail("a row of more than " + std::to_string(kCsvMostFields) + " fields", state->line);
    return;
  }
  state->fields.emplace_back(static_cast<const char*>(text), length);
}

void end_row(int, void* data) {
  auto* state = static_cast<CsvStream::State*>(data);
  if (state->stopped)
    return;
  state->last_row_line = state->line;
  CsvRow row{state->line, std::move(state->fields)};
  state->fields.clear();
  if (!state->on_row(std::move(row)))
    state->stopped = true;
}

}  // namespace

CsvStream::CsvStream(RowHandler on_row, char delimiter) : state_(std::make_unique<State>()) {
  state_->on_row = std::move(on_row);
  csv_init(&state_->parser, CSV_STRICT | CSV_STRICT_FINI);
  csv_set_delim(&state_->parser, static_cast<unsigned char>(delimiter));
}

CsvStream::~CsvStream() {
  csv_free(&state_->parser);
}

bool CsvStream::feed(std::string_view bytes) {
  State& state = *state_;
  if (state.at_start && !bytes.empty()) {
    // The mark may only be whole in the first piece; a table's first piece
    // is far longer than three bytes.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
      bytes.remove_prefix(3);
    state.at_start = false;
  }
  // A line at a time, so that each callback knows the line it is on; CR, LF
  // and CR LF each end one.
  while (!bytes.empty() && !state.stopped) {
    size_t end = bytes.find_first_of("\r\n");
    size_t length = end == std::string_view::npos ? bytes.size() : end + 1;
    if (csv_parse(&state.parser, bytes.data(), length, end_field, end_row, &state) != length)
      state.fail("a quote inside a field that is not quoted", state.line);
    if (state.parser.entry_pos > kCsvLongestField)
      state.fail("a field longer than " + std::to_string(kCsvLongestField) + " bytes", state.line);
    if (end != 0)
      state.after_cr = false;
    if (end != std::string_view::npos) {
      if (bytes[end] == '\r' || !state.after_cr)
        ++state.line;
      state.after_cr = bytes[end] == '\r';
    }
    bytes.remove_prefix(length);
  }
  return !state.stopped;
}

bool CsvStream::finish() {
  State& state = *state_;
  // Only an open quote is left to fail at the end: it began on the line after
  // the last whole row.
  if (!state.stopped && csv_fini(&state.parser, end_field, end_row, &state) != 0)
    state.fail("a quoted field is not closed", state.last_row_line + 1);
  return !state.stopped;
}

const std::optional<std::string>& CsvStream::problem() const {
  return state_->problem;
}

size_t CsvStream::problem_line() const {
  return state_->problem_line;
}

CsvRows split_csv(std::string_view text) {
  CsvRows result;
  CsvStream stream([&](CsvRow&& row) {
    result.rows.push_back(std::move(row));
    return true;
  });
  stream.feed(text);
  stream.finish();
  result.problem = stream.problem();
  result.problem_line = stream.problem_line();
  return result;
}

namespace {

// Only a quote and the control characters lie at or below '"' of the three
// that always need quotes, so a digit or a letter costs two comparisons.
bool needs_quotes(char c, char delimiter) {
  return c == delimiter ||
         (static_cast<unsigned char>(c) <= '"' && (c == '"' || c == '\r' || c == '\n'));
}

}  // namespace

void append_csv_field(std::string& line, std::string_view field, char delimiter) {
  size_t at = line.size();
  line.resize(at + 2 * field.size() + 2);
  line.resize(
      static_cast<size_t>(write_csv_field(line.data() + at, field, delimiter) - line.data()));
}

char* write_csv_field(char* out, std::string_view field, char delimiter) {
  // Copied as it is scanned, a byte at a time: a field that needs no quotes,
  // nearly every one, is then written in one pass.
  char* end = out;
  for (char c : field) {
    if (needs_quotes(c, delimiter)) {
      // libcsv's writer quotes every field it is given, so it is given only
      // those that need it.
      return out + csv_write2(out, 2 * field.size() + 2, field.data(), field.size(), '"');
    }
    *end++ = c;
  }
  return end;
}

std::string csv_line(const std::vector<std::string>& fields, char delimiter) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0)
      line += delimiter;
    append_csv_field(line, fields[i], delimiter);
  }
  return line + "\n";
}
