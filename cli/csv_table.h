// A CSV table read from a file or standard input a row at a time, as both
// kinds of batch read it (the calculations' and identify's grains): the same
// bounds, the same reader and the same words for what goes wrong.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/csv_records.h"
#include "commands/input_file.h"

class CsvTable {
 public:
  // Opens |path|, or standard input for "-".
  CsvTable(const std::string& path, char delimiter);
  CsvTable(const CsvTable&) = delete;
  CsvTable& operator=(const CsvTable&) = delete;

  // "cannot read 'grains.csv': No such file or directory" when the table
  // could not be opened; nothing else is to be asked then.
  const std::optional<std::string>& open_problem() const { return open_problem_; }

  // The next row, whose fields stay valid until the next call; false at the
  // end of the table, or at a read error, which cuts the row it falls in:
  // that row is not given.  A first row with a field past the bound is
  // given, too long, as soon as that is known, and is the last.
  bool next(CsvRecord& record);

  // The separator the rows are read by: the one given, or the one a first
  // line "sep=;" names, as Excel writes it (that line is no row).
  char delimiter() const { return delimiter_; }

  // "reading standard input: Connection reset by peer" once a read failed.
  const std::optional<std::string>& read_problem() const { return read_problem_; }

 private:
  // Reads the next block; 0 at the end or at a read error.
  size_t read_block();

  // Takes a first row "sep=X" as the separator of the rest; true if it was.
  bool took_excel_separator(const CsvRecord& record);

  std::string path_;
  char delimiter_;
  InputFile file_;
  std::optional<std::string> open_problem_, read_problem_;
  CsvRecordReader reader_;
  std::vector<char> buffer_;
  bool ended_ = false;
  bool header_given_ = false;
};

// "a CSV field is longer than 65536 bytes": a row's problem.
std::string long_field_problem();

// A spreadsheet saves an empty row as a line of separators: a row of blank
// fields, up to the bound, is none.
bool is_empty_row(const CsvRecord& row);

// What makes |header| no header of a batch: a field past the bound, or more
// columns than a batch keeps.
std::optional<std::string> header_problem(const CsvRecord& header);

// The names of |header|'s columns as a spreadsheet saves them: the byte
// order mark it may begin the file with dropped, and the empty columns at
// the end left out.
std::vector<std::string> header_names(const CsvRecord& header);

// "the row has 3 fields and the header 2", for a row with fewer fields than
// its header or more that are not blank; nothing for the others.
std::optional<std::string> field_count_problem(const CsvRecord& row, size_t header_fields);

// "2 of 10 rows could not be read (the first on line 3)", for a batch's one
// line on standard error.
std::string rows_summary(size_t count, size_t rows, size_t line, const char* what);
