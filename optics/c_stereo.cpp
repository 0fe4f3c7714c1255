#include "optics/c_stereo.h"

#include <cmath>

#include "optics/radian.h"
#include "optics/unit_arg.h"

double stereographic_cosine(double phi1, double rho1, double phi2, double rho2) {
  double Temp1 = std::sin(phi1 / Radian) * std::sin(rho1 / Radian) * std::sin(phi2 / Radian) *
                     std::sin(rho2 / Radian) +
                 std::cos(phi1 / Radian) * std::sin(rho1 / Radian) * std::cos(phi2 / Radian) *
                     std::sin(rho2 / Radian) +
                 std::cos(rho1 / Radian) * std::cos(rho2 / Radian);
  return Temp1;
}

std::optional<double> angle_of_cosine(double Temp1) {
  // Two identical directions away from the pole, or two opposite ones on the
  // primitive circle, give a cosine a bit or two beyond 1 or -1: that is the
  // angle 0 or 180, not an undefined one.
  std::optional<double> cosine = unit_argument(Temp1);
  if (!cosine)
    return std::nullopt;
  return std::acos(*cosine) * Radian;
}

Outcome<StereographicAngle> Calculate_Stereographic(StereographicAngle a) {
  std::optional<double> Theta =
      angle_of_cosine(stereographic_cosine(a.phi1, a.rho1, a.phi2, a.rho2));
  if (!Theta)
    return Failure{31};
  a.Theta = *Theta;
  return a;
}

namespace {

constexpr ResultLine<StereographicAngle> kStereographicLines[] = {
    {"\tThe angle between vector 1 and 2 is %.1f\n",
     &StereographicAngle::Theta,
     {"theta", "degrees"}},
};

}  // namespace

ResultLines<StereographicAngle> stereographic_lines() {
  return kStereographicLines;
}
