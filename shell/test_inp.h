// The number entry check: every typed number goes through Test_Inputs.
#pragma once

// <cmath> defines a macro HUGE of its own (a float); ours is the largest
// double.  Including it first means no later include can bring the macro back.
#include <cmath>
#include <limits>
#undef HUGE

#include "shell/console.h"

// Returned for a rejected entry and never for an accepted one.
inline constexpr double HUGE = std::numeric_limits<double>::max();

// Checks the typed token in |Scan| and returns its value, or HUGE after
// reporting error 2 or 3 and discarding the rest of the typed line.  May change
// one byte of |Scan| (the zero-digit adjustment).
double Test_Inputs(EntryBuffer& Scan);
