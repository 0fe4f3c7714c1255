#include "optics/c_fresne.h"

#include <cmath>

#include "optics/c_snell.h"
#include "optics/radian.h"
#include "optics/sqr.h"

namespace {

constexpr ResultLine<FresnelReflection> kFresnelLines[] = {
    // The angle of refraction is given to scripts, not printed.
    {nullptr, &FresnelReflection::Theta_tran, {"theta_t", "degrees"}},
    {"\trp      = %.3f\n", &FresnelReflection::Rp, {"rp", "no unit"}},
    {"\trs      = %.3f\n", &FresnelReflection::Rs, {"rs", "no unit"}},
    {"\tl       = %.2f%%\n", &FresnelReflection::L, {"l", "percent"}},
};

}  // namespace

Outcome<FresnelReflection> Calculate_Fresnel(FresnelReflection r) {
  // The angle of refraction is Snell's; where there is none (past the
  // critical angle, or with two negative indices out of the arcsine's reach)
  // the light is totally reflected: error 13.
  Outcome<SnellLaw> refraction =
      Calculate_Snell({r.N_incd, r.N_tran, r.Theta_incd, 0}, &SnellLaw::Theta_tran);
  if (!refraction.ok())
    return refraction.failure();
  double Theta_tran = refraction->Theta_tran;

  double N_incd = r.N_incd, N_tran = r.N_tran;
  double cos_i = std::cos(r.Theta_incd / Radian);
  double cos_t = std::cos(Theta_tran / Radian);
  bool rp_undefined = N_incd * cos_t + N_tran * cos_i == 0;
  bool rs_undefined = N_incd * cos_i + N_tran * cos_t == 0;
  if (rp_undefined || rs_undefined)
    return rp_undefined ? Failure{14, static_cast<short>(rs_undefined ? 15 : 0)} : Failure{15};
  double Rp = (N_tran * cos_i - N_incd * cos_t) / (N_incd * cos_t + N_tran * cos_i);
  double Rs = (N_incd * cos_i - N_tran * cos_t) / (N_incd * cos_i + N_tran * cos_t);
  r.Theta_tran = Theta_tran;
  r.Rp = Rp;
  r.Rs = Rs;
  r.L =
      100 * (sqr(Rp) * sqr(std::cos(r.Alpha / Radian)) + sqr(Rs) * sqr(std::sin(r.Alpha / Radian)));
  return r;
}

ResultLines<FresnelReflection> fresnel_lines() {
  return kFresnelLines;
}
