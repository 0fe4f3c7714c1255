#include "optics/c_stereo.h"

#include <cmath>

#include "shell/console.h"
#include "shell/protocol.h"
#include "shell/report_e.h"
#include "shell/unit_arg.h"

double stereographic_cosine(double phi1, double rho1, double phi2, double rho2) {
  const double Radian = 57.29577951;
  double Temp1 = std::sin(phi1 / Radian) * std::sin(rho1 / Radian) * std::sin(phi2 / Radian) *
                     std::sin(rho2 / Radian) +
                 std::cos(phi1 / Radian) * std::sin(rho1 / Radian) * std::cos(phi2 / Radian) *
                     std::sin(rho2 / Radian) +
                 std::cos(rho1 / Radian) * std::cos(rho2 / Radian);
  return Temp1;
}

std::optional<double> angle_of_cosine(double Temp1) {
  const double Radian = 57.29577951;
  // Two identical directions away from the pole, or two opposite ones on the
  // primitive circle, give a cosine a bit or two beyond 1 or -1: that is the
  // angle 0 or 180, not an undefined one.
  std::optional<double> cosine = unit_argument(Temp1);
  if (!cosine)
    return std::nullopt;
  return std::acos(*cosine) * Radian;
}

void Calculate_Stereographic(double phi1, double rho1, double phi2, double rho2) {
  std::optional<double> Theta = angle_of_cosine(stereographic_cosine(phi1, rho1, phi2, rho2));
  if (!Theta) {
    // The report has paused already.
    Report_Error(31);
    return;
  }
  print("\n");
  print_stereographic(*Theta);
  pause_for_return();
}

void print_stereographic(double Theta) {
  print_format("\tThe angle between vector 1 and 2 is %.1f\n", Theta);
}
