// A library the fault-injection tests preload into the program: it makes one
// call of its choosing to read, write, open, fsync or rename fail, as a
// failing disk, a full one, a signal or a slow pipe would make it fail.
//
//   PRISMEL_FAULT=write:3:ENOSPC   the third write fails with ENOSPC
//   PRISMEL_FAULT=read:2:short     the second read takes half what it asks
//   PRISMEL_FAULT_COUNTS=FILE      at the end, the number of calls of each
//                                  kind, "read 4\nwrite 2\n...", into FILE
//   PRISMEL_FAULT_UNDER=FOLDER     only the calls on files in FOLDER count
//                                  (Python's own reads of its modules do not)
//
// The failures are EIO, ENOSPC, EINTR and EAGAIN, or "short": a read or a
// write of half the bytes asked (at least one).  Writes to standard error are
// neither counted nor failed: the program's one line about the failure must
// get out.

// The fortified wrappers of open and read would stand in for these.
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

extern "C" {

enum Kind { kRead, kWrite, kOpen, kFsync, kRename, kKinds };
static const char* const kKindNames[kKinds] = {"read", "write", "open", "fsync", "rename"};

static long calls[kKinds];
static int fault_kind = -1;
static long fault_call = 0;
static int fault_error = 0;  // 0 for a short count
static const char* under = NULL;
// With PRISMEL_FAULT_UNDER, the descriptors opened on files in the folder.
static bool watched[4096];

static void read_fault(void) {
  static bool read_already = false;
  if (read_already)
    return;
  read_already = true;
  under = getenv("PRISMEL_FAULT_UNDER");
  const char* fault = getenv("PRISMEL_FAULT");
  if (fault == NULL)
    return;
  char kind[16], error[16];
  long call;
  if (sscanf(fault, "%15[a-z]:%ld:%15[A-Za-z]", kind, &call, error) != 3)
    return;
  for (int k = 0; k < kKinds; ++k) {
    if (strcmp(kind, kKindNames[k]) == 0)
      fault_kind = k;
  }
  fault_call = call;
  fault_error = strcmp(error, "EIO") == 0      ? EIO
                : strcmp(error, "ENOSPC") == 0 ? ENOSPC
                : strcmp(error, "EINTR") == 0  ? EINTR
                : strcmp(error, "EAGAIN") == 0 ? EAGAIN
                                               : 0;
}

// Whether a call on |fd|, or on the file |path|, is one to count.
static bool counted_fd(int fd) {
  read_fault();
  return under == NULL || (fd >= 0 && fd < 4096 && watched[fd]);
}
static bool counted_path(const char* path) {
  read_fault();
  return under == NULL || strncmp(path, under, strlen(under)) == 0;
}

// Counts a call of |kind|; true when it is the one to fail.
static bool is_fault(enum Kind kind) {
  return ++calls[kind] == fault_call && static_cast<int>(kind) == fault_kind;
}

static void* next(const char* name) {
  return dlsym(RTLD_NEXT, name);
}

typedef ssize_t (*ReadFunction)(int, void*, size_t);
typedef ssize_t (*WriteFunction)(int, const void*, size_t);
typedef int (*OpenFunction)(const char*, int, ...);
typedef int (*OpenAtFunction)(int, const char*, int, ...);
typedef int (*SyncFunction)(int);
typedef int (*RenameFunction)(const char*, const char*);

ssize_t read(int fd, void* buffer, size_t count) {
  ReadFunction real = reinterpret_cast<ReadFunction>(next("read"));
  if (counted_fd(fd) && is_fault(kRead)) {
    if (fault_error == 0)
      return real(fd, buffer, count > 1 ? count / 2 : count);
    errno = fault_error;
    return -1;
  }
  return real(fd, buffer, count);
}

ssize_t write(int fd, const void* buffer, size_t count) {
  WriteFunction real = reinterpret_cast<WriteFunction>(next("write"));
  if (fd != STDERR_FILENO && counted_fd(fd) && is_fault(kWrite)) {
    if (fault_error == 0)
      return real(fd, buffer, count > 1 ? count / 2 : count);
    errno = fault_error;
    return -1;
  }
  return real(fd, buffer, count);
}

// Fails the open of |path| to come, when it is the one; true then.
static bool open_fails(const char* path) {
  if (counted_path(path) && is_fault(kOpen) && fault_error != 0) {
    errno = fault_error;
    return true;
  }
  return false;
}

// Watches what an open of |path| gave, when only the folder's files count.
static int opened(const char* path, int fd) {
  if (under != NULL && fd >= 0 && fd < 4096)
    watched[fd] = counted_path(path);
  return fd;
}

// An open's mode, which only an open that may create a file is given.
#define MODE_OF(flags)                     \
  mode_t mode = 0;                         \
  if ((flags) & (O_CREAT | O_TMPFILE)) {   \
    va_list arguments;                     \
    va_start(arguments, flags);            \
    mode = (mode_t)va_arg(arguments, int); \
    va_end(arguments);                     \
  }

int open(const char* path, int flags, ...) {
  MODE_OF(flags)
  if (open_fails(path))
    return -1;
  return opened(path, reinterpret_cast<OpenFunction>(next("open"))(path, flags, mode));
}

int open64(const char* path, int flags, ...) {
  MODE_OF(flags)
  if (open_fails(path))
    return -1;
  return opened(path, reinterpret_cast<OpenFunction>(next("open64"))(path, flags, mode));
}

int openat(int dirfd, const char* path, int flags, ...) {
  MODE_OF(flags)
  if (open_fails(path))
    return -1;
  return opened(path, reinterpret_cast<OpenAtFunction>(next("openat"))(dirfd, path, flags, mode));
}

int close(int fd) {
  if (fd >= 0 && fd < 4096)
    watched[fd] = false;
  return reinterpret_cast<SyncFunction>(next("close"))(fd);
}

static int sync_with(const char* name, int fd) {
  if (counted_fd(fd) && is_fault(kFsync) && fault_error != 0) {
    errno = fault_error;
    return -1;
  }
  return reinterpret_cast<SyncFunction>(next(name))(fd);
}

int fsync(int fd) {
  return sync_with("fsync", fd);
}

int fdatasync(int fd) {
  return sync_with("fdatasync", fd);
}

int rename(const char* from, const char* to) {
  if (counted_path(from) && is_fault(kRename) && fault_error != 0) {
    errno = fault_error;
    return -1;
  }
  return reinterpret_cast<RenameFunction>(next("rename"))(from, to);
}

__attribute__((destructor)) static void write_counts(void) {
  const char* path = getenv("PRISMEL_FAULT_COUNTS");
  if (path == NULL)
    return;
  int fd = reinterpret_cast<OpenFunction>(next("open"))(
      path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0)
    return;
  char text[256];
  int length = 0;
  for (int k = 0; k < kKinds; ++k)
    length += snprintf(text + length, sizeof text - static_cast<size_t>(length), "%s %ld\n",
                       kKindNames[k], calls[k]);
  WriteFunction real_write = reinterpret_cast<WriteFunction>(next("write"));
  if (real_write(fd, text, static_cast<size_t>(length)) != length) {
    // The test finds the counts missing and says so.
  }
  reinterpret_cast<SyncFunction>(next("close"))(fd);
}

}  // extern "C"
