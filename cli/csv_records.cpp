#include "cli/csv_records.h"

#include <algorithm>
#include <cstring>

namespace {

enum ByteKind : unsigned char { kFieldByte, kDelimiterByte, kLineBreakByte, kQuoteByte };

// libcsv trims these from either end of a field that is not quoted, unless
// one of them is the delimiter.
bool is_trimmed(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimmed(const char* first, const char* last) {
  while (first != last && is_trimmed(*first))
    ++first;
  while (last != first && is_trimmed(last[-1]))
    --last;
  return {first, static_cast<size_t>(last - first)};
}

}  // namespace

CsvRecordReader::CsvRecordReader(char delimiter, size_t most_fields)
    : delimiter_(delimiter), most_fields_(most_fields), fields_(most_fields) {
  // Every line break outside a row is reported too, so that each one is
  // counted, in a row's field or as the end of a line.
  csv_init(&parser_, CSV_REPALL_NL);
  csv_set_delim(&parser_, static_cast<unsigned char>(delimiter));
  row_not_begun_ = parser_.pstate;
  std::memset(kinds_, kFieldByte, sizeof kinds_);
  kinds_[static_cast<unsigned char>('\r')] = kLineBreakByte;
  kinds_[static_cast<unsigned char>('\n')] = kLineBreakByte;
  kinds_[static_cast<unsigned char>('"')] = kQuoteByte;
  kinds_[static_cast<unsigned char>(delimiter)] = kDelimiterByte;
  spans_.reserve(most_fields);
}

CsvRecordReader::~CsvRecordReader() {
  csv_free(&parser_);
}

void CsvRecordReader::feed(const char* data, size_t length) {
  next_ = data;
  end_ = data + length;
}

void CsvRecordReader::end() {
  ended_ = true;
}

void CsvRecordReader::set_delimiter(char delimiter) {
  if (delimiter == '\r' || delimiter == '\n' || delimiter == '"')
    return;
  kinds_[static_cast<unsigned char>(delimiter_)] = kFieldByte;
  kinds_[static_cast<unsigned char>(delimiter)] = kDelimiterByte;
  csv_set_delim(&parser_, static_cast<unsigned char>(delimiter));
  delimiter_ = delimiter;
}

bool CsvRecordReader::next(CsvRecord& record) {
  if (row_ready_)
    forget_row();
  while (next_ != end_) {
    // Between rows, libcsv's state is that of a new parser, so a line whole
    // in the block is split as libcsv would split it from there.
    if (parser_.pstate != row_not_begun_ || !split_plain_line())
      parse_line_with_libcsv();
    if (row_ready_) {
      give_row(record);
      return true;
    }
  }
  if (ended_ && !finished_) {
    finished_ = true;
    csv_fini(&parser_, take_field, end_row, this);
    if (row_ready_) {
      give_row(record);
      return true;
    }
  }
  return false;
}

// The line at |next_|, when it ends in the block and holds no quote: its
// fields between the delimiters, each trimmed; a line of blanks has none.
bool CsvRecordReader::split_plain_line() {
  const char* start = next_;
  size_t count = 0;
  const char* p = next_;
  for (; p != end_; ++p) {
    unsigned char kind = kinds_[static_cast<unsigned char>(*p)];
    if (kind == kFieldByte)
      continue;
    if (kind != kDelimiterByte)
      break;
    if (count < most_fields_)
      fields_[count] = trimmed(start, p);
    ++count;
    start = p + 1;
  }
  if (p == end_ || kinds_[static_cast<unsigned char>(*p)] == kQuoteByte)
    return false;
  std::string_view last = trimmed(start, p);
  if (count < most_fields_)
    fields_[count] = last;
  if (count > 0 || !last.empty()) {
    count_ = count + 1;
    plain_ = true;
    row_ready_ = true;
    row_line_ = line_;
  }
  line_ += *p == '\n' ? 1 : 0;
  next_ = p + 1;
  return true;
}

// Up to and with the next line break: libcsv then calls back at most once
// for the end of a row.
void CsvRecordReader::parse_line_with_libcsv() {
  const char* p = next_;
  while (p != end_ && kinds_[static_cast<unsigned char>(*p)] != kLineBreakByte)
    ++p;
  if (p != end_)
    ++p;
  csv_parse(&parser_, next_, static_cast<size_t>(p - next_), take_field, end_row, this);
  next_ = p;
}

void CsvRecordReader::take_field(void* text, size_t length, void* data) {
  auto* reader = static_cast<CsvRecordReader*>(data);
  const char* bytes = static_cast<const char*>(text);
  reader->lines_in_row_ += static_cast<size_t>(std::count(bytes, bytes + length, '\n'));
  if (reader->count_++ >= reader->most_fields_)
    return;
  reader->spans_.emplace_back(reader->text_.size(), length);
  reader->text_.append(bytes, length);
}

void CsvRecordReader::end_row(int line_break, void* data) {
  auto* reader = static_cast<CsvRecordReader*>(data);
  reader->row_line_ = reader->line_;
  reader->line_ += reader->lines_in_row_ + (line_break == '\n' ? 1 : 0);
  reader->lines_in_row_ = 0;
  if (reader->count_ == 0)
    return;
  for (size_t f = 0; f < reader->spans_.size(); ++f)
    reader->fields_[f] =
        std::string_view(reader->text_).substr(reader->spans_[f].first, reader->spans_[f].second);
  reader->row_ready_ = true;
}

void CsvRecordReader::give_row(CsvRecord& record) {
  record = {fields_.data(), count_, row_line_, plain_};
}

void CsvRecordReader::forget_row() {
  row_ready_ = false;
  plain_ = false;
  count_ = 0;
  spans_.clear();
  text_.clear();
}
