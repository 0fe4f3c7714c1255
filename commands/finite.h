// Every number Prismel writes is finite: a result that would be infinite or
// not a number is an error or a bounded answer ("at least ..."), decided where
// it is computed.  The writers of JSON and CSV count any that slips through
// all the same (JSON would show it as null, CSV as "inf"), so that a fuzzer
// can ask after each run whether one did.
#pragma once

#include <cstddef>

// Counts |value| when it is not finite.
void count_if_not_finite(double value);

// How many numbers that were not finite have been written.
size_t non_finite_numbers_written();
