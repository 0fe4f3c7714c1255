// The exit statuses of the command line, the one way it reports a usage
// error or a failure, and what its help and messages share: the width help
// is wrapped to and the suggestion for a word mistyped.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/printable.h"

constexpr int kDone = 0;
constexpr int kOutputFailed = 1;  // output, or input, failed
constexpr int kUsage = 2;
constexpr int kRuleBroken = 3;

// "Exit status: 0 done, 1 output failed, 2 usage error.\n": what each of
// |statuses| means, for a command's help.
std::string exit_status_line(std::initializer_list<int> statuses);

// One line on standard error that names the problem and says where the help
// is, for the command |where| (empty for the program itself).  Returns kUsage.
int usage_error(std::string_view where, std::string problem);

// One line on standard error, "prismel COMMAND: problem", for the command
// |where| (empty for the program itself).  Returns |status|.
int report_problem(std::string_view where, std::string_view problem, int status);

// How a usage error is written when not as a line of text: from the command,
// the problem and the command that gives the help.
using UsageErrorFormat = std::string (*)(std::string_view where, const std::string& problem,
                                         const std::string& help);

// From here on, usage errors are written by |format| (as JSON, when --json
// asks); null writes them as lines of text again.
void format_usage_errors_with(UsageErrorFormat format);

// The width help is wrapped to: COLUMNS when it is set, else the terminal's
// width when standard output is one, else 80; never less than 40.
size_t help_width();

// |help| with each line longer than |width| broken between words; a line
// that begins with a blank (an option and its description) goes on at
// |column|, the column of the descriptions.
std::string wrap_help(const std::string& help, size_t width, size_t column);

// The candidate |word| was most likely meant to be: the only one it begins,
// or else the nearest within a few typing slips.  Nothing when none is near.
std::optional<std::string> nearest_word(std::string_view word,
                                        const std::vector<std::string>& candidates);

// " (did you mean 'retardation'?)" for the nearest candidate, or "".
std::string did_you_mean(std::string_view word, const std::vector<std::string>& candidates);
