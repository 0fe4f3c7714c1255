// Measures Prismel on a long scripted session and at start-up, each beside
// its yardstick in the same run:
//   - the session with Prismel's output going into a pipe drained by cat,
//     beside cat moving that same output through the same kind of pipe;
//   - `printf 'Q\n' | prismel` beside a minimal C program printing one line.
// The goals: the session at most 1.5 times cat (1.25 beyond), and start-up at
// most 1.1 times the C program's.  Peak memory is measured by run.sh with
// /usr/bin/time: a child started by posix_spawn shares this program's memory
// until it runs its own, and its peak would count this program's too.
//
//   bench PRISMEL HELLO SESSION
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Starts |argv| with the given descriptors as its standard input and output.
pid_t start(std::vector<const char*> argv, int in, int out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv.data()),
                   environ) != 0) {
    std::perror(argv[0]);
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits for |pid|; returns the processor time it used, user and system.
double finish(pid_t pid) {
  int status;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int open_or_die(const char* path, int flags) {
  int fd = open(path, flags | O_CLOEXEC, 0644);
  if (fd < 0) {
    std::perror(path);
    std::exit(1);
  }
  return fd;
}

// Runs |producer| with its input from |input_path| and its output into a pipe
// drained by `cat > /dev/null`; returns the wall time and the processor time
// of the producer, which a machine busy with other work disturbs less.
struct Timed {
  double seconds;
  double processor_seconds;
};

Timed through_a_pipe(std::vector<const char*> producer, const char* input_path) {
  int in = open_or_die(input_path, O_RDONLY);
  int null = open_or_die("/dev/null", O_WRONLY);
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0)
    std::exit(1);
  auto started = std::chrono::steady_clock::now();
  pid_t drain = start({"cat"}, pipe_fds[0], null);
  pid_t source = start(producer, in, pipe_fds[1]);
  close(pipe_fds[0]);
  close(pipe_fds[1]);
  double processor = finish(source);
  finish(drain);
  double elapsed = seconds_since(started);
  close(in);
  close(null);
  return {elapsed, processor};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The time of one run of |argv| from start to exit, with "Q\n" as input.
double start_up(const char* program, const char* quit_path) {
  int in = open_or_die(quit_path, O_RDONLY);
  int null = open_or_die("/dev/null", O_WRONLY);
  auto started = std::chrono::steady_clock::now();
  finish(start({program}, in, null));
  double elapsed = seconds_since(started);
  close(in);
  close(null);
  return elapsed;
}

const char* verdict(bool met) {
  return met ? "goal met" : "GOAL MISSED";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench PRISMEL HELLO SESSION\n");
    return 2;
  }
  const char* prismel = argv[1];
  const char* hello = argv[2];
  const char* session = argv[3];

  // Prismel's own output of the session, for cat to move.
  std::string output_path = std::string(session) + ".out";
  {
    int in = open_or_die(session, O_RDONLY);
    int out = open_or_die(output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    finish(start({prismel}, in, out));
    close(in);
    close(out);
  }

  const int kRounds = 15;
  std::vector<double> prismel_times, cat_times, prismel_processor, cat_processor;
  for (int round = 0; round < kRounds; ++round) {
    Timed run = through_a_pipe({prismel}, session);
    prismel_times.push_back(run.seconds);
    prismel_processor.push_back(run.processor_seconds);
    Timed cat_run = through_a_pipe({"cat", output_path.c_str()}, "/dev/null");
    cat_times.push_back(cat_run.seconds);
    cat_processor.push_back(cat_run.processor_seconds);
  }

  std::string quit_path = std::string(session) + ".quit";
  {
    FILE* quit = std::fopen(quit_path.c_str(), "w");
    std::fputs("Q\n", quit);
    std::fclose(quit);
  }
  const int kStarts = 1000;
  std::vector<double> prismel_starts, hello_starts;
  for (int round = 0; round < kStarts; ++round) {
    prismel_starts.push_back(start_up(prismel, quit_path.c_str()));
    hello_starts.push_back(start_up(hello, quit_path.c_str()));
  }

  double session_time = median(prismel_times);
  double cat_time = median(cat_times);
  double prismel_start = median(prismel_starts);
  double hello_start = median(hello_starts);
  double session_ratio = session_time / cat_time;
  double start_ratio = prismel_start / hello_start;
  std::printf("scripted session (median of %d)\n", kRounds);
  std::printf("  prismel | cat > /dev/null     %8.3f s\n", session_time);
  std::printf("  cat output | cat > /dev/null  %8.3f s\n", cat_time);
  std::printf("  ratio                         %8.2f   (goal <= 1.5)  %s\n", session_ratio,
              verdict(session_ratio <= 1.5));
  std::printf("  processor time, prismel       %8.3f s\n", median(prismel_processor));
  std::printf("  processor time, cat of output %8.3f s   (ratio %.2f)\n", median(cat_processor),
              median(prismel_processor) / median(cat_processor));
  std::printf("start-up (median of %d)\n", kStarts);
  std::printf("  printf 'Q\\n' | prismel      %8.3f ms\n", prismel_start * 1000);
  std::printf("  minimal C program             %8.3f ms\n", hello_start * 1000);
  std::printf("  ratio                         %8.2f   (goal <= 1.1)  %s\n", start_ratio,
              verdict(start_ratio <= 1.1));
  return 0;
}
