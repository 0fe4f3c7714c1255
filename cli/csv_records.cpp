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

CsvRecordReader::CsvRecordReader(char delimiter, size_t most_fields, size_t longest_field)
    : delimiter_(delimiter),
      most_fields_(most_fields),
      longest_field_(longest_field),
      fields_(most_fields) {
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
    // Only a block longer than the bound can hold a whole line with a
    // field past it.
    if (static_cast<size_t>(p - next_) > longest_field_)
      drop_long_plain_fields();
  }
  count_line_break(*p, p != next_);
  next_ = p + 1;
  return true;
}

void CsvRecordReader::drop_long_plain_fields() {
  for (size_t f = 0; f < std::min(count_, most_fields_); ++f) {
    if (fields_[f].size() > longest_field_) {
      fields_[f] = {};
      too_long_ = true;
    }
  }
}

void CsvRecordReader::count_line_break(char c, bool other_bytes) {
  if (other_bytes)
    after_cr_ = false;
  if (c == '\r' || (c == '\n' && !after_cr_))
    ++line_;
  after_cr_ = c == '\r';
}

// Up to and with the next line break: libcsv then calls back at most once
// for the end of a row.
//
// The bytes given to libcsv at once hold no line break but the last, so the
// lines are counted from them, whether the break ends a row or stands in a
// quoted field: a row begins on the line of the first piece that libcsv
// reads from its state between rows.
void CsvRecordReader::parse_line_with_libcsv() {
  const char* p = next_;
  while (p != end_ && kinds_[static_cast<unsigned char>(*p)] != kLineBreakByte)
    ++p;
  bool broken = p != end_;
  if (broken)
    ++p;
  if (parser_.pstate == row_not_begun_)
    next_row_line_ = line_;
  csv_parse(&parser_, next_, static_cast<size_t>(p - next_), take_field, end_row, this);
  if (parser_.entry_pos > longest_field_)
    drop_long_field();
  if (broken)
    count_line_break(p[-1], p - 1 != next_);
  else if (p != next_)
    after_cr_ = false;
  next_ = p;
}

// libcsv keeps the state it reads in, whether in quotes or not, so only the
// bytes it holds are let go.  Its count of trailing blanks refers to them.
void CsvRecordReader::drop_long_field() {
  parser_.entry_pos = 0;
  parser_.spaces = 0;
  too_long_ = true;
  field_dropped_ = true;
}

void CsvRecordReader::take_field(void* text, size_t length, void* data) {
  auto* reader = static_cast<CsvRecordReader*>(data);
  const char* bytes = static_cast<const char*>(text);
  // A field may also pass the bound in the call that ends it.
  if (reader->field_dropped_ || length > reader->longest_field_) {
    reader->field_dropped_ = false;
    reader->too_long_ = true;
    length = 0;
  }
  if (reader->count_++ >= reader->most_fields_)
    return;
  reader->spans_.emplace_back(reader->text_.size(), length);
  reader->text_.append(bytes, length);
}

void CsvRecordReader::end_row(int, void* data) {
  auto* reader = static_cast<CsvRecordReader*>(data);
  reader->row_line_ = reader->next_row_line_;
  if (reader->count_ == 0)
    return;
  for (size_t f = 0; f < reader->spans_.size(); ++f)
    reader->fields_[f] =
        std::string_view(reader->text_).substr(reader->spans_[f].first, reader->spans_[f].second);
  reader->row_ready_ = true;
}

void CsvRecordReader::give_row(CsvRecord& record) {
  record = {fields_.data(), count_, row_line_, plain_, too_long_};
}

void CsvRecordReader::forget_row() {
  row_ready_ = false;
  plain_ = false;
  too_long_ = false;
  count_ = 0;
  spans_.clear();
  text_.clear();
}
