#include "commands/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "shell/console.h"

namespace {

std::string problem(const std::string& path, int error) {
  return "cannot write '" + path + "': " + std::strerror(error);
}

// Writes all of |text| to |fd|, a short write and an interrupted one taken up
// again, and a descriptor left non-blocking waited on; the errno of the write
// that failed, or 0.
int write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR)
      continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      struct pollfd ready = {fd, POLLOUT, 0};
      poll(&ready, 1, -1);
      continue;
    }
    if (written < 0)
      return errno;
    if (written == 0)
      return EIO;
    text.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

int sync_file(int fd) {
  while (fsync(fd) != 0) {
    if (errno != EINTR)
      return errno;
  }
  return 0;
}

// Closes |fd|; the errno of a close that reports a failed write, or |error|
// if that came first.  A close is never taken up again: the descriptor is
// gone even when it says EINTR.
int close_keeping(int fd, int error) {
  if (close(fd) != 0 && error == 0 && errno != EINTR)
    return errno;
  return error;
}

std::string folder_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string name_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The descriptor |path| stands for when it is one of this process's own
// (/dev/stdout, /dev/fd/3, /proc/self/fd/3), whose folder is the kernel's
// list of them; -1 for any other path.
int own_descriptor(const std::string& path) {
  std::string folder = folder_of(path), name = name_of(path);
  if (folder.empty() || name.empty() || name.find_first_not_of("0123456789") != std::string::npos ||
      name.size() > 9)
    return -1;
  std::unique_ptr<char, decltype(&std::free)> real(realpath(folder.c_str(), nullptr), &std::free);
  if (!real)
    return -1;
  std::string own = "/proc/" + std::to_string(getpid()) + "/";
  std::string seen = real.get();
  bool process_list = seen == own + "fd";
  bool thread_list = seen.rfind(own + "task/", 0) == 0 && seen.size() > 3 &&
                     seen.compare(seen.size() - 3, 3, "/fd") == 0;
  return process_list || thread_list ? std::atoi(name.c_str()) : -1;
}

// Where a chain of symbolic links from |path| ends, whether a file is there
// or not yet; |descriptor| is set when it passes one of this process's own.
// Empty, with |error| set, when the chain cannot be followed.
std::string link_end(std::string path, int& descriptor, int& error) {
  for (int hops = 0; hops < 40; ++hops) {
    descriptor = own_descriptor(path);
    if (descriptor >= 0)
      return path;
    struct stat seen {};
    if (lstat(path.c_str(), &seen) != 0) {
      if (errno == ENOENT)
        return path;
      error = errno;
      return "";
    }
    if (!S_ISLNK(seen.st_mode))
      return path;
    std::string next(static_cast<size_t>(seen.st_size > 0 ? seen.st_size : PATH_MAX) + 1, '\0');
    ssize_t length = readlink(path.c_str(), next.data(), next.size());
    if (length < 0 || static_cast<size_t>(length) >= next.size()) {
      error = length < 0 ? errno : ENAMETOOLONG;
      return "";
    }
    next.resize(static_cast<size_t>(length));
    path = next[0] == '/' ? next : folder_of(path) + next;
  }
  error = ELOOP;
  return "";
}

// A name for the temporary file beside |name| in |folder| that the folder
// can hold: as long a name as it takes, the file's own name is shortened.
std::string temporary_name(const std::string& folder, const std::string& name) {
  long longest = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  size_t most = longest > 16 ? static_cast<size_t>(longest) : 255;
  static std::atomic<unsigned> made{0};
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  unsigned long mixed = static_cast<unsigned long>(now.tv_nsec) * 2654435761u ^
                        static_cast<unsigned long>(getpid()) << 16 ^ made++ * 40503u;
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, ".%06lx", mixed & 0xffffff);
  std::string kept = name.substr(0, std::min(name.size(), most - 1 - std::strlen(suffix)));
  return folder + "." + kept + suffix;
}

// Opens a new temporary file beside |target| with the permissions a new file
// gets (0666 less the umask); -1 and errno when it cannot be made.
int open_temporary(const std::string& target, std::string& temporary) {
  for (int tries = 0; tries < 100; ++tries) {
    temporary = temporary_name(folder_of(target), name_of(target));
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0 || errno != EEXIST)
      return fd;
  }
  return -1;
}

// Gives the file the owner and permissions of the one it replaces; false
// when the user may not give it that owner (only root may give a file away,
// and anyone a group of their own), and the file is then written in place, as
// careful editors do, rather than left with another owner.  The permissions
// are set last, as a change of owner clears the set-id bits.
bool keep_owner_and_mode(int fd, const struct stat& old, int& error) {
  bool same_owner = old.st_uid == geteuid() && old.st_gid == getegid();
  if (!same_owner && fchown(fd, old.st_uid, old.st_gid) != 0)
    return false;
  if (fchmod(fd, old.st_mode & 07777) != 0)
    error = errno;
  return true;
}

// Flushes the folder, so that the rename is on the disk as well as the file.
// A file system that cannot flush a folder says EINVAL: nothing to do there.
int sync_folder(const std::string& folder) {
  int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return errno;
  int error = sync_file(fd);
  return close_keeping(fd, error == EINVAL ? 0 : error);
}

// Says that a file cannot be replaced as it is (its folder may not be
// written, or its owner not kept), and so is to be written in place.
constexpr int kWriteInPlace = -1;

// |target| replaced by |text| through a temporary file beside it, keeping
// what |old| says of the file it replaces, if there is one.  Returns the
// errno of the step that failed, or kWriteInPlace.
int replace(const std::string& target, std::string_view text, const struct stat* old) {
  std::string temporary;
  int fd = open_temporary(target, temporary);
  if (fd < 0)
    return old != nullptr && (errno == EACCES || errno == EPERM) ? kWriteInPlace : errno;
  int error = 0;
  if (old != nullptr && !keep_owner_and_mode(fd, *old, error)) {
    close(fd);
    unlink(temporary.c_str());
    return kWriteInPlace;
  }
  if (error == 0)
    error = write_all(fd, text);
  if (error == 0)
    error = sync_file(fd);
  error = close_keeping(fd, error);
  if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0)
    error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    return error;
  }
  return sync_folder(folder_of(target));
}

// A file written in place: its room on the disk taken first where the file
// system can, so that a full disk fails before a byte of it changes, then
// written over from the start and cut to the new length.
int write_over(const std::string& target, std::string_view text) {
  int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    return errno;
  int error = 0;
  if (!text.empty() && fallocate(fd, 0, 0, static_cast<off_t>(text.size())) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS && errno != EINTR)
    error = errno;
  if (error == 0)
    error = write_all(fd, text);
  if (error == 0 && ftruncate(fd, static_cast<off_t>(text.size())) != 0)
    error = errno;
  if (error == 0)
    error = sync_file(fd);
  return close_keeping(fd, error);
}

// A terminal, a pipe or a device: opened and written as it is.
int write_to_device(const std::string& target, std::string_view text) {
  int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    return errno;
  return close_keeping(fd, write_all(fd, text));
}

int write_file(const std::string& path, std::string_view text) {
  int descriptor = -1, error = 0;
  std::string target = link_end(path, descriptor, error);
  if (target.empty())
    return error;
  if (descriptor >= 0) {
    // Standard output keeps its order with what was printed before.
    if (descriptor == STDOUT_FILENO)
      flush_output();
    return write_all(descriptor, text);
  }
  struct stat old {};
  if (stat(target.c_str(), &old) != 0)
    return errno == ENOENT ? replace(target, text, nullptr) : errno;
  if (!S_ISREG(old.st_mode))
    return write_to_device(target, text);
  // A file the user may not write is not replaced behind its back.
  if (access(target.c_str(), W_OK) != 0)
    return errno;
  if (old.st_nlink > 1)
    return write_over(target, text);
  error = replace(target, text, &old);
  return error == kWriteInPlace ? write_over(target, text) : error;
}

}  // namespace

int write_whole_file_errno(const std::string& path, std::string_view text) {
  // A name cut short at a NUL byte would be another file's.
  if (path.find('\0') != std::string::npos)
    return EINVAL;
  return write_file(path, text);
}

std::optional<std::string> write_whole_file(const std::string& path, std::string_view text) {
  if (int error = write_whole_file_errno(path, text))
    return problem(path, error);
  return std::nullopt;
}
