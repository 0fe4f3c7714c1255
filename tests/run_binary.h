// Runs the built prismel binary with its standard input and output on pipes.
#pragma once

#include <string>
#include <string_view>

struct BinaryRun {
  std::string output;
  int exit_status;  // -1 if it was killed by a signal
  int signal;       // 0 unless it was killed by a signal
};

BinaryRun run_binary(std::string_view input);

// The path of the binary under test.
const char* prismel_binary();
