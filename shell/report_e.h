// The numbered error reports: the one place where Prismel words a failure.
#pragma once

// Prints "\nError - " and the message of |Error_Code| (1 to 32); from 4 on it
// then waits for Return.
void Report_Error(short Error_Code);
