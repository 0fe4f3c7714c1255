#include "tests/run_binary.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

extern char** environ;

const char* prismel_binary() {
  return PRISMEL_BINARY;
}

namespace {

// Returns false once the program has stopped reading.
bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

BinaryRun run_binary(std::string_view input) {
  return run_command({}, input);
}

BinaryRun run_command(const std::vector<std::string>& arguments, std::string_view input) {
  BinaryOptions options;
  bool given = false;
  options.input = [&]() -> std::string_view {
    if (given)
      return {};
    given = true;
    return input;
  };
  options.arguments = arguments;
  return run_binary(options);
}

BinaryRun run_binary(const BinaryOptions& options) {
  const bool capture = options.output_file == nullptr;
  int to_child[2], from_child[2] = {-1, -1}, errors_from_child[2];
  if (pipe2(to_child, O_CLOEXEC) != 0 || (capture && pipe2(from_child, O_CLOEXEC) != 0) ||
      pipe2(errors_from_child, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe");
  // The flag belongs to the program's end of each pipe alone; ours stays
  // blocking.
  if (options.input_nonblocking)
    fcntl(to_child[0], F_SETFL, O_NONBLOCK);
  if (capture && options.output_nonblocking)
    fcntl(from_child[1], F_SETFL, O_NONBLOCK);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const bool own_input = options.input_fd < 0 && !options.input_closed;
  if (options.input_closed)
    posix_spawn_file_actions_addclose(&actions, STDIN_FILENO);
  else
    posix_spawn_file_actions_adddup2(&actions, own_input ? to_child[0] : options.input_fd,
                                     STDIN_FILENO);
  if (options.output_closed)
    posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
  else if (capture)
    posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.output_file,
                                     O_WRONLY | (options.output_appended ? O_APPEND : 0), 0);
  posix_spawn_file_actions_adddup2(&actions, errors_from_child[1], STDERR_FILENO);
  // Our own writes must not die of SIGPIPE when the program stops early.  The
  // program gets the default SIGPIPE unless the options say otherwise; an
  // ignored signal stays ignored in the program it starts.
  signal(SIGPIPE, SIG_IGN);
  // The limit is set here and put back after the start, as posix_spawn has
  // no attribute for it; SIGXFSZ is ignored in the program alone.
  struct rlimit file_size {};
  getrlimit(RLIMIT_FSIZE, &file_size);
  if (options.file_size_limit > 0) {
    struct rlimit limited = file_size;
    limited.rlim_cur = static_cast<rlim_t>(options.file_size_limit);
    setrlimit(RLIMIT_FSIZE, &limited);
    signal(SIGXFSZ, SIG_IGN);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  if (!options.sigpipe_ignored)
    sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  const char* program = options.program != nullptr ? options.program : prismel_binary();
  std::vector<char*> argv{const_cast<char*>(program)};
  for (const std::string& argument : options.arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  int spawned = posix_spawn(&pid, program, &actions, &attributes, argv.data(), environ);
  if (options.file_size_limit > 0) {
    setrlimit(RLIMIT_FSIZE, &file_size);
    signal(SIGXFSZ, SIG_DFL);
  }
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(to_child[0]);
  if (capture)
    close(from_child[1]);
  close(errors_from_child[1]);
  if (spawned != 0)
    throw std::runtime_error("posix_spawn");

  BinaryRun run{"", "", -1, 0};

  // The watchdog kills a program that has not ended in time.  It is told of
  // the end before the program is reaped, so it never signals a reused pid.
  std::mutex mutex;
  std::condition_variable ended_changed;
  bool ended = false;
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> lock(mutex);
    if (!ended_changed.wait_for(lock, std::chrono::seconds(options.watchdog_seconds),
                                [&] { return ended; })) {
      kill(pid, SIGKILL);
      run.hung = true;
    }
  });

  std::thread feeder([&] {
    while (own_input) {
      std::string_view piece = options.input();
      std::this_thread::sleep_for(options.input_pause);
      if (piece.empty() || !write_all(to_child[1], piece))
        break;
    }
    close(to_child[1]);
  });

  // Standard error is read beside standard output, so that neither pipe can
  // fill up and stop the program while the other is being read.
  std::thread error_reader([&] {
    char buffer[4096];
    for (;;) {
      ssize_t n = read(errors_from_child[0], buffer, sizeof buffer);
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0)
        break;
      run.error_output.append(buffer, static_cast<size_t>(n));
    }
    close(errors_from_child[0]);
  });

  if (capture) {
    char buffer[65536];
    const bool slow = options.output_read_pause.count() > 0;
    const size_t piece = slow ? 4096 : sizeof buffer;
    while (run.output.size() < options.output_limit) {
      if (slow)
        std::this_thread::sleep_for(options.output_read_pause);
      size_t wanted = std::min(piece, options.output_limit - run.output.size());
      ssize_t n = read(from_child[0], buffer, wanted);
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0)
        break;
      run.output.append(buffer, static_cast<size_t>(n));
    }
    close(from_child[0]);
  }

  siginfo_t info;
  while (waitid(P_PID, pid, &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    ended = true;
  }
  ended_changed.notify_all();
  watchdog.join();
  if (run.hung)
    ADD_FAILURE() << program << " did not end within the watchdog's " << options.watchdog_seconds
                  << " seconds";

  int status = 0;
  struct rusage usage {};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  // The program has ended, so the feeder's next write fails and it stops.
  feeder.join();
  error_reader.join();
  run.peak_memory_kb = usage.ru_maxrss;
  if (WIFEXITED(status))
    run.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status))
    run.signal = WTERMSIG(status);
  return run;
}
