#include "optics/c_sellme.h"

#include <cmath>

#include "shell/console.h"
#include "shell/protocol.h"
#include "shell/report_e.h"
#include "shell/sqr.h"

SellmeierIndex sellmeier_index(double a0, double a1, double Lambda) {
  double D = a0 + a1 / sqr(Lambda);
  if (D == 0 || 1 / D + 1 < 0)
    return {0, 18};
  double n = std::sqrt(1 / D + 1);
  // Typed coefficients cannot make D a NaN (a1 / lambda^2 stays finite), but
  // no NaN may ever reach the printed line.
  if (std::isnan(n))
    return {n, 18};
  if (n < 1.0 || n > 3.0)
    return {n, 17};
  return {n, 0};
}

void Calculate_Sellmeier(double a0, double a1, double Lambda) {
  SellmeierIndex index = sellmeier_index(a0, a1, Lambda);
  if (index.Error_Code != 0) {
    Report_Error(index.Error_Code);
    return;
  }
  print_format("\n\tThe refractive index (n) = %.4f\n", index.n);
  print_format("\tat the specified wavelength of %.2f nm.\n", Lambda);
  pause_for_return();
}
