#include "optics/c_ref_in.h"

#include <cmath>

#include "optics/radian.h"
#include "optics/refractive_index.h"
#include "optics/sqr.h"

namespace {

constexpr ResultLine<SectionIndices> kRefIndexLines[] = {
    {"\tAlpha   = %.4f\n", &SectionIndices::Alpha, {"alpha"}},
    {"\tBeta    = %.4f\n", &SectionIndices::Beta, {"beta"}},
    {"\tGamma   = %.4f\n", &SectionIndices::Gamma, {"gamma"}},
    {"\tn       = %.4f\n", &SectionIndices::N, {"n"}},
    {"\n\tTheta_x = %.2f\n", &SectionIndices::Theta_x},
    {"\tTheta_y = %.2f\n", &SectionIndices::Theta_y},
    {"\tTheta_z = %.2f\n", &SectionIndices::Theta_z},
};

// One principal index from what the direction leaves of 1 / n^2 for it
// (|Temp1|) and the angle to its axis: nothing left, an angle of exactly 90
// or an index no medium has means there is none.
bool solve_principal(double Temp1, double Theta, double& index) {
  if (Temp1 <= 0 || Theta == 90)
    return false;
  index = sqrt(sqr(cos(Theta / Radian)) / Temp1);
  return is_possible_index(index);
}

// Whether |a| is not above |b|, or above it only by the rounding that the
// angles' conversion leaves: with Radian short of 180 / pi the squared
// cosines of a direction miss a sum of 1 by some 1e-10, so an isotropic
// crystal's computed index misses the typed ones by that much, more where the
// direction nearly crosses the index's axis.  Six significant figures stay
// beyond the four decimals the results are printed with.
bool not_above(double a, double b) {
  return a <= b + 1e-6 * b;
}

// A crystal's indices come in order: Alpha <= Beta <= Gamma, and the index of
// any direction between the least and the greatest.  A computed principal
// index that breaks this describes no crystal.
bool in_order(const SectionIndices& s) {
  return not_above(s.Alpha, s.Beta) && not_above(s.Beta, s.Gamma) && not_above(s.Alpha, s.N) &&
         not_above(s.N, s.Gamma);
}

}  // namespace

Outcome<SectionIndices> Calculate__Ref_Index(SectionIndices s, Sought<SectionIndices> sought) {
  double Cx = sqr(cos(s.Theta_x / Radian)), Cy = sqr(cos(s.Theta_y / Radian));
  double Cz = sqr(cos(s.Theta_z / Radian));
  if (sought == &SectionIndices::Alpha) {
    if (!solve_principal(1 / sqr(s.N) - Cy / sqr(s.Beta) - Cz / sqr(s.Gamma), s.Theta_x, s.Alpha) ||
        !in_order(s))
      return Failure{25};
  } else if (sought == &SectionIndices::Beta) {
    if (!solve_principal(1 / sqr(s.N) - Cx / sqr(s.Alpha) - Cz / sqr(s.Gamma), s.Theta_y, s.Beta) ||
        !in_order(s))
      return Failure{26};
  } else if (sought == &SectionIndices::Gamma) {
    if (!solve_principal(1 / sqr(s.N) - Cx / sqr(s.Alpha) - Cy / sqr(s.Beta), s.Theta_z, s.Gamma) ||
        !in_order(s))
      return Failure{27};
  } else if (sought == &SectionIndices::N) {
    // The screen holds the squared cosines near a sum of 1, so the sum under
    // the root stays positive.
    s.N = 1 / sqrt(Cx / sqr(s.Alpha) + Cy / sqr(s.Beta) + Cz / sqr(s.Gamma));
  }
  return s;
}

ResultLines<SectionIndices> ref_index_lines() {
  return kRefIndexLines;
}
