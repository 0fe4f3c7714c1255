// The command line as a module of its own, which the program loads only when
// it is given arguments (see shell/main.cpp): the dialogue then starts
// without the command line's libraries.
#include "cli/command_line.h"
#include "shell/console.h"

extern "C" __attribute__((visibility("default"))) int prismel_command_line(
    int argc, const char* const* argv) {
  attach_standard_streams();
  return run_command_line(argc, argv);
}
