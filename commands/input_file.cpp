#include "commands/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "shell/console.h"

InputFile::InputFile(const std::string& path) : standard_input_(path == "-") {
  if (standard_input_)
    return;
  fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  // A folder opens but cannot be read: that is the wrong name, not a read
  // that failed.
  struct stat file {};
  if (fstat(fd_, &file) == 0 && S_ISDIR(file.st_mode)) {
    close(fd_);
    fd_ = -1;
    error_ = EISDIR;
  }
}

InputFile::~InputFile() {
  if (fd_ >= 0)
    close(fd_);
}

size_t InputFile::read(char* buffer, size_t capacity) {
  if (standard_input_) {
    size_t n = read_input_block(buffer, capacity);
    error_ = input_error();
    return n;
  }
  for (;;) {
    ssize_t n = ::read(fd_, buffer, capacity);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      error_ = errno;
    return n > 0 ? static_cast<size_t>(n) : 0;
  }
}

std::string input_problem(const InputFile& file, const std::string& path) {
  std::string shown = file.standard_input() ? "standard input" : "'" + path + "'";
  if (file.read_failed())
    return "reading " + shown + ": " + std::strerror(file.error());
  return "cannot read " + shown + ": " + std::strerror(file.error());
}

std::optional<std::string> read_blocks(const std::string& path,
                                       const std::function<bool(std::string_view)>& take,
                                       bool* read_failed) {
  InputFile file(path);
  std::vector<char> buffer(64 * 1024);
  for (bool more = file.opened(); more;) {
    size_t got = file.read(buffer.data(), buffer.size());
    more = got > 0 && take({buffer.data(), got});
  }
  if (file.error() == 0)
    return std::nullopt;
  // A file that cannot be opened, like one whose read fails, is input that
  // failed (status 1), not a table that is wrong.
  if (read_failed != nullptr)
    *read_failed = true;
  return input_problem(file, path);
}
