#include "optics/c_abg2v.h"

#include <cmath>

#include "optics/radian.h"
#include "optics/refractive_index.h"
#include "optics/sqr.h"

namespace {

constexpr ResultLine<BiaxialCrystal> kAbg2vLines[] = {
    {"\tAlpha = %.4f\n", &BiaxialCrystal::Alpha, {"alpha"}},
    {"\tBeta  = %.4f\n", &BiaxialCrystal::Beta, {"beta"}},
    {"\tGamma = %.4f\n", &BiaxialCrystal::Gamma, {"gamma"}},
    {"\t2Vx   = %.2f\n", &BiaxialCrystal::Two_Vx, {"two_vx"}},
    {"\t2Vz   = %.2f\n", &BiaxialCrystal::Two_Vz, {"two_vz", "degrees"}},
};

}  // namespace

double two_vz(double Two_Vx) {
  return 180 - Two_Vx;
}

Outcome<BiaxialCrystal> Calculate_ABG2V(BiaxialCrystal c, Sought<BiaxialCrystal> sought) {
  // The cosine of the full angle: (1 + c) / 2 is cos^2(Vx).
  double cosine = std::cos(c.Two_Vx / Radian);
  if (sought == &BiaxialCrystal::Alpha) {
    double Temp1 = ((sqr(c.Beta) / 2) * (1 + cosine)) / sqr(c.Gamma);
    // For a 2Vx so small that its cosine rounds to 1 the quotient is 0 or
    // below, and the Alpha it gives no medium has.
    c.Alpha = std::sqrt((sqr(c.Beta) - sqr(c.Gamma) * Temp1) / (1 - Temp1));
    if (!is_possible_index(c.Alpha))
      return Failure{25};
  } else if (sought == &BiaxialCrystal::Beta) {
    double K = (sqr(c.Alpha) / sqr(c.Gamma) - 1) * 0.5;
    c.Beta = std::sqrt(sqr(c.Alpha) / (K * (1 + cosine) + 1));
    if (!is_possible_index(c.Beta))
      return Failure{26};
  } else if (sought == &BiaxialCrystal::Gamma) {
    double K = sqr(c.Alpha) / sqr(c.Beta) - 1;
    double Divisor = K / ((1 + cosine) * 0.5) + 1;
    // A large 2Vx with Alpha and Beta far apart leaves no Gamma.  A 2Vx so
    // close to 180 that its cosine rounds to -1 divides by 0: minus infinity,
    // or not a number if Alpha and Beta were equal.  Both fail this test.
    if (!(Divisor > 0))
      return Failure{27};
    c.Gamma = std::sqrt(sqr(c.Alpha) / Divisor);
    if (!is_possible_index(c.Gamma))
      return Failure{27};
  } else if (sought == &BiaxialCrystal::Two_Vx) {
    double K = sqr(c.Alpha) / sqr(c.Beta) - 1;
    c.Two_Vx = std::acos(2 * (K / (sqr(c.Alpha) / sqr(c.Gamma) - 1)) - 1) * Radian;
  }
  c.Two_Vz = two_vz(c.Two_Vx);
  return c;
}

ResultLines<BiaxialCrystal> abg2v_lines() {
  return kAbg2vLines;
}
