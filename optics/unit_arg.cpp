#include "optics/unit_arg.h"

#include <cmath>

std::optional<double> unit_argument(double x) {
  if (std::fabs(x) <= 1)
    return x;
  if (std::fabs(x) - 1 <= 1e-12)
    return std::copysign(1.0, x);
  return std::nullopt;  // NaN lands here as well
}
