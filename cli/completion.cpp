#include "cli/completion.h"

namespace {

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words)
    text += (text.empty() ? "" : " ") + word;
  return text;
}

// "a|b", the names of a command as one case pattern.
std::string pattern(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names)
    text += (text.empty() ? "" : "|") + name;
  return text;
}

}  // namespace

std::string bash_completion(const std::vector<CompletedCommand>& commands) {
  std::vector<std::string> names;
  for (const CompletedCommand& command : commands)
    names.insert(names.end(), command.names.begin(), command.names.end());
  std::string script =
      "# bash completion for prismel, written by `prismel completion bash`.\n"
      "_prismel() {\n"
      "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
      "  local commands='help " +
      joined(names) +
      "'\n"
      "  if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
      "    COMPREPLY=($(compgen -W \"$commands --help --version\" -- \"$cur\"))\n"
      "    return\n"
      "  fi\n"
      "  case ${COMP_WORDS[1]} in\n"
      "  help)\n"
      "    [ \"$COMP_CWORD\" -eq 2 ] && COMPREPLY=($(compgen -W \"$commands\" -- \"$cur\"))\n"
      "    return ;;\n";
  for (const CompletedCommand& command : commands) {
    script += "  " + pattern(command.names) + ")\n    case $prev in\n";
    std::vector<std::string> options;
    for (const CompletedOption& option : command.options) {
      options.push_back(option.name);
      if (!option.words.empty())
        script += "    " + option.name + ") COMPREPLY=($(compgen -W '" + joined(option.words) +
                  "' -- \"$cur\")); return ;;\n";
      else if (option.takes_file)
        script += "    " + option.name + ") COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n";
      else if (option.takes_value)
        script += "    " + option.name + ") return ;;\n";
    }
    script += "    esac\n    COMPREPLY=($(compgen -W '" + joined(options) + "' -- \"$cur\")) ;;\n";
  }
  script +=
      "  esac\n"
      "}\n"
      "complete -F _prismel prismel\n";
  return script;
}
