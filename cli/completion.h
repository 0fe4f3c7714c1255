// Shell completion for the command line, written from the commands the
// parser knows, so that a new command or option completes without more work.
#pragma once

#include <optional>
#include <string>
#include <vector>

// What follows an option, or a command's operands: nothing to complete, the
// words of a choice, the names of files, of minerals or of commands.
enum class Completed { Nothing, Words, Files, Minerals, Commands };

struct CompletedValue {
  Completed kind = Completed::Nothing;
  std::vector<std::string> words;  // a choice's
};

struct CompletedOption {
  std::vector<std::string> names;  // "--2vx" and "--two-vx"
  std::string help;
  bool takes_value = false;  // a flag takes none
  CompletedValue value;
};

struct CompletedCommand {
  std::vector<std::string> names;  // "colour" and "color"
  std::string help;
  std::vector<CompletedOption> options;
  CompletedValue operands;  // what its positional arguments are
};

struct CompletedProgram {
  std::vector<CompletedCommand> commands;
  std::vector<std::string> minerals;  // the built-in table's names
};

// The shells there is a completion for: "bash", "zsh", "fish".
const std::vector<std::string>& completed_shells();

// The script that completes `prismel` in |shell|: the commands, then each
// command's options, the words of its choices, files and the names of
// minerals, in any case.  Nothing for a shell not completed.
std::optional<std::string> completion_script(const std::string& shell,
                                             const CompletedProgram& program);
