#include "optics/c_gunter.h"

#include <cmath>

#include "shell/console.h"
#include "shell/protocol.h"
#include "shell/report_e.h"
#include "shell/sqr.h"

double gunter_denominator(double b0, double b1, double b2, double b3, double Lambda) {
  return ((b0 + b1 * Lambda) + b2 / Lambda) + b3 / sqr(Lambda);
}

GunterIndex gunter_index(double b0, double b1, double b2, double b3, double Lambda) {
  double D = gunter_denominator(b0, b1, b2, b3, Lambda);
  if (D == 0 || 1 / D + 1 < 0)
    return {0, 18};
  double n = std::sqrt(1 / D + 1);
  // Typed coefficients cannot make D a NaN (only one of its terms can grow
  // past the largest double), but no NaN may ever reach the printed line.
  if (std::isnan(n))
    return {n, 18};
  if (n < 1.0 || n > 3.0)
    return {n, 17};
  return {n, 0};
}

void Calculate_Gunter(double b0, double b1, double b2, double b3, double Lambda) {
  GunterIndex index = gunter_index(b0, b1, b2, b3, Lambda);
  if (index.Error_Code != 0) {
    Report_Error(index.Error_Code);
    return;
  }
  print_format("\n\tThe refractive index (n) = %.5f\n", index.n);
  print_format("\tat the specified wavelength of %.2f nm.\n", Lambda);
  pause_for_return();
}
