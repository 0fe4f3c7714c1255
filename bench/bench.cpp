// Measures Prismel on a long scripted session and at start-up, each beside
// its yardstick in the same run:
//   - the session with Prismel's output going into a pipe drained by cat,
//     beside cat moving that same output through the same kind of pipe;
//   - `printf 'Q\n' | prismel` beside a minimal C program printing one line,
//     and, for information, beside that program linked with libm as well:
//     the dialogue's calculations need libm, which only a shared library
//     provides to a program that loads others, so its loading is a floor.
// The goals: the session at most 1.5 times cat (1.25 beyond), and start-up at
// most 1.1 times the C program's.  Peak memory is measured by run.sh with
// /usr/bin/time: a child started by posix_spawn shares this program's memory
// until it runs its own, and its peak would count this program's too.
//
//   bench PRISMEL HELLO HELLO_LIBM SESSION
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

// One run of |program| from start to exit, with "Q\n" as input: the time on
// the clock, and the processor time it used, which other work on a shared
// machine disturbs less.
Timed start_up(const char* program, const char* quit_path) {
  int in = open_or_die(quit_path, O_RDONLY);
  int null = open_or_die("/dev/null", O_WRONLY);
  auto started = std::chrono::steady_clock::now();
  double processor = finish(start({program}, in, null));
  double elapsed = seconds_since(started);
  close(in);
  close(null);
  return {elapsed, processor};
}

// The start-up times of several programs, measured in turns: each round runs
// every program once, in an order that rotates from round to round, so that a
// slow spell of the machine and the cost of coming first or last fall on all
// of them alike.
struct StartUps {
  std::vector<std::vector<double>> seconds, processor_seconds;
};

StartUps measure_start_ups(const std::vector<const char*>& programs, const char* quit_path,
                           int rounds) {
  size_t count = programs.size();
  StartUps times{std::vector<std::vector<double>>(count), std::vector<std::vector<double>>(count)};
  const int kWarmUp = 20;
  for (int round = -kWarmUp; round < rounds; ++round) {
    for (size_t turn = 0; turn < count; ++turn) {
      size_t which = (turn + static_cast<size_t>(round + kWarmUp)) % count;
      Timed run = start_up(programs[which], quit_path);
      if (round < 0)
        continue;
      times.seconds[which].push_back(run.seconds);
      times.processor_seconds[which].push_back(run.processor_seconds);
    }
  }
  return times;
}

// The ratio of the medians of |a| and |b| in each block of |block| rounds:
// how far the figure moves from one part of the run to another.
std::vector<double> block_ratios(const std::vector<double>& a, const std::vector<double>& b,
                                 size_t block) {
  std::vector<double> ratios;
  for (size_t first = 0; first + block <= a.size(); first += block) {
    auto part = [&](const std::vector<double>& v) {
      return std::vector<double>(v.begin() + static_cast<long>(first),
                                 v.begin() + static_cast<long>(first + block));
    };
    ratios.push_back(median(part(a)) / median(part(b)));
  }
  std::sort(ratios.begin(), ratios.end());
  return ratios;
}

const char* verdict(bool met) {
  return met ? "goal met" : "GOAL MISSED";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: bench PRISMEL HELLO HELLO_LIBM SESSION\n");
    return 2;
  }
  const char* prismel = argv[1];
  const char* hello = argv[2];
  const char* hello_libm = argv[3];
  const char* session = argv[4];

  // Prismel's own output of the session, for cat to move.
  std::string output_path = std::string(session) + ".out";
  {
    int in = open_or_die(session, O_RDONLY);
    int out = open_or_die(output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    finish(start({prismel}, in, out));
    close(in);
    close(out);
  }

  const int kRounds = 31;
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
  const int kStarts = 3000;
  const size_t kBlock = 300;
  StartUps starts = measure_start_ups({prismel, hello, hello_libm}, quit_path.c_str(), kStarts);
  const std::vector<double>& prismel_starts = starts.seconds[0];
  const std::vector<double>& hello_starts = starts.seconds[1];
  const std::vector<double>& libm_starts = starts.seconds[2];

  double session_time = median(prismel_times);
  double cat_time = median(cat_times);
  double session_ratio = session_time / cat_time;
  std::printf("scripted session (median of %d)\n", kRounds);
  std::printf("  prismel | cat > /dev/null     %8.3f s\n", session_time);
  std::printf("  cat output | cat > /dev/null  %8.3f s\n", cat_time);
  std::printf("  ratio                         %8.2f   (goal <= 1.5)  %s\n", session_ratio,
              verdict(session_ratio <= 1.5));
  std::vector<double> round_ratios = block_ratios(prismel_times, cat_times, 1);
  std::printf("  ratio round by round, middle half  %.2f to %.2f\n",
              round_ratios[round_ratios.size() / 4], round_ratios[round_ratios.size() * 3 / 4]);
  std::printf("  processor time, prismel       %8.3f s\n", median(prismel_processor));
  std::printf("  processor time, cat of output %8.3f s   (ratio %.2f)\n", median(cat_processor),
              median(prismel_processor) / median(cat_processor));

  double start_ratio = median(prismel_starts) / median(hello_starts);
  std::vector<double> blocks = block_ratios(prismel_starts, hello_starts, kBlock);
  std::printf("start-up (median of %d, the three in turns)\n", kStarts);
  std::printf("  printf 'Q\\n' | prismel      %8.3f ms\n", median(prismel_starts) * 1000);
  std::printf("  minimal C program             %8.3f ms\n", median(hello_starts) * 1000);
  std::printf("  ratio                         %8.2f   (goal <= 1.1)  %s\n", start_ratio,
              verdict(start_ratio <= 1.1));
  std::printf("  ratio in blocks of %zu rounds  %5.2f to %.2f\n", kBlock, blocks.front(),
              blocks.back());
  std::printf("  processor time, ratio         %8.2f\n",
              median(starts.processor_seconds[0]) / median(starts.processor_seconds[1]));
  std::printf("  for information: the C program linked with libm\n");
  std::printf("    its time                    %8.3f ms\n", median(libm_starts) * 1000);
  std::printf("    its ratio to the C program  %8.2f\n",
              median(libm_starts) / median(hello_starts));
  std::printf("    prismel's ratio to it       %8.2f\n",
              median(prismel_starts) / median(libm_starts));
  return 0;
}
