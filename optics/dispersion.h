#pragma once

#include "optics/outcome.h"

// What the three dispersion equations share: an index, or the error that
// stands in its place.

// The index as computed: not a number is error 18, outside 1 to 3 (both
// accepted) error 17.
Outcome<double> checked_index(double n);

// The index n from the right-hand side D = 1 / (n^2 - 1) of the Gunter and
// Sellmeier equations: a D of 0, or one that leaves 1 / D + 1 negative, gives
// no index (error 18).
Outcome<double> index_from_reciprocal(double D);
