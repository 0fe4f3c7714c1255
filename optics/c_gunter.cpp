#include "optics/c_gunter.h"

#include "shell/console.h"
#include "shell/protocol.h"
#include "shell/report_e.h"
#include "shell/sqr.h"

double gunter_denominator(double b0, double b1, double b2, double b3, double Lambda) {
  return ((b0 + b1 * Lambda) + b2 / Lambda) + b3 / sqr(Lambda);
}

DispersionIndex gunter_index(double b0, double b1, double b2, double b3, double Lambda) {
  return index_from_reciprocal(gunter_denominator(b0, b1, b2, b3, Lambda));
}

void Calculate_Gunter(double b0, double b1, double b2, double b3, double Lambda) {
  DispersionIndex index = gunter_index(b0, b1, b2, b3, Lambda);
  if (index.Error_Code != 0) {
    Report_Error(index.Error_Code);
    return;
  }
  print("\n");
  print_gunter(index, Lambda);
  pause_for_return();
}

void print_gunter(const DispersionIndex& index, double Lambda) {
  print_format("\tThe refractive index (n) = %.5f\n", index.n);
  print_format("\tat the specified wavelength of %.2f nm.\n", Lambda);
}
