#include "optics/c_cauchy.h"

#include "shell/console.h"
#include "shell/protocol.h"
#include "shell/report_e.h"
#include "shell/sqr.h"

DispersionIndex cauchy_index(double C1, double C2, double C3, double Lambda) {
  Lambda = Lambda / 1000;  // nanometres to microns
  double n = (C1 + C2 / sqr(Lambda)) + C3 / sqr(sqr(Lambda));
  // The coefficients have no range rule, so two huge ones of opposite sign
  // can leave an infinity minus an infinity: no index at all.
  return checked_index(n);
}

void Calculate_Cauchy(double C1, double C2, double C3, double Lambda) {
  DispersionIndex index = cauchy_index(C1, C2, C3, Lambda);
  if (index.Error_Code != 0) {
    Report_Error(index.Error_Code);
    return;
  }
  print("\n");
  print_cauchy(index, Lambda);
  pause_for_return();
}

void print_cauchy(const DispersionIndex& index, double Lambda) {
  print_format("\tThe refractive index (n) = %.4f\n", index.n);
  print_format("\tat the specified wavelength of %.4f microns.\n", Lambda / 1000);
}
