#include "cli/usage.h"

#include "shell/console.h"

int usage_error(std::string_view where, std::string problem) {
  for (char& c : problem) {
    if (c == '\n')
      c = ' ';
  }
  std::string line = "prismel";
  if (!where.empty())
    line += " " + std::string(where);
  line += ": " + problem + " (see 'prismel ";
  if (!where.empty())
    line += std::string(where) + " ";
  line += "--help')\n";
  print_error(line);
  return kUsage;
}
