#include "optics/dispersion.h"

#include <cmath>

DispersionIndex checked_index(double n) {
  if (std::isnan(n))
    return {n, 18};
  if (n < 1.0 || n > 3.0)
    return {n, 17};
  return {n, 0};
}

DispersionIndex index_from_reciprocal(double D) {
  if (D == 0 || 1 / D + 1 < 0)
    return {0, 18};
  // Typed coefficients cannot make D a NaN (at most one of its terms can grow
  // past the largest double), but a NaN would still be caught as undefined.
  return checked_index(std::sqrt(1 / D + 1));
}
