#include "cli/usage.h"

#include "shell/console.h"

std::string exit_status_line(std::initializer_list<int> statuses) {
  static const char* const kMeanings[] = {"done", "output failed", "usage error",
                                          "a rule broken or a result undefined"};
  std::string line = "Exit status:";
  for (int status : statuses)
    line += std::string(line.back() == ':' ? " " : ", ") + std::to_string(status) + " " +
            kMeanings[status];
  return line + ".\n";
}

std::string listed(const std::vector<std::string>& items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0)
      text += i + 1 == items.size() ? " or " : ", ";
    text += items[i];
  }
  return text;
}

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
