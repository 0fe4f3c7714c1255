#include "optics/c_cauchy.h"

#include "optics/dispersion.h"
#include "optics/sqr.h"

namespace {

constexpr ResultLine<CauchyEquation> kCauchyLines[] = {
    {"\tThe refractive index (n) = %.4f\n", &CauchyEquation::n, {"n", "no unit"}},
    {"\tat the specified wavelength of %.4f microns.\n", &CauchyEquation::Lambda_microns},
};

}  // namespace

Outcome<CauchyEquation> Calculate_Cauchy(CauchyEquation e) {
  double Lambda = e.Lambda / 1000;  // nanometres to microns
  // The coefficients have no range rule, so two huge ones of opposite sign
  // can leave an infinity minus an infinity: no index at all.
  Outcome<double> n = checked_index((e.C1 + e.C2 / sqr(Lambda)) + e.C3 / sqr(sqr(Lambda)));
  if (!n.ok())
    return n.failure();
  e.n = n.values();
  e.Lambda_microns = Lambda;
  return e;
}

ResultLines<CauchyEquation> cauchy_lines() {
  return kCauchyLines;
}
