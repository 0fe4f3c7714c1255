// The exit statuses of the command line and the one way it reports a usage
// error.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

constexpr int kDone = 0;
constexpr int kOutputFailed = 1;
constexpr int kUsage = 2;
constexpr int kRuleBroken = 3;

// "Exit status: 0 done, 1 output failed, 2 usage error.\n": what each of
// |statuses| means, for a command's help.
std::string exit_status_line(std::initializer_list<int> statuses);

// "a, b or c", for messages and help.
std::string listed(const std::vector<std::string>& items);

// One line on standard error that names the problem and says where the help
// is, for the command |where| (empty for the program itself).  Returns kUsage.
int usage_error(std::string_view where, std::string problem);
