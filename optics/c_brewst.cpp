#include "optics/c_brewst.h"

#include <cmath>

#include "shell/console.h"
#include "shell/protocol.h"

double brewster_angle(double N_incd, double N_tran) {
  const double Radian = 57.29577951;
  return std::atan(N_tran / N_incd) * Radian;
}

void print_brewster(double N_incd, double N_tran, double Theta_Brewster) {
  print_format("\tni = %.4f\n", N_incd);
  print_format("\tnt = %.4f\n", N_tran);
  print_format("\tBrewster's angle = %.2f\n", Theta_Brewster);
}

void Calculate_Brewster(double N_incd, double N_tran) {
  print("\n");
  print_brewster(N_incd, N_tran, brewster_angle(N_incd, N_tran));
  pause_for_return();
}
