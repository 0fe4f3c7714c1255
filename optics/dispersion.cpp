#include "optics/dispersion.h"

#include <cmath>

#include "optics/refractive_index.h"

Outcome<double> checked_index(double n) {
  if (std::isnan(n))
    return Failure{18};
  if (!is_possible_index(n))
    return Failure{17};
  return n;
}

Outcome<double> index_from_reciprocal(double D) {
  if (D == 0 || 1 / D + 1 < 0)
    return Failure{18};
  // Typed coefficients cannot make D a NaN (at most one of its terms can grow
  // past the largest double), but a NaN would still be caught as undefined.
  return checked_index(std::sqrt(1 / D + 1));
}
