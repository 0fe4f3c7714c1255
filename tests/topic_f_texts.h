// The result lines of the uniaxial indices, as both their unit tests and their
// transcripts expect them.
#pragma once

#include <string>

#include "tests/texts.h"

// All four quantities, whichever was computed, then the wait.
inline std::string crystal_lines(const char* Epsilon, const char* Epsilon_P, const char* Omega,
                                 const char* Theta) {
  return std::string("\n\tEpsilon        = ") + Epsilon + "\n" + "\tEpsilon Prime  = " + Epsilon_P +
         "\n" + "\tOmega          = " + Omega + "\n" + "\tTheta          = " + Theta + "\n" +
         kPause;
}
