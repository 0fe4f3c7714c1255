#include "cli/csv_table.h"

#include <algorithm>
#include <string_view>

#include "csv/csv_rows.h"

CsvTable::CsvTable(const std::string& path, char delimiter)
    : path_(path),
      delimiter_(delimiter),
      file_(path),
      reader_(delimiter, kCsvMostFields, kCsvLongestField),
      buffer_(64 * 1024) {
  if (!file_.opened())
    open_problem_ = input_problem(file_, path_);
}

bool CsvTable::took_excel_separator(const CsvRecord& record) {
  if (record.count == 0 || record.count > 2)
    return false;
  std::string line(record.fields[0]);
  // "sep=," read with a comma is two fields, the second empty.
  if (record.count == 2) {
    if (!record.fields[1].empty())
      return false;
    line += delimiter_;
  }
  // The reader trims a tab from the end of a field.
  if (line == "sep=" || line == "SEP=")
    line += '\t';
  bool sep = line.size() == 5 && (line.rfind("sep=", 0) == 0 || line.rfind("SEP=", 0) == 0);
  if (!sep || line[4] == '"' || line[4] == '\r' || line[4] == '\n')
    return false;
  delimiter_ = line[4];
  reader_.set_delimiter(delimiter_);
  return true;
}

size_t CsvTable::read_block() {
  size_t got = file_.read(buffer_.data(), buffer_.size());
  if (got == 0 && file_.error() != 0)
    read_problem_ = input_problem(file_, path_);
  return got;
}

bool CsvTable::next(CsvRecord& record) {
  for (;;) {
    if (reader_.next(record)) {
      if (!header_given_ && took_excel_separator(record))
        continue;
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

namespace {

bool is_blank_field(std::string_view field) {
  return field.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

bool is_empty_row(const CsvRecord& row) {
  return row.count <= kCsvMostFields &&
         std::all_of(row.fields, row.fields + row.count, is_blank_field);
}

std::optional<std::string> header_problem(const CsvRecord& header) {
  if (header.too_long)
    return "the CSV header has a field longer than " + std::to_string(kCsvLongestField) + " bytes";
  if (header.count > kCsvMostFields)
    return "the CSV header has more than " + std::to_string(kCsvMostFields) + " columns";
  return std::nullopt;
}

std::vector<std::string> header_names(const CsvRecord& header) {
  std::vector<std::string> names(header.fields,
                                 header.fields + std::min(header.count, kCsvMostFields));
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (!names.empty() && names[0].rfind(kByteOrderMark, 0) == 0)
    names[0].erase(0, kByteOrderMark.size());
  while (!names.empty() && is_blank_field(names.back()))
    names.pop_back();
  return names;
}

std::optional<std::string> field_count_problem(const CsvRecord& row, size_t header_fields) {
  bool blank_after = true;
  for (size_t f = header_fields; f < std::min(row.count, kCsvMostFields); ++f)
    blank_after = blank_after && is_blank_field(row.fields[f]);
  if (row.count >= header_fields && row.count <= kCsvMostFields && blank_after)
    return std::nullopt;
  return "the row has " + std::to_string(row.count) + " fields and the header " +
         std::to_string(header_fields);
}

std::string rows_summary(size_t count, size_t rows, size_t line, const char* what) {
  return std::to_string(count) + " of " + std::to_string(rows) + (rows == 1 ? " row " : " rows ") +
         what + (count == 1 ? " (line " : " (the first on line ") + std::to_string(line) + ")";
}
