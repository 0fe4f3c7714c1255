// A CSV table read row by row exactly as libcsv reads it (its fields trimmed
// of spaces and tabs, rows ended by CR, LF or both, fields in quotes with
// their quotes doubled), with the line each row begins on (CR, LF and CR LF
// each end a line), and a bound on the length of a field, whichever way the
// bytes arrive, but faster: a line that holds no quote is split in
// place, without libcsv's state machine and its copy of every byte, which
// costs more than the rest of a batch's row.  Everything else, and every line
// from one that leaves a quoted field open, goes through libcsv, which stays
// the parser of record: each line split here gives libcsv's own fields.
#pragma once

#include <csv.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One row with at least one field.
struct CsvRecord {
  const std::string_view* fields;  // the first of them, at most the reader's bound
  size_t count;                    // all its fields, kept or not
  size_t line;                     // the line it begins on, 1 for the first
  // Split in place: no field holds a quote, the delimiter or a line break.
  bool plain;
  // A field was longer than the reader's bound: what it held was dropped
  // as it came, and it is given empty.
  bool too_long = false;
};

class CsvRecordReader {
 public:
  // |most_fields| bounds the fields kept of each row: a line of a million
  // delimiters is counted, not kept.  A field longer than |longest_field|
  // is dropped as it comes, so memory stays flat for a line of any length.
  CsvRecordReader(char delimiter, size_t most_fields, size_t longest_field);
  ~CsvRecordReader();
  CsvRecordReader(const CsvRecordReader&) = delete;
  CsvRecordReader& operator=(const CsvRecordReader&) = delete;

  // Hands over the next block of the table, which must stay as it is until
  // next() has returned false.
  void feed(const char* data, size_t length);
  // Says that no block follows: the last row may have no line break.
  void end();

  // Separates the fields of the rows after the one given last by
  // |delimiter|, as a table's first line "sep=;" asks.
  void set_delimiter(char delimiter);

  // The next row of what has been fed, whose fields stay valid until the next
  // call; false once the block, or after end() the table, is used up.
  bool next(CsvRecord& record);

  // The length of the field that the blocks so far leave open (libcsv's
  // buffer).
  size_t open_field_length() const { return parser_.entry_pos; }
  // The row that the blocks so far leave open has a field past the bound:
  // a header that could never be read whole.
  bool open_row_too_long() const { return too_long_; }

 private:
  bool split_plain_line();
  void drop_long_plain_fields();
  void parse_line_with_libcsv();
  static void take_field(void* text, size_t length, void* reader);
  static void end_row(int line_break, void* reader);
  // Counts the line break |c| that ends a piece of a line, after |other_bytes|.
  void count_line_break(char c, bool other_bytes);
  // Drops what libcsv holds of a field past the bound.
  void drop_long_field();
  void give_row(CsvRecord& record);
  // Makes room for the next row once the one given has been read.
  void forget_row();

  csv_parser parser_;
  char delimiter_;
  int row_not_begun_;  // libcsv's state before a row, which it returns to after each
  size_t most_fields_;
  size_t longest_field_;
  // What each byte is to a plain line: a byte of a field, the delimiter, a
  // line break or a quote.
  unsigned char kinds_[256];
  const char* next_ = nullptr;
  const char* end_ = nullptr;
  bool ended_ = false;
  bool finished_ = false;
  // The row being read: its fields in place (a plain line) or, from libcsv,
  // copied after one another into |text_|.
  std::vector<std::string_view> fields_;
  std::string text_;
  std::vector<std::pair<size_t, size_t>> spans_;
  size_t count_ = 0;
  bool plain_ = false;
  bool row_ready_ = false;
  bool too_long_ = false;       // the row has a field past the bound
  bool field_dropped_ = false;  // and it is the field libcsv is reading
  size_t row_line_ = 0;
  size_t line_ = 1;
  size_t next_row_line_ = 1;  // where the row libcsv is reading began
  bool after_cr_ = false;     // the last byte was a CR, which an LF may follow
};
