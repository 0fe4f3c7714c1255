// A library the fault-injection tests preload into the program: it makes one
// call of its choosing to read, write, open, fsync or rename fail, as a
// failing disk, a full one, a signal or a slow pipe would make it fail.
//
// PRISMEL_FAULT=write:3:ENOSPC   the third write fails with ENOSPC
// PRISMEL_FAULT=read:2:short     the second read takes half what it asks
// PRISMEL_FAULT_COUNTS=FILE      at the end, the number of calls of each
// kind, "read 4\nwrite 2\n...", into FILE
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

static void read_fault(void) {
  static int read_already = 0;
  if (read_already)
    return;
  read_already = 1;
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

// Counts a call of |kind|; true when it is the one to fail.
static int is_fault(enum Kind kind) {
  read_fault();
  return ++calls[kind] == fault_call && (int)kind == fault_kind;
}

static void* next(const char* name) {
  return dlsym(RTLD_NEXT, name);
}

ssize_t read(int fd, void* buffer, size_t count) {
  static ssize_t (*real)(int, void*, size_t);
  if (!real)
    real = (ssize_t(*)(int, void*, size_t))next("read");
  if (is_fault(kRead)) {
    if (fault_error == 0)
      return real(fd, buffer, count > 1 ? count / 2 : count);
    errno = fault_error;
    return -1;
  }
  return real(fd, buffer, count);
}

ssize_t write(int fd, const void* buffer, size_t count) {
  static ssize_t (*real)(int, const void*, size_t);
  if (!real)
    real = (ssize_t(*)(int, const void*, size_t))next("write");
  if (fd != STDERR_FILENO && is_fault(kWrite)) {
    if (fault_error == 0)
      return real(fd, buffer, count > 1 ? count / 2 : count);
    errno = fault_error;
    return -1;
  }
  return real(fd, buffer, count);
}

// Fails the open to come, when it is the one; true then.
static int open_fails(void) {
  if (is_fault(kOpen) && fault_error != 0) {
    errno = fault_error;
    return 1;
  }
  return 0;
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

typedef int (*OpenFunction)(const char*, int, ...);
typedef int (*OpenAtFunction)(int, const char*, int, ...);

int open(const char* path, int flags, ...) {
  MODE_OF(flags)
  return open_fails() ? -1 : ((OpenFunction)next("open"))(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  MODE_OF(flags)
  return open_fails() ? -1 : ((OpenFunction)next("open64"))(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
  MODE_OF(flags)
  return open_fails() ? -1 : ((OpenAtFunction)next("openat"))(dirfd, path, flags, mode);
}

static int sync_with(const char* name, int fd) {
  if (is_fault(kFsync) && fault_error != 0) {
    errno = fault_error;
    return -1;
  }
  int (*real)(int) = (int (*)(int))next(name);
  return real(fd);
}

int fsync(int fd) {
  return sync_with("fsync", fd);
}

int fdatasync(int fd) {
  return sync_with("fdatasync", fd);
}

int rename(const char* from, const char* to) {
  if (is_fault(kRename) && fault_error != 0) {
    errno = fault_error;
    return -1;
  }
  int (*real)(const char*, const char*) = (int (*)(const char*, const char*))next("rename");
  return real(from, to);
}

__attribute__((destructor)) static void write_counts(void) {
  const char* path = getenv("PRISMEL_FAULT_COUNTS");
  if (path == NULL)
    return;
  int (*real_open)(const char*, int, ...) = (int (*)(const char*, int, ...))next("open");
  ssize_t (*real_write)(int, const void*, size_t) =
      (ssize_t(*)(int, const void*, size_t))next("write");
  int fd = real_open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0)
    return;
  char text[256];
  int length = 0;
  for (int k = 0; k < kKinds; ++k)
    length +=
        snprintf(text + length, sizeof text - (size_t)length, "%s %ld\n", kKindNames[k], calls[k]);
  if (real_write(fd, text, (size_t)length) != length) {
    // The test finds the counts missing and says so.
  }
  close(fd);
}

}  // extern "C"
