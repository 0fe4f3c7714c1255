#include "optics/c_brewst.h"

#include <cmath>

#include "optics/radian.h"

namespace {

constexpr ResultLine<BrewsterAngle> kBrewsterLines[] = {
    {"\tni = %.4f\n", &BrewsterAngle::N_incd, {"ni"}},
    {"\tnt = %.4f\n", &BrewsterAngle::N_tran, {"nt"}},
    {"\tBrewster's angle = %.2f\n", &BrewsterAngle::Theta_Brewster, {"brewster_angle", "degrees"}},
};

}  // namespace

double brewster_angle(double N_incd, double N_tran) {
  return std::atan(N_tran / N_incd) * Radian;
}

Outcome<BrewsterAngle> Calculate_Brewster(BrewsterAngle b) {
  b.Theta_Brewster = brewster_angle(b.N_incd, b.N_tran);
  return b;
}

ResultLines<BrewsterAngle> brewster_lines() {
  return kBrewsterLines;
}
