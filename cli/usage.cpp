#include "cli/usage.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "commands/number.h"
#include "optics/edit_distance.h"
#include "shell/console.h"

namespace {

constexpr size_t kNarrowest = 40;
constexpr size_t kNotATerminal = 80;

// |line| broken between words into lines of at most |width|, the later ones
// beginning with |indent| blanks.  A word longer than a line stands alone on
// its line.  Each break takes a word off the text, so the loop ends.
std::string wrap_line(std::string line, size_t width, size_t indent) {
  std::string wrapped;
  for (;;) {
    size_t text = line.find_first_not_of(' ');
    if (line.size() <= width || text == std::string::npos)
      break;
    size_t at = line.rfind(' ', width);
    if (at == std::string::npos || at < text)
      at = line.find(' ', text);
    if (at == std::string::npos)
      break;
    size_t end = line.find_last_not_of(' ', at);
    size_t next = line.find_first_not_of(' ', at);
    if (next == std::string::npos) {
      line.erase(end + 1);
      break;
    }
    wrapped += line.substr(0, end + 1) + "\n";
    line = std::string(indent, ' ') + line.substr(next);
  }
  return wrapped + line;
}

std::string line_of(std::string_view where) {
  std::string line = "prismel";
  if (!where.empty())
    line += " " + printable(where);
  return line + ": ";
}

}  // namespace

std::string exit_status_line(std::initializer_list<int> statuses) {
  static const char* const kMeanings[] = {"done", "output or input failed", "usage error",
                                          "a rule broken or a result undefined"};
  std::string line = "Exit status:";
  for (int status : statuses)
    line += std::string(line.back() == ':' ? " " : ", ") + std::to_string(status) + " " +
            kMeanings[status];
  return line + ".\n";
}

namespace {

UsageErrorFormat usage_error_format = nullptr;

// "prismel retardation --help"
std::string help_command(std::string_view where) {
  return "prismel " + (where.empty() ? "" : printable(where) + " ") + "--help";
}

}  // namespace

void format_usage_errors_with(UsageErrorFormat format) {
  usage_error_format = format;
}

int usage_error(std::string_view where, std::string problem) {
  if (usage_error_format != nullptr) {
    print_error(usage_error_format(where, problem, help_command(where)));
    return kUsage;
  }
  print_error(line_of(where) + printable(problem) + " (see '" + help_command(where) + "')\n");
  return kUsage;
}

int report_problem(std::string_view where, std::string_view problem, int status) {
  print_error(line_of(where) + printable(problem) + "\n");
  return status;
}

size_t help_width() {
  size_t width = kNotATerminal;
  const char* columns = std::getenv("COLUMNS");
  winsize terminal{};
  if (columns != nullptr && parse_number(columns))
    width = static_cast<size_t>(std::max(0.0, std::min(*parse_number(columns), 1000.0)));
  else if (isatty(STDOUT_FILENO) && ioctl(STDOUT_FILENO, TIOCGWINSZ, &terminal) == 0 &&
           terminal.ws_col > 0)
    width = terminal.ws_col;
  return std::max(width, kNarrowest);
}

std::string wrap_help(const std::string& help, size_t width, size_t column) {
  std::string wrapped;
  size_t start = 0;
  while (start < help.size()) {
    size_t end = help.find('\n', start);
    bool broken = end != std::string::npos;
    std::string_view line(help.data() + start, (broken ? end : help.size()) - start);
    wrapped += wrap_line(std::string(line), width, !line.empty() && line[0] == ' ' ? column : 0);
    if (broken)
      wrapped += '\n';
    start = broken ? end + 1 : help.size();
  }
  return wrapped;
}

std::optional<std::string> nearest_word(std::string_view word,
                                        const std::vector<std::string>& candidates) {
  std::vector<std::string> begun;
  for (const std::string& candidate : candidates) {
    if (word.size() >= 2 && candidate.rfind(word, 0) == 0)
      begun.push_back(candidate);
  }
  // "--bire" begins --birefringence and --birefringence-at: the shortest,
  // which the others begin with, is the one meant.
  std::sort(begun.begin(), begun.end());
  if (!begun.empty() && std::all_of(begun.begin(), begun.end(), [&](const std::string& other) {
        return other.rfind(begun.front(), 0) == 0;
      }))
    return begun.front();
  std::optional<std::string> nearest;
  size_t best = std::max<size_t>(1, std::min<size_t>(3, word.size() / 3)) + 1;
  for (const std::string& candidate : candidates) {
    size_t distance = edit_distance(word, candidate);
    if (distance < best) {
      best = distance;
      nearest = candidate;
    }
  }
  return nearest;
}

std::string did_you_mean(std::string_view word, const std::vector<std::string>& candidates) {
  std::optional<std::string> nearest = nearest_word(word, candidates);
  return nearest ? " (did you mean '" + *nearest + "'?)" : "";
}
