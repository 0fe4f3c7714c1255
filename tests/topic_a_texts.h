// Texts of the screen of Alpha, Beta, Gamma and 2V that both its unit tests
// and its transcripts expect, written out as a reader checks them.
#pragma once

#include <string>

// The five result lines, each value as printed.
inline std::string indices_and_two_v(const char* alpha, const char* beta, const char* gamma,
                                     const char* two_vx, const char* two_vz) {
  return std::string("\n\tAlpha = ") + alpha + "\n\tBeta  = " + beta + "\n\tGamma = " + gamma +
         "\n\t2Vx   = " + two_vx + "\n\t2Vz   = " + two_vz + "\n";
}
