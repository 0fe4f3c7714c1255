#include "shell/console.h"
#include "shell/dialogue.h"

int main() {
  attach_standard_streams();
  return run_dialogue();
}
