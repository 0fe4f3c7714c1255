#include "cli/csv_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "csv/csv_rows.h"
#include "shell/console.h"

CsvTable::CsvTable(const std::string& path, char delimiter)
    : shown_(path == "-" ? "standard input" : "'" + path + "'"),
      standard_input_(path == "-"),
      reader_(delimiter, kCsvMostFields, kCsvLongestField),
      buffer_(64 * 1024) {
  if (standard_input_)
    return;
  fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // A folder opens but cannot be read: that is the wrong name, not a read
  // that failed.
  struct stat file {};
  if (fd_ >= 0 && fstat(fd_, &file) == 0 && S_ISDIR(file.st_mode)) {
    close(fd_);
    fd_ = -1;
    errno = EISDIR;
  }
  if (fd_ < 0)
    open_problem_ = "cannot read '" + path + "': " + std::strerror(errno);
}

CsvTable::~CsvTable() {
  if (fd_ >= 0)
    close(fd_);
}

size_t CsvTable::read_block() {
  int error = 0;
  size_t got = 0;
  if (standard_input_) {
    got = read_input_block(buffer_.data(), buffer_.size());
    error = got == 0 ? input_error() : 0;
  } else {
    for (;;) {
      ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
      if (n < 0 && errno == EINTR)
        continue;
      error = n < 0 ? errno : 0;
      got = n > 0 ? static_cast<size_t>(n) : 0;
      break;
    }
  }
  if (error != 0)
    read_problem_ = "reading " + shown_ + ": " + std::strerror(error);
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
