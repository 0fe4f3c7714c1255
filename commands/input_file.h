// The one reader of input files: a path, or "-" for standard input, read a
// block at a time as the bytes come, for the calculations' CSV batches,
// tables of minerals and identify's spreadsheets.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class InputFile {
 public:
  // Standard input is read through the console, which may already hold some
  // of its bytes.
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // False when the file cannot be opened (or is a folder); |error| then
  // says why.
  bool opened() const { return standard_input_ || fd_ >= 0; }
  // The next bytes, up to |capacity|: 0 at the end, or on a read error,
  // which |error| then gives.
  size_t read(char* buffer, size_t capacity);
  // The errno of the open or read that failed, or 0.
  int error() const { return error_; }
  bool standard_input() const { return standard_input_; }
  // Whether a read failed, rather than the open.
  bool read_failed() const { return opened() && error_ != 0; }

 private:
  bool standard_input_;
  int fd_ = -1;
  int error_ = 0;
};

// Hands |take| the bytes of |path| a block at a time, until the end or until
// |take| returns false; returns the problem with opening it, "cannot read
// 'FILE': No such file or directory", or with reading it, "reading 'FILE':
// Input/output error"; either way |read_failed|, if given, is set too: the
// input failed (status 1), rather than the command.
std::optional<std::string> read_blocks(const std::string& path,
                                       const std::function<bool(std::string_view)>& take,
                                       bool* read_failed = nullptr);

// "cannot read 'FILE': ..." for a file that |file| could not open, or
// "reading standard input: ..." for a read that failed.
std::string input_problem(const InputFile& file, const std::string& path);
