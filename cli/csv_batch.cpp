#include "cli/csv_batch.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

#include "cli/csv_records.h"
#include "cli/csv_table.h"
#include "cli/usage.h"
#include "commands/calculation.h"
#include "commands/column_unit.h"
#include "commands/finite.h"
#include "commands/json_output.h"
#include "commands/number.h"
#include "csv/csv_rows.h"
#include "shell/console.h"

namespace {

constexpr size_t kNoQuantity = static_cast<size_t>(-1);

// No command has more than a few quantities, and no number is long: the
// table's bounds keep the memory of a batch flat whatever its input holds (a
// line of a million commas, or /dev/zero).
constexpr size_t kMostFields = kCsvMostFields;

// Writes the lines of the output in the table's own dialect; a field that
// holds the separator, a quote or a line break is quoted.  A line is built in
// one buffer that keeps its room from row to row.
class CsvWriter {
 public:
  explicit CsvWriter(const CsvDialect& dialect)
      : dialect_(dialect),
        // A number is digits, a sign, a point and an exponent's 'e', or a
        // comma for the point.
        numbers_need_quotes_(
            std::string_view(dialect.decimal_comma ? "0123456789+-.e," : "0123456789+-.e")
                .find(dialect.delimiter) != std::string_view::npos),
        line_(4096) {}

  void field(std::string_view text) {
    // The separator, and the field with each of its bytes doubled at most
    // and quotes around it.
    char* out = room(2 * text.size() + 3);
    if (!first_)
      *out++ = dialect_.delimiter;
    first_ = false;
    used_ = static_cast<size_t>(write_csv_field(out, text, dialect_.delimiter) - line_.data());
  }

  // A field known to need no quotes.
  void plain_field(std::string_view text) {
    char* out = room(text.size() + 1);
    if (!first_)
      *out++ = dialect_.delimiter;
    first_ = false;
    std::copy(text.begin(), text.end(), out);
    used_ = static_cast<size_t>(out + text.size() - line_.data());
  }

  void number(double value) {
    count_if_not_finite(value);
    char text[32];
    char* end = write_number(text, text + sizeof text, value);
    dialect_.number_written(text, end);
    std::string_view written(text, static_cast<size_t>(end - text));
    if (numbers_need_quotes_)
      field(written);
    else
      plain_field(written);
  }

  void value(const ResultValue& value) {
    if (const double* number = std::get_if<double>(&value)) {
      this->number(*number);
    } else if (const int* whole = std::get_if<int>(&value)) {
      char text[16];
      field(
          {text, static_cast<size_t>(std::to_chars(text, text + sizeof text, *whole).ptr - text)});
    } else if (const std::string* text = std::get_if<std::string>(&value)) {
      field(*text);
    } else {
      field("");
    }
  }

  // Writes the line and begins the next.
  void end_line() {
    *room(1) = '\n';
    print({line_.data(), used_ + 1});
    used_ = 0;
    first_ = true;
  }

 private:
  char* room(size_t bytes) {
    if (line_.size() - used_ < bytes)
      grow(bytes);
    return line_.data() + used_;
  }
  // Only a line with fields far longer than a number's grows the buffer.
  __attribute__((noinline)) void grow(size_t bytes) {
    line_.resize(std::max(2 * line_.size(), used_ + bytes));
  }

  CsvDialect dialect_;
  bool numbers_need_quotes_;  // when the delimiter may be among a number's bytes
  std::vector<char> line_;
  size_t used_ = 0;
  bool first_ = true;
};

// An error report on one line: "6: Variable out of range ... Rules: ...".
void write_error_cell(std::string& cell, const std::vector<short>& errors) {
  cell.clear();
  for (short Error_Code : errors) {
    if (!cell.empty())
      cell += "; ";
    std::string text = error_text(Error_Code);
    std::replace(text.begin(), text.end(), '\n', ' ');
    cell += std::to_string(Error_Code) + ": " + text;
  }
}

class Batch {
 public:
  Batch(const Command& command, const Given& constants, const CsvDialect& dialect, bool json)
      : command_(command), constants_(constants), dialect_(dialect), out_(dialect), json_(json) {
    quantity_result_.assign(command.quantities.size(), kNoQuantity);
    column_of_quantity_.assign(command.quantities.size(), kNoQuantity);
    for (size_t r = 0; r < command.results.size(); ++r) {
      bool is_quantity = false;
      for (size_t q = 0; q < command.quantities.size(); ++q) {
        if (quantity_key(command.quantities[q].option) == command.results[r]) {
          quantity_result_[q] = r;
          is_quantity = true;
        }
      }
      if (!is_quantity)
        further_results_.push_back(r);
    }
  }

  // A row of the table: the header, then one calculation each.
  void take(const CsvRecord& record) {
    row_ = record.fields;
    fields_ = record.count;
    plain_row_ = record.plain;
    if (!header_read_)
      read_header(record);
    else if (record.too_long)
      unusable_row(record.line, long_field_problem());
    else if (!is_empty_row(record))
      compute_row(record);
  }

  // The separator of the table and of the output, as a table's first line
  // "sep=;" may set it.
  void set_delimiter(char delimiter) {
    if (delimiter == dialect_.delimiter)
      return;
    dialect_.delimiter = delimiter;
    out_ = CsvWriter(dialect_);
  }

  bool stopped() const { return problem_.has_value(); }
  BatchResult result() {
    result_.usage_problem = problem_;
    result_.hint = delimiter_hint_;
    return result_;
  }
  void fail(std::string problem) { problem_ = std::move(problem); }
  void input_failed(std::string problem) { result_.input_problem = std::move(problem); }
  bool header_read() const { return header_read_; }

 private:
  // The quantity a column names, or kNoQuantity; |problem| is set when it
  // names one in a unit that is not the quantity's.
  size_t quantity_of_column(std::string_view header, std::optional<std::string>& problem) const {
    size_t q = quantity_named(header);
    if (q != kNoQuantity)
      return q;
    NamedColumn column = split_unit(header);
    if (!column.unit)
      return kNoQuantity;
    q = quantity_named(column.name);
    if (q != kNoQuantity)
      problem = unit_problem(command_.quantities[q], *column.unit);
    return q;
  }

  size_t quantity_named(std::string_view name) const {
    std::string key = column_key(name);
    for (size_t q = 0; q < command_.quantities.size(); ++q) {
      std::string_view option = command_.quantities[q].option;
      if (key == column_key(option) || key == quantity_key(option))
        return q;
    }
    return kNoQuantity;
  }

  bool names_a_result(std::string_view name) const {
    std::string key = column_key(name);
    for (std::string_view result : command_.results) {
      if (key == result)
        return true;
    }
    return key == "error";
  }

  void read_header(const CsvRecord& record) {
    header_read_ = true;
    if (std::optional<std::string> problem = header_problem(record))
      return fail(*problem);
    std::vector<std::string> names = header_names(record);
    if (names.size() == 1)
      delimiter_hint_ = delimiter_hint(names[0]);
    for (size_t f = 0; f < names.size(); ++f) {
      std::optional<std::string> unit;
      size_t q = quantity_of_column(names[f], unit);
      if (unit)
        return fail(*unit);
      if (q == kNoQuantity) {
        if (names_a_result(names[f]) || names_a_result(split_unit(names[f]).name))
          return fail("the CSV header names '" + names[f] + "', a column the batch writes itself");
        // Carried: in front while no quantity's column came before it.
        (leading_.size() == f ? leading_ : trailing_).push_back(f);
        unknown_ += (unknown_.empty() ? "'" : ", '") + names[f] + "'";
        header_.push_back(names[f]);
        columns_.push_back(kNoQuantity);
        continue;
      }
      if (column_of_quantity_[q] != kNoQuantity)
        return fail("the CSV header names '" + names[f] + "' twice");
      if (constants_[q])
        return fail("--" + std::string(command_.quantities[q].option) +
                    " is given both as an option and as a column");
      column_of_quantity_[q] = f;
      header_.push_back(names[f]);
      columns_.push_back(q);
    }
    write_header();
  }

  // A header of one column that holds a semicolon or a tab was most likely
  // written with that separator.
  std::string delimiter_hint(std::string_view header) const {
    for (char separator : {';', '\t'}) {
      if (separator != dialect_.delimiter && header.find(separator) != std::string_view::npos)
        return separator == ';' ? "the header looks separated by ';': give --delimiter ';'"
                                : "the header looks separated by tabs: give --delimiter tab";
    }
    return "";
  }

  // |problem| with the batch's hint, if it has one.
  std::string with_hint(std::string problem) const {
    return delimiter_hint_.empty() ? problem : problem + " (" + delimiter_hint_ + ")";
  }

  void write_header() {
    if (json_)
      return;
    for (size_t f : leading_)
      out_.field(header_[f]);
    // The columns have the names of the JSON keys and the Python keywords.
    for (const Quantity& quantity : command_.quantities)
      out_.field(quantity_key(quantity.option));
    for (size_t r : further_results_)
      out_.field(command_.results[r]);
    for (size_t f : trailing_)
      out_.field(header_[f]);
    out_.field("error");
    out_.end_line();
  }

  // The row's values on top of the constants; the problem if there is one.
  std::optional<std::string> read_row(const CsvRecord& record, Given& given) {
    if (std::optional<std::string> problem = field_count_problem(record, columns_.size()))
      return with_hint(*problem);
    for (size_t f = 0; f < columns_.size(); ++f) {
      if (columns_[f] == kNoQuantity || row_[f].empty())
        continue;
      std::string_view text = row_[f];
      // The dialect first: most tables have no decimal comma.
      if (dialect_.decimal_comma && command_.quantities[columns_[f]].words.empty())
        text = dialect_.number_read(text, decimal_point_);
      if (std::optional<std::string> problem = read_value(command_, columns_[f], text, given))
        return problem;
    }
    std::optional<std::string> missing = check_given(command_, given);
    // The first row that misses a quantity names the columns that named none,
    // as one of them most likely was meant to.
    if (missing && !unknown_.empty() && !unknown_named_) {
      unknown_named_ = true;
      *missing += "; the header's " + unknown_ + " name no quantity of " +
                  std::string(command_.name) + " and are carried through";
    }
    if (missing)
      return with_hint(*missing);
    return std::nullopt;
  }

  // Counts the row as one of |count| and keeps its line if it is the first.
  void count_row(size_t& count, size_t& first_line, size_t line) {
    if (count++ == 0)
      first_line = line;
  }

  void unusable_row(size_t line, const std::string& problem) {
    line_ = line;
    ++result_.rows;
    count_row(result_.unusable_rows, result_.first_unusable_line, line);
    // The problem may quote the row's bytes, which must not reach a terminal.
    write_row(nullptr, printable(problem));
  }

  void compute_row(const CsvRecord& record) {
    size_t line = record.line;
    line_ = line;
    given_ = constants_;
    if (std::optional<std::string> problem = read_row(record, given_))
      return unusable_row(line, *problem);
    ++result_.rows;
    calculate_values(command_, given_, computed_);
    error_.clear();
    if (!computed_.errors.empty()) {
      count_row(result_.failed_rows, result_.first_failed_line, line);
      write_error_cell(error_, computed_.errors);
    }
    write_row(&computed_, error_);
  }

  // The value given for quantity |q|, a number or its choice's word.
  void write_given(const Given& values, size_t q) {
    const Quantity& quantity = command_.quantities[q];
    if (!values[q])
      out_.field("");
    else if (quantity.words.empty())
      out_.number(*values[q]);
    else
      out_.field(quantity.words[static_cast<size_t>(*values[q])]);
  }

  // The field the row has in column |f|, or nothing.
  std::string_view field_at(size_t f) const {
    return f < std::min(fields_, kMostFields) ? row_[f] : std::string_view();
  }

  // Writes the field the row has in column |f| as it was written.
  void echo(size_t f) {
    std::string_view text = field_at(f);
    if (has_control_bytes(text))
      out_.field(without_control_bytes(text));
    else if (plain_row_)
      out_.plain_field(text);
    else
      out_.field(text);
  }

  // A row's line: the carried columns and the values it gave as it wrote
  // them, and what was computed, if it could be (|result| is null for a row
  // that could not be read).
  void write_row(const CommandResult* result, const std::string& error) {
    if (json_)
      return write_json_row(result, error);
    bool computed = result != nullptr && result->errors.empty() && !result->values.empty();
    for (size_t f : leading_)
      echo(f);
    for (size_t q = 0; q < command_.quantities.size(); ++q) {
      // A number the row gave is echoed as it was written, a choice as its word.
      size_t f = column_of_quantity_[q];
      bool word = !command_.quantities[q].words.empty() && result != nullptr;
      if (f != kNoQuantity && !field_at(f).empty() && !word)
        echo(f);
      else if (computed && quantity_result_[q] != kNoQuantity)
        out_.value(result->values[quantity_result_[q]]);
      else
        write_given(result != nullptr ? given_ : constants_, q);
    }
    for (size_t r : further_results_) {
      if (computed)
        out_.value(result->values[r]);
      else
        out_.field("");
    }
    for (size_t f : trailing_)
      echo(f);
    out_.field(error);
    out_.end_line();
  }

  // A row as one JSON object on one line, as the command's --json writes one
  // calculation, with the line it came from and its carried columns.
  void write_json_row(const CommandResult* result, const std::string& error) {
    std::vector<GivenText> labels;
    for (size_t f : leading_)
      labels.emplace_back(header_[f], without_control_bytes(field_at(f)));
    for (size_t f : trailing_)
      labels.emplace_back(header_[f], without_control_bytes(field_at(f)));
    const Given& given = result != nullptr ? given_ : constants_;
    if (result == nullptr)
      print(json_row(command_, line_, labels, given, nullptr, &error));
    else
      print(json_row(command_, line_, labels, given, result, nullptr));
  }

  const Command& command_;
  const Given& constants_;
  CsvDialect dialect_;
  CsvWriter out_;
  std::vector<size_t> quantity_result_;  // for each quantity, the result that is it
  std::vector<size_t> further_results_;  // the results that are no quantity
  std::vector<size_t> columns_;          // for each column, its quantity or kNoQuantity
  std::vector<size_t> column_of_quantity_;
  std::vector<std::string> header_;         // the names of the columns, as written
  std::vector<size_t> leading_, trailing_;  // the columns carried through
  // The row being read: its first fields (at most kMostFields) and the count
  // of all of them.
  const std::string_view* row_ = nullptr;
  size_t fields_ = 0;
  bool plain_row_ = false;
  std::string decimal_point_;  // a field with a decimal comma, as it is read
  bool header_read_ = false;
  bool json_ = false;    // rows as JSON lines rather than CSV
  size_t line_ = 0;      // the line the row being written begins on
  std::string unknown_;  // the carried columns' names, quoted, for a row's error
  bool unknown_named_ = false;
  std::string delimiter_hint_;
  // A row's values and results, and its error cell, whose room every row reuses.
  Given given_;
  CommandResult computed_;
  std::string error_;
  std::optional<std::string> problem_;
  BatchResult result_;
};

}  // namespace

std::optional<char> delimiter_named(const std::string& text) {
  if (text == "tab" || text == "\t")
    return '\t';
  if (text.size() != 1 || text[0] == '"' || text[0] == '\r' || text[0] == '\n')
    return std::nullopt;
  return text[0];
}

BatchResult run_csv_batch(const Command& command, const Given& constants, const std::string& path,
                          const CsvDialect& dialect, bool json) {
  CsvTable table(path, dialect.delimiter);
  // A file that cannot be read is input failed (status 1): the command was
  // right, the file not.
  if (table.open_problem()) {
    BatchResult unopened;
    unopened.input_problem = table.open_problem();
    return unopened;
  }
  Batch batch(command, constants, dialect, json);
  CsvRecord record{};
  while (!batch.stopped() && table.next(record)) {
    // Excel's "sep=;" line sets the separator of the output as of the input.
    if (!batch.header_read())
      batch.set_delimiter(table.delimiter());
    batch.take(record);
  }
  // A read error cuts the last row short: it is not computed.
  if (table.read_problem() && !batch.stopped()) {
    batch.input_failed(*table.read_problem());
    return batch.result();
  }
  if (!batch.header_read() && !batch.stopped())
    batch.fail("the CSV input has no header row");
  return batch.result();
}
