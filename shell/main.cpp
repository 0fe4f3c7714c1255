#include "cli/command_line.h"
#include "shell/console.h"
#include "shell/dialogue.h"

// No arguments: the dialogue, exactly as it has always been.  Arguments: one
// calculation from the command line.
int main(int argc, char** argv) {
  attach_standard_streams();
  if (argc <= 1)
    return run_dialogue();
  return run_command_line(argc, argv);
}
