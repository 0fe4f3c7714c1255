// The numbered error reports: the one place where Prismel words a failure.
#pragma once

#include <string_view>

// The message of |Error_Code| (1 to 32) as the report prints it after
// "Error - "; empty for any other number.
std::string_view error_message(short Error_Code);

// Prints "\nError - " and the message of |Error_Code| (1 to 32); from 4 on it
// then waits for Return.
void Report_Error(short Error_Code);
