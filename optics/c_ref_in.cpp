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

}  // namespace

Outcome<SectionIndices> Calculate__Ref_Index(SectionIndices s, Sought<SectionIndices> sought) {
  double Cx = sqr(cos(s.Theta_x / Radian)), Cy = sqr(cos(s.Theta_y / Radian));
  double Cz = sqr(cos(s.Theta_z / Radian));
  if (sought == &SectionIndices::Alpha) {
    if (!solve_principal(1 / sqr(s.N) - Cy / sqr(s.Beta) - Cz / sqr(s.Gamma), s.Theta_x, s.Alpha))
      return Failure{25};
  } else if (sought == &SectionIndices::Beta) {
    if (!solve_principal(1 / sqr(s.N) - Cx / sqr(s.Alpha) - Cz / sqr(s.Gamma), s.Theta_y, s.Beta))
      return Failure{26};
  } else if (sought == &SectionIndices::Gamma) {
    if (!solve_principal(1 / sqr(s.N) - Cx / sqr(s.Alpha) - Cy / sqr(s.Beta), s.Theta_z, s.Gamma))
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
