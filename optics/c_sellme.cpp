#include "optics/c_sellme.h"

#include "optics/dispersion.h"
#include "optics/sqr.h"

namespace {

constexpr ResultLine<SellmeierEquation> kSellmeierLines[] = {
    {"\tThe refractive index (n) = %.4f\n", &SellmeierEquation::n, {"n", "no unit"}},
    {"\tat the specified wavelength of %.2f nm.\n", &SellmeierEquation::Lambda},
};

}  // namespace

Outcome<SellmeierEquation> Calculate_Sellmeier(SellmeierEquation e) {
  double D = e.a0 + e.a1 / sqr(e.Lambda);
  Outcome<double> n = index_from_reciprocal(D);
  if (!n.ok())
    return n.failure();
  e.n = n.values();
  return e;
}

ResultLines<SellmeierEquation> sellmeier_lines() {
  return kSellmeierLines;
}
