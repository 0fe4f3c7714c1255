#include "optics/c_fresne.h"

#include <cmath>
#include <optional>

#include "shell/console.h"
#include "shell/protocol.h"
#include "shell/report_e.h"
#include "shell/sqr.h"
#include "shell/unit_arg.h"

FresnelReflection fresnel_reflection(double N_incd, double N_tran, double Theta_incd,
                                     double Alpha) {
  const double Radian = 57.29577951;
  FresnelReflection r{{}, 0, 0, 0, 0};

  // The angle of refraction.  Past the limiting angle the light is totally
  // reflected.  Two negative indices can also put either arcsine out of reach
  // (ni = -1.0, nt = -1.5 has no limiting angle; ni = -1.5, nt = -1.0 at
  // 60 degrees has no refracted ray): that, too, leaves no refracted ray.
  if (!(N_incd < N_tran)) {
    std::optional<double> limit = unit_argument(N_tran / N_incd);
    if (!limit || Theta_incd > std::asin(*limit) * Radian) {
      r.Errors.push_back(13);
      return r;
    }
  }
  std::optional<double> refraction = unit_argument(N_incd * std::sin(Theta_incd / Radian) / N_tran);
  if (!refraction) {
    r.Errors.push_back(13);
    return r;
  }
  double Theta_tran = std::asin(*refraction) * Radian;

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
