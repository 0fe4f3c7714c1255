#include "commands/command_row.h"

void set_errors(std::vector<short>& errors, const Failure& failure) {
  errors.assign(1, failure.Error_Code);
  if (failure.Next_Code != 0)
    errors.push_back(failure.Next_Code);
}
