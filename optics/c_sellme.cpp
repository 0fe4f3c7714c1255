#include "optics/c_sellme.h"

#include "shell/console.h"
#include "shell/protocol.h"
#include "shell/report_e.h"
#include "shell/sqr.h"

DispersionIndex sellmeier_index(double a0, double a1, double Lambda) {
  double D = a0 + a1 / sqr(Lambda);
  return index_from_reciprocal(D);
}

void Calculate_Sellmeier(double a0, double a1, double Lambda) {
  DispersionIndex index = sellmeier_index(a0, a1, Lambda);
  if (index.Error_Code != 0) {
    Report_Error(index.Error_Code);
    return;
  }
  print("\n");
  print_sellmeier(index, Lambda);
  pause_for_return();
}

void print_sellmeier(const DispersionIndex& index, double Lambda) {
  print_format("\tThe refractive index (n) = %.4f\n", index.n);
  print_format("\tat the specified wavelength of %.2f nm.\n", Lambda);
}
