// The degrees in a radian, as every angle of the program is turned into
// radians and back: this literal, not 180 / pi, so that each result keeps the
// last digits it has always had.
#pragma once

inline constexpr double Radian = 57.29577951;
