// The one printer of a calculation's result lines, for the dialogue and the
// command line alike, and the dialogue's end of a calculation.
#pragma once

#include "optics/outcome.h"
#include "optics/result_line.h"
#include "shell/console.h"

// Prints each line of |lines| that applies to |values|.
template <typename Values>
void print_result_lines(ResultLines<Values> lines, const Values& values) {
  for (const ResultLine<Values>& line : lines) {
    if (line.format == nullptr || (line.applies != nullptr && !line.applies(values)))
      continue;
    if (line.maybe != nullptr) {
      if (const std::optional<double>& value = values.*line.maybe)
        print_format(line.format, *value);
    } else if (line.second != nullptr) {
      print_format(line.format, values.*line.value, values.*line.second);
    } else if (line.value != nullptr) {
      print_format(line.format, values.*line.value);
    } else if (line.text != nullptr) {
      print_format(line.format, values.*line.text);
    } else {
      print(line.format);
    }
  }
}

// The error reports of a calculation that failed, each as Report_Error
// prints it.  An error below 4 does not wait in its report, so the wait that
// closes every calculation follows it here.
void report_failure(const Failure& failure);

// How a calculation ends in the dialogue: its error reports, or a blank line,
// its result lines and the wait for Return.
template <typename Values>
void show_outcome(const Outcome<Values>& outcome, ResultLines<Values> lines) {
  if (!outcome.ok()) {
    report_failure(outcome.failure());
    return;
  }
  print("\n");
  print_result_lines(lines, outcome.values());
  pause_for_return();
}
