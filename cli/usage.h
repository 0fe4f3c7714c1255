// The exit statuses of the command line and the one way it reports a usage
// error.
#pragma once

#include <string>
#include <string_view>

constexpr int kDone = 0;
constexpr int kOutputFailed = 1;
constexpr int kUsage = 2;
constexpr int kRuleBroken = 3;

// One line on standard error that names the problem and says where the help
// is, for the command |where| (empty for the program itself).  Returns kUsage.
int usage_error(std::string_view where, std::string problem);
