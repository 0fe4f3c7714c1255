#include "optics/c_brewst.h"

#include <cmath>

#include "shell/console.h"
#include "shell/protocol.h"

double brewster_angle(double N_incd, double N_tran) {
  const double Radian = 57.29577951;
  return std::atan(N_tran / N_incd) * Radian;
}

void Calculate_Brewster(double N_incd, double N_tran) {
  double Theta_Brewster = brewster_angle(N_incd, N_tran);
  print_format("\n\tni = %.4f\n", N_incd);
  print_format("\tnt = %.4f\n", N_tran);
  print_format("\tBrewster's angle = %.2f\n", Theta_Brewster);
  pause_for_return();
}
