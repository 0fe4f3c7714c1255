#include "cli/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

std::string problem(const std::string& path, int error) {
  return "cannot write '" + path + "': " + std::strerror(error);
}

// Writes all of |text| to |fd|; the errno of the write that failed, or 0.
int write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR)
      continue;
    if (written < 0)
      return errno;
    if (written == 0)
      return EIO;
    text.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

// A device, a pipe or a link that leads nowhere yet: written as it is.
std::optional<std::string> write_in_place(const std::string& path, std::string_view text) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0)
    return problem(path, errno);
  int error = write_all(fd, text);
  if (close(fd) != 0 && error == 0)
    error = errno;
  if (error != 0)
    return problem(path, error);
  return std::nullopt;
}

mode_t new_file_mode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The regular file |target| replaced by |text| through a temporary file
// beside it.  |shown| is the path as it was given, for the message.
std::optional<std::string> replace(const std::string& target, std::string_view text,
                                   const std::string& shown) {
  size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temporary = folder + "." + name + ".XXXXXX";
  int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0)
    return problem(shown, errno);
  int error = fchmod(fd, new_file_mode()) != 0 ? errno : write_all(fd, text);
  if (error == 0 && fsync(fd) != 0)
    error = errno;
  if (close(fd) != 0 && error == 0)
    error = errno;
  if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0)
    error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    return problem(shown, error);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> write_whole_file(const std::string& path, std::string_view text) {
  struct stat target {};
  if (stat(path.c_str(), &target) != 0) {
    if (errno != ENOENT)
      return problem(path, errno);
    struct stat link {};
    if (lstat(path.c_str(), &link) == 0)
      return write_in_place(path, text);  // a link to a file not yet there
    return replace(path, text, path);
  }
  if (!S_ISREG(target.st_mode))
    return write_in_place(path, text);
  // A file the user may not write is not replaced behind its back.
  if (access(path.c_str(), W_OK) != 0)
    return problem(path, errno);
  std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
  if (!resolved)
    return problem(path, errno);
  return replace(resolved.get(), text, path);
}
