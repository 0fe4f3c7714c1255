#include "cli/command_row.h"

std::vector<short> errors_of(const Failure& failure) {
  if (failure.Next_Code != 0)
    return {failure.Error_Code, failure.Next_Code};
  return {failure.Error_Code};
}
