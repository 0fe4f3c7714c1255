#include "cli/csv_batch.h"

#include <csv.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "cli/calculation.h"
#include "cli/json_output.h"
#include "cli/number.h"
#include "minerals/csv_rows.h"
#include "shell/console.h"

namespace {

constexpr size_t kNoQuantity = static_cast<size_t>(-1);

// No command has more than a few quantities, and no number is long: these
// bounds keep the memory of a batch flat whatever its input holds (a line of
// a million commas, or /dev/zero).
constexpr size_t kMostFields = 64;
constexpr size_t kLongestField = 64 * 1024;

// Appends |field| to |line| as one CSV field, quoted when it must be.
void append_field(std::string& line, std::string_view field) {
  append_csv_field(line, field);
}

void append_value(std::string& line, const ResultValue& value) {
  if (const double* number = std::get_if<double>(&value))
    line += format_number(*number);
  else if (const int* whole = std::get_if<int>(&value))
    line += std::to_string(*whole);
  else if (const std::string* text = std::get_if<std::string>(&value))
    append_field(line, *text);
}

// An error report on one line: "6: Variable out of range ... Rules: ...".
std::string error_cell(const std::vector<short>& errors) {
  std::string cell;
  for (short Error_Code : errors) {
    if (!cell.empty())
      cell += "; ";
    std::string text = error_text(Error_Code);
    for (char& c : text) {
      if (c == '\n')
        c = ' ';
    }
    cell += std::to_string(Error_Code) + ": " + text;
  }
  return cell;
}

class Batch {
 public:
  Batch(const Command& command, const Given& constants) : command_(command), constants_(constants) {
    quantity_result_.assign(command.quantities.size(), kNoQuantity);
    column_of_quantity_.assign(command.quantities.size(), kNoQuantity);
    for (size_t r = 0; r < command.results.size(); ++r) {
      for (size_t q = 0; q < command.quantities.size(); ++q) {
        if (quantity_key(command.quantities[q].option) == command.results[r])
          quantity_result_[q] = r;
      }
    }
  }

  void add_field(std::string_view text) {
    if (fields_ >= kMostFields) {
      ++fields_;  // counted, not kept: the row is unusable anyway
      return;
    }
    if (fields_ == row_.size())
      row_.emplace_back();
    row_[fields_++].assign(text.data(), text.size());
  }

  void end_row() {
    if (problem_)
      return;
    if (!header_read_)
      read_header();
    else
      compute_row();
    fields_ = 0;
  }

  bool stopped() const { return problem_.has_value(); }
  BatchResult result() { return {problem_, failed_, unusable_}; }
  void fail(std::string problem) { problem_ = std::move(problem); }
  bool header_read() const { return header_read_; }

 private:
  size_t quantity_named(std::string_view name) const {
    for (size_t q = 0; q < command_.quantities.size(); ++q) {
      std::string_view option = command_.quantities[q].option;
      if (name == option || name == quantity_key(option))
        return q;
    }
    return kNoQuantity;
  }

  void read_header() {
    header_read_ = true;
    if (fields_ > kMostFields)
      return fail("the CSV header has more than " + std::to_string(kMostFields) + " columns");
    // Spreadsheets often begin a CSV file they save with a byte order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (fields_ > 0 && row_[0].rfind(kByteOrderMark, 0) == 0)
      row_[0].erase(0, kByteOrderMark.size());
    for (size_t f = 0; f < fields_; ++f) {
      size_t q = quantity_named(row_[f]);
      if (q == kNoQuantity)
        return fail("the CSV header names '" + row_[f] + "', which is not a quantity of " +
                    std::string(command_.name));
      if (column_of_quantity_[q] != kNoQuantity)
        return fail("the CSV header names '" + row_[f] + "' twice");
      if (constants_[q])
        return fail("--" + std::string(command_.quantities[q].option) +
                    " is given both as an option and as a column");
      column_of_quantity_[q] = columns_.size();
      columns_.push_back(q);
    }
    write_header();
  }

  void write_header() {
    line_.clear();
    for (const Quantity& quantity : command_.quantities) {
      line_ += quantity.option;
      line_ += ',';
    }
    for (size_t r = 0; r < command_.results.size(); ++r) {
      if (is_quantity_result(r))
        continue;
      std::string column = std::string(command_.results[r]);
      for (char& c : column) {
        if (c == '_')
          c = '-';
      }
      line_ += column;
      line_ += ',';
    }
    line_ += "error\n";
    print(line_);
  }

  bool is_quantity_result(size_t r) const {
    for (size_t q : quantity_result_) {
      if (q == r)
        return true;
    }
    return false;
  }

  // The row's values on top of the constants; the problem if there is one.
  std::optional<std::string> read_row(Given& given) const {
    if (fields_ != columns_.size())
      return "the row has " + std::to_string(fields_) + " fields and the header " +
             std::to_string(columns_.size());
    for (size_t f = 0; f < fields_; ++f) {
      if (row_[f].empty())
        continue;
      if (std::optional<std::string> problem = read_value(command_, columns_[f], row_[f], given))
        return problem;
    }
    return check_given(command_, given);
  }

  void compute_row() {
    given_ = constants_;
    if (std::optional<std::string> problem = read_row(given_)) {
      ++unusable_;
      return write_unusable_row(*problem);
    }
    CommandResult result = calculate(command_, given_);
    std::string error;
    if (!result.errors.empty()) {
      ++failed_;
      error = error_cell(result.errors);
    }
    write_row(result, error);
  }

  // The value given for quantity |q|, a number or its choice's word.
  void append_given(const Given& values, size_t q) {
    const Quantity& quantity = command_.quantities[q];
    if (!values[q])
      return;
    if (quantity.words.empty())
      line_ += format_number(*values[q]);
    else
      line_ += quantity.words[static_cast<size_t>(*values[q])];
  }

  // A row that could not be computed is echoed as it was written.
  void write_unusable_row(const std::string& problem) {
    line_.clear();
    for (size_t q = 0; q < command_.quantities.size(); ++q) {
      size_t f = column_of_quantity_[q];
      if (f != kNoQuantity && f < fields_)
        append_field(line_, row_[f]);
      else
        append_given(constants_, q);
      line_ += ',';
    }
    for (size_t r = 0; r < command_.results.size(); ++r) {
      if (!is_quantity_result(r))
        line_ += ',';
    }
    append_field(line_, problem);
    line_ += '\n';
    print(line_);
  }

  void write_row(const CommandResult& result, const std::string& error) {
    bool computed = result.errors.empty() && !result.values.empty();
    line_.clear();
    for (size_t q = 0; q < command_.quantities.size(); ++q) {
      // A value the row gave is echoed as it was written.
      size_t f = column_of_quantity_[q];
      if (f != kNoQuantity && !row_[f].empty())
        append_field(line_, row_[f]);
      else if (computed && quantity_result_[q] != kNoQuantity)
        append_value(line_, result.values[quantity_result_[q]]);
      else
        append_given(given_, q);
      line_ += ',';
    }
    for (size_t r = 0; r < command_.results.size(); ++r) {
      if (is_quantity_result(r))
        continue;
      if (computed)
        append_value(line_, result.values[r]);
      line_ += ',';
    }
    append_field(line_, error);
    line_ += '\n';
    print(line_);
  }

  const Command& command_;
  const Given& constants_;
  std::vector<size_t> quantity_result_;  // for each quantity, the result that is it
  std::vector<size_t> columns_;          // for each column, its quantity
  std::vector<size_t> column_of_quantity_;
  std::vector<std::string> row_;
  size_t fields_ = 0;
  bool header_read_ = false;
  Given given_;
  std::string line_;
  std::optional<std::string> problem_;
  size_t failed_ = 0;
  size_t unusable_ = 0;
};

void on_field(void* text, size_t length, void* batch) {
  static_cast<Batch*>(batch)->add_field({static_cast<const char*>(text), length});
}

void on_row_end(int, void* batch) {
  static_cast<Batch*>(batch)->end_row();
}

// The source of the table: standard input through the console, or a file.
class Source {
 public:
  explicit Source(const std::string& path) : standard_input_(path == "-") {
    if (!standard_input_)
      fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  }
  ~Source() {
    if (fd_ >= 0)
      close(fd_);
  }
  bool opened() const { return standard_input_ || fd_ >= 0; }

  // 0 at the end (or on a read error, which is reported by |failed|).
  size_t read(char* buffer, size_t capacity) {
    if (standard_input_)
      return read_input_block(buffer, capacity);
    for (;;) {
      ssize_t n = ::read(fd_, buffer, capacity);
      if (n < 0 && errno == EINTR)
        continue;
      if (n < 0)
        error_ = errno;
      return n > 0 ? static_cast<size_t>(n) : 0;
    }
  }
  int error() const { return error_; }

 private:
  bool standard_input_;
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace

BatchResult run_csv_batch(const Command& command, const Given& constants, const std::string& path) {
  Source source(path);
  if (!source.opened())
    return {"cannot read '" + path + "': " + std::strerror(errno), 0, 0};
  Batch batch(command, constants);
  csv_parser parser;
  csv_init(&parser, 0);
  std::vector<char> buffer(64 * 1024);
  while (!batch.stopped()) {
    size_t n = source.read(buffer.data(), buffer.size());
    if (n == 0)
      break;
    csv_parse(&parser, buffer.data(), n, on_field, on_row_end, &batch);
    if (parser.entry_pos > kLongestField && !batch.stopped())
      batch.fail("a CSV field is longer than " + std::to_string(kLongestField) + " bytes");
  }
  if (!batch.stopped())
    csv_fini(&parser, on_field, on_row_end, &batch);
  csv_free(&parser);
  if (source.error() != 0 && !batch.stopped())
    batch.fail("cannot read '" + path + "': " + std::strerror(source.error()));
  else if (!batch.header_read() && !batch.stopped())
    batch.fail("the CSV input has no header row");
  return batch.result();
}
