// Runs the built prismel binary with its standard input and output on pipes.
#pragma once

#include <stdlib.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct BinaryRun {
  std::string output;
  // What the program wrote to standard error.
  std::string error_output;
  int exit_status;  // -1 if it was killed by a signal
  int signal;       // 0 unless it was killed by a signal
  // The largest resident set of the program, in kilobytes, as wait4 reports it.
  long peak_memory_kb = 0;
  // True when the watchdog had to kill the program; the test has failed then.
  bool hung = false;
};

BinaryRun run_binary(std::string_view input);

// How a hostile run feeds the program and where its output goes.
struct BinaryOptions {
  // Hands out the input one piece at a time; an empty piece ends the input.
  // A piece stays valid until the next call.  The input is written to the
  // program while it runs, so it can be far larger than memory, or endless:
  // the writing stops when the program stops reading.
  std::function<std::string_view()> input;
  // Gives the program this descriptor as its standard input (a socket), in
  // place of a pipe that |input| feeds; |input| is not used then.
  int input_fd = -1;
  // Opens this file as the program's standard output (say "/dev/full");
  // nothing is captured then.
  const char* output_file = nullptr;
  // Opens |output_file| to append to it, as the shell's ">>" does.
  bool output_appended = false;
  // Keeps at most this many bytes of output and then closes the pipe, as
  // `prismel | head -c N` does.
  size_t output_limit = static_cast<size_t>(-1);
  // Starts the program with SIGPIPE ignored, as some supervisors do, so that
  // writing to a pipe nobody reads fails with EPIPE instead of killing it.
  bool sigpipe_ignored = false;
  // Kills the program when it has not ended after this many seconds and fails
  // the test, so that a hang is a failure instead of a stalled run.
  int watchdog_seconds = 60;
  // Starts the program with standard output, or input, closed.
  bool output_closed = false;
  bool input_closed = false;
  // Starts the program with this limit on the size of a file it writes,
  // beyond which a write fails with EFBIG (SIGXFSZ is ignored): a disk that
  // is full for this program alone.  0 for no limit.
  long file_size_limit = 0;
  // Runs this program in place of prismel, to try the harness itself.
  const char* program = nullptr;
  // The program's arguments, after its name.
  std::vector<std::string> arguments;
  // Hands the program its standard input, or its standard output, in
  // non-blocking mode, as a program that shared the pipe may leave it.
  bool input_nonblocking = false;
  bool output_nonblocking = false;
  // A slow reader: the output is read in small pieces, each after this pause.
  std::chrono::milliseconds output_read_pause{0};
  // A slow writer, as a user typing: each piece of the input after this pause.
  std::chrono::milliseconds input_pause{0};
};

BinaryRun run_binary(const BinaryOptions& options);

// Runs the program with |arguments| and |input| as its standard input.
BinaryRun run_command(const std::vector<std::string>& arguments, std::string_view input = "");

// The path of the binary under test.
const char* prismel_binary();

// Sets COLUMNS for the programs the test runs, and restores it after.
class Columns {
 public:
  explicit Columns(const char* value) {
    if (const char* old = getenv("COLUMNS"))
      old_ = old;
    if (value != nullptr)
      setenv("COLUMNS", value, 1);
    else
      unsetenv("COLUMNS");
  }
  ~Columns() {
    if (old_.empty())
      unsetenv("COLUMNS");
    else
      setenv("COLUMNS", old_.c_str(), 1);
  }

 private:
  std::string old_;
};
