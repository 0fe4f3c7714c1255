// Shell completion for the command line, written from the commands the
// parser knows, so that a new command or option completes without more work.
#pragma once

#include <string>
#include <vector>

struct CompletedOption {
  std::string name;                // "--type"
  std::vector<std::string> words;  // the choices it takes, if it is a choice
  bool takes_file = false;         // completed with the names of files
  bool takes_value = false;        // a number: nothing to complete
};

struct CompletedCommand {
  std::vector<std::string> names;  // "colour" and "color"
  std::vector<CompletedOption> options;
};

// The bash script that completes `prismel`: the commands (and `help
// COMMAND`) first, then each command's options and the words of its choices.
std::string bash_completion(const std::vector<CompletedCommand>& commands);
