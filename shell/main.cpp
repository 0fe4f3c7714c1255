#include <dlfcn.h>

#include <string>

#include "shell/console.h"
#include "shell/dialogue.h"

namespace {

// The command line's module: beside the program in a build tree ($ORIGIN is
// the program's folder), else where it is installed.
const char* const kModulePaths[] = {"$ORIGIN/prismel-command-line.so",
                                    PRISMEL_MODULE_DIR "/prismel-command-line.so"};

int run_command_line_module(int argc, char** argv) {
  void* module = nullptr;
  for (const char* path : kModulePaths) {
    module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (module != nullptr)
      break;
  }
  using Entry = int (*)(int, const char* const*);
  Entry run = module ? reinterpret_cast<Entry>(dlsym(module, "prismel_command_line")) : nullptr;
  if (run == nullptr) {
    const char* why = dlerror();
    print_error(std::string("prismel: the command line cannot be loaded: ") +
                (why ? why : "no entry") + "\n");
    return 1;
  }
  return run(argc, argv);
}

}  // namespace

// No arguments: the dialogue, exactly as it has always been.  Arguments: one
// calculation from the command line, whose module is loaded only then.
int main(int argc, char** argv) {
  if (argc <= 1) {
    attach_standard_streams();
    return run_dialogue();
  }
  return run_command_line_module(argc, argv);
}
