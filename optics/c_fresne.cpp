#include "optics/c_fresne.h"

#include <cmath>

#include "optics/c_snell.h"
#include "shell/console.h"
#include "shell/protocol.h"
#include "shell/report_e.h"
#include "shell/sqr.h"

FresnelReflection fresnel_reflection(double N_incd, double N_tran, double Theta_incd,
                                     double Alpha) {
  const double Radian = 57.29577951;
  FresnelReflection r{{}, 0, 0, 0, 0};

  // The angle of refraction is Snell's; where there is none (past the
  // critical angle, or with two negative indices out of the arcsine's reach)
  // the light is totally reflected: error 13.
  SnellSolution refraction = solve_snell(N_incd, N_tran, Theta_incd, 0, '4');
  if (refraction.Error_Code != 0) {
    r.Errors.push_back(refraction.Error_Code);
    return r;
  }
  double Theta_tran = refraction.Theta_tran;

  double cos_i = std::cos(Theta_incd / Radian);
  double cos_t = std::cos(Theta_tran / Radian);
  double Rp = 0, Rs = 0;
  if (N_incd * cos_t + N_tran * cos_i == 0)
    r.Errors.push_back(14);
  else
    Rp = (N_tran * cos_i - N_incd * cos_t) / (N_incd * cos_t + N_tran * cos_i);
  if (N_incd * cos_i + N_tran * cos_t == 0)
    r.Errors.push_back(15);
  else
    Rs = (N_incd * cos_i - N_tran * cos_t) / (N_incd * cos_i + N_tran * cos_t);
  if (!r.Errors.empty())
    return r;

  r.Theta_tran = Theta_tran;
  r.Rp = Rp;
  r.Rs = Rs;
  r.L = 100 * (sqr(Rp) * sqr(std::cos(Alpha / Radian)) + sqr(Rs) * sqr(std::sin(Alpha / Radian)));
  return r;
}

void Calculate_Fresnel(double N_incd, double N_tran, double Theta_incd, double Alpha) {
  FresnelReflection r = fresnel_reflection(N_incd, N_tran, Theta_incd, Alpha);
  if (!r.Errors.empty()) {
    for (short Error_Code : r.Errors)
      Report_Error(Error_Code);
    return;
  }
  print("\n");
  print_fresnel(r);
  pause_for_return();
}

void print_fresnel(const FresnelReflection& r) {
  print_format("\trp      = %.3f\n", r.Rp);
  print_format("\trs      = %.3f\n", r.Rs);
  print_format("\tl       = %.2f%%\n", r.L);
}
