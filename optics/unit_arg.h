#pragma once

#include <optional>

// The argument of an arcsine or an arccosine as it may be used: a value
// outside [-1, 1] by no more than rounding (1e-12) is taken as -1 or 1;
// anything further out, or not a number, has no angle and comes back empty.
std::optional<double> unit_argument(double x);
