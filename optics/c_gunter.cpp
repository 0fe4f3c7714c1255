#include "optics/c_gunter.h"

#include "optics/dispersion.h"
#include "optics/sqr.h"

namespace {

constexpr ResultLine<GunterEquation> kGunterLines[] = {
    {"\tThe refractive index (n) = %.5f\n", &GunterEquation::n, {"n", "no unit"}},
    {"\tat the specified wavelength of %.2f nm.\n", &GunterEquation::Lambda},
};

}  // namespace

double gunter_denominator(double b0, double b1, double b2, double b3, double Lambda) {
  return ((b0 + b1 * Lambda) + b2 / Lambda) + b3 / sqr(Lambda);
}

Outcome<GunterEquation> Calculate_Gunter(GunterEquation e) {
  Outcome<double> n = index_from_reciprocal(gunter_denominator(e.b0, e.b1, e.b2, e.b3, e.Lambda));
  if (!n.ok())
    return n.failure();
  e.n = n.values();
  return e;
}

ResultLines<GunterEquation> gunter_lines() {
  return kGunterLines;
}
