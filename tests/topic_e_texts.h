// The result lines of the dispersion equations, as both their unit tests and
// their transcripts expect them.
#pragma once

#include <string>

#include "tests/texts.h"

// The index and the wavelength as printed (with its unit), then the wait.
inline std::string index_lines(const std::string& n, const std::string& wavelength) {
  return "\n\tThe refractive index (n) = " + n + "\n" + "\tat the specified wavelength of " +
         wavelength + ".\n" + kPause;
}
