#include "optics/c_eepot.h"

#include <cmath>

#include "optics/radian.h"
#include "optics/refractive_index.h"
#include "optics/sqr.h"

namespace {

constexpr ResultLine<UniaxialIndices> kEepotLines[] = {
    {"\tEpsilon        = %.4f\n", &UniaxialIndices::Epsilon, {"epsilon"}},
    {"\tEpsilon Prime  = %.4f\n", &UniaxialIndices::Epsilon_P, {"epsilon_prime"}},
    {"\tOmega          = %.4f\n", &UniaxialIndices::Omega, {"omega"}},
    {"\tTheta          = %.2f\n", &UniaxialIndices::Theta, {"theta"}},
};

}  // namespace

Outcome<UniaxialIndices> Calculate_EEpOT(UniaxialIndices c, Sought<UniaxialIndices> sought) {
  if (sought == &UniaxialIndices::Epsilon) {
    // At 90 degrees the wave vibrates across c and Epsilon plays no part in
    // it: whatever the formula gives is rounding.
    if (c.Theta == 90)
      return Failure{21};
    double D = sqr(c.Omega) - sqr(c.Epsilon_P) * sqr(std::sin(c.Theta / Radian));
    if (D <= 0)
      return Failure{21};
    c.Epsilon = std::sqrt((sqr(c.Epsilon_P) * sqr(c.Omega) * sqr(std::cos(c.Theta / Radian))) / D);
    if (!is_possible_index(c.Epsilon))
      return Failure{21};
  } else if (sought == &UniaxialIndices::Epsilon_P) {
    // Both indices exceed 1, so the root is never 0.
    c.Epsilon_P =
        (c.Omega * c.Epsilon) / std::sqrt(sqr(c.Omega) * sqr(std::cos(c.Theta / Radian)) +
                                          sqr(c.Epsilon) * sqr(std::sin(c.Theta / Radian)));
  } else if (sought == &UniaxialIndices::Omega) {
    // At 0 degrees the wave vibrates along c, and Omega plays no part.
    if (c.Theta == 0)
      return Failure{22};
    double D = sqr(c.Epsilon) - sqr(c.Epsilon_P) * sqr(std::cos(c.Theta / Radian));
    if (D <= 0)
      return Failure{22};
    c.Omega = std::sqrt((sqr(c.Epsilon_P) * sqr(c.Epsilon) * sqr(std::sin(c.Theta / Radian))) / D);
    if (!is_possible_index(c.Omega))
      return Failure{22};
  } else if (sought == &UniaxialIndices::Theta) {
    double Temp1 = sqr(c.Omega) - sqr(c.Epsilon);
    double Temp2 = (sqr(c.Omega) * sqr(c.Epsilon)) / sqr(c.Epsilon_P) - sqr(c.Epsilon);
    // Each test guards the next: equal indices would make the quotient 0 / 0
    // or infinite, a negative quotient has no root, and a cosine above 1 no
    // angle.
    if (Temp1 == 0 || Temp2 / Temp1 < 0)
      return Failure{23};
    double C = std::sqrt(Temp2 / Temp1);
    if (C > 1)
      return Failure{23};
    c.Theta = std::acos(C) * Radian;
  }
  return c;
}

ResultLines<UniaxialIndices> eepot_lines() {
  return kEepotLines;
}
