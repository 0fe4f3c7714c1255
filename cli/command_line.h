// Prismel run with arguments: one calculation per invocation, named by its
// command, or a CSV batch of them.
#pragma once

// Parses the arguments, runs the command and writes its results through the
// console.  Returns the exit status: 0 done, 1 the output failed, 2 a usage
// error, 3 a broken rule or an undefined result.
int run_command_line(int argc, const char* const* argv);
