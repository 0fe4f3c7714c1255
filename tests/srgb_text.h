// "#rrggbb" of three channels in [0, 1], written here from its definition
// (each channel times 255, rounded, as two lower-case hex digits) so that a
// test does not check the program's hex against the program's hex.
#pragma once

#include <cmath>
#include <string>

#include "optics/interference_colour.h"

inline std::string srgb_text(double red, double green, double blue) {
  const char* const kDigits = "0123456789abcdef";
  std::string text = "#";
  for (double channel : {red, green, blue}) {
    int byte = static_cast<int>(std::floor(channel * 255 + 0.5));
    text += kDigits[byte / 16];
    text += kDigits[byte % 16];
  }
  return text;
}

inline std::string srgb_text(const InterferenceColour& colour) {
  return srgb_text(colour.red, colour.green, colour.blue);
}
