#include "optics/c_ref_li.h"

#include "shell/console.h"
#include "shell/protocol.h"

double corrected_index(double N_oil, double T_bot, double T_room, double dndt_bot) {
  double N_corr = N_oil + ((T_bot - T_room) * dndt_bot);
  return N_corr;
}

void print_ref_liquid(double N_oil, double T_bot, double T_room, double dndt_bot, double N_corr) {
  print_format("\tUncorrected refractive index:  %.3f (at %.1f)\n", N_oil, T_bot);
  print_format("\tRate of change of refractive index with temperature:  %.5f\n", dndt_bot);
  print_format("\tRoom temperature:              %.1f\n\n", T_room);
  print_format("\tCorrected refractive index:    %.4f\n", N_corr);
}

void Calculate_Ref_Liquid(double N_oil, double T_bot, double T_room, double dndt_bot) {
  print("\n");
  print_ref_liquid(N_oil, T_bot, T_room, dndt_bot, corrected_index(N_oil, T_bot, T_room, dndt_bot));
  pause_for_return();
}
