#include "cli/csv_table.h"

#include <cerrno>
#include <cstring>

#include "csv/csv_rows.h"

CsvTable::CsvTable(const std::string& path, char delimiter)
    : shown_(path == "-" ? "standard input" : "'" + path + "'"),
      file_(path),
      reader_(delimiter, kCsvMostFields, kCsvLongestField),
      buffer_(64 * 1024) {
  if (!file_.opened())
    open_problem_ = "cannot read '" + path + "': " + std::strerror(file_.error());
}

size_t CsvTable::read_block() {
  size_t got = file_.read(buffer_.data(), buffer_.size());
  if (got == 0 && file_.error() != 0)
    read_problem_ = "reading " + shown_ + ": " + std::strerror(file_.error());
  return got;
}

bool CsvTable::next(CsvRecord& record) {
  for (;;) {
    if (reader_.next(record)) {
      header_given_ = true;
      return true;
    }
    if (ended_ || open_problem_ || read_problem_)
      return false;
    // A header past the bound (/dev/zero) is given as it is found: no row
    // can be read without it, and it might never end.
    if (!header_given_ && reader_.open_row_too_long()) {
      ended_ = true;
      static const std::string_view kNoField;
      record = {&kNoField, 0, 0, false, true};
      return true;
    }
    size_t got = read_block();
    if (read_problem_)
      return false;
    if (got == 0) {
      reader_.end();
      ended_ = true;
    } else {
      reader_.feed(buffer_.data(), got);
    }
  }
}

std::string long_field_problem() {
  return "a CSV field is longer than " + std::to_string(kCsvLongestField) + " bytes";
}

std::string rows_summary(size_t count, size_t rows, size_t line, const char* what) {
  return std::to_string(count) + " of " + std::to_string(rows) + (rows == 1 ? " row " : " rows ") +
         what + (count == 1 ? " (line " : " (the first on line ") + std::to_string(line) + ")";
}
