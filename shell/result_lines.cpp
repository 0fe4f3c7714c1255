#include "shell/result_lines.h"

#include "shell/report_e.h"

void report_failure(const Failure& failure) {
  Report_Error(failure.Error_Code);
  short last = failure.Error_Code;
  if (failure.Next_Code != 0) {
    Report_Error(failure.Next_Code);
    last = failure.Next_Code;
  }
  if (last < 4)
    pause_for_return();
}
