#include "cli/usage.h"

#include <cstdio>

#include "shell/console.h"

namespace {

std::string escaped_byte(unsigned char byte) {
  switch (byte) {
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      break;
  }
  char text[5];
  std::snprintf(text, sizeof text, "\\x%02x", byte);
  return text;
}

// The length of the UTF-8 sequence of a printable character that begins
// |text|, or 0: a control byte, a C1 control (U+0080 to U+009F, which some
// terminals obey), a stray or overlong byte, a surrogate, or a sequence cut
// short.
size_t printable_sequence(std::string_view text) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80)
    return lead >= 0x20 && lead != 0x7f ? 1 : 0;
  size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                  : lead >= 0xe0 && lead <= 0xef ? 3
                  : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                 : 0;
  if (length == 0 || text.size() < length)
    return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80)
      return 0;
  }
  unsigned char second = byte(1);
  if ((lead == 0xc2 && second < 0xa0) || (lead == 0xe0 && second < 0xa0) ||
      (lead == 0xed && second >= 0xa0) || (lead == 0xf0 && second < 0x90) ||
      (lead == 0xf4 && second >= 0x90))
    return 0;
  return length;
}

std::string line_of(std::string_view where) {
  std::string line = "prismel";
  if (!where.empty())
    line += " " + printable(where);
  return line + ": ";
}

}  // namespace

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

std::string printable(std::string_view text) {
  std::string shown;
  while (!text.empty()) {
    size_t length = printable_sequence(text);
    if (length == 0) {
      shown += escaped_byte(static_cast<unsigned char>(text[0]));
      length = 1;
    } else {
      shown.append(text.data(), length);
    }
    text.remove_prefix(length);
  }
  return shown;
}

int usage_error(std::string_view where, std::string problem) {
  std::string line = line_of(where) + printable(problem) + " (see 'prismel ";
  if (!where.empty())
    line += printable(where) + " ";
  line += "--help')\n";
  print_error(line);
  return kUsage;
}

int report_problem(std::string_view where, std::string_view problem, int status) {
  print_error(line_of(where) + printable(problem) + "\n");
  return status;
}
